/*
 * Tests the health bar view on its own, without a controller: it is given two images and its
 * setters are called directly.
 */
#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/ui/healthbars/HealthBarView.h"

#include <gtest/gtest.h>

using namespace Game;

TEST(HealthBarView, SetValueSplitsTheBarAndSetAlphaFadesBoth) {
    Engine::Runtime runtime;
    Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    Engine::GameObject* bar = Engine::GameObject::Create("Bar", &canvas->GetTransform());
    auto* view = bar->AddComponent<HealthBarView>();
    auto* green = Engine::GameObject::Create("Green", &bar->GetTransform())->AddComponent<Engine::Image>();
    auto* red = Engine::GameObject::Create("Red", &bar->GetTransform())->AddComponent<Engine::Image>();
    // The view is wired by hand, and this must come before the setters, which write to both
    // images.
    view->_greenBar = Engine::Handle<Engine::Image>(green);
    view->_redBar = Engine::Handle<Engine::Image>(red);
    // The value is the green share and red gets the rest, so 1 gives 1 and 0. The colour goes to
    // the green image.
    view->SetValue(1.0f, Engine::Color(0.2f, 0.9f, 0.2f, 1.0f));
    EXPECT_FLOAT_EQ(green->FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(red->FillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(green->GetColor().g, 0.9f);
    view->SetValue(0.0f, Engine::Color::White());
    EXPECT_FLOAT_EQ(green->FillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(red->FillAmount(), 1.0f);
    // Replaces the full alpha that the white colour brought in.
    view->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(green->GetColor().a, 0.25f);
    EXPECT_FLOAT_EQ(red->GetColor().a, 0.25f);
}

