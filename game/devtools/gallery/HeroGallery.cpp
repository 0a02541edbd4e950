/*
 * Shows one hero character and steps him through his clips by counting frames. BuildScene
 * assembles the settings, camera and light and hands them to the component through handles; Start
 * then loads the character's template, makes an instance and prepares its clip controller. That
 * controller is also the sign of readiness: until it exists, Update does nothing.
 */
#include "game/devtools/gallery/HeroGallery.h"

#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "game/content/hero/HeroRig.h"
#include "game/run/animation/ClipAnimationController.h"
#include "game/run/hero/CharacterView.h"
#include "game/shell/data/GameEnum.h"
#include "game/shell/settings/SettingsContainer.h"
#include "game/shell/settings/gameplay/HeroSettings.h"
#include "game/shell/settings/monsters/HeroSkinSettings.h"

#include <cstdio>
#include <iterator>
#include <stdexcept>

namespace Game {

namespace {

// In front of the character and a little above his middle, looking back at him.
const Engine::Vector3 CameraPosition{0.0f, 1.0f, 5.5f};
// The camera stands on the positive z side, so half a turn points it back at the origin.
const Engine::Vector3 CameraAngles{0.0f, 180.0f, 0.0f};
// Turned a little from the camera, so the shapes read in depth.
constexpr float FacingYaw = 25.0f;

} // namespace

HeroGallery& HeroGallery::BuildScene() {
    auto& render = Engine::RenderSettings::Current();
    render.Sky = Engine::SkyMode::SolidColor;
    render.Fog = false;
    render.AmbientLight = Engine::Color(0.55f, 0.55f, 0.6f, 1.0f);

    Engine::GameObject* root = Engine::GameObject::Create("HeroGallery");
    // Inactive while it is put together, so that Start finds the settings and camera handles
    // already set.
    root->SetActive(false);
    auto* settings = root->AddComponent<SettingsContainer>();
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Gallery Camera", &root->GetTransform());
    cameraObject->SetTag("MainCamera");
    cameraObject->GetTransform().SetPosition(CameraPosition);
    cameraObject->GetTransform().SetEulerAngles(CameraAngles);
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->FieldOfView = CameraFieldOfView;
    camera->ClearColor = Background;
    Engine::GameObject* sun = Engine::GameObject::Create("Sun", &root->GetTransform());
    sun->GetTransform().SetEulerAngles(Engine::Vector3(35.0f, 160.0f, 0.0f));
    sun->AddComponent<Engine::Light>()->Intensity = 0.8f;
    auto* gallery = root->AddComponent<HeroGallery>();
    gallery->_settings = Engine::Handle<SettingsContainer>(settings);
    gallery->_camera = Engine::Handle<Engine::Camera>(camera);
    root->SetActive(true);
    return *gallery;
}

void HeroGallery::Start() { Build(); }

void HeroGallery::Build() {
    SettingsContainer* settings = _settings.Get();
    if (!settings) throw std::logic_error("[HeroGallery] No settings container.");
    if (!settings->IsLoaded()) settings->Load();
    auto hero = settings->Get<HeroSettings>();
    auto skins = settings->Get<HeroSkinSettings>();
    if (!hero || !skins || !skins->BoySkin) throw std::logic_error("[HeroGallery] The hero settings are missing.");
    // An absent path and a failed load both leave the template null, and so end in the same error
    // below.
    const auto path = skins->BoySkin->LoadablePrefab().GetAssetPath();
    _template = path ? Engine::Resources::Load<Engine::GameObject>(*path) : nullptr;
    CharacterView* found = _template ? _template->GetComponent<CharacterView>() : nullptr;
    if (!found) throw std::logic_error("[HeroGallery] No character template at the default character's path.");
    // The instance hangs under the gallery, while the template stays held in its own field.
    // Activating the instance explicitly makes it show whatever the template's own state.
    Engine::GameObject* instance = Engine::Object::Instantiate(*_template, &GetTransform());
    instance->GetTransform().SetEulerAngles(Engine::Vector3(0.0f, FacingYaw, 0.0f));
    instance->SetActive(true);
    CharacterView* character = instance->GetComponent<CharacterView>();
    _character = Engine::Handle<CharacterView>(character);
    _animations = std::make_shared<ClipAnimationController>(*character->ClipPlayer());
    _animations->Initialize(hero->Animations(), hero->Transitions(), hero->DefaultAnimationFade);
    // A missing clip is reported but does not stop the gallery, so the remaining clips can still
    // be looked at.
    for (AnimationTrigger trigger : HeroRig::Clips) {
        if (!_animations->HasAnimation(trigger)) Engine::Log::Error("[HeroGallery] HeroSettings has no " + ToString(trigger) + " clip.");
    }

    if (Engine::Camera* camera = _camera.Get()) {
        // The character stands within half a unit of his feet's centre, up to his height.
        const float half = 0.6f;
        // The camera looks backwards along z, so positive x falls on the left of the screen. The
        // two points are opposite corners of the character's box, and the minimum and maximum
        // below put them in order whichever side each lands on.
        const Engine::Vector3 a = camera->WorldToScreenPoint(Engine::Vector3(half, 0.0f, 0.0f));
        const Engine::Vector3 b = camera->WorldToScreenPoint(Engine::Vector3(-half, HeroRig::Height, 0.0f));
        char line[160];
        std::snprintf(line, sizeof line, "[HeroGallery] character %.1f %.1f %.1f %.1f", std::min(a.x, b.x),
                      std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        Engine::Log::Info(line);
    }
    PlayCurrent();
}

AnimationTrigger HeroGallery::CurrentClip() const { return HeroRig::Clips[_clipIndex]; }

void HeroGallery::PlayCurrent() {
    const AnimationTrigger trigger = CurrentClip();
    // A clip the settings lack is not played, but its turn still lasts the full count and is still
    // logged, so later clips keep their frames.
    if (_animations && _animations->HasAnimation(trigger)) _animations->PlayImmediately(trigger);
    Engine::Log::Info("[HeroGallery] clip " + ToString(trigger));
}

void HeroGallery::Update() {
    if (!_animations) return;
    // With ClipFrames at 60, the first 59 counted updates return here and the 60th starts the next
    // clip. The index wraps after the last clip, so the cycle repeats.
    if (++_clipFrames < ClipFrames) return;
    _clipFrames = 0;
    _clipIndex = (_clipIndex + 1) % std::size(HeroRig::Clips);
    PlayCurrent();
}

} // namespace Game
