#include "game/devtools/gallery/Gallery.h"

#include "engine/app/AppRunner.h"
#include "engine/app/Runtime.h"
#include "game/content/hero/HeroContent.h"
#include "game/devtools/gallery/HeroGallery.h"
#include "game/devtools/gallery/MonsterGalleryScene.h"

#include <stdexcept>

namespace Game {

bool Gallery::IsKnown(const std::string& name) { return name == "monsters" || name == "hero"; }

void Gallery::AddTo(Engine::AppRunner& app, const std::string& name) {
    app.AddBootStep("gallery", [name](Engine::Runtime&, const Engine::AppOptions&) {
        if (!IsKnown(name)) throw std::invalid_argument("Unknown gallery \"" + name + "\" (known: monsters, hero).");
        // The settings name the hero's clips: they are registered before anything loads them.
        HeroContent::RegisterAssets();
        if (name == "hero") {
            HeroGallery::BuildScene();
        } else {
            MonsterGalleryScene::BuildScene();
        }
    });
}

} // namespace Game
