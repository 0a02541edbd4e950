/*
 * Tests the cheap local flag first, so canvas groups are looked up only for an active, enabled
 * widget.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    return Interactable && IsActiveAndEnabled() && CanvasGroup::Effective(GetGameObject()).Interactable;
}

} // namespace Engine
