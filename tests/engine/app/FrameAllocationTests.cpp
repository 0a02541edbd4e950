#include "engine/app/Runtime.h"
#include "engine/math/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "engine/routines/Waits.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Engine;

namespace {

// Moves its object, looks its renderer up every frame and runs a routine that waits between
// beats: what a pooled fighter does each frame.
class Drifter : public Behaviour<Drifter> {
public:
    int Beats = 0;
    int RendererSeen = 0;
    void Start() override { StartCoroutine(Beat()); }
    void Update() override {
        GetTransform().Translate({0.0f, 0.0f, 0.01f});
        if (GetComponent<Renderer>()) ++RendererSeen;
    }
    void LateUpdate() override {
        if (GetGameObject().GetComponentInParent<Camera>()) ++RendererSeen; // never: a miss walks up
    }

private:
    Routine Beat() {
        for (;;) {
            co_await WaitForSeconds(0.25f);
            ++Beats;
        }
    }
};

TEST(FrameAllocation, AThousandUpdatingObjectsAllocateNothingPerFrame) {
    Runtime runtime;
    RenderSystem::Current();
    // Names longer than the small-string buffer: the draw items must not copy them into new storage.
    GameObject* camera = GameObject::Create("Main Camera (battle view)");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    auto mesh = std::make_shared<Mesh>(Primitives::Box({1.0f, 1.0f, 1.0f}));
    GameObject* group = GameObject::Create("Fighters");
    Drifter* last = nullptr;
    for (int i = 0; i < 1000; ++i) {
        GameObject* o = GameObject::Create("Fighter(Clone) " + std::to_string(i), &group->GetTransform());
        o->GetTransform().SetPosition({static_cast<float>(i % 40), 0.0f, static_cast<float>(i / 40)});
        o->AddComponent<SkinnedMeshRenderer>()->SetSharedMesh(mesh);
        last = o->AddComponent<Drifter>();
    }
    runtime.RunFrames(30); // first-time growth of every frame buffer (the first beats included)

    Support::AllocationScope scope;
    runtime.RunFrames(120);
    EXPECT_EQ(scope.Allocations(), 0u) << scope.Bytes() << " bytes";

    EXPECT_EQ(last->RendererSeen, 150);
    EXPECT_GE(last->Beats, 8);
    const RenderFrame& frame = RenderSystem::Current().LastFrame();
    ASSERT_EQ(frame.Meshes.size(), 1000u);
    EXPECT_EQ(frame.Meshes[999].ObjectName, "Fighter(Clone) 999");
    ASSERT_EQ(frame.Cameras.size(), 1u);
    EXPECT_EQ(frame.Cameras[0].Name, "Main Camera (battle view)");

    // Fewer renderers: the frame drops the items it no longer fills.
    for (int i = 0; i < 10; ++i) group->GetTransform().GetChild(i)->GetGameObject().SetActive(false);
    runtime.RunFrame();
    EXPECT_EQ(RenderSystem::Current().LastFrame().Meshes.size(), 990u);
    EXPECT_EQ(RenderSystem::Current().LastFrame().Meshes[0].ObjectName, "Fighter(Clone) 10");
}

} // namespace
