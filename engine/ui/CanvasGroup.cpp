/*
 * Folds the enabled groups on an object and its ancestors into one state: alphas multiply (0.5
 * under 0.5 gives 0.25), and one false flag anywhere on the walk makes the result false.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace Engine {

CanvasGroup::State CanvasGroup::Effective(const GameObject& object) {
    State state;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        bool stop = false;
        o->ForEachComponent<CanvasGroup>([&](CanvasGroup& group) {
            if (!group.IsEnabled()) return;
            state.Alpha *= group.Alpha;
            state.Interactable = state.Interactable && group.Interactable;
            state.BlocksRaycasts = state.BlocksRaycasts && group.BlocksRaycasts;
            stop = stop || group.IgnoreParentGroups;
        });
        // Tested only after all of this object's groups are counted, so siblings of the stopping
        // group still apply.
        if (stop) break;
    }
    return state;
}

} // namespace Engine
