/*
 * Exercises the list helpers on small vectors: index queries, guarded and wrapping access, adding
 * and removing, disposal of the held items, and printing. Several helpers take either a list or a
 * pointer to one, and a null pointer then behaves like an empty list. The disposal tests share a
 * journal of strings that the items write to, so both the order of disposal and the size of the
 * list at that moment can be compared afterwards.
 */
#include "framework/extensions/ListExtensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Corvane::Basics::Extensions::ListExtensions;

TEST(ListExtensionsTests, IndexQueriesAndMissingLists) {
    const std::vector<int> list{10, 20, 30};
    const std::vector<int>* missing = nullptr;
    EXPECT_TRUE(ListExtensions::ContainsIndex(list, 2));
    EXPECT_FALSE(ListExtensions::ContainsIndex(list, 3));
    EXPECT_FALSE(ListExtensions::ContainsIndex(list, -1));
    EXPECT_FALSE(ListExtensions::ContainsIndex(missing, 0));
    // The last index is the size minus one, which makes -1 the natural answer for a missing list.
    EXPECT_EQ(ListExtensions::GetLastIndex(list), 2);
    EXPECT_EQ(ListExtensions::GetLastIndex(missing), -1);
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(missing));
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(std::vector<int>{}));
    EXPECT_TRUE(ListExtensions::IsNotNullOrEmpty(&list));
    EXPECT_FALSE(ListExtensions::IsNotNullOrEmpty(missing));
}

TEST(ListExtensionsTests, SafeAndClampedAccess) {
    const std::vector<int> list{10, 20, 30};
    const std::vector<int> empty;
    const std::vector<int>* missing = nullptr;
    EXPECT_EQ(ListExtensions::SafeGet(list, 1, -1), 20);
    EXPECT_EQ(ListExtensions::SafeGet(list, 3, -1), -1);
    EXPECT_EQ(ListExtensions::SafeGet(list, -1, -1), -1);
    EXPECT_EQ(ListExtensions::SafeGet(missing, 0, -1), -1);
    EXPECT_EQ(ListExtensions::GetClamped(list, -5), 10);
    EXPECT_EQ(ListExtensions::GetClamped(list, 99), 30);
    // Clamping needs at least one element to land on, so an empty list throws here, while the Safe
    // form below returns the fallback. The fallback is not used for an index that is merely out of
    // range: 7 still clamps to 30.
    EXPECT_THROW(ListExtensions::GetClamped(empty, 0), std::out_of_range);
    EXPECT_EQ(ListExtensions::SafeGetClamped(empty, 0, -1), -1);
    EXPECT_EQ(ListExtensions::SafeGetClamped(missing, 0, -1), -1);
    EXPECT_EQ(ListExtensions::SafeGetClamped(list, 7, -1), 30);
}

TEST(ListExtensionsTests, GetLooped) {
    const std::vector<int> five{0, 1, 2, 3, 4};
    struct Case {
        int Index;
        int Expected;
    };
    // The index wraps in both directions: -6 % 5 is -1 in C++, and adding 5 gives 4. The two int
    // limits guard against overflow in that arithmetic: the minimum leaves remainder -3, so 2, and
    // the maximum leaves 2. The minimum is written as a subtraction because 2147483648 does not
    // fit an int.
    for (const Case& c : {Case{7, 2}, Case{-1, 4}, Case{-5, 0}, Case{-6, 4}, Case{0, 0}, Case{5, 0},
                          Case{-2147483647 - 1, 2}, Case{2147483647, 2}}) {
        EXPECT_EQ(ListExtensions::GetLooped(five, c.Index), c.Expected) << c.Index;
    }
    // With no elements there is nothing to wrap around, and the result is a default value instead
    // of an exception or a division by zero.
    EXPECT_EQ(ListExtensions::GetLooped(std::vector<int>{}, 3), 0);
    EXPECT_EQ(ListExtensions::GetLooped(std::vector<std::string>{"only"}, -9), "only");
}

TEST(ListExtensionsTests, AddingAndRemoving) {
    std::vector<int> list{1, 2, 3, 2};
    ListExtensions::AddFirst(list, 0);
    EXPECT_EQ(list, (std::vector<int>{0, 1, 2, 3, 2}));
    EXPECT_EQ(ListExtensions::Pop(list), 2);
    EXPECT_EQ(ListExtensions::Shift(list), 0);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ListExtensions::Extract(list, 1), 2);
    // The extraction above left {1, 3}, so index 2 now equals the size and is out of range. A
    // throwing call must leave the list as it was, which the comparison below confirms.
    EXPECT_THROW(ListExtensions::Extract(list, 2), std::out_of_range);
    EXPECT_THROW(ListExtensions::Extract(list, -1), std::out_of_range);
    EXPECT_EQ(list, (std::vector<int>{1, 3}));

    std::vector<int> repeated{5, 6, 5};
    // Removal is by value and stops at the first match, so the second 5 stays.
    EXPECT_TRUE(ListExtensions::SafeRemove(repeated, 5));
    EXPECT_EQ(repeated, (std::vector<int>{6, 5}));
    EXPECT_FALSE(ListExtensions::SafeRemove(repeated, 9));
    EXPECT_FALSE(ListExtensions::SafeRemove(static_cast<std::vector<int>*>(nullptr), 5));

    std::vector<std::string> empty;
    // Taking from an empty list yields a default-constructed element and does not throw, unlike
    // Extract.
    EXPECT_EQ(ListExtensions::Pop(empty), "");
    EXPECT_EQ(ListExtensions::Shift(empty), "");
    EXPECT_TRUE(empty.empty());
}

namespace {

// A disposable item that logs its disposal and can change its own list while doing so. Both
// pointers are borrowed: Journal must be set before Dispose runs, while a null Owner turns off the
// size report and the list changes.
struct Resource {
    std::vector<std::string>* Journal = nullptr;
    std::vector<std::shared_ptr<Resource>>* Owner = nullptr;
    std::string Name;
    bool Disposed = false;

    void Dispose() {
        Disposed = true;
        // The size is written down before this item changes the list, so it shows what the earlier
        // disposals left behind.
        Journal->push_back(Name + (Owner != nullptr ? " sees " + std::to_string(Owner->size()) : ""));
        // A dispose that changes the list it sits in: the walk must not be broken by it.
        if (Owner != nullptr && Name == "a") Owner->erase(Owner->begin());
        if (Owner != nullptr && Name == "b") Owner->push_back(nullptr);
    }
};

// The items keep the addresses of the journal and the owner, so both must outlive them. The owner
// may still be empty here, because the caller assigns the result to that same variable and its
// address does not change.
std::vector<std::shared_ptr<Resource>> MakeResources(std::vector<std::string>& journal,
                                                     std::vector<std::shared_ptr<Resource>>& owner) {
    std::vector<std::shared_ptr<Resource>> items;
    for (const char* name : {"a", "b", "c"}) {
        items.push_back(std::make_shared<Resource>(Resource{&journal, &owner, name, false}));
    }
    return items;
}

} // namespace

TEST(ListExtensionsTests, DisposeAndClearSurvivesADisposeThatChangesTheList) {
    std::vector<std::string> journal;
    std::vector<std::shared_ptr<Resource>> list;
    list = MakeResources(journal, list);
    // This second set of shared pointers keeps the items alive after they leave the list, so their
    // Disposed flags can still be read.
    const auto items = list;
    ListExtensions::DisposeAndClear(list);
    EXPECT_TRUE(list.empty());
    // Every item disposed once, in order; the list still held its items when the walk began.
    EXPECT_EQ(journal, (std::vector<std::string>{"a sees 3", "b sees 2", "c sees 3"}));
    for (const auto& item : items) EXPECT_TRUE(item->Disposed);
}

TEST(ListExtensionsTests, SafeDisposeAndClearEmptiesTheListFirst) {
    std::vector<std::string> journal;
    std::vector<std::shared_ptr<Resource>> list;
    list = MakeResources(journal, list);
    list[0]->Owner = nullptr; // keep the list unchanged so that only the emptying shows
    list[1]->Owner = nullptr;
    ListExtensions::SafeDisposeAndClear(list);
    EXPECT_TRUE(list.empty());
    // Item c is the one that still reports a size, and 0 shows that the list was already empty
    // when c was disposed.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c sees 0"}));
}

// Unique pointers cannot be copied, so disposal must also work for lists whose items can only be
// moved. The null entry in the middle is skipped.
TEST(ListExtensionsTests, DisposeAndClearOfOwnedItems) {
    std::vector<std::string> journal;
    std::vector<std::unique_ptr<Resource>> list;
    list.push_back(std::make_unique<Resource>(Resource{&journal, nullptr, "x", false}));
    list.push_back(nullptr);
    list.push_back(std::make_unique<Resource>(Resource{&journal, nullptr, "y", false}));
    ListExtensions::DisposeAndClear(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(journal, (std::vector<std::string>{"x", "y"}));
}

namespace TestShapes {
struct Hat {
    std::string ToString() const { return "hat"; }
};
enum class Kind { A = 3 };
} // namespace TestShapes

TEST(ListExtensionsTests, ElementsToString) {
    // The prefix carries a type name such as Int32 for int. The test's own types appear without
    // their namespace, and an enum value prints as its number.
    EXPECT_EQ(ListExtensions::ElementsToString(std::vector<int>{1, 2, 3}), "List<Int32> : 1, 2, 3");
    EXPECT_EQ(ListExtensions::ElementsToString(std::vector<float>{1.5f, 0.1f}), "List<Single> : 1.5, 0.1");
    EXPECT_EQ(ListExtensions::ElementsToString(std::vector<std::string>{"a", "b"}), "List<String> : a, b");
    EXPECT_EQ(ListExtensions::ElementsToString(std::vector<bool>{true, false}), "List<Boolean> : True, False");
    EXPECT_EQ(ListExtensions::ElementsToString(std::vector<TestShapes::Hat>{{}, {}}), "List<Hat> : hat, hat");
    EXPECT_EQ(ListExtensions::ElementsToString(std::vector<TestShapes::Kind>{TestShapes::Kind::A}), "List<Kind> : 3");
    // With no elements the prefix stays whole, including the space after the colon.
    EXPECT_EQ(ListExtensions::ElementsToString(std::vector<long>{}), "List<Int64> : ");
}
