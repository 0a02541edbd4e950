#include "game/devtools/gallery/Gallery.h"

#include "engine/app/AppRunner.h"
#include "engine/app/Runtime.h"
#include "game/devtools/gallery/MonsterGallery.h"

#include <stdexcept>

namespace Game {

bool Gallery::IsKnown(const std::string& name) { return name == "monsters"; }

void Gallery::AddTo(Engine::AppRunner& app, const std::string& name) {
    app.AddBootStep("gallery", [name](Engine::Runtime&, const Engine::AppOptions&) {
        if (!IsKnown(name)) throw std::invalid_argument("Unknown gallery \"" + name + "\" (known: monsters).");
        MonsterGallery::BuildScene();
    });
}

} // namespace Game
