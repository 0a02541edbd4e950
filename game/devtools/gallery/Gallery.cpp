/*
 * Offers the command-line choice of a developers' scene and builds the one named. The kit and win
 * scenes return early, while the hero and monster scenes share the hero registration that comes
 * first.
 */
#include "game/devtools/gallery/Gallery.h"

#include "game/content/hero/HeroContent.h"
#include "game/devtools/gallery/HeroGallery.h"
#include "game/devtools/gallery/KitGallery.h"
#include "game/devtools/gallery/MonsterGalleryScene.h"
#include "game/devtools/gallery/WinPopupGallery.h"

#include <stdexcept>

namespace Game {

std::vector<Engine::Option> Gallery::CommandLineOptions() {
    return {{Option, Engine::OptionParsers::OneOf({"monsters", "hero", "kit", "win"}),
             "show a developer's gallery in place of the game: every monster's evolutions cycling their clips (monsters), "
             "the hero's character playing his clips (hero), every interface-kit widget with localized labels (kit), or the "
             "win popup of the third level (win)"}};
}

void Gallery::Build(const std::string& name) {
    // Checked here as well as in the option parser, so a direct caller also gets an error. A name
    // let through without a branch of its own below would end up in the monster scene.
    if (name != "monsters" && name != "hero" && name != "kit" && name != "win")
        throw std::invalid_argument("Unknown gallery \"" + name + "\" (known: monsters, hero, kit, win).");
    if (name == "win") {
        WinPopupGallery::BuildScene();
        return;
    }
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
