#pragma once

#include <string>

namespace Engine {
class AppRunner;
}

namespace Game {

// `critterhold --gallery NAME`: a developer's scene in place of the game. Known: "monsters", "hero".
// An unknown name fails the boot with an error naming the known ones.
class Gallery {
public:
    static constexpr const char* Option = "--gallery";
    static bool IsKnown(const std::string& name);
    static void AddTo(Engine::AppRunner& app, const std::string& name);
};

} // namespace Game
