/*
 * Builds the billboard out of primitives in code. Register hands over a builder that adds a
 * LiveAdsContainer to the root and calls BuildView once per service. BuildView makes one face with
 * its board, border, posts, propellers and two scale tweens, then gives the parts to the view
 * through its fields and appends it to the container. Part creates and places each child object,
 * and Draw gives an object its mesh and material. The order of the BuildView calls fixes the view
 * indices.
 */
#include "game/monetization/liveads/LiveAdsTemplate.h"

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "framework/animation/tweens/TransformTweens.h"
#include "game/monetization/liveads/LiveAdsContainer.h"
#include "game/monetization/liveads/LiveAdsViews.h"
#include "game/shell/assets/ObjectTemplates.h"

#include <memory>
#include <string>

namespace Game {

namespace {

// The ratio of 3.2 to 1.8 equals that of the 64 by 36 placeholder texture, so its pixels are
// square on the board.
constexpr float BoardWidth = 3.2f;
constexpr float BoardHeight = 1.8f;
constexpr float FrameThickness = 0.14f;

Engine::GameObject& Part(Engine::GameObject& parent, const std::string& name, const Engine::Vector3& position) {
    Engine::GameObject* object = Engine::GameObject::Create(name);
    object->GetTransform().SetParent(&parent.GetTransform(), false);
    object->GetTransform().SetLocalPosition(position);
    return *object;
}

void Draw(Engine::GameObject& object, Engine::Mesh mesh, std::shared_ptr<Engine::Material> material) {
    object.AddComponent<Engine::MeshFilter>()->SetSharedMesh(std::make_shared<Engine::Mesh>(std::move(mesh)));
    object.AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
}

// Diagonal stripes of the service's two colours with a light band across the middle: clearly
// "an ad goes here" without pretending to be one.
std::shared_ptr<Engine::Texture2D> Placeholder(Engine::Color a, Engine::Color b) {
    auto texture = std::make_shared<Engine::Texture2D>(64, 36, a);
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 64; ++x) {
            // Rows 14 to 21 form the band, which leaves 14 rows of stripes on either side.
            const bool band = y >= 14 && y < 22;
            // A stripe is 6 pixels wide along x: in row 0, x from 0 to 5 takes b and x from 6 to
            // 11 takes a.
            texture->SetPixel(x, y, band ? Engine::Color(1.0f, 1.0f, 1.0f, 1.0f) : (((x + y) / 6) % 2 ? a : b));
        }
    texture->Apply();
    return texture;
}

template <class View>
void BuildView(Engine::GameObject& root, const std::string& name, float x, Engine::Color a, Engine::Color b,
               LiveAdsContainer& container) {
    Engine::GameObject& face = Part(root, name, {x, 0.0f, 0.0f});
    View* view = face.AddComponent<View>();

    Engine::GameObject& board = Part(face, "Board", {0.0f, 0.0f, 0.0f});
    auto boardMaterial = Engine::Material::Unlit("LiveAds/" + name, Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    boardMaterial->SetMainTexture(Placeholder(a, b));
    Draw(board, Engine::Primitives::Quad(BoardWidth, BoardHeight), boardMaterial);

    Engine::GameObject& border = Part(face, "Border", {0.0f, 0.0f, 0.02f});
    auto frameMaterial = Engine::Material::Unlit("LiveAds/Frame", LiveAdsTemplate::FrameColor);
    // The frame lies outside the board: w is 3.2 + 0.28 = 3.48 and h is 1.8 + 0.28 = 2.08.
    const float w = BoardWidth + FrameThickness * 2.0f;
    const float h = BoardHeight + FrameThickness * 2.0f;
    // Each bar's centre is pulled in by half its thickness: Top sits at 1.04 - 0.07 = 0.97, so its
    // lower edge at 0.9 meets the board's edge. The side bars span the full h, so they overlap the
    // others at the corners.
    const struct {
        const char* Name;
        Engine::Vector3 Position;
        Engine::Vector3 Size;
    } sides[] = {{"Top", {0.0f, h / 2.0f - FrameThickness / 2.0f, 0.0f}, {w, FrameThickness, FrameThickness}},
                 {"Bottom", {0.0f, -h / 2.0f + FrameThickness / 2.0f, 0.0f}, {w, FrameThickness, FrameThickness}},
                 {"Left", {-w / 2.0f + FrameThickness / 2.0f, 0.0f, 0.0f}, {FrameThickness, h, FrameThickness}},
                 {"Right", {w / 2.0f - FrameThickness / 2.0f, 0.0f, 0.0f}, {FrameThickness, h, FrameThickness}}};
    for (const auto& side : sides) Draw(Part(border, side.Name, side.Position), Engine::Primitives::Box(side.Size), frameMaterial);

    auto propellerMaterial = Engine::Material::Lit("LiveAds/Propeller", Engine::Color(0.85f, 0.85f, 0.9f, 1.0f));
    Engine::Transform* propellers[2] = {};
    for (int side = 0; side < 2; ++side) {
        const float px = (side == 0 ? -1.0f : 1.0f) * (BoardWidth / 2.0f - 0.3f);
        // With px at -1.3 or 1.3, a post stands on the frame's top from y 1.04 to 1.34, and the
        // propeller centred at 1.36 sits just above it.
        Engine::GameObject& post = Part(face, side == 0 ? "PostL" : "PostR", {px, h / 2.0f + 0.15f, 0.0f});
        Draw(post, Engine::Primitives::Box({0.05f, 0.3f, 0.05f}), propellerMaterial);
        Engine::GameObject& propeller = Part(face, side == 0 ? "PropellerL" : "PropellerR", {px, h / 2.0f + 0.32f, 0.0f});
        Draw(propeller, Engine::Primitives::Box({0.9f, 0.03f, 0.12f}), propellerMaterial);
        propellers[side] = &propeller.GetTransform();
    }

    // Both tweens scale the whole face, so board, border and propellers grow and shrink together.
    auto* show = face.AddComponent<Corvane::Animation::TweenScale>();
    show->SetTarget(&face.GetTransform());
    show->SetValue(0.0f, 1.0f);
    show->SetTimings(0.35f, 0.0f);
    auto* hide = face.AddComponent<Corvane::Animation::TweenScale>();
    hide->SetTarget(&face.GetTransform());
    hide->SetValue(1.0f, 0.0f);
    hide->SetTimings(0.25f, 0.0f);

    view->_border = &border.GetTransform();
    view->_propellerL = propellers[0];
    view->_propellerR = propellers[1];
    view->_showTween = show;
    view->_hideTween = hide;
    view->_placementId = static_cast<int>(view->Sdk());
    container._views.emplace_back(view);
}

} // namespace

void LiveAdsTemplate::Register() {
    ObjectTemplates::Register(Path, [](Engine::GameObject& root) {
        auto* container = root.AddComponent<LiveAdsContainer>();
        // SdkA, SdkB and SdkC land at indices 0, 1 and 2, which the configuration digits 1, 2 and
        // 3 select. They share x = 0, which works as the container shows one at a time.
        BuildView<LiveAdsSdkAView>(root, "SdkA", 0.0f, {0.2f, 0.55f, 1.0f, 1.0f}, {0.1f, 0.3f, 0.7f, 1.0f}, *container);
        BuildView<LiveAdsSdkBView>(root, "SdkB", 0.0f, {1.0f, 0.6f, 0.1f, 1.0f}, {0.8f, 0.35f, 0.05f, 1.0f}, *container);
        BuildView<LiveAdsSdkCView>(root, "SdkC", 0.0f, {0.3f, 0.85f, 0.35f, 1.0f}, {0.1f, 0.55f, 0.2f, 1.0f}, *container);
    });
}

} // namespace Game
