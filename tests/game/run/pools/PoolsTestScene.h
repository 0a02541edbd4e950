/*
 * Builds the scene that the pool tests share: a runtime, a bullet template, an effect template and
 * the pools that copy them. The constructor makes templates and materials first, because the pools
 * are handed them while being set up. A pool's object is created inactive, given its component and
 * fields, and only then activated, so the pool never wakes half configured. Tests then reach the
 * pools through the public pointers and advance time through Runtime.
 */
#pragma once

#include "engine/app/Runtime.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "game/run/pools/Bullet.h"
#include "game/run/pools/BulletPool.h"
#include "game/run/pools/ParticlePool.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Game::Tests {

// A runtime with the three pools of the run on bare templates: a bullet (tag, trigger sphere,
// kinematic body, renderer, hit sound) and a short one-shot spark effect that dies 0.2 s after
// it is taken.
class PoolsTestScene {
public:
    // In seconds. Tests multiply it by 60 to get the number of frames an effect needs to die out.
    static constexpr float EffectLifetime = 0.2f;

    PoolsTestScene() {
        Engine::LayerMask::SetLayerName(8, "GoodMonsters");
        Engine::LayerMask::SetLayerName(9, "BadMonsters");
        BulletTemplate = Template("Bullet", [](Engine::GameObject& root) {
            root.SetTag("Bullet");
            auto* renderer = root.AddComponent<Engine::MeshRenderer>();
            auto* audio = root.AddComponent<Engine::AudioSource>();
            // Keeps the hit sound silent on activation, so taking a bullet from the pool does not
            // play it.
            audio->PlayOnAwake = false;
            audio->SetClip(Engine::AudioClip::Create("hit", 8000, 1, std::vector<float>(400, 0.1f)));
            auto* collider = root.AddComponent<Engine::SphereCollider>();
            collider->SetRadius(0.2f);
            collider->SetTrigger(true);
            root.AddComponent<Engine::Rigidbody>()->SetKinematic(true);
            auto* bullet = root.AddComponent<Bullet>();
            bullet->_renderer = Engine::Handle<Engine::MeshRenderer>(renderer);
            bullet->_monsterDamageAudioSource = Engine::Handle<Engine::AudioSource>(audio);
        });
        EffectTemplate = Template("Sparks", [](Engine::GameObject& root) {
            auto* system = root.AddComponent<Engine::ParticleSystem>();
            // A looping effect would never stop by itself, and the return to the pool depends on
            // that stop.
            system->Main.Looping = false;
            system->Main.Duration = 0.05f;
            system->Main.StartLifetime = Engine::MinMaxCurve(EffectLifetime);
            // With no continuous emission, the burst is the only source of particles.
            system->Emission.RateOverTime = Engine::MinMaxCurve(0.0f);
            system->Emission.Bursts = {Engine::ParticleSystem::Burst{0.0f, 4, 1, 0.01f}};
        });
        Ally = Engine::Material::Unlit("ally", Engine::Color(1, 1, 0));
        Red = Engine::Material::Unlit("red", Engine::Color(1, 0, 0));

        Engine::GameObject* bulletsObject = Inactive("BulletPool");
        Bullets = bulletsObject->AddComponent<BulletPool>();
        Bullets->_template = BulletTemplate;
        Bullets->_material = Ally;
        Bullets->_redMaterial = Red;
        // Activation comes last, once the template and both materials are in place.
        bulletsObject->SetActive(true);
        Explosions = AddParticlePool<ExplosionPool>("ExplosionPool");
        Blood = AddParticlePool<BloodPool>("BloodPool");
        Plain = AddParticlePool<ParticlePool>("ParticlePool");
    }

    // A bullet from the pool, set up at position flying along direction.
    Bullet* Fire(Engine::Vector3 position, Engine::Vector3 direction, float speed, float range, float damage = 1.0f) {
        // The order matters to callers: the bullet is taken, made an ally's, and only then given
        // its damage, range and flight. The pool keeps ownership, so the returned pointer is for
        // use during the flight.
        Bullet* bullet = Bullets->Pool().Get();
        bullet->AllyBullet();
        bullet->Setup(damage, range, position, direction, speed);
        return bullet;
    }

    // Counts direct children whether active or not, so effects resting in the pool are included.
    // Tests use it to see that surplus or refused effects really left the scene.
    int ChildCount(Engine::Component& pool) const {
        return static_cast<int>(pool.GetGameObject().Children().size());
    }

    // Declared first, so it exists before the constructor creates objects and is destroyed after
    // the other members.
    Engine::Runtime Runtime;
    std::shared_ptr<Engine::GameObject> BulletTemplate;
    std::shared_ptr<Engine::GameObject> EffectTemplate;
    std::shared_ptr<Engine::Material> Ally;
    std::shared_ptr<Engine::Material> Red;
    // Plain pointers to components that belong to the scene; they dangle once a test destroys the
    // pool's object.
    BulletPool* Bullets = nullptr;
    ExplosionPool* Explosions = nullptr;
    BloodPool* Blood = nullptr;
    ParticlePool* Plain = nullptr;

private:
    // Templates are inactive objects the scene owns; the pointer only refers to them.
    static std::shared_ptr<Engine::GameObject> Template(const std::string& name,
                                                        const std::function<void(Engine::GameObject&)>& build) {
        // The root is switched off before build runs, so components added there do not start on
        // the template itself. Only copies that a pool activates come to life.
        Engine::GameObject* root = Engine::GameObject::Create(name);
        root->SetActive(false);
        build(*root);
        return std::shared_ptr<Engine::GameObject>(root, [](Engine::GameObject*) {});
    }

    static Engine::GameObject* Inactive(const std::string& name) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        object->SetActive(false);
        return object;
    }

    // All the particle pools share the one EffectTemplate, which must therefore be set before this
    // is called.
    template <class T>
    T* AddParticlePool(const std::string& name) {
        Engine::GameObject* object = Inactive(name);
        T* pool = object->AddComponent<T>();
        pool->_template = EffectTemplate;
        object->SetActive(true);
        return pool;
    }
};

} // namespace Game::Tests
