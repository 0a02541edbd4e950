/*
 * Checks how ObjectPool creates, reuses, limits and destroys objects. The fixture's callbacks only
 * set flags on items that the fixture itself owns, so a test can still inspect an item after the
 * pool has destroyed it.
 */
#include "engine/pool/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>

namespace Engine {
namespace {

struct Item {
    int Id;
    bool Active = false;
    bool Destroyed = false;
};

class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPool<Item*> MakePool(bool checks = true, int maxSize = 2) {
        return ObjectPool<Item*>(
            [this] {
                // The id is the list size before the push, so the first item gets 0. Holding each
                // item by unique_ptr keeps its address valid when the vector grows, as the pool
                // keeps raw pointers.
                items.push_back(std::make_unique<Item>(Item{static_cast<int>(items.size())}));
                return items.back().get();
            },
            [](Item*& item) { item->Active = true; }, [](Item*& item) { item->Active = false; },
            [](Item*& item) { item->Destroyed = true; }, checks, 10, maxSize);
    }
    std::vector<std::unique_ptr<Item>> items;
    LogCapture log;
};

TEST_F(ObjectPoolTest, CreatesOnlyWhenEmptyAndReuses) {
    auto pool = MakePool();
    Item* a = pool.Get();
    EXPECT_TRUE(a->Active);
    EXPECT_EQ(pool.CountAll(), 1);
    EXPECT_EQ(pool.CountActive(), 1);
    pool.Release(a);
    EXPECT_FALSE(a->Active);
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(items.size(), 1u);
}

TEST_F(ObjectPoolTest, ReturnsBeyondTheMaximumAreDestroyed) {
    auto pool = MakePool(true, 2);
    Item* a = pool.Get();
    Item* b = pool.Get();
    Item* c = pool.Get();
    pool.Release(a);
    pool.Release(b);
    // Two items already wait in the pool, so this third return exceeds the maximum of 2. The item
    // is destroyed and CountAll drops from 3 to 2.
    pool.Release(c);
    EXPECT_TRUE(c->Destroyed);
    EXPECT_FALSE(a->Destroyed);
    EXPECT_EQ(pool.CountInactive(), 2);
    EXPECT_EQ(pool.CountAll(), 2);
    pool.Clear();
    EXPECT_TRUE(a->Destroyed);
    EXPECT_TRUE(b->Destroyed);
    EXPECT_EQ(pool.CountAll(), 0);
}

TEST_F(ObjectPoolTest, ADoubleReturnIsIgnoredWithAWarning) {
    auto pool = MakePool();
    Item* a = pool.Get();
    pool.Release(a);
    a->Active = true; // a second return must not run the return callback again
    pool.Release(a);
    EXPECT_TRUE(a->Active);
    EXPECT_EQ(pool.CountInactive(), 1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "already been released"));
    // Had the pool stored the item twice, both calls would hand out the same pointer.
    EXPECT_NE(pool.Get(), pool.Get());
}

TEST_F(ObjectPoolTest, WithoutChecksADoubleReturnIsKept) {
    auto pool = MakePool(false, 5);
    Item* a = pool.Get();
    pool.Release(a);
    pool.Release(a);
    // One item is counted twice, as nothing compares it with those already waiting.
    EXPECT_EQ(pool.CountInactive(), 2);
    EXPECT_EQ(log.Count(LogType::Warning), 0);
}

TEST_F(ObjectPoolTest, ArgumentsAreChecked) {
    EXPECT_THROW(ObjectPool<int>([] { return 1; }, {}, {}, {}, true, 10, 0), std::invalid_argument);
    EXPECT_THROW(ObjectPool<int>(nullptr), std::invalid_argument);
    // The create function alone is enough; the other callbacks may be left out.
    ObjectPool<int> plain([] { return 7; });
    EXPECT_EQ(plain.Get(), 7);
}

} // namespace
} // namespace Engine
