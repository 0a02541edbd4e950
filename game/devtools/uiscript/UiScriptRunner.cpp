/*
 * Plays a parsed script against the running game as a coroutine, one command after the other. Play
 * creates the runner, hands it the script and hooks it to the log; Start then launches Run, which
 * waits, taps, types, reports or takes pictures, and moves on when each step has ended. Update
 * works beside it, serving the standing `when` rules that Run has registered so far. The two share
 * the pointer through _isTapping, while _log and _logCursor link the log sink to `logged`. Failed
 * waits, taps and reports go through Fail, which logs an error and asks the application to quit.
 */
#include "game/devtools/uiscript/UiScriptRunner.h"

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace Game {

using UiScript::Command;

namespace {
// Holds the runner of the latest Play; it is empty before the first one, so users of it test Get()
// for null.
Engine::Handle<UiScriptRunner>& PlayingRunner() {
    static Engine::Handle<UiScriptRunner> playing;
    return playing;
}
} // namespace

// _isDone plays no part here: a runner whose script has reached its end still counts, as its rules
// go on working.
bool UiScriptRunner::IsPlaying() { return PlayingRunner().Get() != nullptr; }

bool UiScriptRunner::AnswersPopup(const std::string& popup) {
    const UiScriptRunner* runner = PlayingRunner().Get();
    if (!runner) return false;
    // The whole script is searched, not the rules registered so far, so a `when` further down
    // already claims the popup. The names must be equal: a rule written for "WinPopup" does not
    // answer for "Win".
    for (const Command& command : runner->_script.Commands)
        if (command.Type == Command::Kind::When && command.Target == popup) return true;
    return false;
}

std::vector<Engine::Option> UiScriptRunner::CommandLineOptions() {
    return {{Option, Engine::OptionParsers::Text("FILE"),
             "play a UI test script: wait for popups and objects, tap, type, take screenshots, quit "
             "(one command a line; a malformed line is refused with the file and the line)"}};
}

UiScriptRunner& UiScriptRunner::Play(UiScript::Script script) {
    Engine::GameObject* object = Engine::GameObject::Create("UiScriptRunner");
    Engine::Object::DontDestroyOnLoad(object);
    auto* runner = object->AddComponent<UiScriptRunner>();
    // Run walks through this script from Start on, so it has to be in place before then.
    runner->_script = std::move(script);
    PlayingRunner() = Engine::Handle<UiScriptRunner>(runner);
    // The script's own lines would match a later `logged` of the same text.
    runner->_logSink = Engine::Log::AddSink([runner](Engine::LogType, const std::string& line) {
        if (line.find("[UiScript]") == std::string::npos) runner->_log.push_back(line);
    });
    Engine::Log::Info("[UiScript] " + runner->_script.File + ": " + std::to_string(runner->_script.Commands.size()) + " commands");
    return *runner;
}

Engine::GameObject* UiScriptRunner::FindShown(const std::string& name) {
    // The exact name wins; "Win" leads to "WinPopup" only when no object called "Win" is found.
    if (Engine::GameObject* object = Engine::GameObject::Find(name)) return object;
    return Engine::GameObject::Find(name + "Popup");
}

std::optional<Engine::Vector2> UiScriptRunner::ScreenCentre(const Engine::GameObject& object) {
    const Engine::RectTransform* rect = object.GetComponent<Engine::RectTransform>();
    const Engine::Canvas* canvas = object.GetComponentInParent<Engine::Canvas>(true);
    if (!rect || !canvas) return std::nullopt;
    Engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre wherever the pivot
    // is and however the element is turned.
    const Engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    return Engine::RectTransform::WorldToScreenPoint(canvas->EventCamera(), centre);
}

std::optional<std::array<float, 4>> UiScriptRunner::ScreenBox(const Engine::GameObject& object) {
    const Engine::RectTransform* rect = object.GetComponent<Engine::RectTransform>();
    const Engine::Canvas* canvas = object.GetComponentInParent<Engine::Canvas>(true);
    if (!rect || !canvas) return std::nullopt;
    Engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const Engine::Vector2 a = Engine::RectTransform::WorldToScreenPoint(canvas->EventCamera(), corners[0]);
    const Engine::Vector2 b = Engine::RectTransform::WorldToScreenPoint(canvas->EventCamera(), corners[2]);
    // Sorting keeps x0 <= x1 and y0 <= y1 for a mirrored element too: corners at (300, 50) and
    // (100, 90) give 100, 50, 300, 90.
    return std::array<float, 4>{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

bool UiScriptRunner::TakesInput(const Engine::GameObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    const Engine::CanvasGroup::State state = Engine::CanvasGroup::Effective(object);
    return state.Interactable && state.BlocksRaycasts;
}

std::string UiScriptRunner::Where(int line) const { return _script.File + ":" + std::to_string(line); }

void UiScriptRunner::Start() { StartCoroutine(Run(this)); }

void UiScriptRunner::OnDestroy() {
    // The sink holds a plain pointer to this runner, so it must go before the runner does, or the
    // next log line would be pushed into a dead object. Zero stands for no sink and makes a second
    // call harmless.
    if (_logSink) Engine::Log::RemoveSink(_logSink);
    _logSink = 0;
}

// Only requests the end of the run: control comes back to the caller, which has to return by
// itself so that no further command is played.
void UiScriptRunner::Fail(const Command& command, const std::string& what) {
    Engine::Log::Error("[UiScript] " + Where(command.Line) + ": " + what);
    _isDone = true;
    Engine::Application::Quit();
}

void UiScriptRunner::Update() {
    // The standing `when` rules: one tap per showing of the popup, once the pointer is free.
    for (Rule& rule : _rules) {
        Engine::GameObject* popup = FindShown(rule.Popup);
        if (!popup) {
            // The popup is out of sight, which arms the rule again for its next showing.
            rule.Tapped = false;
            continue;
        }
        // While another tap holds the pointer the rule is merely put off; Tapped stays false, so a
        // later frame tries again.
        if (rule.Tapped || _isTapping) continue;
        Engine::GameObject* object = Engine::GameObject::Find(rule.Object);
        if (!object || !TakesInput(*object)) continue; // the popup may still be on its way in
        if (auto point = ScreenCentre(*object)) {
            rule.Tapped = true;
            Engine::Log::Info("[UiScript] " + Where(rule.Line) + ": " + rule.Popup + " shown, tap " + rule.Object);
            StartCoroutine(Tap(*point));
        }
    }
}

Engine::Routine UiScriptRunner::Tap(Engine::Vector2 point) {
    // Covers the press, the release and the frame after it. Rules in Update and the `tap` command
    // both check this flag before using the pointer.
    _isTapping = true;
    auto& input = Engine::InputSystem::Current();
    input.QueueMouseButton(0, true, point);
    Engine::NextFrame down;
    co_await down;
    input.QueueMouseButton(0, false, point);
    // One more frame passes before the pointer is given free, so the next press cannot be queued
    // in the same frame as this release.
    Engine::NextFrame up;
    co_await up;
    _isTapping = false;
}

Engine::Routine UiScriptRunner::Screenshot(std::string path) {
    std::error_code error;
    // A file left by an earlier run would read as a success.
    std::filesystem::remove(path, error);
    Engine::RenderSystem* render = Engine::RenderSystem::TryCurrent();
    // Without a picture the script goes on: this is a warning and does not pass through Fail, so
    // the same script can also run headless.
    if (!render || render->Null()) {
        Engine::Log::Warning("[UiScript] screenshot " + path + ": the renderer draws no picture (headless)");
        co_return;
    }
    render->CaptureScreenshot(path);
    Engine::WaitForEndOfFrame drawn;
    co_await drawn;
    // The order matters: file_size returns the largest possible value on failure, which is above
    // 0, so error has to be looked at after it.
    if (std::filesystem::exists(path, error) && std::filesystem::file_size(path, error) > 0 && !error) {
        Engine::Log::Info("[UiScript] " + path + " saved.");
    } else {
        Engine::Log::Error("[UiScript] screenshot " + path + " was not written");
    }
}

// Runs within one frame without waiting. The object's own box comes first, then the images below
// it, then the labels. An element off any canvas is left out without a message.
void UiScriptRunner::Report(const Command& command) {
    Engine::GameObject* object = FindShown(command.Target);
    if (!object) {
        Fail(command, "report " + command.Target + ": no such object on the screen");
        return;
    }
    // Both lambdas write into this buffer; snprintf cuts an overlong name instead of running past
    // the end.
    char line[320];
    const std::string where = "[UiScript] " + Where(command.Line) + ": ";
    auto box = [&](const Engine::GameObject& element) {
        if (auto b = ScreenBox(element)) {
            std::snprintf(line, sizeof line, "box %s %.1f %.1f %.1f %.1f", element.Name().c_str(), (*b)[0], (*b)[1], (*b)[2], (*b)[3]);
            Engine::Log::Info(where + line);
        }
    };
    box(*object);
    object->ForEachComponentInChildren<Engine::Image>(false, [&](Engine::Image& image) {
        // The reported object may carry an image itself, and its box has already been logged.
        if (&image.GetGameObject() != object) box(image.GetGameObject());
    });
    object->ForEachComponentInChildren<Engine::Label>(false, [&](Engine::Label& label) {
        if (label.Text().empty()) return;
        const std::optional<std::array<float, 4>> rect = ScreenBox(label.GetGameObject());
        if (!rect) return;
        // The text as laid out now, centred in the label's rectangle.
        label.ForceMeshUpdate();
        // Screen pixels per layout unit, taken from the width and used for the height as well. A
        // label 200 units wide that covers 300 pixels gives 1.5, so text of 120 by 40 becomes 180
        // by 60; around a centre of (400, 300) that is 310, 270, 490, 330. The lower bound of 1
        // avoids a division by zero for a label without width.
        const float scale = ((*rect)[2] - (*rect)[0]) / std::max(label.GetRectTransform().Rect().Width, 1.0f);
        const float width = label.RenderedWidth() * scale, height = label.RenderedSize().y * scale;
        const float cx = ((*rect)[0] + (*rect)[2]) * 0.5f, cy = ((*rect)[1] + (*rect)[3]) * 0.5f;
        std::snprintf(line, sizeof line, "label %s %.1f %.1f %.1f %.1f missing %d", label.GetGameObject().Name().c_str(),
                      cx - width * 0.5f, cy - height * 0.5f, cx + width * 0.5f, cy + height * 0.5f, label.MissingGlyphCount());
        Engine::Log::Info(where + line);
    });
}

Engine::Routine UiScriptRunner::Run(UiScriptRunner* self) {
    // The canvases lay themselves out in the frame's UI steps: elements have their places from
    // the next frame on.
    Engine::NextFrame laidOut;
    co_await laidOut;
    // A case either breaks to go on with the next command or leaves the coroutine with co_return.
    // The reference stays valid across the waits because the script's list is not changed after
    // Play.
    for (const Command& command : self->_script.Commands) {
        switch (command.Type) {
        case Command::Kind::Wait: {
            // Unscaled time keeps the limit in real seconds even when the game slows or pauses its
            // own clock.
            const double until = Engine::Time::UnscaledTimeAsDouble() + command.Seconds;
            Engine::WaitUntil shown([&] { return FindShown(command.Target) || Engine::Time::UnscaledTimeAsDouble() >= until; });
            co_await shown;
            // The wait also ends at its time limit, so a fresh look decides; a popup that appears
            // right at the limit still counts.
            if (!FindShown(command.Target)) {
                char seconds[32];
                std::snprintf(seconds, sizeof seconds, "%g", command.Seconds);
                self->Fail(command, "wait " + command.Target + ": not shown within " + seconds + " s");
                co_return;
            }
            Engine::Log::Info("[UiScript] " + self->Where(command.Line) + ": " + command.Target + " shown");
            break;
        }
        case Command::Kind::Tap: {
            // A rule's tap may be under way and may be about to close or open something, so the
            // object is looked up only after it has ended.
            Engine::WaitWhile busy([self] { return self->_isTapping; });
            co_await busy;
            Engine::GameObject* object = FindShown(command.Target);
            if (!object) {
                self->Fail(command, "tap " + command.Target + ": no such object on the screen");
                co_return;
            }
            // A tap while the element fades or pops in would fall through to what lies below it.
            const double until = Engine::Time::UnscaledTimeAsDouble() + UiScript::DefaultWaitSeconds;
            // A standing rule may start its own tap meanwhile (the same element may become ready
            // for both in one frame): this one waits for it to end, so two taps never overlap.
            Engine::WaitUntil ready([&] {
                // Looked up anew at each check, since the object may be destroyed or replaced
                // during the wait. The lambda writes to the outer variable, so the code below sees
                // the latest result, null included.
                object = FindShown(command.Target);
                return !object || (!self->_isTapping && TakesInput(*object)) || Engine::Time::UnscaledTimeAsDouble() >= until;
            });
            co_await ready;
            if (!object) {
                self->Fail(command, "tap " + command.Target + ": gone from the screen before it took input");
                co_return;
            }
            if (!TakesInput(*object)) {
                char seconds[32];
                std::snprintf(seconds, sizeof seconds, "%g", UiScript::DefaultWaitSeconds);
                self->Fail(command, "tap " + command.Target + ": does not take input within " + seconds + " s");
                co_return;
            }
            const std::optional<Engine::Vector2> point = ScreenCentre(*object);
            if (!point) {
                self->Fail(command, "tap " + command.Target + ": not an element of a canvas");
                co_return;
            }
            char at[64];
            std::snprintf(at, sizeof at, " at %.0f %.0f", point->x, point->y);
            Engine::Log::Info("[UiScript] " + self->Where(command.Line) + ": tap " + command.Target + at);
            Engine::Routine tap = self->Tap(*point);
            // Waiting for the whole tap means that the next command starts only after the release
            // has had its frame.
            co_await std::move(tap);
            break;
        }
        case Command::Kind::Type: {
            Engine::InputSystem::Current().QueueText(command.Target);
            Engine::Log::Info("[UiScript] " + self->Where(command.Line) + ": type " + command.Target);
            // Gives the queued text a frame to arrive before the next command runs.
            Engine::NextFrame typed;
            co_await typed;
            break;
        }
        case Command::Kind::Logged: {
            const double until = Engine::Time::UnscaledTimeAsDouble() + command.Seconds;
            bool found = false;
            Engine::WaitUntil logged([&] {
                // The step still runs after a match, so the cursor ends up behind the matching
                // line: with a match at index 1 it stops at 2, and the next `logged` starts there.
                // Lines that came in before this command but after the last match count too.
                // Without a match the cursor stands at the end, and later checks read only new
                // lines.
                for (; self->_logCursor < self->_log.size() && !found; ++self->_logCursor)
                    found = self->_log[self->_logCursor].find(command.Target) != std::string::npos;
                return found || Engine::Time::UnscaledTimeAsDouble() >= until;
            });
            co_await logged;
            if (!found) {
                char seconds[32];
                std::snprintf(seconds, sizeof seconds, "%g", command.Seconds);
                self->Fail(command, "logged " + command.Target + ": not in the log within " + seconds + " s");
                co_return;
            }
            Engine::Log::Info("[UiScript] " + self->Where(command.Line) + ": logged " + command.Target);
            break;
        }
        case Command::Kind::Sleep: {
            const double until = Engine::Time::UnscaledTimeAsDouble() + command.Seconds;
            Engine::WaitUntil slept([until] { return Engine::Time::UnscaledTimeAsDouble() >= until; });
            co_await slept;
            break;
        }
        case Command::Kind::When:
            // Takes no time; Update applies the rule from now on. It starts untapped, so a popup
            // already on the screen gets its tap as well.
            self->_rules.push_back({command.Target, command.Object, command.Line, false});
            break;
        case Command::Kind::Report:
            self->Report(command);
            // Report returns nothing, so a failure inside it shows only through this flag.
            if (self->_isDone) co_return;
            break;
        case Command::Kind::Screenshot: {
            Engine::Routine shot = self->Screenshot(command.Target);
            co_await std::move(shot);
            break;
        }
        case Command::Kind::Quit:
            Engine::Log::Info("[UiScript] " + self->Where(command.Line) + ": quit");
            self->_isDone = true;
            Engine::Application::Quit();
            co_return;
        }
    }
    // A script that ends without `quit` leaves the game running, and Update keeps answering popups
    // by the rules.
    Engine::Log::Info("[UiScript] " + self->_script.File + ": done");
    self->_isDone = true;
}

} // namespace Game
