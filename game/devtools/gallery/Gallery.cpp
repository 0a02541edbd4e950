#include "game/devtools/gallery/Gallery.h"

#include "game/devtools/gallery/MonsterGalleryScene.h"

#include <stdexcept>

namespace Game {

std::vector<Engine::Option> Gallery::CommandLineOptions() {
    return {{Option, Engine::OptionParsers::OneOf({"monsters"}),
             "show a developer's gallery in place of the game: every monster's evolutions cycling their clips"}};
}

void Gallery::Build(const std::string& name) {
    if (name != "monsters") throw std::invalid_argument("Unknown gallery \"" + name + "\" (known: monsters).");
    MonsterGalleryScene::BuildScene();
}

} // namespace Game
