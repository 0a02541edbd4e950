#pragma once

#include "engine/scene/Component.h"

namespace Engine {

class GameObject;

// Alpha, interactable and raycast blocking for a whole subtree: every graphic below draws
// with the product of the alphas of its groups, widgets below a non-interactable group ignore
// the pointer, and graphics below a group that does not block raycasts are not hit (the
// pointer reaches whatever lies under them). A group with IgnoreParentGroups stops the walk.
class CanvasGroup : public Behaviour<CanvasGroup> {
public:
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;

    // The fades of the tween helpers drive any object with these.
    void SetAlpha(float alpha) { Alpha = alpha; }
    float GetAlpha() const { return Alpha; }

    struct State {
        float Alpha = 1.0f;
        bool Interactable = true;
        bool BlocksRaycasts = true;
    };
    // The state the groups of the object and its ancestors give it (disabled groups count not).
    static State Effective(const GameObject& object);
};

} // namespace Engine
