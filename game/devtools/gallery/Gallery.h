#pragma once

#include "engine/app/OptionTable.h"

#include <string>
#include <vector>

namespace Game {

// `critterhold --gallery NAME`: a developer's scene in place of the game. The option row names
// the known galleries, so an unknown name is refused with the command line.
class Gallery {
public:
    static constexpr const char* Option = "--gallery";
    static std::vector<Engine::Option> CommandLineOptions();
    // Builds the named gallery's scene; an unknown name is an error naming the known ones.
    static void Build(const std::string& name);
};

} // namespace Game
