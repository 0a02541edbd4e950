/*
 * Checks the geometry an Image produces for filled and sliced drawing, and how its material
 * instances are kept apart. Each geometry test configures an image, lets Populate write quads into
 * a UiMesh, and then inspects corners, texture coordinates or the total area. SetFillAmount and
 * the size setters are called before Populate because the mesh reflects the settings at that
 * moment.
 */
#include "UiTestFixture.h"

#include <cmath>

using namespace Engine;

namespace {

// Sums the quads' areas whatever their winding, since each signed sum is made positive.
// Overlapping quads count twice, so overlap shows up as too much area.
float Area(const UiMesh& mesh) {
    float area = 0;
    for (auto& q : mesh.Quads) {
        // Shoelace over the four corners (triangles repeat one).
        float a = 0;
        for (int i = 0; i < 4; ++i) {
            const Vector2 &p = q.Corners[i], &n = q.Corners[(i + 1) % 4];
            a += p.x * n.y - n.x * p.y;
        }
        area += std::fabs(a) * 0.5f;
    }
    return area;
}

struct FillCase {
    FillMethod Method;
    int Origin;
    float Amount;
};

// Joins the UI scene setup with a parameter, so each fill case runs in a newly built scene.
class ImageFillTest : public UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ImageFillTest, FilledAreaIsTheFillAmount) {
    auto c = GetParam();
    auto& img = ImageElement("Img", canvas->GetTransform(), {0, 0}, {200, 100});
    img.Type = ImageType::Filled;
    img.Method = c.Method;
    img.FillOrigin = c.Origin;
    img.SetFillAmount(c.Amount);
    // For an amount of 0.6 the expected area is 12000 of 20000 square units. The tolerance is 0.2
    // percent of the full area, or 40.
    UiMesh mesh;
    img.Populate(mesh);
    // Radial fills sweep angles, not area: only the full and half sweeps are area fractions here.
    EXPECT_NEAR(Area(mesh), 200 * 100 * c.Amount, 200 * 100 * 0.002f);
}

// The quarter case holds as well when the sweep starts on an axis: a quarter turn then covers one
// quadrant, 5000 of 20000.
INSTANTIATE_TEST_SUITE_P(Cases, ImageFillTest,
                         ::testing::Values(FillCase{FillMethod::Horizontal, 0, 0.6f}, FillCase{FillMethod::Horizontal, 1, 0.3f},
                                           FillCase{FillMethod::Vertical, 0, 0.6f}, FillCase{FillMethod::Radial360, 0, 0.5f},
                                           FillCase{FillMethod::Radial360, 2, 1.0f}, FillCase{FillMethod::Radial360, 1, 0.25f},
                                           FillCase{FillMethod::Radial180, 0, 0.5f}, FillCase{FillMethod::Radial90, 0, 1.0f}));

TEST_F(UiTest, HorizontalFillFromTheLeftCoversTheLeftPart) {
    auto& img = ImageElement("Img", canvas->GetTransform(), {0, 0}, {200, 100});
    // Method and origin stay at their defaults, so this also fixes those as horizontal from the
    // left.
    img.Type = ImageType::Filled;
    img.SetFillAmount(0.6f);
    UiMesh mesh;
    img.Populate(mesh);
    ASSERT_EQ(mesh.Quads.size(), 1u);
    EXPECT_FLOAT_EQ(mesh.Quads[0].Corners[0].x, -100.0f);
    // The image spans -100 to 100, and 0.6 of 200 is 120, so the right edge is at 20. The texture
    // coordinate stops at 0.6 too: the picture is cropped, not squeezed.
    EXPECT_FLOAT_EQ(mesh.Quads[0].Corners[2].x, 20.0f);
    EXPECT_FLOAT_EQ(mesh.Quads[0].Uvs[2].x, 0.6f);
    // Amounts above 1 are clamped when set, not when drawn.
    img.SetFillAmount(2.0f);
    EXPECT_FLOAT_EQ(img.FillAmount(), 1.0f);
}

TEST_F(UiTest, SlicedKeepsBordersAndNativeSizeUsesPixels) {
    auto texture = std::make_shared<Texture2D>(64, 32);
    auto sprite = Sprite::FromTexture(texture);
    sprite->Border = {8, 8, 8, 8};
    auto& img = ImageElement("Img", canvas->GetTransform(), {0, 0}, {10, 10});
    img.SetSprite(sprite);
    img.SetNativeSize();
    EXPECT_EQ(img.GetRectTransform().SizeDelta(), Vector2(64, 32));
    img.Type = ImageType::Sliced;
    // Larger than the borders together in both directions, so all nine parts of the 3 by 3 grid
    // have an area.
    img.GetRectTransform().SetSizeDelta({300, 100});
    UiMesh mesh;
    img.Populate(mesh);
    ASSERT_EQ(mesh.Quads.size(), 9u);
    // The corner keeps its 8 pixel width although the image is 300 wide, and takes the matching 8
    // of 64 texture pixels.
    EXPECT_FLOAT_EQ(mesh.Quads[0].Corners[2].x - mesh.Quads[0].Corners[0].x, 8.0f);
    EXPECT_FLOAT_EQ(mesh.Quads[0].Uvs[2].x, 8.0f / 64.0f);
}

TEST_F(UiTest, MaterialInstancesAreOwnCopies) {
    auto shared = std::make_shared<Material>("Shared", ShaderType::Sprite);
    auto& a = ImageElement("A", canvas->GetTransform(), {0, 0}, {10, 10});
    auto& b = ImageElement("B", canvas->GetTransform(), {0, 0}, {10, 10});
    a.SetMaterial(shared);
    b.SetMaterial(shared);
    // The copy is made for this image alone. Writing through it must change neither b, which still
    // uses the shared material, nor the shared material itself.
    a.GetMaterialInstance().SetFloat("Grayscale", 1.0f);
    EXPECT_FLOAT_EQ(a.MaterialFloat("Grayscale", 0), 1.0f);
    EXPECT_FLOAT_EQ(b.MaterialFloat("Grayscale", 0), 0.0f);
    EXPECT_FALSE(shared->HasProperty("Grayscale"));
    // The same instance on later calls.
    EXPECT_EQ(&a.GetMaterialInstance(), &a.GetMaterialInstance());
}

} // namespace
