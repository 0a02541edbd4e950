/*
 * Checks a monster's model and the data object that joins the model to its view. The order of
 * updates matters in both: a health listener runs before the new value is stored, while a size
 * reaches the model before the view. A fake view records what it is told and what the model held
 * at that moment. The last test also destroys the view's object to see that the data goes on
 * without it.
 */
#include "game/shell/state/MonsterData.h"
#include "game/shell/state/MonsterModel.h"

#include "StateFixture.h"
#include "engine/scene/GameObject.h"

#include <vector>

namespace Game {
namespace {

using Testing::StateTest;

TEST(MonsterModelTest, HealthListenersSeeTheOldValue) {
    MonsterModel model(MonsterType::Cat);
    model.SetHealth(10.0f);
    // Neither start value can occur below, so a listener that is never called fails the checks.
    float seenDuring = -1.0f, given = -1.0f;
    // The new value comes as the argument while Health() still returns the old one, so a listener
    // can work out the change: here 4 - 10 = -6.
    model.HealthChanged.AddListener([&](const float& value) {
        given = value;
        seenDuring = model.Health();
    });
    model.SetHealth(4.0f);
    EXPECT_EQ(given, 4.0f);
    EXPECT_EQ(seenDuring, 10.0f);
    EXPECT_EQ(model.Health(), 4.0f);
}

TEST(MonsterModelTest, ActiveStates) {
    MonsterModel model;
    for (auto [state, active] : {std::pair{MonsterState::Idle, false}, {MonsterState::Running, true},
                                 {MonsterState::ArenaReaching, true}, {MonsterState::Battle, true},
                                 {MonsterState::DeadOnBattle, false}, {MonsterState::DeadOnTrack, false},
                                 {MonsterState::RunningBattle, true}}) {
        model.State = state;
        EXPECT_EQ(model.IsActive(), active) << ToString(state);
    }
}

// A view that draws nothing. It keeps the sizes it was given and reads the model's size inside the
// call, which is how the order of the two updates becomes visible.
class FakeMonsterView : public Engine::Behaviour<FakeMonsterView>, public IMonsterBodyView {
public:
    Engine::Transform* GetHeadPoint() override { return Head; }
    // Both bases offer this method, so the interface's version is passed on to the component's.
    Engine::Transform& GetTransform() override { return Component::GetTransform(); }
    bool IsBoss() const override { return false; }
    Engine::Transform* GetShotPoint() override { return Shot; }
    void SetSize(MonsterSize size) override {
        Shown.push_back(size);
        ModelSizeWhenShown = Data ? Data->Model()->Size : MonsterSize::Small;
    }
    Engine::Transform* Head = nullptr;
    Engine::Transform* Shot = nullptr;
    std::vector<MonsterSize> Shown;
    // Set by the test after construction, because the data object itself needs the view first.
    // While it is null, SetSize records Small.
    MonsterData* Data = nullptr;
    MonsterSize ModelSizeWhenShown = MonsterSize::Small;
};

TEST_F(StateTest, MonsterDataSetsTheModelBeforeTheView) {
    auto* object = Engine::GameObject::Create("Monster");
    auto* view = object->AddComponent<FakeMonsterView>();
    auto* head = Engine::GameObject::Create("Head", &object->GetTransform());
    head->GetTransform().SetLocalPosition({0, 2, 0});
    object->GetTransform().SetLocalPosition({5, 0, 0});
    view->Head = &head->GetTransform();

    MonsterData data(MonsterType::Cat, view, std::make_shared<MonsterModel>(MonsterType::Cat));
    view->Data = &data;
    data.SetSize(MonsterSize::Large);
    EXPECT_EQ(data.Size(), MonsterSize::Large);
    EXPECT_EQ(view->Shown, (std::vector<MonsterSize>{MonsterSize::Large}));
    EXPECT_EQ(view->ModelSizeWhenShown, MonsterSize::Large);
    // The head sits at (0, 2, 0) inside an object at (5, 0, 0), so the result is in world space.
    EXPECT_EQ(data.HeadPosition(), Engine::Vector3(5, 2, 0));
    EXPECT_EQ(data.ShotPosition(), Engine::Vector3(0.0f)); // no muzzle marker

    // The data must notice that its view is gone and return null; the test's own view pointer is
    // not used after this.
    Engine::Object::DestroyImmediate(object);
    EXPECT_EQ(data.View(), nullptr);
    data.SetSize(MonsterSize::Small); // the model still follows
    EXPECT_EQ(data.Size(), MonsterSize::Small);
}

} // namespace
} // namespace Game
