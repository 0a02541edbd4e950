/*
 * Polls the keyboard once per Update and turns it into events, popups and time scale changes.
 * Modifiers are read first and can end the frame's work; then the direction flags are brought up
 * to date and sent, and last at most one shortcut runs. The flags live between frames because the
 * input calls report only the frame in which a key changes. A screenshot outlasts the Update: a
 * coroutine reports its result once the frame is drawn.
 */
#include "game/run/input/KeyboardController.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderSystem.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/time/Time.h"
#include "framework/popups/IPopupsManager.h"
#include "game/shell/data/PopupData.h"
#include "game/shell/data/PopupType.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/KeyboardEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/state/GameModel.h"

#include <system_error>

namespace Game {

using Engine::Input;
using Engine::KeyCode;
using namespace Events;

KeyboardController::KeyboardController(std::shared_ptr<GameModel> model) : _model(std::move(model)) {}

std::string KeyboardController::ScreenshotName(int width, int height, int number) {
    return std::to_string(width) + "x" + std::to_string(height) + "_Critterhold_" + std::to_string(number) + ".png";
}

void KeyboardController::Update(float deltaTime) {
    (void)deltaTime;
    ReadModifiers();
    // Checked after ReadModifiers, so a modifier pressed in the same frame as R already keeps the
    // restart from running.
    if (_cmdPressed || _altPressed) return;
    ReadMovingKeys();
    DispatchHeldKeys();
    RunShortcuts();
}

void KeyboardController::ReadModifiers() {
    if (Input::GetKeyDown(KeyCode::LeftCommand) || Input::GetKeyDown(KeyCode::LeftControl)) {
        _cmdPressed = true;
    } else if (Input::GetKeyDown(KeyCode::LeftAlt) || Input::GetKeyDown(KeyCode::RightAlt)) {
        _altPressed = true;
    }
    // A separate chain from the presses, so a modifier tapped within one frame ends up released.
    if (Input::GetKeyUp(KeyCode::LeftCommand) || Input::GetKeyUp(KeyCode::LeftControl)) {
        _cmdPressed = false;
    } else if (Input::GetKeyUp(KeyCode::LeftAlt) || Input::GetKeyUp(KeyCode::RightAlt)) {
        _altPressed = false;
    }
}

void KeyboardController::ReadMovingKeys() {
    auto down = [](KeyCode a, KeyCode b) { return Input::GetKeyDown(a) || Input::GetKeyDown(b); };
    auto up = [](KeyCode a, KeyCode b) { return Input::GetKeyUp(a) || Input::GetKeyUp(b); };
    // First match only, for the presses and for the releases.
    if (down(KeyCode::A, KeyCode::LeftArrow)) _leftPressed = true;
    else if (down(KeyCode::D, KeyCode::RightArrow)) _rightPressed = true;
    else if (down(KeyCode::W, KeyCode::UpArrow)) _upPressed = true;
    else if (down(KeyCode::S, KeyCode::DownArrow)) _downPressed = true;
    // Read apart from the presses, so changing from A to D within one frame both sets right and
    // clears left.
    if (up(KeyCode::A, KeyCode::LeftArrow)) _leftPressed = false;
    else if (up(KeyCode::D, KeyCode::RightArrow)) _rightPressed = false;
    else if (up(KeyCode::W, KeyCode::UpArrow)) _upPressed = false;
    else if (up(KeyCode::S, KeyCode::DownArrow)) _downPressed = false;
}

void KeyboardController::DispatchHeldKeys() {
    // Sent again in every frame while the flag is set, so the steering speed of a listener that
    // moves by a fixed amount follows the frame rate. Left wins over right and up over down, but
    // one of each pair can go out together.
    if (_leftPressed) DispatchEvent(KeyboardEvents::LeftKeyPressed);
    else if (_rightPressed) DispatchEvent(KeyboardEvents::RightKeyPressed);
    if (_upPressed) DispatchEvent(KeyboardEvents::UpKeyPressed);
    else if (_downPressed) DispatchEvent(KeyboardEvents::DownKeyPressed);
}

void KeyboardController::RunShortcuts() {
    if (Input::GetKeyDown(KeyCode::R)) {
        DispatchEvent(LevelEvents::Restart);
    } else if (Input::GetKeyDown(KeyCode::N)) {
        DispatchEvent(LevelEvents::Next);
    } else if (Input::GetKeyDown(KeyCode::F)) {
        // The restart goes out first, so that fast fighting is asked for after the restart's
        // listeners were called.
        DispatchEvent(LevelEvents::Restart);
        DispatchEvent(GameEvents::FastFighting);
    } else if (Input::GetKeyDown(KeyCode::C)) {
        if (auto* popups = Popups()) popups->ShowPopup(PopupType::ChestRoom);
    } else if (Input::GetKeyDown(KeyCode::U)) {
        if (auto* popups = Popups())
            popups->ShowPopup(PopupType::MonsterUnlock, Engine::AnyRef::Box(MonsterUnlockData(MonsterType::DarkDragon, true)));
    } else if (Input::GetKeyDown(KeyCode::B)) {
        ShowBadgeUnlock();
    } else if (Input::GetKeyDown(KeyCode::P)) {
        Pause();
    } else if (Input::GetKeyDown(KeyCode::LeftBracket)) {
        const float scale = Engine::Time::TimeScale();
        // The clamp also acts from above: 1.0 goes to 0.8, but 1.4 goes to 1.0 and not 1.2. At 0
        // the key does nothing, which leaves a pause in place.
        if (scale > 0.0f) Engine::Time::SetTimeScale(Engine::Mathf::Clamp01(scale - TimeScaleStep));
    } else if (Input::GetKeyDown(KeyCode::RightBracket)) {
        // No upper limit here, and it works from 0 as well: a paused game goes on at 0.2.
        Engine::Time::SetTimeScale(Engine::Time::TimeScale() + TimeScaleStep);
    } else if (Input::GetKeyDown(KeyCode::F5)) {
        TakeScreenshot();
    }
}

void KeyboardController::ShowBadgeUnlock() {
    // The count before the increment is the index of the next badge: with 3 unlocked, template 3
    // is shown and the count becomes 4. The count rises even when no template is found.
    const int index = _model->BadgesUnlocked;
    _model->BadgesUnlocked = index + 1; // not saved: a developer's look at the popup
    Engine::GameObject* badge = BadgeTemplateAt ? BadgeTemplateAt(index) : nullptr;
    if (!badge) {
        LogWarning("No badge template at index " + std::to_string(index) + ": the badge unlock is not shown.");
        return;
    }
    if (auto* popups = Popups()) popups->ShowPopup(PopupType::BadgeUnlock, Engine::AnyRef::Unowned(*badge));
}

void KeyboardController::Pause() {
    const float scale = Engine::Time::TimeScale();
    if (scale == 0.0f) {
        // Paused before by P: back to the saved scale; paused by something else: back to 1.
        Engine::Time::SetTimeScale(_timeScale > 0.0f ? _timeScale : 1.0f);
    } else {
        // Saved before the scale is overwritten: at 0.6 the first P stores 0.6 and sets 0, the
        // second brings 0.6 back. A stored 0 means that P has not paused yet.
        _timeScale = scale;
        Engine::Time::SetTimeScale(0.0f);
    }
}

void KeyboardController::TakeScreenshot() {
    // Counted up before use, so the first picture of a session is number 1; a failed one uses up
    // its number too.
    ++_screenShotNumber;
    const std::filesystem::path path =
        ScreenshotFolder / ScreenshotName(Engine::Screen::Width(), Engine::Screen::Height(), _screenShotNumber);
    std::error_code error;
    // A file left by an earlier session would read as a success.
    std::filesystem::remove(path, error);
    // Requested before the coroutine starts, since that one only waits for the frame's end and
    // looks for the file.
    Engine::RenderSystem::Current().CaptureScreenshot(path.string());
    StartCoroutine(ReportScreenshot(path));
}

// Takes the path by value: the coroutine resumes after TakeScreenshot has returned and its local
// path is gone.
Engine::Routine KeyboardController::ReportScreenshot(std::filesystem::path path) {
    // The picture is written when this frame has been drawn.
    Engine::WaitForEndOfFrame drawn;
    co_await drawn;
    std::error_code error;
    // An empty file counts as a failure. The error check is needed besides the size, because
    // file_size returns the largest possible value when it fails, which would pass as greater than
    // 0.
    if (std::filesystem::exists(path, error) && std::filesystem::file_size(path, error) > 0 && !error) {
        Engine::Log::Info(path.string() + " saved.");
        co_return;
    }
    // Asked for again after the wait, and allowed to be null; the message then names the backend
    // "none".
    Engine::RenderSystem* render = Engine::RenderSystem::TryCurrent();
    const std::string backend = render ? std::string(render->Backend().Name()) : "none";
    const std::string reason = render && render->Null() ? "the renderer draws no picture (the " + backend + " backend)"
                                                        : "the " + backend + " renderer did not write it";
    Engine::Log::Error("Screenshot " + path.string() + " failed: " + reason + ".");
}

Corvane::Popups::IPopupsManager* KeyboardController::Popups() const {
    // The popups manager belongs to the root of the context (it holds its binding).
    const Corvane::Essence::Controller* root = this;
    while (root->Parent()) root = root->Parent();
    // Looks only at the root's direct children, not deeper. Callers must handle null, which is
    // returned after a warning.
    for (const auto& child : root->Children())
        if (auto* manager = dynamic_cast<Corvane::Popups::IPopupsManager*>(child.get())) return manager;
    LogWarning("No popups manager in the context.");
    return nullptr;
}

} // namespace Game
