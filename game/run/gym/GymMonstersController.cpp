/*
 * Places the gym's enemies on the arenas of a level and prepares the next fight after a win. When
 * a level loads or restarts, the enemies are placed and the first becomes the opponent in the
 * model's BattleBadMonsters, the list that joining squad monsters and the win handler also use. A
 * win puts the next enemy that is not dead at the head of that list, then a coroutine sinks the
 * beaten ones and brings them back as fighters at the current arena. Positions go through AtArena,
 * so formation offsets turn with the arena and heights come from one place.
 */
#include "game/run/gym/GymMonstersController.h"

#include "engine/math/Rotation.h"
#include "engine/routines/Waits.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/run/monsters/MonsterView.h"
#include "game/shell/events/BattleEvents.h"
#include "game/shell/events/LevelEvents.h"
#include "game/shell/events/MonsterEvents.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Game {

using Events::BattleEvents;
using Events::LevelEvents;
using Events::MonsterEvents;

namespace {

// Null both for a missing monster and for a view of another type, so callers need a single test.
MonsterView* ViewOf(const MonsterDataPtr& monster) { return monster ? dynamic_cast<MonsterView*>(monster->View()) : nullptr; }

// The enemies look towards the oncoming hero, half a turn from the arena's own yaw. The sum is not
// wrapped: a yaw of 30 gives 210 and one of 270 gives 450.
float BackAlongTheRoad(const Engine::Quaternion& rotation) { return Engine::Rotation::ToEuler(rotation).y + 180.0f; }

// Sizes repeat after three enemies: k = 3 gives index 2, Large, and k = 4 gives index 0, Small
// again. k must be at least 1, since 0 would index outside the table.
MonsterSize SizeOf(int k) {
    static constexpr MonsterSize cycle[] = {MonsterSize::Small, MonsterSize::Medium, MonsterSize::Large};
    return cycle[static_cast<size_t>((k - 1) % 3)];
}

} // namespace

GymMonstersController::GymMonstersController(std::shared_ptr<GameModel> model, std::shared_ptr<MonstersSettings> monstersSettings,
                                             std::shared_ptr<GymLevelSettings> gymSettings)
    : _model(std::move(model)), _monstersSettings(std::move(monstersSettings)), _gymSettings(std::move(gymSettings)) {
    AddListener(LevelEvents::Loaded, this, &GymMonstersController::PlaceEnemies);
    AddListener(LevelEvents::Restart, this, &GymMonstersController::OnRestart);
    AddListener(MonsterEvents::AddToSquad, this, &GymMonstersController::OnAddToSquad);
    AddListener(BattleEvents::GymArenaWin, this, &GymMonstersController::OnArenaWin);
}

// The offset is rotated before it is added, so the formation turns with the arena. Whatever height
// this yields is then replaced: 0 at the last arena, the settings' stage height elsewhere.
Engine::Vector3 GymMonstersController::AtArena(const ArenaTransformData& arena, bool isLast, const Engine::Vector3& local) const {
    Engine::Vector3 position = arena.Position + arena.Rotation * local;
    position.y = isLast ? 0.0f : _gymSettings->ArenaYPosition;
    return position;
}

// Needs k of at least 1 and at least one active arena, because the last index is taken as size
// minus one; PlaceEnemies tests for an empty list first. With three arenas, k = 5 gives min(4, 2)
// = 2, the last arena, and so road height.
GymMonstersController::Placement GymMonstersController::GetPlacement(int k) const {
    const std::vector<ArenaTransformData>& arenas = _model->ActiveArenasData;
    // Bounds-checked: enemies beyond the arenas stand at the last one.
    const size_t index = std::min(static_cast<size_t>(k - 1), arenas.size() - 1);
    const ArenaTransformData& arena = arenas[index];
    Placement placement;
    placement.Position = AtArena(arena, index + 1 == arenas.size(), _monstersSettings->GetFightPosition(0, k, MonsterCategory::Bad));
    placement.Yaw = BackAlongTheRoad(arena.Rotation);
    placement.Size = SizeOf(k);
    return placement;
}

void GymMonstersController::PlaceEnemies() {
    const std::vector<MonsterDataPtr>& team = _model->BadMonsters;
    // Cleared before the early return, so a level without enemies or arenas keeps no opponent from
    // the level before.
    _model->BattleBadMonsters.clear();
    if (team.empty() || _model->ActiveArenasData.empty()) return;
    for (size_t i = 0; i < team.size(); ++i) {
        const MonsterDataPtr& monster = team[i];
        // A gap in the team still uses up its number: the enemy after it keeps its own arena and
        // size.
        if (!monster) continue;
        const Placement placement = GetPlacement(static_cast<int>(i) + 1);
        if (MonsterView* view = ViewOf(monster)) {
            view->SetPosition(placement.Position);
            view->SetRotation(placement.Yaw);
        }
        // Set outside the view test, so a monster without a view still gets its size.
        monster->SetSize(placement.Size);
    }
    _model->BattleBadMonsters.push_back(team.front());
}

void GymMonstersController::OnRestart() {
    _model->BattleBadMonsters.clear();
    // A next-arena coroutine still running would go on moving and healing enemies after they had
    // been placed anew, so it is stopped first.
    StopAllCoroutines();
    PlaceEnemies();
}

void GymMonstersController::OnAddToSquad(const MonsterDataPtr& monster) {
    if (_model->LevelState != LevelState::Battle || _model->ActiveArenasData.empty()) return;
    MonsterView* view = ViewOf(monster);
    if (!view) return;
    // Heard before the squad takes the newcomer: the squad's length is its slot.
    const int slot = static_cast<int>(_model->SquadMonsters.size());
    // The number of enemies in the fight goes into the lookup too, so the newcomer's place depends
    // on both sides.
    const int enemies = static_cast<int>(_model->BattleBadMonsters.size());
    const Engine::Vector3 local = _monstersSettings->GetFightPosition(slot, enemies, MonsterCategory::Good);
    view->SetPosition(AtArena(_model->CurrentBattleArena(), _model->IsOneArenaLeft(), local));
}

// The next opponent goes to the front and so takes slot 0, while those already in the list move
// back by one. If all are dead, the list stays as it is. The insertion comes before the coroutine
// starts because the coroutine takes its formation width from this list.
void GymMonstersController::OnArenaWin() {
    for (const MonsterDataPtr& monster : _model->BadMonsters) {
        if (monster && monster->State() != MonsterState::DeadOnBattle) {
            _model->BattleBadMonsters.insert(_model->BattleBadMonsters.begin(), monster);
            break;
        }
    }
    StartCoroutine(NextArenaRoutine(weak_from_this(), this));
}

Engine::Routine GymMonstersController::NextArenaRoutine(std::weak_ptr<Corvane::Essence::Controller> life,
                                                        GymMonstersController* self) {
    // The beaten are collected once, up front: the last loop sets their state back to Battle, and
    // the same monsters are needed on both sides of the waits.
    std::vector<MonsterDataPtr> beaten;
    for (const MonsterDataPtr& monster : self->_model->BadMonsters)
        if (monster && monster->State() == MonsterState::DeadOnBattle) beaten.push_back(monster);
    if (self->_model->ActiveArenasData.empty()) co_return;
    // Copied, not referenced, because it is used again after the waits, when the model's arena
    // list may have changed.
    const ArenaTransformData arena = self->_model->CurrentBattleArena();
    const bool isLast = self->_model->IsOneArenaLeft();
    const int count = static_cast<int>(self->_model->BattleBadMonsters.size());
    // Slots are handed out from the back, in team order. With three in the list and two beaten,
    // the first beaten gets slot 2 and the second slot 1, which leaves slot 0 to the new opponent.
    int index = count - 1;

    const GymLevelSettings& gym = *self->_gymSettings;
    float elapsed = 0.0f;
    while (elapsed < gym.MonsterMoveDownTime) {
        const float t = std::clamp(elapsed / gym.MonsterMoveDownTime, 0.0f, 1.0f);
        // A straight blend from stage height to the lowered height: halfway through the move time
        // it is the mean of the two. A move time of zero skips the loop and its division.
        const float height = gym.ArenaYPosition + (gym.MonsterYPosition - gym.ArenaYPosition) * t;
        for (const MonsterDataPtr& monster : beaten) {
            if (MonsterView* view = ViewOf(monster)) {
                Engine::Vector3 position = view->GetTransform().Position();
                position.y = height;
                view->SetPosition(position);
            }
        }
        Engine::NextFrame frame;
        co_await frame;
        // The controller may be gone after a wait. This test must come before any further use of
        // self or of the settings reference, which self keeps alive.
        if (life.expired()) co_return;
        elapsed += Engine::Time::DeltaTime();
    }

    for (const MonsterDataPtr& monster : beaten) {
        const Engine::Vector3 local = self->_monstersSettings->GetFightPosition(index, count, MonsterCategory::Bad);
        --index;
        if (MonsterView* view = ViewOf(monster)) {
            view->SetPosition(self->AtArena(arena, isLast, local));
            view->SetRotation(BackAlongTheRoad(arena.Rotation));
            view->ResetView();
        }
        const float health = self->_monstersSettings->GetHealthPoints(monster->Size());
        monster->Model()->TotalHealth = health;
        monster->Model()->SetHealth(health);
        monster->Model()->State = MonsterState::Battle;
        // A beaten enemy returns one size larger, and Large stays Large. The cast relies on the
        // enum listing the sizes in ascending order without gaps.
        if (monster->Size() != MonsterSize::Large) monster->SetSize(static_cast<MonsterSize>(static_cast<int>(monster->Size()) + 1));
        if (MonsterView* view = ViewOf(monster)) view->PlayAnimationImmediately(AnimationTrigger::Idle);
    }
}

} // namespace Game
