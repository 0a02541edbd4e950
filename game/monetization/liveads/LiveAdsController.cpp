/*
 * Drives the billboard from remote configuration and game events. OnPlayerStateLoaded creates the
 * container and subscribes; from then on the refresh timer or a failed request rotates through
 * _sdkLoop until ContentLoaded stops the rotation. _loaded opens the way for Show, _visible keeps
 * Show and Hide paired, and _available, which unlike _loaded survives Reset, lets camera updates
 * place the board. Reset drops the delivery and starts the search again. _current points either at
 * a settings transform or, while a move runs, at _transition.
 */
#include "game/monetization/liveads/LiveAdsController.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/Log.h"
#include "engine/math/Rotation.h"
#include "engine/routines/Waits.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "framework/animation/Tweener.h"
#include "framework/extensions/CorvaneMath.h"
#include "framework/popups/PopupsEvents.h"
#include "game/monetization/liveads/LiveAdsContainer.h"
#include "game/run/level/LevelView.h"
#include "game/run/monsters/TemplateInstances.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/BigBossEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "platform/publisher/igads/ZTIGAds.h"
#include "platform/publisher/remoteconfig/ZTRemoteConfig.h"

#include <utility>

namespace Game {

using Corvane::Popups::PopupsEvents;
using Corvane::Utils::CorvaneMath;
using Events::BattleEvents;
using Events::BigBossEvents;
using Events::GameEvents;
using Events::LevelEvents;
using Zentrio::IGAdsSdk;
using Zentrio::ZTIGAds;

namespace {
constexpr IGAdsSdk AllSdks[] = {IGAdsSdk::SdkA, IGAdsSdk::SdkB, IGAdsSdk::SdkC};
}

// _current is taken from _settings, not from the moved-from parameter; this works because
// _settings is declared earlier in the class and so is initialised first.
LiveAdsController::LiveAdsController(std::shared_ptr<LiveAdsSettings> settings, std::shared_ptr<GameModel> model,
                                     Engine::Camera& camera, LevelView& levelView, Engine::CameraBrain& cameraBrain)
    : _settings(std::move(settings)), _model(std::move(model)), _camera(camera), _levelView(&levelView),
      _cameraBrain(&cameraBrain), _current(&_settings->DefaultTransform) {
    AddListener(GameEvents::PlayerStateLoaded, this, &LiveAdsController::OnPlayerStateLoaded);
}

LiveAdsController::~LiveAdsController() {
    *_alive = false;
    // Disposal may already have done the same work; both calls here do nothing once their listener
    // id is 0.
    StopCameraUpdates();
    DropReports();
}

void LiveAdsController::OnDispose() {
    *_alive = false;
    StopCameraUpdates();
    DropReports();
}

void LiveAdsController::OnApplicationQuit() {
    if (_initialized) StopCameraUpdates();
}

// "132" gives {0, 2, 1}; "1x2" gives {0, 1} and one warning; "0" gives an empty loop without one.
std::vector<int> LiveAdsController::ParseSdkLoop(const std::string& config) {
    std::vector<int> loop;
    bool ignored = false;
    for (char c : config) {
        if (c >= '1' && c <= '3') loop.push_back(c - '1');
        else ignored = true;
    }
    // "0" is the documented switch: it is no mistake.
    if (ignored && config != "0")
        Engine::Log::Warning("[LiveAdsController] \"InGameAdsConfig\" \"" + config.substr(0, 40) +
                             "\": only the digits 1 to 3 name a service; the other characters are ignored");
    return loop;
}

LiveAdsContainer* LiveAdsController::Container() const { return _container.Get(); }

void LiveAdsController::OnPlayerStateLoaded() {
    if (_initialized || _model->IsNoAdsPurchased()) return;
    Zentrio::IRemoteConfig& config = Zentrio::ZTRemoteConfig::Instance();
    std::vector<int> loop = ParseSdkLoop(config.GetStringValue(ConfigKey));
    // Leaves _initialized false, so a later PlayerStateLoaded reads the configuration again.
    if (loop.empty()) return;
    _refreshRate = config.GetIntValue(RefreshRateKey);
    _sdkLoop = std::move(loop);
    _loopPosition = 0;

    // Set before the template is looked up, so a failed setup below is not tried again on the next
    // PlayerStateLoaded.
    _initialized = true;
    _current = &_settings->DefaultTransform;
    for (IGAdsSdk sdk : AllSdks) ZTIGAds::Service(sdk).SetCamera(&_camera);
    AddListener(PopupsEvents::Show, this, &LiveAdsController::OnPopupShown);
    AddListener(PopupsEvents::Hide, this, &LiveAdsController::OnPopupHidden);

    LevelView* level = _levelView.Get();
    Engine::GameObject* prefab = FindTemplate(_settings->ContainerPrefab.Name);
    if (!level || !prefab) {
        LogError("The billboard has no template \"" + _settings->ContainerPrefab.Name + "\" or no level view: it stays off.");
        return;
    }
    Engine::GameObject* instance = InstantiateTemplate(*prefab, level->GetTransform());
    LiveAdsContainer* container = instance->GetComponent<LiveAdsContainer>();
    if (!container) {
        LogError("The template \"" + _settings->ContainerPrefab.Name + "\" has no LiveAdsContainer: the billboard stays off.");
        Engine::Object::Destroy(instance);
        return;
    }
    _container = container;
    // The views all start inactive, because SetActiveView later turns off only the view that was
    // active before.
    for (auto& view : container->_views)
        if (auto* live = view.Get()) live->GetGameObject().SetActive(false);
    for (int index : _sdkLoop) container->Initialize(index);
    container->SetActiveView(_sdkLoop.front());
    PlaceBillboard();
    Subscribe();
}

void LiveAdsController::Subscribe() {
    AddListener(LevelEvents::Loaded, this, &LiveAdsController::Reset);
    AddListener(LevelEvents::Restart, this, &LiveAdsController::Reset);
    AddListener(LevelEvents::Started, this, &LiveAdsController::Show);
    AddListener(LevelEvents::Completed, this, &LiveAdsController::Hide);
    AddListener(BattleEvents::Win, this, &LiveAdsController::Hide);
    AddListener(BattleEvents::Failed, this, &LiveAdsController::Hide);
    AddListener(BigBossEvents::BattleFailed, this, &LiveAdsController::Hide);
    AddListener(BigBossEvents::BattleWin, this, &LiveAdsController::Hide);
    AddListener(GameEvents::ArenaReached, this, &LiveAdsController::OnArenaReached);
    AddListener(BattleEvents::GymArenaWin, this, &LiveAdsController::OnGymArenaWin);
    AddListener(GameEvents::NoAdsPurchased, this, &LiveAdsController::OnNoAdsPurchased);
    if (LiveAdsContainer* container = _container.Get())
        container->ContentLoaded.AddListener(this, &LiveAdsController::OnContentLoaded);
    // The captured weak pointer guards the callback: an expired token or a false one makes it
    // return before it touches a member. OnDispose sets the token to false while the object still
    // exists, and the destructor does so when it goes.
    _failedListener = ZTIGAds::Callbacks().OnAdRequestFailed.Add([this, alive = std::weak_ptr<bool>(_alive)](const int&) {
        if (!alive.expired() && *alive.lock()) OnAdRequestFailed();
    });
    if (Engine::CameraBrain* brain = _cameraBrain.Get())
        _cameraListener = brain->AddCameraUpdatedListener([this, alive = std::weak_ptr<bool>(_alive)](Engine::CameraBrain&) {
            if (!alive.expired() && *alive.lock() && _available) PlaceBillboard();
        });
}

void LiveAdsController::PlaceBillboard() {
    LiveAdsContainer* container = _container.Get();
    if (!container) return;
    const float t = Engine::Time::GameTime();
    const Engine::Quaternion q = _camera.GetTransform().Rotation();
    const LiveAdsSettings& s = *_settings;
    Engine::Transform& transform = container->GetTransform();
    transform.SetLocalScale(Engine::Vector3(s.Scale));
    // The wobble is added along the world axes, while the offset from the camera is turned by the
    // camera's rotation q.
    const Engine::Vector3 wobble(CorvaneMath::FastSin(t * s.MovingSpeedX) * s.MovingAmplitudeX,
                                 CorvaneMath::FastSin(t * s.MovingSpeedY) * s.MovingAmplitudeY, 0.0f);
    // The angles are summed per axis: with a transform y of 10, a camera y of 30 and a
    // RotationAmplitude of 5, the y angle is 45 when FastSin gives 1 and 35 when it gives -1.
    const Engine::Vector3 camera = Engine::Rotation::ToEuler(q);
    const Engine::Vector3 euler(_current->Rotation.x + camera.x,
                                _current->Rotation.y + camera.y + CorvaneMath::FastSin(t * s.RotationSpeed) * s.RotationAmplitude,
                                _current->Rotation.z + camera.z);
    transform.SetPositionAndRotation(_model->CameraPosition + q * _current->Position + wobble, Engine::Rotation::Euler(euler));
    container->MovePropellers(s.PropellersSpeed);
}

void LiveAdsController::Reset() {
    _visible = false;
    _loaded = false;
    _current = &_settings->DefaultTransform;
    // Stops a running transform move as well as the refresh; otherwise TransformRoutine could
    // later set _current away from the default again.
    StopAllCoroutines();
    _refresh.reset();
    if (LiveAdsContainer* container = _container.Get()) container->StartCoroutine(container->ResetRoutine());
    StartRefresh();
}

void LiveAdsController::StartRefresh() {
    // Only one timer may run: a second one would advance the loop twice per period.
    if (_refresh) StopCoroutine(_refresh);
    _refresh = StartCoroutine(RefreshRoutine());
}

Engine::Routine LiveAdsController::RefreshRoutine() {
    while (true) {
        co_await Engine::WaitForSeconds(static_cast<float>(_refreshRate));
        NextSdk();
    }
}

void LiveAdsController::NextSdk() {
    if (_loaded || _sdkLoop.empty()) return;
    // The position only grows and the remainder wraps it: with three entries, positions 1, 2 and 3
    // pick entries 1, 2 and 0. Reset does not touch it, so the next search goes on from the
    // service reached.
    ++_loopPosition;
    const int count = static_cast<int>(_sdkLoop.size());
    if (LiveAdsContainer* container = _container.Get())
        container->SetActiveView(_sdkLoop[static_cast<size_t>(_loopPosition % count)]);
}

void LiveAdsController::OnAdRequestFailed() {
    if (!_initialized || _loaded) return;
    // Restarting the wait gives the service chosen next a full _refreshRate seconds, not what was
    // left of the failed one's.
    StartRefresh();
    NextSdk();
}

void LiveAdsController::OnContentLoaded() {
    if (_loaded) return;
    if (_refresh) StopCoroutine(_refresh);
    _refresh.reset();
    _loaded = true;
    _available = true;
    // A delivery outside gameplay and battle is only remembered; Show then waits for
    // LevelEvents::Started.
    if (_model->LevelState == LevelState::Gameplay || _model->LevelState == LevelState::Battle) Show();
}

void LiveAdsController::Show() {
    LiveAdsContainer* container = _container.Get();
    if (!container || !_loaded || _visible) return;
    _visible = true;
    container->StartCoroutine(container->ShowRoutine());
}

void LiveAdsController::Hide() {
    LiveAdsContainer* container = _container.Get();
    if (!container || !_visible) return;
    _visible = false;
    container->StartCoroutine(container->HideRoutine());
}

void LiveAdsController::OnArenaReached() {
    // Boss is tested first, so a level that is both boss and bonus takes the boss place.
    const LiveAdsTransform& to = _model->IsBossLevel()    ? _settings->BossTransform
                                 : _model->IsBonusLevel() ? _settings->BonusTransform
                                                          : _settings->BattleTransform;
    MoveTransform(_settings->DefaultTransform, to);
}

void LiveAdsController::OnGymArenaWin() { MoveTransform(_settings->BattleTransform, _settings->DefaultTransform); }

void LiveAdsController::MoveTransform(const LiveAdsTransform& from, const LiveAdsTransform& to) {
    // Seeding _transition with the start keeps a camera update before the first tween step from
    // using values left by an earlier move.
    _transition = from;
    _current = &_transition;
    // The routine keeps these pointers across suspensions; they stay valid because both callers
    // pass members of *_settings, which the controller holds.
    StartCoroutine(TransformRoutine(&from, &to));
}

Engine::Routine LiveAdsController::TransformRoutine(const LiveAdsTransform* from, const LiveAdsTransform* to) {
    auto tween = Corvane::Animation::Tweener::Tween(_settings->ChangeTransformDuration, [this, from, to](float ratio) {
        _transition = LiveAdsTransform::Lerp(*from, *to, ratio);
    });
    co_await std::move(tween);
    _current = to;
}

void LiveAdsController::OnPopupShown(const std::string& popup) {
    if (popup != "Win") ZTIGAds::Service(IGAdsSdk::SdkB).SetMenuMode(true);
}

void LiveAdsController::OnPopupHidden(const std::string&) {
    auto& service = ZTIGAds::Service(IGAdsSdk::SdkB);
    // Hiding "Win" arrives here too; the check skips the call when no other popup had turned menu
    // mode on.
    if (service.IsMenuMode()) service.SetMenuMode(false);
}

// Takes the billboard down for good: _initialized stays true, so a later PlayerStateLoaded does
// not build a second one.
void LiveAdsController::OnNoAdsPurchased() {
    if (LiveAdsContainer* container = _container.Get()) {
        container->ContentLoaded.RemoveListener(this, &LiveAdsController::OnContentLoaded);
        Engine::Object::Destroy(&container->GetGameObject());
    }
    _container = nullptr;
    StopAllCoroutines();
    _refresh.reset();
    RemoveAllEvents();
    StopCameraUpdates();
    DropReports();
    _visible = _loaded = _available = false;
}

void LiveAdsController::StopCameraUpdates() {
    // An id of 0 means no listener is registered; resetting it below lets quit, disposal, the
    // no-ads purchase and the destructor call this in any order.
    if (_cameraListener == 0) return;
    if (Engine::CameraBrain* brain = _cameraBrain.Get()) brain->RemoveCameraUpdatedListener(_cameraListener);
    _cameraListener = 0;
}

void LiveAdsController::DropReports() {
    if (_failedListener == 0) return;
    ZTIGAds::Callbacks().OnAdRequestFailed.Remove(_failedListener);
    _failedListener = 0;
}

} // namespace Game
