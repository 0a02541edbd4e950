#include "engine/render/DrawList2D.h"

#include <gtest/gtest.h>

using namespace Engine;

TEST(DrawList2D, BatchesSplitOnTextureClipAndBlend) {
    DrawList2D list;
    auto a = std::make_shared<Texture2D>(4, 4), b = std::make_shared<Texture2D>(4, 4);
    list.AddQuad({0, 0, 10, 10}, Color::Red(), a);
    list.AddQuad({10, 0, 10, 10}, Color::Red(), a);
    list.AddQuad({20, 0, 10, 10}, Color::Red(), b);
    list.PushClip({0, 0, 100, 100});
    list.PushClip({50, 50, 100, 100});
    list.AddQuad({0, 0, 10, 10}, Color::Red(), b);
    list.PopClip();
    list.PopClip();
    list.SetAdditive(true);
    list.AddQuad({0, 0, 10, 10}, Color::Red(), b);
    ASSERT_EQ(list.Batches().size(), 4u);
    EXPECT_EQ(list.Batches()[0].IndexCount, 12u);
    EXPECT_EQ(list.Batches()[2].Clip, (ScreenRect{50, 50, 50, 50})); // nested clips intersect
    EXPECT_TRUE(list.Batches()[3].Additive);
    EXPECT_FALSE(list.Batches()[3].Clip.has_value());
    EXPECT_EQ(list.QuadCount(), 5u);
    // Vertices run lower-left, upper-left, upper-right, lower-right, with v from the top.
    EXPECT_EQ(list.Vertices()[1].Position, Vector2(0, 10));
    EXPECT_EQ(list.Vertices()[1].Uv, Vector2(0, 0));
    list.Clear();
    EXPECT_TRUE(list.Empty());
    EXPECT_TRUE(list.Batches().empty());
}

TEST(DrawList2D, NineSlicedSpritesKeepTheirCorners) {
    Sprite sprite;
    sprite.Texture = std::make_shared<Texture2D>(30, 30);
    sprite.Border = {10, 10, 10, 10};
    DrawList2D list;
    list.AddSprite({0, 0, 100, 50}, sprite, Color::White(), true);
    ASSERT_EQ(list.QuadCount(), 9u);
    // The lower-left slice is the border's size and samples the image's lower-left third.
    const auto& v = list.Vertices();
    EXPECT_EQ(v[0].Position, Vector2(0, 0));
    EXPECT_EQ(v[2].Position, Vector2(10, 10));
    EXPECT_NEAR(v[2].Uv.x, 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(v[2].Uv.y, 2.0f / 3.0f, 1e-5f);
    // A rectangle smaller than the borders shrinks them instead of folding over.
    DrawList2D small;
    small.AddSprite({0, 0, 10, 10}, sprite, Color::White(), true);
    EXPECT_EQ(small.QuadCount(), 4u);
}
