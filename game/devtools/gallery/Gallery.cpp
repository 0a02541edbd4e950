#include "game/devtools/gallery/Gallery.h"

#include "game/content/hero/HeroContent.h"
#include "game/devtools/gallery/HeroGallery.h"
#include "game/devtools/gallery/KitGallery.h"
#include "game/devtools/gallery/MonsterGalleryScene.h"

#include <stdexcept>

namespace Game {

std::vector<Engine::Option> Gallery::CommandLineOptions() {
    return {{Option, Engine::OptionParsers::OneOf({"monsters", "hero", "kit"}),
             "show a developer's gallery in place of the game: every monster's evolutions cycling their clips (monsters), "
             "the hero's character playing his clips (hero), or every interface-kit widget with localized labels (kit)"}};
}

void Gallery::Build(const std::string& name) {
    if (name != "monsters" && name != "hero" && name != "kit")
        throw std::invalid_argument("Unknown gallery \"" + name + "\" (known: monsters, hero, kit).");
    if (name == "kit") {
        KitGallery::BuildScene();
        return;
    }
    // The settings name the hero's clips: they are registered before anything loads them.
    HeroContent::RegisterAssets();
    if (name == "hero") {
        HeroGallery::BuildScene();
    } else {
        MonsterGalleryScene::BuildScene();
    }
}

} // namespace Game
