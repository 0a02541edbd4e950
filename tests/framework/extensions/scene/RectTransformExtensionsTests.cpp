/*
 * Checks that the width and height helpers each write one component of a rect's size delta and
 * leave the other alone, reading back through both the rect and the getters.
 */
#include "SceneTestFixture.h"

#include "framework/extensions/scene/RectTransformExtensions.h"

using Corvane::Extensions::RectTransformExtensions;
using namespace SceneTesting;

namespace {

class RectTransformExtensionsTest : public SceneTest {};

TEST_F(RectTransformExtensionsTest, SizeHelpersWorkOnTheSizeDelta) {
    auto& rect = Engine::RectTransform::Of(*object);
    RectTransformExtensions::SetSize(rect, 200.0f, 80.0f);
    RectTransformExtensions::SetWidth(rect, 120.0f);
    // The height of 80 from SetSize survives the width change.
    EXPECT_EQ(rect.SizeDelta(), Engine::Vector2(120.0f, 80.0f));
    RectTransformExtensions::SetHeight(rect, 40.0f);
    EXPECT_EQ(RectTransformExtensions::GetWidth(rect), 120.0f);
    EXPECT_EQ(RectTransformExtensions::GetHeight(rect), 40.0f);
}

} // namespace
