/*
 * Turns a monster type into a scene object by cloning loaded templates and wiring the clones
 * together. CreateMonsterData first has RequireDesign and RequireMonster look up the design,
 * templates, clips and effects, so that a gap in the settings is found before cloning starts. It
 * then clones the monster under its side's root, adds the evolutions to its container, attaches
 * the projectile and, for the good side, the orb, and sets the layers last. Failed checks end in
 * Refuse, which throws. The building steps lean on those checks and use settings entries and
 * components without testing them again.
 */
#include "game/run/monsters/MonstersFactory.h"


#include "engine/scene/GameObject.h"
#include "game/run/monsters/MonsterEvolutionView.h"
#include "game/run/pools/CombatLayers.h"
#include "game/run/monsters/MonsterMarkers.h"
#include "game/run/monsters/MonsterView.h"
#include "game/run/monsters/OrbView.h"
#include "game/run/monsters/ProjectileView.h"
#include "game/run/monsters/TemplateInstances.h"
#include "game/shell/data/GameEnum.h"
#include "game/shell/settings/monsters/MonstersSettings.h"
#include "game/shell/settings/monsters/OrbsSettings.h"
#include "game/shell/settings/monsters/ProjectilesSettings.h"

#include <stdexcept>

namespace Game {

namespace {

// Evolutions are built in this order, so it is also the order MonsterView::Evolutions returns them
// in.
constexpr MonsterSize Sizes[] = {MonsterSize::Small, MonsterSize::Medium, MonsterSize::Large};
// Has to cover the clip types that MonsterEvolutionView::InitAnimations registers. A type missing
// here would pass the checks and fail only after the model had been cloned.
constexpr MonsterAnimationType ClipTypes[] = {MonsterAnimationType::Attack, MonsterAnimationType::BattleCry,
                                              MonsterAnimationType::Damage, MonsterAnimationType::Die,
                                              MonsterAnimationType::Idle, MonsterAnimationType::Running};

// Being noreturn lets callers use a pointer right after a null check, and lets RequireDesign end
// in a catch without a return. The closing full stop is added here, so reasons are passed without
// one.
[[noreturn]] void Refuse(MonsterType type, const std::string& reason) {
    throw std::logic_error("[MonstersFactory] Can't build monster " + ToString(type) + ": " + reason + ".");
}

// Reaches only the children attached at the time of the call, so it has to run after the last part
// is parented.
void SetLayerOfTree(Engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (const auto& child : object.Children()) SetLayerOfTree(*child, layer);
}

// The template and its component, or a refusal naming the path.
template <class T>
T& RequireTemplate(MonsterType type, const std::string& name, const char* what) {
    // The three failures are told apart so the message says what to mend: no name set, a name that
    // is not loaded, or a loaded template without the component.
    if (name.empty()) Refuse(type, std::string("no ") + what + " template is set");
    Engine::GameObject* found = FindTemplate(name);
    if (!found) Refuse(type, std::string("the ") + what + " template \"" + name + "\" is not loaded");
    T* component = found->GetComponent<T>();
    if (!component) {
        Refuse(type, std::string("the ") + what + " template \"" + name + "\" holds no " + Engine::TypeOf<T>().Name());
    }
    return *component;
}

// Takes pointers so that the list does not copy the references; each one must be non-null, as it
// is read without a test.
void RequireEffects(MonsterType type, const char* what, std::initializer_list<const TemplateRef*> refs) {
    for (const TemplateRef* ref : refs) {
        if (!FindTemplate(ref->Name)) Refuse(type, std::string("the ") + what + " effect \"" + ref->Name + "\" is not loaded");
    }
}

} // namespace

MonstersFactory::MonstersFactory(LevelView& levelView, MonstersBadView& badView, std::shared_ptr<MonstersSettings> monstersSettings,
                                 std::shared_ptr<ProjectilesSettings> projectilesSettings,
                                 std::shared_ptr<OrbsSettings> orbsSettings)
    : _layerBad(&badView.GetTransform()),
      _monstersSettings(std::move(monstersSettings)),
      _projectilesSettings(std::move(projectilesSettings)),
      _orbsSettings(std::move(orbsSettings)) {
    Engine::GameObject* good = Engine::GameObject::Create(GoodLayerName, &levelView.GetTransform());
    _layer = Engine::Handle<Engine::Transform>(&good->GetTransform());
}

const MonsterSettingsData& MonstersFactory::RequireDesign(MonsterType type) const {
    // IsDefined catches numbers outside the enum, while Unknown is tested on its own as a value
    // that may well be defined.
    if (type == MonsterType::Unknown || !IsDefined(type)) Refuse(type, "the type is unknown");
    try {
        return _monstersSettings->GetMonsterData(type);
    } catch (const std::out_of_range&) {
        Refuse(type, "it has no design in settings/monsters");
    }
}

void MonstersFactory::RequireEvolution(const MonsterSettingsData& data, MonsterSize size) const {
    const MonsterEvolutionData* evolution = data.GetEvolutionData(size);
    const std::string sizeName = ToString(size);
    if (!evolution) Refuse(data.Type, "its design has no " + sizeName + " evolution");
    const ObjectTemplateReference& prefab = evolution->PrefabReference();
    if (!prefab.IsLoaded()) {
        Refuse(data.Type, "the " + sizeName + " template \"" + prefab.AssetPathInProject() + "\" is not loaded");
    }
    // Tested on the template, because CreateEvolution uses the component of the clone without a
    // null check.
    if (!prefab.GetInstance()->GetComponent<MonsterEvolutionView>()) {
        Refuse(data.Type, "the " + sizeName + " template \"" + prefab.AssetPathInProject() + "\" holds no MonsterEvolutionView");
    }
    for (MonsterAnimationType clipType : ClipTypes) {
        const MonsterAnimationData* clip = nullptr;
        try {
            clip = &evolution->GetAnimationData(clipType);
        } catch (const std::out_of_range&) {
            Refuse(data.Type, "the " + sizeName + " evolution has no " + ToString(clipType) + " clip");
        }
        if (!clip->AnimationReference.IsLoaded()) {
            Refuse(data.Type, "the " + sizeName + " clip \"" + clip->AnimationReference.AssetPathInProject() + "\" is not loaded");
        }
    }
}

// A design that passes has had three evolutions with six clips each checked, 18 clips in all,
// before the shared templates are looked at.
void MonstersFactory::RequireMonster(const MonsterSettingsData& data, MonsterCategory category) const {
    for (MonsterSize size : Sizes) RequireEvolution(data, size);
    RequireTemplate<MonsterView>(data.Type, _monstersSettings->MonsterPrefab.Name, "monster");
    RequireTemplate<ProjectileView>(data.Type, _projectilesSettings->ProjectilePrefab.Name, "projectile");
    // The catch is meant for GetData. A refusal from RequireEffects inside the try is a plain
    // std::logic_error, not a std::out_of_range, so it passes through with its own message.
    try {
        const ProjectileData& projectile = _projectilesSettings->GetData(data.ProjectileType);
        RequireEffects(data.Type, "projectile", {&projectile.HitPrefab(), &projectile.FlashPrefab(), &projectile.ProjectilePrefab()});
    } catch (const std::out_of_range&) {
        Refuse(data.Type, "its projectile " + ToString(data.ProjectileType) + " has no entry in settings/projectiles");
    }
    // Enemies carry no orb, so missing orb settings do not stop one from being built.
    if (category != MonsterCategory::Good) return;
    RequireTemplate<OrbView>(data.Type, _orbsSettings->OrbitPrefab.Name, "orb");
    try {
        const OrbData& orb = _orbsSettings->GetData(data.OrbitType);
        RequireEffects(data.Type, "orb", {&orb.ChargePrefab(), &orb.SpherePrefab(), &orb.NovaPrefab()});
    } catch (const std::out_of_range&) {
        Refuse(data.Type, "its orb " + ToString(data.OrbitType) + " has no entry in OrbsSettings");
    }
}

MonsterDataPtr MonstersFactory::CreateMonsterData(MonsterType type, MonsterCategory category) {
    const MonsterSettingsData& data = RequireDesign(type);
    RequireMonster(data, category);
    Engine::Transform* root = category == MonsterCategory::Good ? _layer.Get() : _layerBad.Get();
    // The roots are held by handle and can be destroyed during the factory's life, so this is
    // tested for each monster.
    if (!root) Refuse(type, "the monsters' root is gone");

    auto& monsterTemplate = RequireTemplate<MonsterView>(type, _monstersSettings->MonsterPrefab.Name, "monster");
    Engine::GameObject* object = InstantiateTemplate(monsterTemplate.GetGameObject(), *root);
    object->SetName(ToString(type));
    auto* view = object->GetComponent<MonsterView>();
    for (MonsterSize size : Sizes) CreateEvolution(*view, data, size);

    auto& projectileTemplate =
        RequireTemplate<ProjectileView>(type, _projectilesSettings->ProjectilePrefab.Name, "projectile");
    auto* projectile =
        InstantiateTemplate(projectileTemplate.GetGameObject(), object->GetTransform())->GetComponent<ProjectileView>();
    // GetData can throw std::out_of_range, but RequireMonster has already found this same entry.
    projectile->Initialize(_projectilesSettings->GetData(data.ProjectileType));
    view->SetProjectile(projectile);

    if (category == MonsterCategory::Good) {
        auto& orbTemplate = RequireTemplate<OrbView>(type, _orbsSettings->OrbitPrefab.Name, "orb");
        auto* orb = InstantiateTemplate(orbTemplate.GetGameObject(), object->GetTransform())->GetComponent<OrbView>();
        orb->Initialize(_orbsSettings->GetData(data.OrbitType));
        view->SetOrb(orb);
    }
    CombatLayers::Configure();
    // Done once the evolutions, projectile and orb hang under the object, so one walk gives them
    // all the side's layer.
    SetLayerOfTree(*object, category == MonsterCategory::Good ? CombatLayers::GoodMonsters : CombatLayers::BadMonsters);
    // SetSize is not called here and the evolutions were cloned inactive, so a size must be set
    // before using calls that need the active evolution.
    return std::make_shared<MonsterData>(type, view, std::make_shared<MonsterModel>(type));
}

void MonstersFactory::CreateEvolution(MonsterView& view, const MonsterSettingsData& data, MonsterSize size) {
    Engine::Transform* container = view.Container();
    if (!container) Refuse(data.Type, "the monster template has no container");
    MonsterEvolutionView* evolution = CreateEvolution(data, size, *container);
    view.AddEvolution(*evolution, size);
}

MonsterEvolutionView* MonstersFactory::CreateEvolution(const MonsterSettingsData& data, MonsterSize size,
                                                       Engine::Transform& parent) {
    // Repeated for each evolution because this method is also reached without RequireMonster,
    // through CreateBossView or a direct call.
    RequireEvolution(data, size);
    const MonsterEvolutionData& evolutionData = *data.GetEvolutionData(size);
    const auto& prefab = *evolutionData.PrefabReference().GetInstance();
    Engine::GameObject* object = InstantiateTemplate(prefab, parent, false);
    auto* evolution = object->GetComponent<MonsterEvolutionView>();
    evolution->CalculateOutlineThickness();
    // Throws if a clip is absent or not loaded, which the RequireEvolution call above has ruled
    // out for the types in ClipTypes.
    evolution->InitAnimations(evolutionData);
    return evolution;
}

// Only the design and its Large evolution are checked, so a boss needs no Small or Medium model
// and no projectile or orb entry. The result is not registered with a MonsterView and its layer is
// not set here.
MonsterEvolutionView* MonstersFactory::CreateBossView(MonsterType type, Engine::Transform& parent) {
    return CreateEvolution(RequireDesign(type), MonsterSize::Large, parent);
}

} // namespace Game
