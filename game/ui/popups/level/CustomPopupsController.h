#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "framework/popups/IPopupsManager.h"

#include <memory>
#include <string>

namespace Game {

// Serves every popup: a level restart clears them all (queued and shown, without their hide
// events), and the character popups' showing and hiding become game events the HUD hides and
// shows on.
class CustomPopupsController : public Corvane::Essence::Controller {
public:
    explicit CustomPopupsController(std::shared_ptr<Corvane::Popups::IPopupsManager> popupsManager);

    static bool IsCharacterPopup(const std::string& type);

private:
    void OnRestart();
    void OnPopupShow(const std::string& type);
    void OnPopupHide(const std::string& type);

    std::shared_ptr<Corvane::Popups::IPopupsManager> _popupsManager;
};
REFLECT_TYPE(CustomPopupsController, Corvane::Essence::Controller);

} // namespace Game
