#pragma once

#include "game/devtools/runner/RoadPlan.h"
#include "game/devtools/runner/RunnerFinger.h"
#include "game/devtools/runner/RunnerOptions.h"

#include <memory>
#include <vector>

namespace Game::Runner {

// What an input mode sees of the game each frame.
struct PlayFrame {
    // The hero runs and may be steered.
    bool Running = false;
    // A bonus chest waits for the power bar's taps.
    bool AtChest = false;
    // A popup is shown or queued: the finger keeps off the screen.
    bool PopupShown = false;
    float HeroDistance = 0.0f;
    float HeroOffset = 0.0f;
    // Where the hero's steering is heading (the offset a swipe moves).
    float HeroTarget = 0.0f;
    // Offset change per screen width of swipe, and the steering's limit either way.
    float SwipeSpeed = 1.0f;
    float MaxOffset = 1.0f;
    // The hazards near the hero (the bot's).
    const std::vector<HazardSpan>* Hazards = nullptr;
};

// An input mode: what the finger does between the presses that start each attempt (the runner
// makes those itself).
class RunnerInput {
public:
    virtual ~RunnerInput() = default;
    virtual void OnLevelLoaded(RoadPlan plan) { (void)plan; }
    // A new attempt or level: any gesture under way is dropped.
    virtual void Reset(RunnerFinger& finger) { finger.Up(); }
    virtual void Frame(const PlayFrame& frame, RunnerFinger& finger) = 0;
    // Whether Frame reads the hazards (they cost a look at the scene each frame).
    virtual bool WantsHazards() const { return false; }
};

// `none`: nothing besides the presses.
class NoInput final : public RunnerInput {
public:
    void Frame(const PlayFrame&, RunnerFinger&) override {}
};

// `random`: swipes and taps at places and times drawn from the runner's own seeded generator.
class RandomInput final : public RunnerInput {
public:
    explicit RandomInput(int seed);
    void Reset(RunnerFinger& finger) override;
    void Frame(const PlayFrame& frame, RunnerFinger& finger) override;

private:
    float Next01();

    uint64_t _state;
    int _framesLeft = 0;
    Engine::Vector2 _from{0.0f}, _to{0.0f};
    int _length = 0;
};

// `bot`: one finger held on the screen and moved so that the hero's steering goes where the
// road plan says (toward the next monster or gun gate, clear of hazards); at a bonus chest it
// lifts the finger and taps the power bar.
class BotInput final : public RunnerInput {
public:
    static constexpr int ChestTapInterval = 4;
    // The share of the steering error corrected per frame (the game sees a move a frame later).
    static constexpr float Gain = 0.5f;
    // The most the finger moves in one frame, as a share of the screen's width.
    static constexpr float MaxMovePerFrame = 0.08f;

    void OnLevelLoaded(RoadPlan plan) override { _plan = std::move(plan); }
    void Reset(RunnerFinger& finger) override;
    void Frame(const PlayFrame& frame, RunnerFinger& finger) override;
    bool WantsHazards() const override { return true; }
    float LastChoice() const { return _choice; }

private:
    RoadPlan _plan;
    int _chestFrames = 0;
    bool _lifted = false;
    float _choice = 0.0f;
};

std::unique_ptr<RunnerInput> MakeInput(InputMode mode, int seed);

} // namespace Game::Runner
