#pragma once

#include "engine/reflect/Reflect.h"
#include "engine/routines/Routine.h"
#include "framework/context/Controller.h"
#include "framework/context/Updatable.h"
#include "game/shell/state/GameModel.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Engine {
class GameObject;
}

namespace Corvane::Popups {
class IPopupsManager;
}

namespace Game {

// The editor's keys: steering (A/D or the arrows, W/S), and the developer shortcuts: R restart,
// N next level, F restart and fast fighting, C chest room, U monster unlock, B badge unlock,
// P pause, [ and ] time scale, F5 screenshot. While control, command or alt is held no other key
// counts. At most one shortcut acts per frame, the first of that list.
class KeyboardController : public Corvane::Essence::Controller, public Corvane::Essence::IUpdatable {
public:
    static constexpr float TimeScaleStep = 0.2f;

    explicit KeyboardController(std::shared_ptr<GameModel> model);

    void Update(float deltaTime) override;

    // The badge templates, by the index of the badge about to be earned; null where there is
    // none. The badges feature sets it with its settings' templates; until then B finds none.
    std::function<Engine::GameObject*(int index)> BadgeTemplateAt;
    // Where F5 writes (the working folder by default).
    std::filesystem::path ScreenshotFolder;

    float SavedTimeScale() const { return _timeScale; }
    int ScreenshotNumber() const { return _screenShotNumber; }
    // "<width>x<height>_Critterhold_<number>.png"
    static std::string ScreenshotName(int width, int height, int number);

private:
    void ReadModifiers();
    void ReadMovingKeys();
    void DispatchHeldKeys();
    void RunShortcuts();
    void ShowBadgeUnlock();
    void Pause();
    void TakeScreenshot();
    Corvane::Popups::IPopupsManager* Popups() const;
    static Engine::Routine ReportScreenshot(std::filesystem::path path);

    std::shared_ptr<GameModel> _model;
    bool _cmdPressed = false;
    bool _altPressed = false;
    bool _upPressed = false;
    bool _downPressed = false;
    bool _leftPressed = false;
    bool _rightPressed = false;
    float _timeScale = 0.0f;
    int _screenShotNumber = 0;
};
REFLECT_TYPE(KeyboardController, Corvane::Essence::Controller, Corvane::Essence::IUpdatable);

} // namespace Game
