#include "game/ui/popups/standin/StandInPopups.h"

#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/shell/data/EconomyEnums.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/state/GemsChangeData.h"

#include <string>
#include <utility>

namespace Game {

using Events::LevelEvents;

namespace {

// One frame later, while the popup is still shown (its routines stop when it hides).
Engine::Routine AnswerNextFrame(std::function<void()> answer) {
    Engine::NextFrame frame;
    co_await frame;
    answer();
}

} // namespace

// --- Win ---

WinStandInPopupController::WinStandInPopupController(WinStandInPopupView& view, std::shared_ptr<PlayerStateData> playerState,
                                                     std::shared_ptr<StandInPopupAnswers> answers)
    : BasePopupController(view), _view(&view), _playerState(std::move(playerState)), _answers(std::move(answers)) {
    view.AcceptClicked.AddListener(this, &WinStandInPopupController::Claim);
}

WinStandInPopupController::~WinStandInPopupController() { Unsubscribe(); }
void WinStandInPopupController::OnDispose() { Unsubscribe(); }

void WinStandInPopupController::Unsubscribe() {
    if (WinStandInPopupView* view = _view.Get()) view->AcceptClicked.RemoveListener(this, &WinStandInPopupController::Claim);
}

void WinStandInPopupController::OnPopupShown(const WinPopupData& data) {
    if (WinStandInPopupView* view = _view.Get()) {
        view->Show("Level " + std::to_string(data.LevelNumber) + " complete!\n+" + std::to_string(data.Rewards) + " gems",
                   "Claim");
    }
    if (_answers->Ask(Type()) != StandInAnswer::Wait) StartCoroutine(AnswerNextFrame([this] { Claim(); }));
}

void WinStandInPopupController::Claim() {
    if (!IsPopupShown() || !_popupData) return;
    const WinStandInPopupView* view = _view.Get();
    const Engine::Vector3 from = view ? view->GetTransform().Position() : Engine::Vector3(0.0f);
    _playerState->IncreaseGemsCount(GemsIncreasedData(_popupData->Rewards, from, GemsChangerGroupType::Core, GemsChangerId::Win));
    HidePopup();
    DispatchEvent(LevelEvents::Next);
}

// --- Revive ---

ReviveStandInPopupController::ReviveStandInPopupController(ReviveStandInPopupView& view, std::shared_ptr<GameModel> model,
                                                           std::shared_ptr<IRewardedVideoService> rewardedVideo,
                                                           std::shared_ptr<StandInPopupAnswers> answers)
    : BasePopupController(view), _view(&view), _model(std::move(model)), _rewardedVideo(std::move(rewardedVideo)),
      _answers(std::move(answers)) {
    view.AcceptClicked.AddListener(this, &ReviveStandInPopupController::WatchVideo);
    view.DeclineClicked.AddListener(this, &ReviveStandInPopupController::Decline);
}

ReviveStandInPopupController::~ReviveStandInPopupController() { Unsubscribe(); }
void ReviveStandInPopupController::OnDispose() { Unsubscribe(); }

void ReviveStandInPopupController::Unsubscribe() {
    if (ReviveStandInPopupView* view = _view.Get()) {
        view->AcceptClicked.RemoveListener(this, &ReviveStandInPopupController::WatchVideo);
        view->DeclineClicked.RemoveListener(this, &ReviveStandInPopupController::Decline);
    }
}

void ReviveStandInPopupController::OnPopupShown() {
    _isWaitingForVideo = false;
    if (ReviveStandInPopupView* view = _view.Get()) view->Show("Revive?", "Watch video", "No thanks");
    const StandInAnswer answer = _answers->Ask(Type());
    if (answer == StandInAnswer::Accept) StartCoroutine(AnswerNextFrame([this] { WatchVideo(); }));
    if (answer == StandInAnswer::Decline) StartCoroutine(AnswerNextFrame([this] { Decline(); }));
}

void ReviveStandInPopupController::WatchVideo() {
    if (!IsPopupShown() || _isWaitingForVideo) return;
    _isWaitingForVideo = true;
    const RewardedVideoTrigger trigger = _model->LevelState == LevelState::FailedInBattle ? RewardedVideoTrigger::ReviveInBattle
                                                                                          : RewardedVideoTrigger::ReviveOnTrack;
    std::weak_ptr<Corvane::Essence::Controller> life = weak_from_this();
    _rewardedVideo->ShowRewardedVideo(trigger, [this, life](bool success) {
        if (life.expired() || !IsPopupShown() || !_isWaitingForVideo) return;
        _isWaitingForVideo = false;
        HidePopup();
        DispatchEvent(success ? LevelEvents::Revive : LevelEvents::Restart);
    });
}

void ReviveStandInPopupController::Decline() {
    if (!IsPopupShown() || _isWaitingForVideo) return;
    HidePopup();
    DispatchEvent(LevelEvents::Restart);
}

// --- Fail ---

FailStandInPopupController::FailStandInPopupController(FailStandInPopupView& view, std::shared_ptr<StandInPopupAnswers> answers)
    : BasePopupController(view), _view(&view), _answers(std::move(answers)) {
    view.AcceptClicked.AddListener(this, &FailStandInPopupController::Restart);
    view.DeclineClicked.AddListener(this, &FailStandInPopupController::Restart);
}

FailStandInPopupController::~FailStandInPopupController() { Unsubscribe(); }
void FailStandInPopupController::OnDispose() { Unsubscribe(); }

void FailStandInPopupController::Unsubscribe() {
    if (FailStandInPopupView* view = _view.Get()) {
        view->AcceptClicked.RemoveListener(this, &FailStandInPopupController::Restart);
        view->DeclineClicked.RemoveListener(this, &FailStandInPopupController::Restart);
    }
}

void FailStandInPopupController::OnPopupShown() {
    if (FailStandInPopupView* view = _view.Get()) view->Show("Level failed", "Try again");
    if (_answers->Ask(Type()) != StandInAnswer::Wait) StartCoroutine(AnswerNextFrame([this] { Restart(); }));
}

void FailStandInPopupController::Restart() {
    if (!IsPopupShown()) return;
    HidePopup();
    DispatchEvent(LevelEvents::Restart);
}

// --- MonstersUpgrade ---

MonstersUpgradeStandInPopupController::MonstersUpgradeStandInPopupController(MonstersUpgradeStandInPopupView& view)
    : BasePopupController(view) {}

void MonstersUpgradeStandInPopupController::OnPopupShown() {
    StartCoroutine(AnswerNextFrame([this] { HidePopup(); }));
}

} // namespace Game
