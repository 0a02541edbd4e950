/*
 * Moves the hero and the squad between road and stage height according to their distance from the
 * stage's centre, with one coroutine for each body. Arrival saves the centre and starts
 * LiftRoutine; a win starts LowerRoutine, which relies on that saved centre, so an arrival has to
 * come first. LiftHeight and LowerHeight compute the ramps from their arguments alone, and an
 * empty result ends the routine. After each wait the routines check that the controller still
 * exists before going on.
 */
#include "game/run/gym/CharactersYPositionController.h"

#include "engine/physics/Rigidbody.h"
#include "engine/routines/Waits.h"
#include "game/run/monsters/MonsterView.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/GameEvents.h"
#include "game/shell/events/LevelEvents.h"

#include <algorithm>
#include <utility>

namespace Game {

using Events::BattleEvents;
using Events::GameEvents;
using Events::LevelEvents;

namespace {

void SetHeight(Engine::Rigidbody& body, float height) {
    Engine::Vector3 position = body.Position();
    position.y = height;
    body.SetPosition(position);
}

float Clamped(float height, const GymLevelSettings& settings) {
    // The inner max keeps the upper bound from dropping below 0, since std::clamp is undefined
    // when its bounds cross.
    return std::clamp(height, 0.0f, std::max(settings.ArenaYPosition, 0.0f));
}

} // namespace

CharactersYPositionController::CharactersYPositionController(HeroView& heroView, std::shared_ptr<GameModel> model,
                                                             std::shared_ptr<GymLevelSettings> settings)
    : _heroView(&heroView), _model(std::move(model)), _settings(std::move(settings)) {
    AddListener(GameEvents::ArenaReached, this, &CharactersYPositionController::OnArenaReached);
    AddListener(BattleEvents::GymArenaWin, this, &CharactersYPositionController::OnArenaWin);
    // Stopping the routines keeps a ramp from before the restart from writing heights afterwards.
    AddListener(LevelEvents::Restart, Corvane::Signals::Callback<>([this] { StopAllCoroutines(); }));
}

// For example, with ArenaYPosition 2, LiftEndDistance 5 and LiftLength 10, a distance of 15 gives
// 0, 10 gives 2 * (1 - 5 / 10) = 1, and 5 or less gives nothing. At 20 the formula turns negative
// and is clamped to 0.
std::optional<float> CharactersYPositionController::LiftHeight(float distance, const GymLevelSettings& settings) {
    const float d = distance - settings.LiftEndDistance;
    if (d <= 0.0f) return std::nullopt;
    // Without a length there is no slope to divide by, so the height is 0 until the end distance
    // is reached.
    if (settings.LiftLength <= 0.0f) return 0.0f;
    return Clamped(settings.ArenaYPosition * (1.0f - d / settings.LiftLength), settings);
}

// For example, with ArenaYPosition 2, LiftStartDistance 15 and LiftLength 10, a distance of 8
// gives 7 / 10 * 2 = 1.4, a distance of 3 is clamped to 2, and 15 or more gives nothing.
std::optional<float> CharactersYPositionController::LowerHeight(float distance, const GymLevelSettings& settings) {
    const float s = settings.LiftStartDistance - distance;
    if (s <= 0.0f) return std::nullopt;
    if (settings.LiftLength <= 0.0f) return 0.0f;
    return Clamped(s / settings.LiftLength * settings.ArenaYPosition, settings);
}

// Passes handles because the routines started with them outlive this loop. A missing hero, null
// monsters, other kinds of view and views without a body are skipped.
template <class F>
void CharactersYPositionController::ForEachBody(F&& start) {
    if (HeroView* hero = _heroView.Get())
        if (Engine::Rigidbody* body = hero->Rigidbody()) start(Engine::Handle<Engine::Rigidbody>(body));
    for (const MonsterDataPtr& monster : _model->SquadMonsters) {
        auto* view = monster ? dynamic_cast<MonsterView*>(monster->View()) : nullptr;
        if (Engine::Rigidbody* body = view ? view->Rigidbody() : nullptr) start(Engine::Handle<Engine::Rigidbody>(body));
    }
}

void CharactersYPositionController::OnArenaReached() {
    if (_model->ActiveArenasData.empty() || _model->IsOneArenaLeft()) return; // the main arena has no stage
    // Kept for the way down: the stage leaves the model's list at GymArenaPreWin, so the current
    // arena may be another one by then.
    _savedArenaPosition = _model->CurrentBattleArena().Position;
    ForEachBody([this](Engine::Handle<Engine::Rigidbody> body) { StartCoroutine(LiftRoutine(weak_from_this(), this, body)); });
}

void CharactersYPositionController::OnArenaWin() {
    ForEachBody([this](Engine::Handle<Engine::Rigidbody> body) { StartCoroutine(LowerRoutine(weak_from_this(), this, body)); });
}

Engine::Routine CharactersYPositionController::LiftRoutine(std::weak_ptr<Corvane::Essence::Controller> life,
                                                           CharactersYPositionController* self,
                                                           Engine::Handle<Engine::Rigidbody> handle) {
    while (true) {
        Engine::Rigidbody* body = handle.Get();
        if (!body) co_return;
        // The distance is three-dimensional, so the body's own height counts in it as well.
        const std::optional<float> height = LiftHeight(glm::distance(body->Position(), self->_savedArenaPosition), *self->_settings);
        if (!height) co_return;
        SetHeight(*body, *height);
        Engine::NextFrame frame;
        co_await frame;
        // Must come before the next pass, which reads the centre and settings through self.
        if (life.expired()) co_return;
    }
}

Engine::Routine CharactersYPositionController::LowerRoutine(std::weak_ptr<Corvane::Essence::Controller> life,
                                                            CharactersYPositionController* self,
                                                            Engine::Handle<Engine::Rigidbody> handle) {
    // Centre and settings are copied so that neither the wait nor the ramp reads them through the
    // controller, and a later arrival cannot shift the centre of a descent under way.
    const Engine::Vector3 center = self->_savedArenaPosition;
    std::shared_ptr<GymLevelSettings> settings = self->_settings;
    Engine::WaitUntil away([handle, center, settings] {
        Engine::Rigidbody* body = handle.Get();
        // A body that is gone also ends the wait, which could otherwise never finish; the loop
        // below then returns at once.
        return !body || glm::distance(body->Position(), center) > settings->LiftEndDistance;
    });
    co_await away;
    if (life.expired()) co_return;
    while (true) {
        Engine::Rigidbody* body = handle.Get();
        if (!body) co_return;
        const std::optional<float> height = LowerHeight(glm::distance(body->Position(), center), *settings);
        if (!height) co_return;
        SetHeight(*body, *height);
        Engine::NextFrame frame;
        co_await frame;
        if (life.expired()) co_return;
    }
}

} // namespace Game
