#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/ui/hud/counters/CounterViews.h"

#include <vector>

namespace Game {

// The run counters' column: the counter views in the order they slide in.
class CountersLayoutView : public Engine::Behaviour<CountersLayoutView> {
public:
    std::vector<Engine::Handle<BaseCounterView>> _counters;

    CountersLayoutView() = default;
    CountersLayoutView(const CountersLayoutView&) = default;

    const std::vector<Engine::Handle<BaseCounterView>>& Counters() const { return _counters; }

    void OnCloned(const Engine::CloneMap& map) override {
        for (Engine::Handle<BaseCounterView>& counter : _counters) counter = map.Remap(counter);
    }
};

} // namespace Game
