/*
 * Checks what a rig's renderer hands to the render system, using the null backend, which records
 * the frame so that draw items can be read back. The fixture sets up a camera, runs frames and
 * picks out the items that carry a rig's name. The tests then compare those items with the
 * renderer's parts: shared properties and material, positions, hidden parts, and the independence
 * of a clone.
 */
#include "engine/app/Runtime.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/content/monsters/MonsterRig.h"

#include <gtest/gtest.h>

using namespace Game;

namespace {

class RigRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The runtime member is constructed before SetUp runs, so it already exists when this
        // camera is created. The camera stands 6 units back from the origin, where the rigs are
        // built.
        Engine::GameObject* camera = Engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->GetTransform().SetPosition({0, 1, -6});
        camera->AddComponent<Engine::Camera>();
    }
    // Runs one frame and returns the backend's record of it. The reference leads to the last
    // frame, so take what is needed from it before calling this again.
    const Engine::RenderFrame& Frame() {
        runtime.RunFrame();
        return Engine::RenderSystem::Current().Null()->LastFrame();
    }
    // Picks the items with the given object name and keeps their order in the frame. The pointers
    // lead into that frame and are good only while it is unchanged.
    std::vector<const Engine::MeshDrawItem*> ItemsOf(const Engine::RenderFrame& frame, const std::string& name) {
        std::vector<const Engine::MeshDrawItem*> items;
        for (const auto& item : frame.Meshes)
            if (item.ObjectName == name) items.push_back(&item);
        return items;
    }
    Engine::Runtime runtime;
};

} // namespace

// A value written once to the evolution's renderer shows on every part of the rig, all drawn
// with the evolution's one material.
TEST_F(RigRendererTest, OnePropertyBlockAndOneMaterialDrawTheWholeRig) {
    MonsterRig rig = BuildMonsterRig(MonsterType::Dragon, MonsterSize::Large);
    Engine::MaterialPropertyBlock block;
    block.SetFloat("_Highlight", 0.6f);
    block.SetColor("_HighlightColor", Engine::Color::Red());
    rig.Renderer->SetPropertyBlock(block);

    // The items carry the name of the rig's root and not of the single parts, so one name finds
    // the whole rig.
    auto items = ItemsOf(Frame(), rig.Root->Name());
    // One item for each part. The index loop further down walks both lists together and needs the
    // sizes to match.
    ASSERT_EQ(items.size(), rig.Renderer->Parts().size());
    for (const auto* item : items) {
        EXPECT_FLOAT_EQ(item->Params.Highlight, 0.6f);
        EXPECT_EQ(item->Params.HighlightColor, Engine::Color::Red());
        EXPECT_EQ(item->MaterialData, rig.Renderer->SharedMaterial());
    }
    // Each part is drawn where its transform is.
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->World, rig.Renderer->Parts()[i].Bone.Get()->LocalToWorldMatrix());

    // Emptying the block clears it on every part.
    rig.Renderer->SetPropertyBlock(Engine::MaterialPropertyBlock());
    for (const auto* item : ItemsOf(Frame(), rig.Root->Name())) EXPECT_FLOAT_EQ(item->Params.Highlight, 0.0f);
}

TEST_F(RigRendererTest, PartsFollowTheirTransformsAndHiddenPartsAreNotDrawn) {
    MonsterRig rig = BuildMonsterRig(MonsterType::Cat, MonsterSize::Small);
    Engine::Transform* tail = rig.Root->GetTransform().Find("Model/Body/Tail");
    ASSERT_NE(tail, nullptr);
    // Only the count is kept, so later frames cannot disturb it. Hiding the tail, a single part,
    // must then remove exactly one item.
    size_t all = ItemsOf(Frame(), rig.Root->Name()).size();
    tail->GetGameObject().SetActive(false);
    EXPECT_EQ(ItemsOf(Frame(), rig.Root->Name()).size(), all - 1);

    // Both measurements are made with the tail hidden, so the move is the only difference between
    // them. No frame runs in between: the bounds must follow the transforms at once.
    const Engine::Bounds before = rig.Renderer->WorldBounds();
    rig.Model->SetLocalPosition({0, 2, 0});
    EXPECT_NEAR(rig.Renderer->WorldBounds().Min().y, before.Min().y + 2.0f, 1e-4f);
}

// Templates are cloned: a copy draws its own parts, not the original's.
TEST_F(RigRendererTest, ACloneDrawsItsOwnParts) {
    MonsterRig rig = BuildMonsterRig(MonsterType::Bird, MonsterSize::Medium);
    Engine::GameObject* copy = Engine::Object::Instantiate(*rig.Root);
    // ItemsOf matches by name, so the copy needs its own to be told apart from the first rig.
    copy->SetName("Copy");
    auto* renderer = copy->GetComponent<RigRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->Parts().size(), rig.Renderer->Parts().size());
    // A clone still tied to the first rig's bones would have the right number of parts and be
    // caught only here.
    for (const auto& part : renderer->Parts()) EXPECT_TRUE(part.Bone.Get()->IsChildOf(copy->GetTransform()));

    copy->GetTransform().SetPosition({5, 0, 0});
    auto original = ItemsOf(Frame(), rig.Root->Name());
    // Reads the recorded frame again without running another, so the pointers in original stay
    // good and both lists describe the same picture.
    const auto& frame = Engine::RenderSystem::Current().Null()->LastFrame();
    auto copyItems = ItemsOf(frame, "Copy");
    ASSERT_EQ(copyItems.size(), original.size());
    // World[3][0] is the x of a part's position. The copy was moved 5 units along x, so each pair
    // of matching parts must differ by 5.
    for (size_t i = 0; i < original.size(); ++i)
        EXPECT_NEAR(copyItems[i]->World[3][0] - original[i]->World[3][0], 5.0f, 1e-4f);
}
