#pragma once

#include "engine/app/OptionTable.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "game/devtools/uiscript/UiScript.h"

#include <array>

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class GameObject;
}

namespace Game {

// Plays a UI test script (UiScript.h) in the running game, in the window or headless: taps go
// through the engine's input as a pointer down and up at the element's centre on the screen, so
// they reach what the canvas's hit-testing finds there. Every step is logged ("[UiScript] ...");
// a wait that times out or an object that is not on the screen is an error, and the run quits
// (the error gives the executable its failing status). The runner survives scene changes.
class UiScriptRunner : public Engine::Behaviour<UiScriptRunner> {
public:
    static constexpr const char* Option = "--ui-script";
    static std::vector<Engine::Option> CommandLineOptions();

    UiScriptRunner() = default;
    UiScriptRunner(const UiScriptRunner&) = delete;

    // A runner object, kept across scene changes, playing the script from its first frame.
    static UiScriptRunner& Play(UiScript::Script script);

    // The active object of that name, or the view of the popup of that name ("<Name>Popup").
    static Engine::GameObject* FindShown(const std::string& name);
    // The centre of the element's rectangle in screen pixels; none for an object off any canvas.
    static std::optional<Engine::Vector2> ScreenCentre(const Engine::GameObject& object);
    // The element's rectangle on the screen (x0, y0, x1, y1, pixels from the lower left); none
    // for an object off any canvas.
    static std::optional<std::array<float, 4>> ScreenBox(const Engine::GameObject& object);
    // Whether a pointer on the element reaches it: active, and no canvas group above it still
    // keeps it from input (a button's pop-in, a popup's fade).
    static bool TakesInput(const Engine::GameObject& object);

    bool IsDone() const { return _isDone; }
    // Whether the script now playing answers that popup itself (it has a `when <popup>` line):
    // other automatic answerers leave the popup to it.
    // (The rules stand after the script's last line, until the run ends.)
    static bool AnswersPopup(const std::string& popup);
    // Whether a script was started in this runtime.
    static bool IsPlaying();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Rule {
        std::string Popup;
        std::string Object;
        int Line = 0;
        bool Tapped = false; // for the popup's current showing
    };

    static Engine::Routine Run(UiScriptRunner* self);
    Engine::Routine Tap(Engine::Vector2 point);
    Engine::Routine Screenshot(std::string path);
    void Report(const UiScript::Command& command);
    void Fail(const UiScript::Command& command, const std::string& what);
    std::string Where(int line) const;

    UiScript::Script _script;
    std::vector<Rule> _rules;
    // The game's log since the script started, for `logged`; lines before the cursor are spent.
    std::vector<std::string> _log;
    size_t _logCursor = 0;
    int _logSink = 0;
    bool _isTapping = false;
    bool _isDone = false;
};

} // namespace Game
