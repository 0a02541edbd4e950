/*
 * Checks array helpers that differ in how they treat bad input, which is the main thing to keep
 * when changing them. Element access falls back to a given value, inserting logs an error and
 * returns the array unchanged, and joining or searching throws an error that names the missing
 * argument. Several helpers take either a reference or a pointer, and the pointer form is what
 * lets a test pass a null array.
 */
#include "framework/extensions/ArrayExtension.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Corvane::Basics::Extensions::ArrayExtension;
using Corvane::Extensions::ArgumentMissingError;

TEST(ArrayExtensionTests, SafeAccess) {
    const std::vector<int> array{4, 5, 6};
    const std::vector<int>* missing = nullptr;
    EXPECT_EQ(ArrayExtension::SafeGet(array, -1, 0), 0);
    EXPECT_EQ(ArrayExtension::SafeGet(array, 3, 0), 0);
    EXPECT_EQ(ArrayExtension::SafeGet(array, 2, 0), 6);
    EXPECT_EQ(ArrayExtension::SafeGet(missing, 0, 7), 7);
    EXPECT_EQ(ArrayExtension::GetLastIndex(missing), -1);
    // Index 10 is pulled back to the last valid index, 2.
    EXPECT_EQ(ArrayExtension::GetClamped(array, 10), 6);
    // An empty array has no index to clamp to, so the fallback is returned.
    EXPECT_EQ(ArrayExtension::SafeGetClamped(std::vector<int>{}, 1, 9), 9);
    // Index -1 wraps around to 2, the last item.
    EXPECT_EQ(ArrayExtension::GetLooped(array, -1), 6);
}

TEST(ArrayExtensionTests, AppendAndConcat) {
    const std::vector<int> a{1, 2};
    const std::vector<int> b{3};
    EXPECT_EQ(ArrayExtension::Append(a, 9), (std::vector<int>{1, 2, 9}));
    // The result is a new array; the source keeps its two items.
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(ArrayExtension::Concat(a, b), (std::vector<int>{1, 2, 3}));
    try {
        // With both arguments null the first one is reported, so the checks follow parameter
        // order. The element type is spelled out because nullptr gives nothing to deduce it from.
        ArrayExtension::Concat<int>(nullptr, nullptr);
        FAIL() << "no error";
    } catch (const ArgumentMissingError& error) {
        EXPECT_EQ(error.ParameterName(), "arrayA");
    }
    try {
        ArrayExtension::Concat<int>(&a, nullptr);
        FAIL() << "no error";
    } catch (const ArgumentMissingError& error) {
        EXPECT_EQ(error.ParameterName(), "arrayB");
    }
}

TEST(ArrayExtensionTests, CopyFromCopiesTheShorterLength) {
    std::vector<int> target{0, 0, 0};
    // Two items are copied and the third keeps its old value. The target never changes length, so
    // a longer source is cut off in the next step.
    ArrayExtension::CopyFrom(target, std::vector<int>{7, 8});
    EXPECT_EQ(target, (std::vector<int>{7, 8, 0}));
    ArrayExtension::CopyFrom(target, std::vector<int>{1, 2, 3, 4});
    EXPECT_EQ(target, (std::vector<int>{1, 2, 3}));
    ArrayExtension::CopyFrom<int>(&target, nullptr);
    EXPECT_EQ(target, (std::vector<int>{1, 2, 3}));
}

TEST(ArrayExtensionTests, InsertAt) {
    const std::vector<std::string> array{"a", "b", "c"};
    EXPECT_EQ(ArrayExtension::InsertAt(array, 0), (std::vector<std::string>{"", "a", "b", "c"}));
    EXPECT_EQ(ArrayExtension::InsertAt(array, 1), (std::vector<std::string>{"a", "", "b", "c"}));
    // An index equal to the length is still valid and appends. The new slot holds a default value,
    // here an empty string.
    EXPECT_EQ(ArrayExtension::InsertAt(array, 3), (std::vector<std::string>{"a", "b", "c", ""}));

    // Has to exist before the calls below, as it collects the errors they log.
    Engine::LogCapture log;
    EXPECT_EQ(ArrayExtension::InsertAt(array, 4), array);
    EXPECT_EQ(ArrayExtension::InsertAt(array, -1), array);
    EXPECT_EQ(log.Messages(Engine::LogType::Error),
              (std::vector<std::string>{"Index exceeds array length. Array is not modified",
                                        "Index is less than zero. Array is not modified"}));
}

TEST(ArrayExtensionTests, FindLastIndexAsksEveryItem) {
    const std::vector<int> array{1, 4, 2, 4, 3};
    int asked = 0;
    EXPECT_EQ(ArrayExtension::FindLastIndex(array, [&](int v) { ++asked; return v == 4; }), 3);
    // A search from the back would stop after two questions. Here the predicate sees all five
    // items, so one with side effects behaves the same wherever the match is.
    EXPECT_EQ(asked, 5);
    EXPECT_EQ(ArrayExtension::FindLastIndex(array, [](int v) { return v > 10; }), -1);
    try {
        // An empty function is refused by name before it is called.
        ArrayExtension::FindLastIndex(array, std::function<bool(int)>{});
        FAIL() << "no error";
    } catch (const ArgumentMissingError& error) {
        EXPECT_EQ(error.ParameterName(), "predicate");
    }
    try {
        // The cast gives the null pointer an array type, so the element type can be deduced.
        ArrayExtension::FindLastIndex(static_cast<const std::vector<int>*>(nullptr), [](int) { return true; });
        FAIL() << "no error";
    } catch (const ArgumentMissingError& error) {
        EXPECT_EQ(error.ParameterName(), "array");
    }
}

TEST(ArrayExtensionTests, ElementsToString) {
    // The heading writes the element type int as Int32.
    EXPECT_EQ(ArrayExtension::ElementsToString(std::vector<int>{1, 2, 3}), "Int32[] : 1, 2, 3");
}
