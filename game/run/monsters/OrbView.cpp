/*
 * Resolves an orb's three effect templates, instantiates them under the view and later resets them
 * for reuse. Initialize fills the handles and the recorded scales that Clear reads, so a Clear
 * before it finds empty handles and touches no effect. Both end with the view's object inactive,
 * so whoever shows the orb has to activate it.
 */
#include "game/run/monsters/OrbView.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "framework/extensions/scene/TransformExtensions.h"
#include "game/run/monsters/TemplateInstances.h"
#include "game/shell/data/GameEnum.h"
#include "game/shell/settings/monsters/OrbsSettings.h"

#include <stdexcept>

namespace Game {

namespace {

Engine::GameObject& RequireTemplate(const TemplateRef& ref, OrbType type, const char* what) {
    Engine::GameObject* found = FindTemplate(ref.Name);
    if (!found) {
        throw std::logic_error("[OrbView] The " + std::string(what) + " template \"" + ref.Name + "\" of orb " +
                               ToString(type) + " is not loaded.");
    }
    return *found;
}

void Build(Engine::GameObject& original, Engine::Transform& parent, Engine::Handle<Engine::ParticleSystem>& system,
           float& scale) {
    Engine::GameObject* instance = InstantiateTemplate(original, parent);
    system = Engine::Handle<Engine::ParticleSystem>(instance->GetComponent<Engine::ParticleSystem>());
    // One number stands for the whole scale, which assumes that the template is scaled evenly on
    // its axes.
    scale = instance->GetTransform().LocalScale().x;
}

void Reset(Engine::ParticleSystem* system, float scale) {
    // A handle whose effect was never built gives null, and there is nothing to reset then.
    if (!system) return;
    // Clearing as well as stopping keeps particles of the last use from showing when the view is
    // activated again.
    system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    Corvane::Extensions::TransformExtensions::SetScale(system->GetTransform(), scale);
}

} // namespace

void OrbView::Initialize(const OrbData& data) {
    Engine::GameObject& charge = RequireTemplate(data.ChargePrefab(), data.Type(), "charge");
    Engine::GameObject& sphere = RequireTemplate(data.SpherePrefab(), data.Type(), "sphere");
    Engine::GameObject& nova = RequireTemplate(data.NovaPrefab(), data.Type(), "nova");
    Build(charge, GetTransform(), ChargeFX, ChargeScale);
    Build(sphere, GetTransform(), SphereFX, SphereScale);
    Build(nova, GetTransform(), NovaFX, NovaScale);
    GetGameObject().SetActive(false);
}

void OrbView::Clear() {
    Reset(ChargeFX.Get(), ChargeScale);
    Reset(SphereFX.Get(), SphereScale);
    Reset(NovaFX.Get(), NovaScale);
    GetGameObject().SetActive(false);
}

} // namespace Game
