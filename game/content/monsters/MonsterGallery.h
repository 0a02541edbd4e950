#pragma once

#include "engine/math/Bounds.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AnimationClip;
class ClipPlayer;
class GameObject;
class Transform;
} // namespace Engine

namespace Game {

// Plays a rig's clips one after another for ever: each one-shot once, each loop for two of its
// cycles, `Die` held for half a second, then the next.
class MonsterClipCycler : public Engine::Behaviour<MonsterClipCycler> {
public:
    void SetClips(Engine::ClipPlayer& player, std::vector<std::shared_ptr<Engine::AnimationClip>> clips);
    // The clip playing now (its name), empty before the first frame.
    const std::string& CurrentClip() const { return _current; }

    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void PlayNext();

    Engine::Handle<Engine::ClipPlayer> _player;
    std::vector<std::shared_ptr<Engine::AnimationClip>> _clips;
    size_t _next = 0;
    float _left = 0.0f; // seconds until the next clip
    std::string _current;
};

// Every monster's three evolutions side by side, one monster per cell of a grid of `columns`
// cells a row, facing the camera (towards -z), each cycling its six clips. Cells start at the
// parent's origin and run to +x and down -y.
struct MonsterGallery {
    Engine::GameObject* Root = nullptr;
    std::vector<Engine::GameObject*> Cells; // one per monster, in type order
    Engine::Bounds Area;                    // world bounds of every rig when built (to frame a camera)
};
MonsterGallery BuildMonsterGallery(Engine::Transform* parent = nullptr, int columns = 6);

} // namespace Game
