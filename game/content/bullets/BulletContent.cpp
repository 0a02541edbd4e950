#include "game/content/bullets/BulletContent.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Mesh.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Wav.h"
#include "engine/scene/GameObject.h"
#include "game/content/bullets/BulletEffects.h"
#include "game/run/pools/CombatLayers.h"
#include "game/content/bullets/HitSound.h"
#include "game/run/pools/Bullet.h"
#include "game/run/pools/BulletPool.h"
#include "game/run/pools/ParticlePool.h"
#include "game/shell/assets/ObjectTemplates.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Game {

namespace {

// The look of a shot: a small bright ball, warm yellow for the squad and red for the enemy
// team, unlit so that it reads the same in the sun and in the arena's shade.
constexpr float BulletRadius = 0.14f;
// The trigger is a little larger than the ball, so that a fast shot (25 units/s, about 0.4 units
// a physics step) does not slip past a thin gate edge between two steps.
constexpr float TriggerRadius = 0.22f;
const Engine::Color AllyColor{1.0f, 0.86f, 0.25f, 1.0f};
const Engine::Color EnemyColor{1.0f, 0.18f, 0.16f, 1.0f};
constexpr float HitVolume = 0.6f;

void BuildBullet(Engine::GameObject& root) {
    root.SetTag("Bullet");
    auto* filter = root.AddComponent<Engine::MeshFilter>();
    filter->SetSharedMesh(std::make_shared<Engine::Mesh>(Engine::Primitives::Sphere(BulletRadius, 12, 8)));
    auto* renderer = root.AddComponent<Engine::MeshRenderer>(Engine::Resources::Load<Engine::Material>(
        BulletContent::AllyMaterialPath));
    auto* audio = root.AddComponent<Engine::AudioSource>();
    audio->PlayOnAwake = false;
    audio->SetClip(Engine::Resources::Load<Engine::AudioClip>(BulletContent::HitSoundPath));
    audio->SetVolume(HitVolume);
    auto* collider = root.AddComponent<Engine::SphereCollider>();
    collider->SetRadius(TriggerRadius);
    collider->SetTrigger(true);
    // A kinematic body: gates and walls are static triggers, and a trigger pair needs a body.
    auto* body = root.AddComponent<Engine::Rigidbody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    auto* bullet = root.AddComponent<Bullet>();
    bullet->_renderer = Engine::Handle<Engine::MeshRenderer>(renderer);
    bullet->_monsterDamageAudioSource = Engine::Handle<Engine::AudioSource>(audio);
}

std::shared_ptr<Engine::AudioClip> BuildHitSound() {
    const std::vector<uint8_t> bytes = SynthesizeHitSoundWav();
    std::string error;
    std::optional<Engine::WavData> wav = Engine::DecodeWav(bytes, &error);
    if (!wav) throw std::logic_error("BulletContent: the hit sound is not a readable WAV: " + error);
    return std::make_shared<Engine::AudioClip>("BulletHit", wav->SampleRate, wav->Channels, std::move(wav->Samples));
}

template <class PoolType>
PoolType* BuildPool(Engine::Transform& parent, const char* name, const char* templatePath) {
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    // Built inactive, so that the pool wakes with its fields set.
    object->SetActive(false);
    auto* pool = object->AddComponent<PoolType>();
    pool->_template = Engine::Resources::Load<Engine::GameObject>(templatePath);
    object->SetActive(true);
    return pool;
}

} // namespace

void BulletContent::Register() {
    CombatLayers::Configure();
    Engine::Resources::RegisterFactory<Engine::Material>(
        AllyMaterialPath, [] { return Engine::Material::Unlit("BulletAlly", AllyColor); });
    Engine::Resources::RegisterFactory<Engine::Material>(
        EnemyMaterialPath, [] { return Engine::Material::Unlit("BulletEnemy", EnemyColor); });
    Engine::Resources::RegisterFactory<Engine::AudioClip>(HitSoundPath, &BuildHitSound);
    ObjectTemplates::Register(BulletTemplatePath, &BuildBullet);
    ObjectTemplates::Register(ExplosionEffectPath, &BulletEffects::BuildExplosion);
    ObjectTemplates::Register(BloodEffectPath, &BulletEffects::BuildBlood);
    ObjectTemplates::Register(PuffEffectPath, &BulletEffects::BuildPuff);
}

void BulletContent::BuildPools(Engine::Transform& parent) {
    Register();
    Engine::GameObject* object = Engine::GameObject::Create(BulletPoolName, &parent);
    object->SetActive(false);
    auto* bullets = object->AddComponent<BulletPool>();
    bullets->_template = Engine::Resources::Load<Engine::GameObject>(BulletTemplatePath);
    bullets->_material = Engine::Resources::Load<Engine::Material>(AllyMaterialPath);
    bullets->_redMaterial = Engine::Resources::Load<Engine::Material>(EnemyMaterialPath);
    object->SetActive(true);
    BuildPool<BloodPool>(parent, BloodPoolName, BloodEffectPath);
    BuildPool<ExplosionPool>(parent, ExplosionPoolName, ExplosionEffectPath);
    BuildPool<ParticlePool>(parent, ParticlePoolName, PuffEffectPath);
}

} // namespace Game
