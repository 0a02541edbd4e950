/*
 * Runs the loading routine with fake assets and a fake overlay and checks what it did and in which
 * order. Assets and overlay write to one shared journal, so showing, loading and hiding can be
 * compared as a single sequence. Time moves only when a test runs frames, which makes the number
 * of frames a load takes exact. The hold counts show whether each successful load took one hold
 * and each failed one kept none.
 */
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "game/shell/services/loading/AssetsLoadController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Game;

namespace {

// One static list for assets and overlay alike. It outlives a test, so SetUp has to clear it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// An asset that takes some frames to load and counts its holds, as the references do.
class FakeAsset : public ILoadableAsset {
public:
    FakeAsset(std::string name, int frames, bool fails = false) : Name(std::move(name)), _frames(frames), _fails(fails) {}
    std::string Name;
    int Holds = 0;
    // The routine keeps a plain pointer to the asset, so the asset must outlive the load.
    Engine::Routine LoadAsync() override { return Run(this); }
    bool IsLoaded() const override { return _loaded && !_loading; }
    void Release() override {
        // Extra releases at zero holds do nothing; the last hold given back unloads the asset.
        if (Holds > 0 && --Holds == 0) _loaded = false;
    }
    // Puts the asset in memory with one hold, as if someone had loaded it before. A Load on top of
    // that makes two.
    void MarkLoaded() {
        _loaded = true;
        Holds = 1;
    }

private:
    static Engine::Routine Run(FakeAsset* self) {
        // The hold is taken before the first wait, and also for an asset already in memory, which
        // then ends without a journal entry.
        ++self->Holds;
        if (self->_loaded) co_return;
        self->_loading = true;
        Journal().push_back(self->Name + " starts");
        for (int i = 0; i < self->_frames; ++i) co_await Engine::NextFrame();
        self->_loading = false;
        Journal().push_back(self->Name + " ends");
        // A failed load gives its hold back, so nobody has to release an asset that never arrived.
        if (self->_fails) --self->Holds;
        else self->_loaded = true;
    }
    int _frames;
    bool _fails;
    bool _loaded = false;
    bool _loading = false;
};

class FakeLoaderView : public Engine::Behaviour<FakeLoaderView>, public ILoaderView {
public:
    void PlayShowAnimation() override { Journal().push_back("show"); }
    void PlayHideAnimation() override { Journal().push_back("hide"); }
};

class Host : public Engine::Behaviour<Host> {};

} // namespace

class AssetsLoadControllerTest : public ::testing::Test {
protected:
    void SetUp() override { Journal().clear(); }
    Engine::RoutineHandle Start(Engine::Routine routine) { return host->StartCoroutine(std::move(routine)); }

    Engine::Runtime runtime;
    Engine::GameObject* object = Engine::GameObject::Create("hud");
    FakeLoaderView* view = object->AddComponent<FakeLoaderView>();
    Host* host = object->AddComponent<Host>();
    // Declared last because it takes the view, which must exist by then.
    AssetsLoadController loader{*view};
};

TEST_F(AssetsLoadControllerTest, AnAssetInMemoryEndsAtOnceWithoutTheOverlayAndIsHeldAgain) {
    FakeAsset asset("cap", 2);
    asset.MarkLoaded();
    Engine::RoutineHandle handle = Start(loader.Load(asset));
    // No frame has run yet: the routine ended inside the start call itself.
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(asset.Holds, 2);
}

TEST_F(AssetsLoadControllerTest, OneMissingAssetLoadsBehindTheOverlay) {
    FakeAsset asset("cap", 2);
    Engine::RoutineHandle handle = Start(loader.Load(asset));
    // A started routine runs at once up to its first wait, so the overlay is up before the asset
    // begins.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"show", "cap starts"}));
    // Two frames for the asset's two waits; the overlay hides in the same frame in which the load
    // ends.
    runtime.RunFrames(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"show", "cap starts", "cap ends", "hide"}));
    EXPECT_TRUE(asset.IsLoaded());
    EXPECT_EQ(asset.Holds, 1);
}

TEST_F(AssetsLoadControllerTest, ASetLoadsOneAfterAnotherBehindOneOverlay) {
    FakeAsset a("a", 1), b("b", 2), c("c", 1);
    // An asset already in memory adds no frames and no journal entries, but still gets its second
    // hold.
    b.MarkLoaded();
    // One missing asset is enough for a yes; here two are missing.
    EXPECT_TRUE(AssetsLoadController::IsNotLoaded({&a, &b, &c}));
    auto report = std::make_shared<AssetsLoadReport>();
    Engine::RoutineHandle handle = Start(loader.Load({&a, &b, &c}, report));
    runtime.RunFrames(3);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(Journal(), (std::vector<std::string>{"show", "a starts", "a ends", "c starts", "c ends", "hide"}));
    EXPECT_EQ(a.Holds, 1);
    EXPECT_EQ(b.Holds, 2);
    EXPECT_EQ(c.Holds, 1);
    EXPECT_TRUE(report->AllLoaded());
    EXPECT_FALSE(AssetsLoadController::IsNotLoaded({&a, &b, &c}));

    Journal().clear();
    // Everything is in memory now, so the set ends at once and the overlay stays hidden.
    EXPECT_FALSE(Start(loader.Load(std::vector<ILoadableAsset*>{&a, &b, &c})).IsRunning());
    EXPECT_TRUE(Journal().empty());
}

TEST_F(AssetsLoadControllerTest, FailedAssetsAreReported) {
    Engine::LogCapture log;
    FakeAsset good("good", 1), broken("broken", 1, true);
    auto report = std::make_shared<AssetsLoadReport>();
    // The handle is not kept: the shared report carries the result out of the routine.
    Start(loader.Load({&good, &broken}, report));
    runtime.RunFrames(3);
    ASSERT_EQ(report->Failed.size(), 1u);
    EXPECT_EQ(report->Failed[0], &broken);
    EXPECT_EQ(broken.Holds, 0);
    // The overlay hides after a failure too, so the player is not left behind it.
    EXPECT_EQ(Journal().back(), "hide");
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "[AssetsLoadController] 1 of 2 assets could not be loaded."));
}

TEST_F(AssetsLoadControllerTest, ADestroyedOverlayIsLeftAlone) {
    FakeAsset asset("cap", 2);
    Engine::GameObject* other = Engine::GameObject::Create("host");
    // The routine runs on another object, so it does not depend on the overlay's object to go on.
    Host* otherHost = other->AddComponent<Host>();
    otherHost->StartCoroutine(loader.Load(asset));
    Engine::Object::DestroyImmediate(view);
    runtime.RunFrames(3);
    // The load finishes and the asset is kept, but no hide is called on the destroyed view.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"show", "cap starts", "cap ends"}));
    EXPECT_TRUE(asset.IsLoaded());
}
