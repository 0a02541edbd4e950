// GetComponent<T> against reading a pointer kept in a field, over the same objects in the same
// run. Each object holds a Transform and three components, the one asked for last. The summary
// prints "get_component / pointer_read": a behaviour asking for the same component every frame,
// as behaviours do (the first ask walks the components' kind tables; later ones find the object's
// remembered answer).
#include "bench/common/SameRunTimes.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace Engine;

constexpr int kObjects = 256;

class Mover : public Behaviour<Mover> {
public:
    float Speed = 1.0f;
};
class Health : public Behaviour<Health> {
public:
    int Points = 10;
};
class Target : public Behaviour<Target> {
public:
    int Value = 1;
};
// What a component that cached its lookup in Awake holds.
class Holder : public Behaviour<Holder> {
public:
    Target* Cached = nullptr;
};

struct Scene {
    Runtime runtime;
    std::vector<GameObject*> objects;
    std::vector<Holder*> holders;
    Scene() {
        for (int i = 0; i < kObjects; ++i) {
            GameObject* o = GameObject::Create("o");
            o->AddComponent<Mover>();
            o->AddComponent<Health>();
            Target* target = o->AddComponent<Target>();
            objects.push_back(o);
            Holder* holder = GameObject::Create("h")->AddComponent<Holder>();
            holder->Cached = target;
            holders.push_back(holder);
        }
    }
};

void BM_PointerRead(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        int sum = 0;
        for (Holder* holder : scene.holders) {
            Target* t = holder->Cached;
            benchmark::DoNotOptimize(t);
            sum += t->Value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_PointerRead);

void BM_GetComponent(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        int sum = 0;
        for (GameObject* o : scene.objects) {
            Target* t = o->GetComponent<Target>();
            benchmark::DoNotOptimize(t);
            sum += t->Value;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_GetComponent);


} // namespace

int main(int argc, char** argv) {
    Engine::Log::SetStderrEnabled(false);
    return Bench::RunWithSummary(argc, argv, [](const Bench::SameRunTimes& times) {
        times.PrintRatio("get_component", "BM_GetComponent", "pointer_read", "BM_PointerRead");
    });
}
