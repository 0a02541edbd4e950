#pragma once

#include "engine/animation/ClipPlayer.h"
#include "engine/animation/ClipState.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"
#include "game/shell/data/AnimationData.h"
#include "game/shell/data/AnimationEnums.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Game {

// The animation table of one character: which clip (and at which speed) plays for each
// AnimationTrigger, and how long the cross-fade between two triggers lasts. Callers name the
// trigger; the table picks the clip and the fade from the trigger now playing.
//
// Fades, first match wins: the entry for the ordered pair, the "to any" entry of the trigger
// left, the "from any" entry of the trigger entered, the default fade.
//
// Held by shared pointer: the sequences it hands out watch it weakly, so a table that goes away
// while a sequence waits ends the sequence quietly.
class ClipAnimationController : public std::enable_shared_from_this<ClipAnimationController> {
public:
    static constexpr float DefaultFadeDuration = 0.25f;

    explicit ClipAnimationController(Engine::ClipPlayer& clipPlayer);
    ClipAnimationController(const ClipAnimationController&) = delete;
    ClipAnimationController& operator=(const ClipAnimationController&) = delete;

    // The default fade, then every animation in order, then every transition in order (a
    // ToBothSides entry also for the reverse direction).
    void Initialize(const std::vector<AnimationData>& animations, const std::vector<AnimationFadeData>& transitions,
                    float defaultFadeDuration);
    // A trigger registered twice keeps its first clip; the second logs
    // "[<owner>] Animation with trigger "<name>" is already registered.".
    void RegisterAnimation(const AnimationData& data);
    void RegisterAnimation(AnimationTrigger trigger, std::shared_ptr<Engine::AnimationClip> clip, float speed);
    // first ANY: the "from any" entry of second (a later one replaces it); second ANY: the "to
    // any" entry of first (likewise); else the pair entry, where a second entry for the same
    // ordered pair is an authoring error (std::logic_error naming the owner and both triggers).
    void AddTransition(AnimationTrigger first, AnimationTrigger second, const AnimationFadeData& entry);

    static int GetTransitionHash(AnimationTrigger first, AnimationTrigger second) {
        return static_cast<int>(first) * 100 + static_cast<int>(second);
    }
    float GetFadeDuration(AnimationTrigger first, AnimationTrigger second) const;
    // The registered entry; a trigger never registered throws std::out_of_range naming the owner.
    const AnimationData& GetAnimationData(AnimationTrigger trigger) const;
    bool HasAnimation(AnimationTrigger trigger) const { return _animations.contains(trigger); }
    const std::map<AnimationTrigger, AnimationData>& Animations() const { return _animations; }

    // Fades into the trigger's clip from the current trigger, sets its normalised time (so a clip
    // already playing restarts at 0) and the entry's speed.
    Engine::ClipState& Play(AnimationTrigger trigger, float normalizedTime = 0.0f);
    // As Play without a fade and without setting the speed: the state keeps the speed it last
    // had (1 for a clip never played).
    Engine::ClipState& PlayImmediately(AnimationTrigger trigger, float normalizedTime = 0.0f);
    // Returned, not started: the caller runs them on its own routine host and may stop them.
    // A, then B once A is no longer playing or has come to its end (B fades in by the A-to-B fade).
    Engine::Routine PlaySequence(AnimationTrigger first, AnimationTrigger second);
    // A, then B early enough for B's fade to end when A ends: checked in the step it is started
    // and once per frame after. A that ended on its own between two checks still hands over to
    // B; A stopped or replaced by another play ends the sequence without B.
    Engine::Routine PlaySequenceWithFade(AnimationTrigger first, AnimationTrigger second);
    // Stops every clip of the player.
    void Stop();
    // Speed and normalised time of the clip played last; nothing before the first play.
    void SetSpeed(float speed);
    void SetTime(float normalizedTime);

    AnimationTrigger CurrentTrigger = AnimationTrigger::Unknown;
    Engine::ClipState* CurrentState() const { return _currentState; }
    Engine::ClipPlayer* ClipPlayer() const { return _clipPlayer.Get(); }
    // The owner named in error messages: the clip player's object.
    std::string OwnerName() const;

private:
    static Engine::Routine SequenceRoutine(std::weak_ptr<ClipAnimationController> self, AnimationTrigger first,
                                           AnimationTrigger second);
    static Engine::Routine SequenceWithFadeRoutine(std::weak_ptr<ClipAnimationController> self, AnimationTrigger first,
                                                   AnimationTrigger second);
    Engine::ClipPlayer& Player() const;
    Engine::ClipState& PlayClip(AnimationTrigger trigger, float fade);

    Engine::Handle<Engine::ClipPlayer> _clipPlayer;
    std::map<AnimationTrigger, AnimationData> _animations;
    std::map<int, AnimationFadeData> _transitions;
    std::map<AnimationTrigger, AnimationFadeData> _transitionsFromAny;
    std::map<AnimationTrigger, AnimationFadeData> _transitionsToAny;
    float _defaultFadeDuration = DefaultFadeDuration;
    const AnimationData* _animationData = nullptr;
    Engine::ClipState* _currentState = nullptr;
    // Counts every play and stop, so a waiting sequence tells "its clip ended" from "its clip
    // was stopped or replaced".
    unsigned _playSerial = 0;
};

} // namespace Game
