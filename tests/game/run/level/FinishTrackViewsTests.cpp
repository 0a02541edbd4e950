/*
 * Checks the finish track's views by wiring their component handles by hand and reading the
 * results back from the collider, renderer and text. No frame is run, so the setters have to take
 * effect at once.
 */
#include "game/run/level/FinishTrackViews.h"

#include "engine/app/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Text3D.h"
#include "engine/scene/GameObject.h"
#include "game/shell/data/ShaderProperties.h"

#include <gtest/gtest.h>

using namespace Game;

TEST(FinishTrackViews, ColliderSpansTheLengthFromTheTrackOrigin) {
    Engine::Runtime runtime;
    Engine::GameObject* track = Engine::GameObject::Create("Track");
    auto* collider = track->AddComponent<Engine::BoxCollider>();
    collider->SetSize({6, 3, 1});
    collider->SetCenter({0.5f, 1.5f, 0});
    auto* view = track->AddComponent<FinishTrackView>();
    view->_collider = Engine::Handle<Engine::BoxCollider>(collider);
    // Only z changes. A box grows both ways from its centre, so a length of 10 needs its centre at
    // 5 to cover 0 to 10; x and y keep the authored size and offset.
    view->SetColliderLenght(10);
    EXPECT_EQ(collider->Size(), Engine::Vector3(6, 3, 10));
    EXPECT_EQ(collider->Center(), Engine::Vector3(0.5f, 1.5f, 5));
}

TEST(FinishTrackViews, SegmentColoursKeepTheRenderersOtherValuesAndTheEndShowsItsMultiplier) {
    Engine::Runtime runtime;
    Engine::GameObject* object = Engine::GameObject::Create("End");
    auto* renderer = object->AddComponent<Engine::MeshRenderer>();
    Engine::MaterialPropertyBlock existing;
    // A brightness set beforehand shows whether SetColors adds to the renderer's block or replaces
    // it; a fresh block with just the two colours would lose the 0.7.
    existing.SetFloat(ShaderProperties::Brightness(), 0.7f);
    renderer->SetPropertyBlock(existing);
    auto* text = object->AddComponent<Engine::Text3D>("");
    auto* view = object->AddComponent<FinishTrackEndSegmentView>();
    view->_renderer = Engine::Handle<Engine::MeshRenderer>(renderer);
    view->_multiplierText = Engine::Handle<Engine::Text3D>(text);

    view->SetColors(Engine::Color(1, 0, 0, 1), Engine::Color(0, 0, 1, 1));
    Engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetColor(ShaderProperties::ColorR()), Engine::Color(1, 0, 0, 1));
    EXPECT_EQ(block.GetColor(ShaderProperties::ColorG()), Engine::Color(0, 0, 1, 1));
    EXPECT_EQ(block.GetFloat(ShaderProperties::Brightness()), 0.7f);

    view->SetMultiplier(2.5f);
    // The number is written without padding zeros, so 2.5 gives "X2.5".
    EXPECT_EQ(text->Text(), "X2.5");
}
