#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Game::UiScript {

// A line of a UI test script:
//   wait <popup or object> [seconds]   until it is on the screen (10 s of real time by default)
//   tap <object>                       a pointer down and up at the element's screen centre, once
//                                      it takes input (10 s of real time at most)
//   type <text>                        the text, typed into whatever has the keyboard
//   when <popup> tap <object>          from here on, each time the popup shows, tap the object
//   logged <text> [seconds]            until a line of the game's log holds the text (10 s of real
//                                      time by default); lines matched by an earlier `logged`
//                                      and those before it do not count again
//   sleep <seconds>                    lets the game run on for that long (real time)
//   report <popup or object>           logs where it and the elements below it stand on the screen:
//                                      "box <name> x0 y0 x1 y1" for it and each active image, and
//                                      "label <name> x0 y0 x1 y1 missing <n>" for each active
//                                      label with text (its laid-out text, the characters no
//                                      font has); pixels from the lower left
//   screenshot <file>                  the window's picture (headless runs draw none)
//   quit                               ends the run
// Blank lines and lines starting with '#' are skipped. A popup is found by its view's object,
// named "<Name>Popup" ("Win" is the object "WinPopup").
struct Command {
    enum class Kind { Wait, Tap, Type, When, Logged, Sleep, Report, Screenshot, Quit };
    Kind Type = Kind::Quit;
    std::string Target; // what is waited for or tapped, the text, the popup, the file, the log text
    std::string Object; // what `when` taps
    double Seconds = 0.0;
    int Line = 0;
};

struct Script {
    std::string File;
    std::vector<Command> Commands;
};

inline constexpr double DefaultWaitSeconds = 10.0;
inline constexpr double MaxWaitSeconds = 3600.0;

// Throws std::invalid_argument "<file>:<line>: <what is wrong>" for the first malformed line.
Script Parse(std::string_view text, const std::string& file);
// Reads and parses the file; an unreadable file throws like a malformed one ("<file>: ...").
Script Load(const std::string& path);

} // namespace Game::UiScript
