/*
 * Switches toggles from code and by pointer, alone and in groups, and checks their state and who
 * is told. Make attaches a listener that writes the toggle's name with + or - to changes, so the
 * tests can compare the exact order of notifications. Silent switches must change the state and
 * leave that list alone.
 */
#include "UiTestFixture.h"

#include "engine/ui/Toggle.h"

#include <vector>

using namespace Engine;

namespace {

class ToggleTest : public UiTest {
protected:
    Toggle* Make(const char* name, ToggleGroup* group) {
        auto& img = ImageElement(name, canvas->GetTransform(), {0, 0}, {50, 50});
        auto* t = img.GetGameObject().AddComponent<Toggle>();
        t->SetGroup(group);
        // name is kept as a pointer, so it has to outlive the toggle; the tests pass string
        // literals.
        t->OnValueChanged.AddListener([this, name](bool on) { changes.push_back(std::string(name) + (on ? "+" : "-")); });
        return t;
    }
    std::vector<std::string> changes;
};

TEST_F(ToggleTest, NotifiesOnlyOnChangeAndNotWithoutNotify) {
    auto* t = Make("t", nullptr);
    auto* markImage = &ImageElement("Mark", t->GetTransform(), {0, 0}, {10, 10});
    t->CheckMark = static_cast<Graphic*>(markImage);
    t->SetIsOn(true);
    t->SetIsOn(true);
    EXPECT_EQ(changes, (std::vector<std::string>{"t+"}));
    // The mark follows the state by being enabled and disabled, also when the switch is silent.
    EXPECT_TRUE(markImage->IsEnabled());
    t->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(t->IsOn());
    EXPECT_FALSE(markImage->IsEnabled());
    EXPECT_EQ(changes.size(), 1u);
    // A click flips it with notification.
    Pointer(true, Screen({0, 0}));
    Pointer(false, Screen({0, 0}));
    EXPECT_TRUE(t->IsOn());
    EXPECT_EQ(changes.back(), "t+");
}

TEST_F(ToggleTest, GroupKeepsOneOn) {
    auto* group = GameObject::Create("Group")->AddComponent<ToggleGroup>();
    auto* a = Make("a", group);
    auto* b = Make("b", group);
    auto* c = Make("c", group);
    a->SetIsOn(true);
    b->SetIsOn(true);
    EXPECT_FALSE(a->IsOn());
    // The old toggle reports that it is off before the new one reports that it is on.
    EXPECT_EQ(changes, (std::vector<std::string>{"a+", "a-", "b+"}));
    // The last one on cannot be switched off unless the group allows it.
    b->SetIsOn(false);
    EXPECT_TRUE(b->IsOn());
    group->AllowSwitchOff = true;
    b->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    // Silent switching still turns the others off, silently.
    changes.clear();
    c->SetIsOn(true);
    a->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(c->IsOn());
    // c was switched off by the group, yet there is no "c-": the silence covers the toggles that
    // are changed as a result.
    EXPECT_EQ(changes, (std::vector<std::string>{"c+"}));
}

TEST_F(ToggleTest, ListenerSettingTogglesAgainTerminates) {
    // A pager selects a page from a toggle listener, which sets the toggles again.
    auto* group = GameObject::Create("Group")->AddComponent<ToggleGroup>();
    std::vector<Toggle*> dots{Make("0", group), Make("1", group), Make("2", group)};
    int selections = 0;
    std::function<void(int)> goTo = [&](int n) {
        ++selections;
        for (int i = 0; i < 3; ++i) {
            // In goTo(2), dot 0 is the last one on and refuses to go off. Dot 2 going on then
            // turns it off and calls goTo(2) a second time from its listener. That inner run finds
            // dot 2 already on, so nothing is reported and the chain ends at two selections.
            dots[i]->SetIsOn(i == n);
            dots[i]->Interactable = i != n;
        }
    };
    // i is copied into each listener, while goTo and dots are shared by reference.
    for (int i = 0; i < 3; ++i)
        dots[i]->OnValueChanged.AddListener([&, i](bool on) {
            if (on) goTo(i);
        });
    dots[0]->SetIsOnWithoutNotify(true); // the starting page
    goTo(2);
    EXPECT_EQ(selections, 2);
    EXPECT_FALSE(dots[0]->IsOn());
    EXPECT_TRUE(dots[2]->IsOn());
    EXPECT_FALSE(dots[2]->Interactable);
}

} // namespace
