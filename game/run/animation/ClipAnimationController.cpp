/*
 * Plays clips by trigger on one ClipPlayer. Initialize fills the animation table and three fade
 * tables; Play looks up the fade from CurrentTrigger, lets PlayClip start the clip and record its
 * entry, state and serial, then sets time, speed and the new CurrentTrigger. SetSpeed and SetTime
 * act on the state PlayClip recorded last. The sequence coroutines start both halves through Play
 * and poll the first state once per frame, holding the controller only weakly between frames.
 */
#include "game/run/animation/ClipAnimationController.h"

#include "engine/core/Log.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "game/shell/data/GameEnum.h"

#include <stdexcept>

namespace Game {

ClipAnimationController::ClipAnimationController(Engine::ClipPlayer& clipPlayer) : _clipPlayer(&clipPlayer) {}

std::string ClipAnimationController::OwnerName() const {
    Engine::ClipPlayer* player = _clipPlayer.Get();
    return player ? player->GetGameObject().Name() : std::string("destroyed clip player");
}

// For paths that cannot go on without a player. OwnerName and Stop read the handle themselves and
// tolerate a destroyed player.
Engine::ClipPlayer& ClipAnimationController::Player() const {
    Engine::ClipPlayer* player = _clipPlayer.Get();
    if (!player) throw std::logic_error("[ClipAnimationController] The clip player is destroyed.");
    return *player;
}

void ClipAnimationController::Initialize(const std::vector<AnimationData>& animations,
                                         const std::vector<AnimationFadeData>& transitions, float defaultFadeDuration) {
    _defaultFadeDuration = defaultFadeDuration;
    // The tables are added to, not cleared: on a second call a repeated trigger keeps its first
    // entry, and a repeated ordered pair throws from AddTransition.
    for (const AnimationData& animation : animations) RegisterAnimation(animation);
    for (const AnimationFadeData& transition : transitions) {
        AddTransition(transition.FirstTrigger, transition.SecondTrigger, transition);
        // For an entry from ANY to X the reverse call lands in the "to any" table, so one entry
        // then covers both entering and leaving X.
        if (transition.ToBothSides) AddTransition(transition.SecondTrigger, transition.FirstTrigger, transition);
    }
}

void ClipAnimationController::RegisterAnimation(const AnimationData& data) {
    // try_emplace leaves an existing entry untouched, and the early return keeps the rejected clip
    // from reaching the player.
    if (!_animations.try_emplace(data.Trigger, data).second) {
        Engine::Log::Error("[" + OwnerName() + "] Animation with trigger \"" + ToString(data.Trigger) +
                           "\" is already registered.");
        return;
    }
    // The player knows its clips from the start (previews set their time before any play).
    Engine::ClipPlayer* player = _clipPlayer.Get();
    // Clips are matched by name, so one clip shared by several triggers is added once. An entry
    // without a clip is accepted here and refused only when PlayClip is asked for it.
    if (player && data.AnimationClip && !player->HasClip(data.AnimationClip->Name())) player->AddClip(data.AnimationClip);
}

void ClipAnimationController::RegisterAnimation(AnimationTrigger trigger, std::shared_ptr<Engine::AnimationClip> clip,
                                                float speed) {
    RegisterAnimation(AnimationData(trigger, std::move(clip), speed));
}

void ClipAnimationController::AddTransition(AnimationTrigger first, AnimationTrigger second,
                                            const AnimationFadeData& entry) {
    // ANY is tested on the first trigger before the second, so an ANY to ANY entry goes to the
    // "from any" table under the key ANY.
    if (first == AnimationTrigger::ANY) {
        _transitionsFromAny[second] = entry;
    } else if (second == AnimationTrigger::ANY) {
        _transitionsToAny[first] = entry;
    } else if (!_transitions.try_emplace(GetTransitionHash(first, second), entry).second) {
        throw std::logic_error("[" + OwnerName() + "] A transition from \"" + ToString(first) + "\" to \"" +
                               ToString(second) + "\" is already added.");
    }
}

// The pair key is ordered: trigger values 3 and 7 give 307, the reverse gives 703. Keys stay
// distinct as long as trigger values lie within 0 to 99.
float ClipAnimationController::GetFadeDuration(AnimationTrigger first, AnimationTrigger second) const {
    if (auto it = _transitions.find(GetTransitionHash(first, second)); it != _transitions.end()) {
        return it->second.FadeDuration;
    }
    if (auto it = _transitionsToAny.find(first); it != _transitionsToAny.end()) return it->second.FadeDuration;
    if (auto it = _transitionsFromAny.find(second); it != _transitionsFromAny.end()) return it->second.FadeDuration;
    return _defaultFadeDuration;
}

// The reference stays valid as the table grows: a std::map does not move its entries, and nothing
// in this class erases one. PlayClip relies on this when it keeps a pointer to the entry.
const AnimationData& ClipAnimationController::GetAnimationData(AnimationTrigger trigger) const {
    auto it = _animations.find(trigger);
    if (it == _animations.end()) {
        throw std::out_of_range("[" + OwnerName() + "] Animation with trigger \"" + ToString(trigger) +
                                "\" is not registered.");
    }
    return it->second;
}

// Every check that can throw comes before the fields are written, so an unknown trigger, a missing
// clip or a destroyed player leaves the recorded entry, state and serial as they were.
Engine::ClipState& ClipAnimationController::PlayClip(AnimationTrigger trigger, float fade) {
    const AnimationData& data = GetAnimationData(trigger);
    if (!data.AnimationClip) {
        throw std::logic_error("[" + OwnerName() + "] Animation with trigger \"" + ToString(trigger) +
                               "\" has no clip.");
    }
    Engine::ClipState& state = Player().Play(data.AnimationClip, fade);
    _animationData = &data;
    _currentState = &state;
    ++_playSerial;
    return state;
}

Engine::ClipState& ClipAnimationController::Play(AnimationTrigger trigger, float normalizedTime) {
    // Must be read before CurrentTrigger is overwritten below, or the fade would be looked up from
    // the new trigger to itself.
    const float fade = GetFadeDuration(CurrentTrigger, trigger);
    Engine::ClipState& state = PlayClip(trigger, fade);
    state.SetNormalizedTime(normalizedTime);
    // PlayClip has just pointed _animationData at this trigger's entry.
    state.Speed = _animationData->Speed;
    CurrentTrigger = trigger;
    return state;
}

Engine::ClipState& ClipAnimationController::PlayImmediately(AnimationTrigger trigger, float normalizedTime) {
    Engine::ClipState& state = PlayClip(trigger, 0.0f);
    state.SetNormalizedTime(normalizedTime);
    CurrentTrigger = trigger;
    return state;
}

void ClipAnimationController::Stop() {
    // Raised even when the player is gone, so a waiting PlaySequenceWithFade ends without its
    // second clip. CurrentTrigger is kept, so the next Play still looks up its fade from the
    // stopped trigger.
    ++_playSerial;
    if (Engine::ClipPlayer* player = _clipPlayer.Get()) player->Stop();
}

void ClipAnimationController::SetSpeed(float speed) {
    if (!_currentState) throw std::logic_error("[" + OwnerName() + "] SetSpeed before any clip was played.");
    // Lasts until Play starts this clip again and puts the entry's speed back.
    _currentState->Speed = speed;
}

void ClipAnimationController::SetTime(float normalizedTime) {
    if (!_currentState) throw std::logic_error("[" + OwnerName() + "] SetTime before any clip was played.");
    _currentState->SetNormalizedTime(normalizedTime);
}

Engine::Routine ClipAnimationController::PlaySequence(AnimationTrigger first, AnimationTrigger second) {
    // The controller must already be owned by a shared pointer; otherwise the weak pointer is
    // empty and the routine ends without playing anything.
    return SequenceRoutine(weak_from_this(), first, second);
}

Engine::Routine ClipAnimationController::PlaySequenceWithFade(AnimationTrigger first, AnimationTrigger second) {
    return SequenceWithFadeRoutine(weak_from_this(), first, second);
}

Engine::Routine ClipAnimationController::SequenceRoutine(std::weak_ptr<ClipAnimationController> weak,
                                                         AnimationTrigger first, AnimationTrigger second) {
    Engine::ClipState* state = nullptr;
    if (auto self = weak.lock()) state = &self->Play(first, 0.0f);
    else co_return;
    while (true) {
        auto self = weak.lock();
        // The player's states live as long as the player.
        if (!self || !self->_clipPlayer) co_return;
        // No serial is compared here, so a first clip that was stopped leads on to the second just
        // like one that ended.
        if (!state->IsPlayingAndNotEnded()) break;
        // Released before the wait, so a suspended sequence does not keep the controller alive.
        self.reset();
        Engine::NextFrame next;
        co_await next;
    }
    if (auto self = weak.lock(); self && self->_clipPlayer) self->Play(second, 0.0f);
}

Engine::Routine ClipAnimationController::SequenceWithFadeRoutine(std::weak_ptr<ClipAnimationController> weak,
                                                                 AnimationTrigger first, AnimationTrigger second) {
    Engine::ClipState* state = nullptr;
    unsigned serial = 0;
    if (auto self = weak.lock()) {
        state = &self->Play(first, 0.0f);
        // Taken after Play, which raises the serial itself; an earlier value would end the
        // sequence at its first check.
        serial = self->_playSerial;
    } else {
        co_return;
    }
    while (true) {
        {
            // The inner block drops this strong pointer before the co_await below.
            auto self = weak.lock();
            if (!self || !self->_clipPlayer) co_return;
            // Another play or a stop took the player over: the sequence is no longer wanted.
            if (self->_playSerial != serial) co_return;
            // A ended on its own since the last check: B is late, but still due.
            if (!state->IsPlayingAndNotEnded()) {
                self->Play(second, 0.0f);
                co_return;
            }
            const float duration = state->Length();
            // With a length of 2 and a normalised time of 0.9 the remainder is 0.2, so a fade of
            // 0.25 starts the second clip now; at 0.8 the remainder is 0.4 and the loop waits. A
            // fade at least as long as the whole first clip starts the second in the very first
            // step.
            const float remaining = duration - duration * state->NormalizedTime();
            if (self->GetFadeDuration(first, second) >= remaining) {
                self->Play(second, 0.0f);
                co_return;
            }
        }
        Engine::NextFrame next;
        co_await next;
    }
}

} // namespace Game
