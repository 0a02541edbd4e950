#include "game/run/monsters/controllers/MonsterControllerBase.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/run/monsters/MonsterView.h"
#include "game/run/pools/Bullet.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/MonsterEvents.h"
#include "game/ui/healthbars/HealthBarController.h"

#include <stdexcept>

namespace Game {

using Events::BattleEvents;
using Events::MonsterEvents;

namespace {

MonsterView* RequireView(const MonsterDataPtr& data) {
    if (!data) throw std::invalid_argument("[MonsterControllerBase] A monster controller needs its monster.");
    auto* view = dynamic_cast<MonsterView*>(data->View());
    if (!view) {
        throw std::invalid_argument("[MonsterControllerBase] The monster " + ToString(data->Type) +
                                    " has no monster view.");
    }
    return view;
}

bool TakesBullets(MonsterState state) { return state == MonsterState::Running || state == MonsterState::RunningBattle; }

} // namespace

MonsterControllerBase::MonsterControllerBase(MonsterDataPtr data)
    : Type(data ? data->Type : MonsterType::Unknown),
      _data(std::move(data)),
      _view(RequireView(_data)),
      _viewLife(_view),
      _model(_data->Model()) {
    _view->Triggered.AddListener(this, &MonsterControllerBase::OnTriggered);
}

void MonsterControllerBase::HandleHealthDecrease(Bullet& bullet) { (void)bullet; }

void MonsterControllerBase::OnInitialized() {
    // The monster's health bar lives and dies with this controller (a context without the bars,
    // as in some tests, fights without them).
    if (Container().HasBinding<HealthBarController>()) {
        CreateController<HealthBarController>(HealthBarController::Arguments(*_view, _model));
    }
}

void MonsterControllerBase::OnDisabled() {
    // A child hears nothing while this controller waits in its pool: its bar goes off now.
    for (const auto& child : Children()) {
        if (auto* bar = dynamic_cast<HealthBarController*>(child.get())) bar->HideImmediately();
    }
    if (!_viewLife.Get()) return;
    _view->GetGameObject().SetActive(false);
    _view->StopAnimations();
}

void MonsterControllerBase::OnDispose() {
    if (_viewLife.Get()) _view->Triggered.RemoveListener(this, &MonsterControllerBase::OnTriggered);
}

void MonsterControllerBase::OnTriggered(Engine::Collider* const& other) {
    if (other) OnContact(*other);
}

void MonsterControllerBase::OnContact(Engine::Collider& other) {
    Engine::GameObject& object = other.GetGameObject();
    if (!object.CompareTag("Bullet") || !TakesBullets(_model->State)) return;
    Bullet* bullet = object.GetComponentInParent<Bullet>(true);
    // A bullet that already ended in this physics step (a second contact) hits nothing more.
    if (!bullet || !bullet->IsInFlight()) return;
    HandleHealthDecrease(*bullet);
    bullet->PlayDamageSfx();
    bullet->Release();
    CheckForDeath();
}

void MonsterControllerBase::StopHitAnimation() {
    if (_hitAnimation.IsRunning() && _viewLife.Get()) _view->StopCoroutine(_hitAnimation);
    _hitAnimation = {};
}

void MonsterControllerBase::CheckForDeath() {
    StopHitAnimation();
    if (_model->Health() > 0.0f) {
        _hitAnimation = _view->StartCoroutine(_view->PlayAnimationSequence(AnimationTrigger::Damage, AnimationTrigger::Running));
        return;
    }
    DispatchEvent(MonsterEvents::Dying, _data);
    _model->State = MonsterState::DeadOnBattle;
    DispatchEvent(BattleEvents::MonsterDeath);
    // The body stays where it fell while its group runs on.
    Engine::Transform& transform = _view->GetTransform();
    if (Engine::Transform* parent = transform.Parent()) transform.SetParent(parent->Parent(), true);
}

} // namespace Game
