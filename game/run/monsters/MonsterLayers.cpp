/*
 * Finds each side's physics layer by name, naming the default slot on demand.
 */
#include "game/run/monsters/MonsterLayers.h"

#include "engine/scene/LayerMask.h"

namespace Game {

namespace {

int Named(const char* name, int fallback) {
    int layer = Engine::LayerMask::NameToLayer(name);
    if (layer < 0 && Engine::LayerMask::LayerToName(fallback).empty()) {
        Engine::LayerMask::SetLayerName(fallback, name);
        layer = fallback;
    }
    // Layer 0 when the name is unknown and the fallback slot already has another name.
    return layer < 0 ? 0 : layer;
}

} // namespace

int MonsterLayers::Good() { return Named(GoodName, DefaultGood); }
int MonsterLayers::Bad() { return Named(BadName, DefaultBad); }

} // namespace Game
