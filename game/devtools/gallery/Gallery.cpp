#include "game/devtools/gallery/Gallery.h"

#include "game/content/hero/HeroContent.h"
#include "game/devtools/gallery/HeroGallery.h"
#include "game/devtools/gallery/MonsterGalleryScene.h"

#include <stdexcept>

namespace Game {

std::vector<Engine::Option> Gallery::CommandLineOptions() {
    return {{Option, Engine::OptionParsers::OneOf({"monsters", "hero"}),
             "show a developer's gallery in place of the game: every monster's evolutions cycling their clips (monsters), "
             "or the hero's character playing his clips (hero)"}};
}

void Gallery::Build(const std::string& name) {
    if (name != "monsters" && name != "hero")
        throw std::invalid_argument("Unknown gallery \"" + name + "\" (known: monsters, hero).");
    // The settings name the hero's clips: they are registered before anything loads them.
    HeroContent::RegisterAssets();
    if (name == "hero") {
        HeroGallery::BuildScene();
    } else {
        MonsterGalleryScene::BuildScene();
    }
}

} // namespace Game
