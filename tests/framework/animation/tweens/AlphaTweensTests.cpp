/*
 * Fades a canvas group, an image and a label from 1 to 0 and looks at them a quarter of the way
 * through. Time is set directly on the tween, so no frame has to run. The colours have distinct
 * channels, which would expose a tween that overwrites more than alpha.
 */
#include "TweenTestFixture.h"

#include "framework/animation/tweens/AlphaTweens.h"

#include "engine/math/Color.h"

using namespace Corvane::Animation;
using namespace TweenTesting;

namespace {

class AlphaTweensTest : public TweenTest {
protected:
    // A template because the setters are called on the concrete tween type with its own target
    // type. The result is 1 - 0.25 = 0.75.
    template <class T, class Target>
    void Fade(T* tween, Target* target) {
        tween->SetTarget(target);
        tween->SetTimings(1.0f, 0.0f);
        tween->SetValue(1.0f, 0.0f);
        tween->UpdateTime(0.25f);
    }
};

TEST_F(AlphaTweensTest, FadesTheAlphaAndKeepsTheColour) {
    auto* group = Engine::GameObject::Create("panel")->AddComponent<Engine::CanvasGroup>();
    Fade(object->AddComponent<TweenCanvasAlpha>(), group);
    EXPECT_FLOAT_EQ(group->Alpha, 0.75f);

    auto* image = Engine::GameObject::Create("icon")->AddComponent<Engine::Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    Fade(object->AddComponent<TweenImageAlpha>(), image);
    EXPECT_EQ(image->GetColor(), Engine::Color(0.2f, 0.4f, 0.6f, 0.75f));

    auto* label = Engine::GameObject::Create("title")->AddComponent<Engine::Label>();
    label->SetColor({1.0f, 0.5f, 0.0f, 1.0f});
    auto* text = object->AddComponent<Corvane::TweenTextAlpha>();
    Fade(text, label);
    EXPECT_EQ(label->GetColor(), Engine::Color(1.0f, 0.5f, 0.0f, 0.75f));
    EXPECT_EQ(text->GetSceneObject(), &label->GetGameObject());
}

} // namespace
