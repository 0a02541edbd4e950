/*
 * Drives alpha fades frame by frame, as coroutines on the fixture's host and as tasks, and checks
 * the alpha after chosen steps. A fade takes its first step inside the call that starts it, using
 * the duration of the frame before, so the tests run a frame first to fix that step. Later frames
 * add their own duration until the end value is set. The last test covers the direct setters,
 * which must leave the colour channels alone.
 */
#include "SceneTestFixture.h"

#include "framework/extensions/scene/AlphaExtensions.h"
#include "framework/extensions/scene/TextExtensions.h"

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/CancellationToken.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

#include <memory>
#include <vector>

using Corvane::Extensions::AlphaExtensions;
using namespace SceneTesting;

namespace {

// Members are initialised in declaration order, so panel must stay ahead of the two components
// added to it. Both fade targets live on the panel and go away with it.
class AlphaExtensionsTest : public SceneTest {
protected:
    Engine::GameObject* panel = Engine::GameObject::Create("panel");
    Engine::CanvasGroup* group = panel->AddComponent<Engine::CanvasGroup>();
    Engine::Image* image = panel->AddComponent<Engine::Image>();
};

TEST_F(AlphaExtensionsTest, FadeStepsByTheElapsedShareAndLandsExactlyOnTheEnd) {
    // Sets the elapsed time that the first step will see: 0.2 of 0.5 s gives an alpha of 0.4 as
    // soon as the coroutine starts.
    Frame(0.2);
    Engine::RoutineHandle handle = host->StartCoroutine(AlphaExtensions::TweenAlpha(*group, 0.0f, 1.0f, 0.5f));
    std::vector<float> alphas{group->Alpha};
    Frame(0.2);
    alphas.push_back(group->Alpha);
    Frame(0.2);
    alphas.push_back(group->Alpha);
    EXPECT_FLOAT_EQ(alphas[0], 0.4f);
    EXPECT_FLOAT_EQ(alphas[1], 0.8f);
    EXPECT_EQ(alphas[2], 1.0f); // timer 0.6: the end value, not 1.2
    // Reaching the end value and finishing are separate: the coroutine still waits for one more
    // frame after writing 1.
    EXPECT_TRUE(handle.IsRunning());
    Frame(0.2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(group->Alpha, 1.0f);
}

TEST_F(AlphaExtensionsTest, EndValuesThatDoNotAddUpExactlyAreStillReached) {
    Frame(0.3);
    // The first step gives 0.1 + 0.6 * 0.6 = 0.46. The second is past 0.5 s and must write the end
    // value itself, as start plus difference can miss 0.7 by a rounding error.
    host->StartCoroutine(AlphaExtensions::TweenAlpha(*group, 0.1f, 0.7f, 0.5f));
    EXPECT_LE(group->Alpha, 0.7f);
    Frame(0.3);
    EXPECT_EQ(group->Alpha, 0.7f);
}

TEST_F(AlphaExtensionsTest, ZeroOrNegativeTimeSetsTheEndValueAtOnce) {
    Frame(0.2);
    // No frame runs inside the loop, so both forms must write the end value and finish within the
    // starting call, without dividing by the time.
    for (float time : {0.0f, -1.0f}) {
        group->Alpha = 0.5f;
        Engine::RoutineHandle handle = host->StartCoroutine(AlphaExtensions::TweenAlpha(*group, 1.0f, 0.0f, time));
        EXPECT_EQ(group->Alpha, 0.0f) << time;
        EXPECT_FALSE(handle.IsRunning());
        Engine::Task<> task = AlphaExtensions::TweenAlphaAsync(*image, 0.0f, 1.0f, time);
        EXPECT_EQ(image->Alpha(), 1.0f);
        EXPECT_TRUE(task.IsCompletedSuccessfully());
    }
}

TEST_F(AlphaExtensionsTest, FadesRunOnRealTimeWhileTheGameIsPaused) {
    // At scale 0 scaled time stands still, and a fade based on it would stay at its start value.
    Engine::Time::SetTimeScale(0.0f);
    Frame(0.25);
    host->StartCoroutine(AlphaExtensions::TweenAlpha(*group, 1.0f, 0.0f, 0.5f));
    EXPECT_FLOAT_EQ(group->Alpha, 0.5f);
    Frame(0.25);
    EXPECT_EQ(group->Alpha, 0.0f);
}

TEST_F(AlphaExtensionsTest, ColourFadesKeepTheColourReadAtTheStart) {
    image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    auto* sprite = Engine::GameObject::Create("sprite")->AddComponent<Engine::SpriteRenderer>();
    sprite->Color = {1.0f, 0.0f, 0.5f, 0.0f};
    Frame(0.25);
    host->StartCoroutine(AlphaExtensions::TweenAlpha(*image, 1.0f, 0.0f, 1.0f));
    host->StartCoroutine(AlphaExtensions::TweenAlpha(*sprite, 0.0f, 1.0f, 1.0f));
    image->SetColor({1.0f, 1.0f, 1.0f, 1.0f}); // written over by the next step
    Frame(0.25);
    // The white set in between is gone, because the step writes the colour read at the start along
    // with the new alpha, 1 - 0.5. Changes made to the colour during a fade are therefore lost.
    EXPECT_EQ(image->GetColor(), Engine::Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(sprite->Color, Engine::Color(1.0f, 0.0f, 0.5f, 0.5f));
}

TEST_F(AlphaExtensionsTest, MeshFadesChangeOnlyTheRenderersOwnMaterial) {
    // Both renderers begin with this one material, so writing a fade straight into it would change
    // them together.
    auto shared = Engine::Material::Transparent("glass", {0.0f, 0.5f, 1.0f, 1.0f});
    auto* first = Engine::GameObject::Create("first")->AddComponent<Engine::MeshRenderer>(shared);
    auto* second = Engine::GameObject::Create("second")->AddComponent<Engine::MeshRenderer>(shared);
    Frame(0.5);
    host->StartCoroutine(AlphaExtensions::TweenAlpha(*first, 1.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(AlphaExtensions::GetAlpha(*first), 0.5f);
    EXPECT_EQ(first->GetMaterial()->GetColor(), Engine::Color(0.0f, 0.5f, 1.0f, 0.5f));
    EXPECT_EQ(shared->GetColor().a, 1.0f);
    // Must be checked before SetAlpha below touches the second renderer; until then it still uses
    // the shared material.
    EXPECT_EQ(second->SharedMaterial(), shared);
    AlphaExtensions::SetAlpha(*second, 0.25f);
    EXPECT_EQ(AlphaExtensions::GetAlpha(*second), 0.25f);
    EXPECT_EQ(shared->GetColor().a, 1.0f);
}

TEST_F(AlphaExtensionsTest, CancellingTheTaskKeepsTheLastAlpha) {
    Engine::CancellationTokenSource source;
    Frame(0.25);
    Engine::Task<> task = AlphaExtensions::TweenAlphaAsync(*group, 0.0f, 1.0f, 1.0f, source.Token());
    Frame(0.25);
    // The alpha is 0.25 after the call and 0.5 after one frame. Cancelling now must stop the steps
    // of the next two frames, and the value neither jumps to the end nor returns to the start.
    source.Cancel();
    Frame(0.25);
    Frame(0.25);
    EXPECT_FLOAT_EQ(group->Alpha, 0.5f);
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(AlphaExtensionsTest, ATaskRunsToItsEnd) {
    Frame(0.5);
    Engine::Task<> task = AlphaExtensions::TweenAlphaAsync(*image, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(image->Alpha(), 0.5f);
    Frame(0.5);
    // The frame before this one reaches 1.0 s and the end value; this one gives the task the extra
    // frame it may need to finish.
    Frame(0.5);
    EXPECT_EQ(image->Alpha(), 1.0f);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(AlphaExtensionsTest, DestroyedTargetsEndTheirFadesQuietly) {
    Frame(0.25);
    // The capture has to exist before the fades run, so that errors logged by their steps are
    // counted.
    Engine::LogCapture log;
    Engine::RoutineHandle handle = host->StartCoroutine(AlphaExtensions::TweenAlpha(*group, 0.0f, 1.0f, 1.0f));
    Engine::Task<> task = AlphaExtensions::TweenAlphaAsync(*image, 0.0f, 1.0f, 1.0f);
    // The coroutine runs on the host, not on the panel, so losing the panel does not stop it by
    // itself. The fade has to notice that its target is gone: the coroutine then simply ends,
    // while the task reports cancellation.
    Engine::Object::Destroy(panel);
    Frame(0.25);
    Frame(0.25);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
}

TEST_F(AlphaExtensionsTest, AlphaSettersKeepTheColour) {
    image->SetColor({0.1f, 0.2f, 0.3f, 1.0f});
    AlphaExtensions::SetAlpha(*image, 0.5f);
    EXPECT_EQ(image->GetColor(), Engine::Color(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(AlphaExtensions::GetAlpha(*image), 0.5f);

    auto* label = panel->AddComponent<Engine::Label>();
    label->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    Corvane::Extensions::TextExtensions::SetAlpha(*label, 0.25f);
    EXPECT_EQ(label->GetColor(), Engine::Color(1.0f, 0.0f, 0.0f, 0.25f));

    auto* sprite = panel->AddComponent<Engine::SpriteRenderer>();
    AlphaExtensions::SetAlpha(*sprite, 0.75f);
    EXPECT_EQ(AlphaExtensions::GetAlpha(*sprite), 0.75f);

    auto* line = Engine::GameObject::Create("line")->AddComponent<Engine::LineRenderer>();
    line->StartColor = Engine::Color::Red();
    AlphaExtensions::SetStartAlpha(*line, 0.5f);
    AlphaExtensions::SetEndAlpha(*line, 0.0f);
    EXPECT_EQ(line->StartColor, Engine::Color(1.0f, 0.0f, 0.0f, 0.5f));
    // The end colour was never assigned here, so the white channels are the renderer's default,
    // kept by the setter.
    EXPECT_EQ(line->EndColor, Engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
    auto* trail = Engine::GameObject::Create("trail")->AddComponent<Engine::TrailRenderer>();
    AlphaExtensions::SetStartAlpha(*trail, 0.5f);
    AlphaExtensions::SetEndAlpha(*trail, 0.25f);
    EXPECT_EQ(trail->StartColor.a, 0.5f);
    EXPECT_EQ(trail->EndColor.a, 0.25f);
}

} // namespace
