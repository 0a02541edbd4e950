/*
 * Checks the table that maps animation triggers to clips: how it picks a fade, what it refuses
 * during set-up, how playing treats time and speed, and when a sequence passes from its first clip
 * to its second. Sequences run as coroutines on the clip player and move on as frames run. With
 * frames of 0.1 s, each hand-over can be worked out by counting frames. Clips must be registered
 * before their triggers are played.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/run/animation/ClipAnimationController.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace Game;
using Trigger = AnimationTrigger;

namespace {

// Builds one fade entry. It is one-directional unless bothSides is set, and ANY on either side
// makes it a wildcard.
AnimationFadeData Fade(Trigger first, Trigger second, float duration, bool bothSides = false) {
    AnimationFadeData data;
    data.FirstTrigger = first;
    data.SecondTrigger = second;
    data.FadeDuration = duration;
    data.ToBothSides = bothSides;
    return data;
}

// Frames of 0.1 s, a clip player on "Rig" and a table over it.
class ClipTableTest : public ::testing::Test {
protected:
    ClipTableTest() : runtime(Options()) {}
    // Static because the constructor calls it to build the runtime, before the other members
    // exist.
    static Engine::RuntimeOptions Options() {
        Engine::RuntimeOptions options;
        options.FrameDelta = 0.1;
        return options;
    }
    // The table is built over the player, so the player has to exist first. The object's name,
    // "Rig", is what the table puts in its error messages.
    void SetUp() override {
        rig = Engine::GameObject::Create("Rig");
        player = rig->AddComponent<Engine::ClipPlayer>();
        table = std::make_shared<ClipAnimationController>(*player);
    }
    // A clip that plays once for `length` seconds.
    static std::shared_ptr<Engine::AnimationClip> Clip(const char* name, float length,
                                                      Engine::WrapMode wrap = Engine::WrapMode::Once) {
        return Engine::AnimationClip::Create(name, length, wrap);
    }
    // Gives an empty string when nothing is playing, so a comparison fails cleanly instead of
    // reading a null clip.
    std::string Playing() const { return player->Current() ? player->Current()->Name() : std::string(); }

    Engine::Runtime runtime;
    Engine::GameObject* rig = nullptr;
    Engine::ClipPlayer* player = nullptr;
    std::shared_ptr<ClipAnimationController> table;
};

} // namespace

TEST_F(ClipTableTest, FadesTakeThePairThenToAnyThenFromAnyThenTheDefault) {
    // A = Idle, B = Running, C = Attack, D = Damage.
    table->Initialize({}, {Fade(Trigger::Idle, Trigger::Running, 0.1f), Fade(Trigger::Idle, Trigger::ANY, 0.4f),
                           Fade(Trigger::ANY, Trigger::Running, 0.3f)},
                      0.2f);
    // Idle to Running matches all three entries and must take the exact pair's 0.1. Idle to Attack
    // matches only the to-any entry, Attack to Running only the from-any entry, and Attack to
    // Damage none, which leaves the default of 0.2.
    EXPECT_FLOAT_EQ(table->GetFadeDuration(Trigger::Idle, Trigger::Running), 0.1f);
    EXPECT_FLOAT_EQ(table->GetFadeDuration(Trigger::Idle, Trigger::Attack), 0.4f);
    EXPECT_FLOAT_EQ(table->GetFadeDuration(Trigger::Attack, Trigger::Running), 0.3f);
    EXPECT_FLOAT_EQ(table->GetFadeDuration(Trigger::Attack, Trigger::Damage), 0.2f);
    // The first play fades from Unknown: only from-any entries or the default apply.
    EXPECT_FLOAT_EQ(table->GetFadeDuration(Trigger::Unknown, Trigger::Running), 0.3f);
    EXPECT_FLOAT_EQ(table->GetFadeDuration(Trigger::Unknown, Trigger::Idle), 0.2f);
}

TEST_F(ClipTableTest, ABothSidesEntryServesTheReverseAndALaterToAnyEntryWins) {
    // Two to-any entries for Attack are accepted and the second replaces the first, giving 0.6 and
    // not 0.4. Exact pairs are stricter: a repeated pair throws.
    table->Initialize({}, {Fade(Trigger::Idle, Trigger::Running, 0.15f, true), Fade(Trigger::Attack, Trigger::ANY, 0.4f),
                           Fade(Trigger::Attack, Trigger::ANY, 0.6f)},
                      0.25f);
    EXPECT_FLOAT_EQ(table->GetFadeDuration(Trigger::Running, Trigger::Idle), 0.15f);
    EXPECT_FLOAT_EQ(table->GetFadeDuration(Trigger::Attack, Trigger::Idle), 0.6f);
}

TEST_F(ClipTableTest, SetUpErrorsNameTheOwner) {
    Engine::LogCapture log;
    table->RegisterAnimation(Trigger::Idle, Clip("IdleA", 1.0f), 1.0f);
    // A repeated trigger is logged, not thrown, and the first clip stays registered.
    table->RegisterAnimation(Trigger::Idle, Clip("IdleB", 1.0f), 2.0f);
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "[Rig] Animation with trigger \"Idle\" is already registered."));
    EXPECT_EQ(table->GetAnimationData(Trigger::Idle).AnimationClip->Name(), "IdleA");

    // Caught by hand because the message matters too: it has to name both the owner and the
    // trigger. If nothing is thrown, FAIL() ends the test here.
    try {
        table->Play(Trigger::Damage);
        FAIL() << "an unregistered trigger plays";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("[Rig]"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("Damage"), std::string::npos) << error.what();
    }
    // This entry stays in the table for the two checks below. It clashes with the same pair given
    // another duration, and with the reverse side of the entry passed to Initialize(), which adds
    // to the transitions already there.
    table->AddTransition(Trigger::Idle, Trigger::Running, Fade(Trigger::Idle, Trigger::Running, 0.1f));
    EXPECT_THROW(table->AddTransition(Trigger::Idle, Trigger::Running, Fade(Trigger::Idle, Trigger::Running, 0.2f)),
                 std::logic_error);
    // A both-sides entry whose reverse is already there is the same duplicate.
    EXPECT_THROW(table->Initialize({}, {Fade(Trigger::Running, Trigger::Idle, 0.1f, true)}, 0.25f), std::logic_error);
}

TEST_F(ClipTableTest, PlayRestartsTheClipAtTheEntrySpeedAndPlayImmediatelyKeepsTheSpeed) {
    table->RegisterAnimation(Trigger::Attack, Clip("Attack", 1.0f), 2.0f);
    table->RegisterAnimation(Trigger::Idle, Clip("Idle", 1.0f, Engine::WrapMode::Loop), 1.0f);
    Engine::ClipState& attack = table->Play(Trigger::Attack);
    EXPECT_FLOAT_EQ(attack.Speed, 2.0f);
    runtime.RunFrames(2);
    EXPECT_GT(attack.NormalizedTime(), 0.0f);
    // Playing the same trigger again returns the same state object with its time back at zero, so
    // the reference taken above stays valid.
    EXPECT_EQ(&table->Play(Trigger::Attack), &attack);
    EXPECT_FLOAT_EQ(attack.NormalizedTime(), 0.0f);

    table->PlayImmediately(Trigger::Idle);
    EXPECT_EQ(table->CurrentTrigger, Trigger::Idle);
    // Starts halfway through the clip. The speed of 2 is left over from the earlier Play(), since
    // PlayImmediately() does not apply the registered speed.
    Engine::ClipState& again = table->PlayImmediately(Trigger::Attack, 0.5f);
    EXPECT_FLOAT_EQ(again.Speed, 2.0f);
    EXPECT_FLOAT_EQ(again.NormalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(again.Weight(), 1.0f); // no fade
    // A clip never played keeps speed 1.
    table->RegisterAnimation(Trigger::Damage, Clip("Damage", 1.0f), 3.0f);
    // Registered with speed 3, but Play() was never called for it, so the state still has its
    // initial 1.
    EXPECT_FLOAT_EQ(table->PlayImmediately(Trigger::Damage).Speed, 1.0f);
    // Acts on the clip now playing, which is Damage.
    table->SetSpeed(0.5f);
    EXPECT_FLOAT_EQ(player->GetState("Damage")->Speed, 0.5f);
}

TEST_F(ClipTableTest, PlaySequencePlaysTheSecondOnceTheFirstEnds) {
    table->RegisterAnimation(Trigger::Damage, Clip("Damage", 0.25f), 1.0f);
    table->RegisterAnimation(Trigger::Running, Clip("Running", 1.0f, Engine::WrapMode::Loop), 1.0f);
    // The coroutine runs up to its first wait right away, so Damage is current before any frame
    // has passed.
    player->StartCoroutine(table->PlaySequence(Trigger::Damage, Trigger::Running));
    EXPECT_EQ(table->CurrentTrigger, Trigger::Damage);
    // Two frames make 0.2 s of a 0.25 s clip, so Damage is still playing. Two more pass its end
    // and Running takes over.
    runtime.RunFrames(2);
    EXPECT_EQ(table->CurrentTrigger, Trigger::Damage);
    runtime.RunFrames(2);
    EXPECT_EQ(table->CurrentTrigger, Trigger::Running);
    EXPECT_EQ(Playing(), "Running");
}

struct WithFadeCase {
    // Also used as the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* Name;
    float FirstLength;
    float Fade;
    int Frames;           // frames run before the check
    bool StopFirst;       // the table is stopped while the sequence waits
    bool ReplaceFirst;    // another trigger is played while the sequence waits
    Trigger Expected;
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of WithFadeCase;
// otherwise failures print the struct's raw bytes.
void PrintTo(const WithFadeCase& c, std::ostream* os) { *os << c.Name; }

// Each row gets its own runtime, rig and table through the base fixture.
class PlaySequenceWithFadeTest : public ClipTableTest, public ::testing::WithParamInterface<WithFadeCase> {};

TEST_P(PlaySequenceWithFadeTest, HandsOverToTheSecondWhenDue) {
    const WithFadeCase& c = GetParam();
    table->RegisterAnimation(Trigger::Upgrade, Clip("Upgrade", c.FirstLength), 1.0f);
    table->RegisterAnimation(Trigger::Idle, Clip("Idle", 1.0f, Engine::WrapMode::Loop), 1.0f);
    // At 5 s it far outlasts the longest run of 12 frames, so it can't end by itself during the
    // Replaced case.
    table->RegisterAnimation(Trigger::Attack, Clip("Attack", 5.0f), 1.0f);
    table->AddTransition(Trigger::Upgrade, Trigger::Idle, Fade(Trigger::Upgrade, Trigger::Idle, c.Fade));
    player->StartCoroutine(table->PlaySequenceWithFade(Trigger::Upgrade, Trigger::Idle));
    // The sequence has already started its first clip and is waiting when the stop or replacement
    // comes. Stopping leaves CurrentTrigger as it was, which is why the Stopped case expects
    // Upgrade.
    if (c.StopFirst) table->Stop();
    if (c.ReplaceFirst) table->Play(Trigger::Attack);
    runtime.RunFrames(c.Frames);
    EXPECT_EQ(table->CurrentTrigger, c.Expected) << c.Name;
}

// For a clip of 1 s with a fade of 0.3 s, 5 frames leave 0.5 s, too early to hand over, and 8
// frames leave 0.2 s, which is due. Stopped and Replaced run 12 frames, or 1.2 s, past the point
// where Idle would have started.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaySequenceWithFadeTest,
    ::testing::Values(
        // A shorter than the fade: B starts in the frame A starts.
        WithFadeCase{"ShortFirst", 0.1f, 0.3f, 0, false, false, Trigger::Idle},
        // A of 1 s with a fade of 0.3 s: B waits until 0.3 s are left.
        WithFadeCase{"Early", 1.0f, 0.3f, 5, false, false, Trigger::Upgrade},
        WithFadeCase{"Due", 1.0f, 0.3f, 8, false, false, Trigger::Idle},
        // A of 0.15 s with a fade of 0.01 s: still 0.15 s left at the first check, ended by the
        // next one (frames are 0.1 s): it ended on its own, so B still comes.
        WithFadeCase{"EndedBetweenChecks", 0.15f, 0.01f, 2, false, false, Trigger::Idle},
        // Stopped or replaced: no B.
        WithFadeCase{"Stopped", 1.0f, 0.3f, 12, true, false, Trigger::Upgrade},
        WithFadeCase{"Replaced", 1.0f, 0.3f, 12, false, true, Trigger::Attack}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ClipTableTest, ASequenceOutlivingItsTableEndsQuietly) {
    table->RegisterAnimation(Trigger::Damage, Clip("Damage", 0.2f), 1.0f);
    table->RegisterAnimation(Trigger::Running, Clip("Running", 1.0f), 1.0f);
    Engine::RoutineHandle handle = player->StartCoroutine(table->PlaySequenceWithFade(Trigger::Damage, Trigger::Running));
    // Drops the fixture's pointer to the table while the coroutine is still held by the player.
    table.reset();
    Engine::LogCapture log;
    // Three frames take the 0.2 s clip past its end, where the sequence would need the table
    // again. The capture begins after the reset, so it counts only errors from these frames.
    runtime.RunFrames(3);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
}
