/*
 * Checks a type-erased reference: the type, address and ownership it reports, and the typed
 * pointers that can be got back out of it. The cases hand one object in through different bases
 * and compare the result with static_cast, so a missing pointer adjustment fails the test.
 * Ownership is read from use_count, which makes the inner scopes and the order of the checks
 * matter.
 */
#include "engine/reflect/AnyRef.h"
#include "tests/engine/reflect/ReflectTestTypes.h"

#include <gtest/gtest.h>

using namespace Engine;
using namespace ReflectTest::Shapes;

TEST(AnyRef, CastsReachEveryBaseAndInterfaceWithTheRightAddress) {
    auto square = std::make_shared<ColouredSquare>();
    AnyRef ref(std::static_pointer_cast<IDrawable>(square)); // given through an interface
    EXPECT_EQ(ref.GetType(), &TypeOf<ColouredSquare>());
    EXPECT_EQ(ref.Address(), static_cast<const void*>(square.get()));
    EXPECT_EQ(ref.Get<IPrintable>(), static_cast<IPrintable*>(square.get()));
    EXPECT_EQ(ref.Get<Shape>(), static_cast<Shape*>(square.get()));
    EXPECT_EQ(ref.Get<IPrintable>()->Print(), "square");
    EXPECT_EQ(ref.Get<Canvas>(), nullptr);
    EXPECT_TRUE(ref.Is<Square>());
}

TEST(AnyRef, SharesOwnershipOnlyWhenMadeFromASharedPointer) {
    auto square = std::make_shared<Square>();
    {
        AnyRef owning(square);
        std::shared_ptr<IDrawable> drawable = owning.As<IDrawable>();
        // The three shares are square, owning and drawable; the last two end with this scope, so
        // the count read after it falls back to 1.
        EXPECT_EQ(square.use_count(), 3);
    }
    EXPECT_EQ(square.use_count(), 1);
    AnyRef unowned = AnyRef::Unowned(*square);
    EXPECT_FALSE(unowned.IsOwning());
    // The pointer has the right address but takes no share of square, so the count below stays at
    // 1 and square has to outlive it.
    EXPECT_EQ(unowned.As<Shape>().get(), static_cast<Shape*>(square.get()));
    EXPECT_EQ(square.use_count(), 1);
}

TEST(AnyRef, IdentityIsTheWholeObject) {
    auto square = std::make_shared<Square>();
    AnyRef a(std::static_pointer_cast<IPrintable>(square));
    AnyRef b(std::static_pointer_cast<Shape>(square));
    EXPECT_TRUE(a == b);
    // Equality follows the object and not its type: a second Square of the same class compares
    // unequal.
    EXPECT_FALSE(a == AnyRef(std::make_shared<Square>()));
    EXPECT_TRUE(AnyRef() == nullptr);
}

TEST(AnyRef, UndeclaredRunTimeClassStillCastsThroughTheClassItWasGivenAs) {
    std::shared_ptr<Shape> shape = std::make_shared<Undeclared>();
    AnyRef ref(shape);
    EXPECT_EQ(ref.GetType()->FullName(), "ReflectTest.Shapes.Undeclared");
    EXPECT_EQ(ref.Get<Shape>(), shape.get());
}

TEST(AnyRef, BoxedValues) {
    AnyRef boxed = AnyRef::Box(std::string("text"));
    ASSERT_NE(boxed.Get<std::string>(), nullptr);
    EXPECT_EQ(*boxed.Get<std::string>(), "text");
    EXPECT_EQ(boxed.Get<int>(), nullptr);
    EXPECT_EQ(AnyRef::Box(Plain{}).Get<Plain>()->Value, 3);
}
