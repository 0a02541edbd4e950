/*
 * Checks the static per-type Pool: the ids it gives to items, its last-in, first-out reuse,
 * topping up with Fill, and the way an item returns itself through Dispose. Pool contents outlive
 * a single test, so the exact ids and counts hold only while each test keeps to its own Item
 * number.
 */
#include "framework/pooling/IPool.h"
#include "framework/pooling/Pool.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Corvane::Pooling::Pool;
using Corvane::Pooling::PoolItem;

// One shared pool per type: each test has its own item type.
template <int N>
class Item : public PoolItem {
public:
    Item() = default;
    int Returns = 0;

protected:
    // Counts the hook calls, which shows whether a repeated Dispose got through.
    void OnDisposed() override { ++Returns; }
};

} // namespace

TEST(Pool, ItemsGetIdsInOrderOfCreationAndFillTopsUpOnly) {
    using Bullet = Item<1>;
    Bullet* a = Pool<Bullet>::Create();
    Bullet* b = Pool<Bullet>::Create();
    Bullet* c = Pool<Bullet>::Create();
    EXPECT_EQ(a->InstanceID(), 0.0f);
    EXPECT_EQ(b->InstanceID(), 1.0f);
    EXPECT_EQ(c->InstanceID(), 2.0f);
    a->Dispose();
    b->Dispose();
    c->Dispose();
    EXPECT_EQ(Pool<Bullet>::Count(), 3u);
    Pool<Bullet>::Fill(2);
    EXPECT_EQ(Pool<Bullet>::Count(), 3u);
    // Three items are waiting, so two are made, with ids 3 and 4; the newest is on top.
    Pool<Bullet>::Fill(5);
    EXPECT_EQ(Pool<Bullet>::Count(), 5u);
    Bullet* filled = Pool<Bullet>::Create();
    EXPECT_EQ(filled->InstanceID(), 4.0f); // last in, first out
    EXPECT_FALSE(filled->IsDisposed());
}

TEST(Pool, ReturnedItemIsReusedAndASecondDisposeIsIgnored) {
    using Spark = Item<2>;
    Spark* spark = Pool<Spark>::Create();
    spark->Dispose();
    spark->Dispose();
    EXPECT_TRUE(spark->IsDisposed());
    EXPECT_EQ(spark->Returns, 1);
    EXPECT_EQ(spark->DisposeCounter(), 1.0f);
    EXPECT_EQ(Pool<Spark>::Count(), 1u);
    Spark* again = Pool<Spark>::Create();
    EXPECT_EQ(again, spark);
    EXPECT_FALSE(again->IsDisposed());
    again->Dispose();
    // The counter runs on across reuse instead of restarting with Create.
    EXPECT_EQ(again->DisposeCounter(), 2.0f);
}
