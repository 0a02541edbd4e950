/*
 * Turns Active first, so a queue update inside the hook cannot show the popup again.
 */
#include "framework/popups/BasePopupController.h"

namespace Corvane::Popups {

void BasePopupController<void>::ShowPopup() {
    SetState(PopupState::Active);
    OnPopupShown();
    OnShow.Invoke(Type());
}

} // namespace Corvane::Popups
