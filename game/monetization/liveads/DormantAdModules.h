#pragma once

#include "engine/app/OptionTable.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Essence {
class ContextBase;
}

namespace Game {

// The development switch that binds ad modules the composition root leaves out, to see them
// in the window: --dormant LiveAds,AudioAds (either or both, comma-separated).
class DormantAdModules {
public:
    static constexpr const char* Option = "--dormant";

    static std::vector<Engine::Option> CommandLineOptions();
    // The module names of a switch value; nullopt when one is unknown, empty or repeated.
    static std::optional<std::vector<std::string>> Parse(std::string_view value);
    // Binds the modules the current command line names; the names bound, in order.
    static std::vector<std::string> BindRequested(Corvane::Essence::ContextBase& context);
};

} // namespace Game
