#pragma once

namespace Engine {
class GameObject;
}

namespace Game {

// The one-shot particle effects of shots, each on the template root: they play when their
// object is activated and stop on their own once their last particle has faded.
class BulletEffects {
public:
    // A bullet ends against a gate, a wall or its range: a quick spray of hot sparks.
    static void BuildExplosion(Engine::GameObject& root);
    // A bullet hits a monster: a splash of drops that fall back.
    static void BuildBlood(Engine::GameObject& root);
    // The general pool's effect: a soft puff of dust.
    static void BuildPuff(Engine::GameObject& root);
};

} // namespace Game
