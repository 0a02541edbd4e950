/*
 * Checks that components can be looked up by their own class, by a base class or by an interface
 * they mix in, on one object and along the hierarchy. Answers must point at the right part of the
 * component, follow the order in which components were added, and stay correct as components come
 * and go. The object remembers earlier answers, so the later tests ask the same question before
 * and after each change, and finally count allocations to show that repeated lookups need no
 * memory.
 */
#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

// Has no tie to Component, so asking for it tests lookup by a type that only some component
// classes mix in.
class IDamageable {
public:
    virtual ~IDamageable() = default;
    virtual int Health() const = 0;
};

class Weapon : public Behaviour<Weapon> {
public:
    int Damage = 1;
};

// Derives from another component type and mixes an interface in, so its interface part sits at a
// non-zero offset from its Component part.
class Sword : public Behaviour<Sword, Weapon>, public IDamageable {
public:
    int Health() const override { return 7; }
};

// Shares the interface with Sword but is no Weapon. The different health values, 11 and 7, show
// which component answered.
class Shield : public Behaviour<Shield>, public IDamageable {
public:
    int Health() const override { return 11; }
};

// Not added to an object in these tests, so a lookup for it must miss.
class Unused : public Behaviour<Unused> {};

class LookupTest : public ::testing::Test {
protected:
    Runtime runtime;
};

TEST_F(LookupTest, BaseClassesAndInterfacesFindDerivedComponentsAtTheirOwnAddress) {
    GameObject* hero = GameObject::Create("hero");
    Shield* shield = hero->AddComponent<Shield>();
    Sword* sword = hero->AddComponent<Sword>();

    EXPECT_EQ(hero->GetComponent<Sword>(), sword);
    EXPECT_EQ(hero->GetComponent<Weapon>(), static_cast<Weapon*>(sword));
    EXPECT_EQ(hero->GetComponent<Shield>(), shield);
    EXPECT_EQ(hero->GetComponent<Unused>(), nullptr);
    EXPECT_EQ(hero->GetComponent<Transform>(), &hero->GetTransform());
    // The Transform comes before the added components, so a search for the common base stops there
    // and not at the shield.
    EXPECT_EQ(hero->GetComponent<Component>(), static_cast<Component*>(&hero->GetTransform()));

    // The first in the order added, whichever class it is; the pointer is the interface's own part.
    IDamageable* first = hero->GetComponent<IDamageable>();
    ASSERT_EQ(first, static_cast<IDamageable*>(shield));
    EXPECT_EQ(first->Health(), 11);
    std::vector<IDamageable*> all = hero->GetComponents<IDamageable>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1], static_cast<IDamageable*>(sword));
    EXPECT_EQ(all[1]->Health(), 7);
    // As converts the one component it is given and does not search its object: the sword yields
    // its interface part but no Shield, although the hero also carries one.
    EXPECT_EQ(GameObject::As<IDamageable>(*sword), static_cast<IDamageable*>(sword));
    EXPECT_EQ(GameObject::As<Shield>(*sword), nullptr);

    // A second object of the same classes reads the same answers at its own addresses.
    GameObject* other = GameObject::Create("other");
    Sword* otherSword = other->AddComponent<Sword>();
    EXPECT_EQ(other->GetComponent<IDamageable>(), static_cast<IDamageable*>(otherSword));
    EXPECT_EQ(other->GetComponent<Weapon>(), static_cast<Weapon*>(otherSword));
}

TEST_F(LookupTest, DestroyedComponentsAreSkippedAndWalksKeepTheirOrder) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", &root->GetTransform());
    Weapon* plain = root->AddComponent<Weapon>();
    Sword* sword = root->AddComponent<Sword>();
    Sword* childSword = child->AddComponent<Sword>();

    EXPECT_EQ(root->GetComponent<Weapon>(), plain);
    // Destroy acts at the end of a frame, so a frame must run before the lookup moves on to the
    // sword, the next Weapon in the order added.
    Object::Destroy(plain);
    runtime.RunFrame();
    EXPECT_EQ(root->GetComponent<Weapon>(), static_cast<Weapon*>(sword));
    // Both walks begin at the starting object itself: the child finds its own sword before looking
    // at the root, and the root finds its own before the child's.
    EXPECT_EQ(child->GetComponentInParent<IDamageable>(), static_cast<IDamageable*>(childSword));
    EXPECT_EQ(root->GetComponentInChildren<Sword>(), sword);
    Object::DestroyImmediate(sword);
    EXPECT_EQ(root->GetComponentInChildren<IDamageable>(), static_cast<IDamageable*>(childSword));
    // Inactive objects are left out of the walk unless the flag asks for them.
    child->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Sword>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Sword>(true), childSword);
}

TEST_F(LookupTest, RememberedAnswersFollowAddedAndDestroyedComponents) {
    GameObject* o = GameObject::Create("o");
    Weapon* weapon = o->AddComponent<Weapon>();
    // Answers found again from what the object remembers, hits and misses alike.
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(o->GetComponent<Shield>(), nullptr);
        EXPECT_EQ(o->GetComponent<Weapon>(), weapon);
        EXPECT_EQ(o->GetComponent<Transform>(), &o->GetTransform());
    }
    Shield* shield = o->AddComponent<Shield>(); // "none" is forgotten
    EXPECT_EQ(o->GetComponent<Shield>(), shield);
    // Asked here so that an interface answer is remembered too; destroying the shield must clear
    // both this one and the one for its class.
    EXPECT_EQ(o->GetComponent<IDamageable>(), static_cast<IDamageable*>(shield));
    Object::DestroyImmediate(shield); // so is the destroyed answer
    EXPECT_EQ(o->GetComponent<Shield>(), nullptr);
    EXPECT_EQ(o->GetComponent<IDamageable>(), nullptr);
    Object::Destroy(weapon); // still there until the end of the frame
    EXPECT_EQ(o->GetComponent<Weapon>(), weapon);
    runtime.RunFrame();
    EXPECT_EQ(o->GetComponent<Weapon>(), nullptr);
}

TEST_F(LookupTest, LookupsAllocateNothingOnceEachClassWasAsked) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", &root->GetTransform());
    root->AddComponent<Shield>();
    child->AddComponent<Sword>();
    // Lives outside the lambda so that its storage is reused. A vector created inside would
    // allocate on every call and spoil the count.
    std::vector<IDamageable*> found;
    auto lookups = [&] {
        // Each check adds 1 when it gives the expected answer, the miss for Unused included, so a
        // correct pass returns 6.
        int hits = 0;
        hits += root->GetComponent<IDamageable>() != nullptr;
        hits += root->GetComponent<Unused>() == nullptr;
        hits += root->GetComponentInChildren<Weapon>() != nullptr;
        hits += child->GetComponentInParent<Shield>() != nullptr;
        root->GetComponents(found);
        // Stays at 1 over repeated passes only because GetComponents replaces the old contents
        // instead of appending.
        hits += found.size() == 1;
        child->ForEachComponent<IDamageable>([&](IDamageable& d) { hits += d.Health() == 7; });
        return hits;
    };
    EXPECT_EQ(lookups(), 6); // the first asks fill the tables
    // Opened after the first pass, so only the repeats are counted. The sum, 100 * 6 = 600, proves
    // that they still found the right answers.
    Support::AllocationScope scope;
    int hits = 0;
    for (int i = 0; i < 100; ++i) hits += lookups();
    EXPECT_EQ(scope.Allocations(), 0u);
    EXPECT_EQ(hits, 600);
}

} // namespace
