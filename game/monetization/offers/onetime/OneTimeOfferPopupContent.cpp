/*
 * Builds the offer's popup in code: it paints two sprites, registers them as resource factories
 * and puts the object tree together. Build registers the sprites before it creates the icons that
 * ask for them by path. The parts that are needed after building, such as the buttons, the tween
 * and the hat's image, are stored in the view's fields.
 */
#include "game/monetization/offers/onetime/OneTimeOfferPopupContent.h"

#include "engine/math/Color.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/animation/tweens/TransformTweens.h"
#include "game/content/kit/KitSprites.h"
#include "game/content/kit/KitWidgets.h"
#include "game/content/paint/SpriteCanvas.h"
#include "game/monetization/offers/onetime/OneTimeOfferPopupView.h"
#include "game/ui/kit/CtaButton.h"
#include "game/ui/kit/TextButton.h"
#include "game/ui/kit/LocalizedTextViews.h"

#include <cmath>
#include <numbers>
#include <string>

namespace Game::OneTimeOfferPopupContent {

namespace {

using KitWidgets::Place;

// Painted sizes in pixels. The icons show them larger, the rays at 640 and the plate at 300.
constexpr int RaysPixels = 256;
constexpr int RayCount = 12;
constexpr int PlatePixels = 128;

const Engine::Color PanelColor{0.16f, 0.20f, 0.36f, 1.0f};
const Engine::Color DimColor{0.0f, 0.0f, 0.0f, 0.62f};

// Twelve white wedges from the centre (tinted by the image), each a thin triangle.
std::shared_ptr<Engine::Sprite> PaintRays(std::string_view path) {
    Paint::SpriteCanvas canvas(RaysPixels, RaysPixels);
    const float c = RaysPixels * 0.5f;
    // Leaves a margin of 2 pixels to the sprite's edge: c is 128, so the rays end at 126.
    const float r = c - 2.0f;
    // Half of one wedge's angle. Twelve rays get 30 degrees each, pi / 12 is half of that, and
    // 0.45 of those 15 degrees is 6.75. A wedge thus spans 13.5 degrees and leaves a gap of 16.5
    // to the next.
    const float half = std::numbers::pi_v<float> / RayCount * 0.45f;
    for (int i = 0; i < RayCount; ++i) {
        // Ray i points at i * 30 degrees, so ray 3 points at 90.
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / RayCount;
        const Engine::Vector2 tip{c, c};
        const Engine::Vector2 left{c + r * std::cos(a - half), c + r * std::sin(a - half)};
        const Engine::Vector2 right{c + r * std::cos(a + half), c + r * std::sin(a + half)};
        canvas.Shape([=](float x, float y) { return Paint::Polygon(x, y, {tip, left, right}); }, Engine::Color::White());
    }
    return canvas.ToSprite(path);
}

// A round plate with a light rim, the stage the hat stands on.
std::shared_ptr<Engine::Sprite> PaintPlate(std::string_view path) {
    Paint::SpriteCanvas canvas(PlatePixels, PlatePixels);
    const float c = PlatePixels * 0.5f;
    // The light disc of radius 62 has to come first: the dark one of radius 54 then covers its
    // middle and leaves a rim 8 pixels wide. In the other order the dark disc would vanish under
    // the light one.
    canvas.Shape([=](float x, float y) { return Paint::Circle(x, y, c, c, c - 2.0f); }, Engine::Color(1.0f, 0.92f, 0.55f, 1.0f));
    canvas.Shape([=](float x, float y) { return Paint::Circle(x, y, c, c, c - 10.0f); }, Engine::Color(0.27f, 0.33f, 0.56f, 1.0f));
    return canvas.ToSprite(path);
}

} // namespace

void RegisterAssets() {
    KitSprites::Register();
    // Each sprite is painted inside its factory and carries the same path it is registered under.
    Engine::Resources::RegisterFactory<Engine::Sprite>(std::string(RaysSprite), [] { return PaintRays(RaysSprite); });
    Engine::Resources::RegisterFactory<Engine::Sprite>(std::string(PlateSprite), [] { return PaintPlate(PlateSprite); });
}

OneTimeOfferPopupView& Build(Engine::Transform& canvas) {
    RegisterAssets();
    Engine::GameObject* root = &KitWidgets::PopupRoot("OneTimeOfferPopup", canvas, DimColor);
    auto* view = root->AddComponent<OneTimeOfferPopupView>();
    view->_canvasGroup = root->AddComponent<Engine::CanvasGroup>();

    Engine::GameObject* panel = Engine::GameObject::Create("Panel", &root->GetTransform());
    Place(*panel, {880.0f, 1100.0f}, {0.0f, 40.0f});
    panel->AddComponent<Engine::Image>()->SetColor(PanelColor);
    Engine::Transform& p = panel->GetTransform();
    // The panel pops in with a little overshoot (and shrinks away when it hides).
    auto* pop = panel->AddComponent<Corvane::Animation::TweenScale>();
    // The tween scales the panel and not the root, so the labels, the hat and the buttons grow
    // along with it while the dimmed background keeps its size.
    pop->SetTarget(&p);
    pop->SetValue(0.6f, 1.0f);
    pop->SetTimings(0.3f, 0.0f);
    pop->SetEasing(Corvane::Animation::Base::TweenSingleBase::EasingType::BackOut);
    view->_showTween = pop;

    KitWidgets::LocalizedLabel(p, "OneTimeOffer_Title", 84.0f, true, {0.0f, 450.0f}, {820.0f, 120.0f});
    KitWidgets::LocalizedLabel(p, "OneTimeOffer_Text", 48.0f, false, {0.0f, 350.0f}, {820.0f, 80.0f});
    // Rays, plate and hat share the centre (0, 60) and are created from back to front. Their sizes
    // fall from 640 to 300 to 220, so each stays visible around the next.
    Engine::Image* rays = KitWidgets::Icon(p, RaysSprite, {640.0f, 640.0f}, {0.0f, 60.0f}, Engine::Color(1.0f, 0.82f, 0.30f, 0.55f));
    rays->GetGameObject().SetName("Rays");
    view->_raysTransform = &rays->GetTransform();
    view->_raysRotationSpeed = RaysDegreesPerSecond;
    KitWidgets::Icon(p, PlateSprite, {300.0f, 300.0f}, {0.0f, 60.0f})->GetGameObject().SetName("Plate");
    // The hat's picture; its sprite and size come with each showing.
    Engine::Image* hat = KitWidgets::Icon(p, KitSprites::Circle, {220.0f, 220.0f}, {0.0f, 60.0f});
    hat->GetGameObject().SetName("HatImage");
    view->_image = hat;

    // OneTimeOfferPopupController asks the view for its video button when it initializes and logs
    // an error if there is none, so the view needs this set before then.
    view->_ctaButton = KitWidgets::VideoCtaButton(p, "OneTimeOffer_Get", {0.0f, -300.0f});
    view->_cancelButton = KitWidgets::DeclineButton(p, "Common_NoThanks", {0.0f, -470.0f});
    return *view;
}

} // namespace Game::OneTimeOfferPopupContent
