/*
 * Builds the limited offer's popup as a tree of objects and paints the two icons it needs. Build
 * registers the sprite factories first, then creates the root with its view and fade, then the
 * panel with its plates, slots and buttons. Each widget that the view has to reach is stored in
 * one of the view's fields as soon as it exists, so the returned view is fully wired. The icons
 * are drawn in code: a factory calls Sprites::Paint with its own path, and Paint picks the
 * painter.
 */
#include "game/content/offers/limited/LimitedOfferContent.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/animation/tweens/AlphaTweens.h"
#include "framework/animation/tweens/TransformTweens.h"
#include "game/content/kit/KitSprites.h"
#include "game/content/kit/KitWidgets.h"
#include "game/content/paint/SpriteCanvas.h"
#include "game/monetization/offers/limited/LimitedOfferPopupView.h"
#include "game/shell/utils/CountDownTimer.h"
#include "game/ui/kit/LocalizedTextViews.h"
#include "game/ui/kit/TextButton.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Game::LimitedOfferContent {

namespace {

using Engine::Color;
using KitWidgets::Place;
using KitWidgets::TextPanelButton;
using Paint::Circle;
using Paint::Polygon;
using Paint::RoundedBox;

const Color DimColor{0.0f, 0.0f, 0.0f, 0.62f};

// Fixes both painters to 128 by 128 pixels, which is why their shapes are laid out around the
// centre (64, 64). Changing Sprites::Size alone would leave the pictures off centre.
class Canvas : public Paint::SpriteCanvas {
public:
    Canvas() : SpriteCanvas(Sprites::Size, Sprites::Size) {}
};

// A round clock face with two hands: the countdown's icon.
std::shared_ptr<Engine::Sprite> Clock(std::string_view path) {
    Canvas c;
    const Color rim(0.30f, 0.12f, 0.36f, 1.0f), face = Color::White();
    // Later shapes cover earlier ones: the white disc of radius 46 over the dark one of 58 leaves
    // a 12 pixel rim.
    c.Shape([](float x, float y) { return Circle(x, y, 64, 64, 58); }, rim);
    c.Shape([](float x, float y) { return Circle(x, y, 64, 64, 46); }, face);
    // The long hand covers y 62 to 106. As y grows upwards, it points to twelve and stops 4 pixels
    // short of the rim's inner edge at 110.
    c.Shape([](float x, float y) { return RoundedBox(x, y, 64, 84, 4, 22, 3); }, rim);
    c.Shape([](float x, float y) { return RoundedBox(x, y, 78, 64, 16, 4, 3); }, rim);
    c.Shape([](float x, float y) { return Circle(x, y, 64, 64, 7); }, rim);
    return c.ToSprite(path);
}

// A crossed-out screen: the no-ads part of the bundle.
std::shared_ptr<Engine::Sprite> Badge(std::string_view path) {
    Canvas c;
    const Color screen(0.20f, 0.60f, 0.95f, 1.0f), frame = Color::White(), cross(0.95f, 0.25f, 0.30f, 1.0f);
    // The frame is 8 pixels larger than the screen in each half extent, so an even white border
    // shows around the blue.
    c.Shape([](float x, float y) { return RoundedBox(x, y, 64, 70, 54, 40, 10); }, frame);
    c.Shape([](float x, float y) { return RoundedBox(x, y, 64, 70, 46, 32, 6); }, screen);
    c.Shape([](float x, float y) { return Polygon(x, y, {{52, 30}, {76, 30}, {70, 24}, {58, 24}}); }, frame);
    // The larger of two distances is the overlap of two shapes. Here a band 7 pixels to either
    // side of the rising diagonal is trimmed by a circle of radius 60, which rounds off the ends
    // of the bar.
    c.Shape([](float x, float y) { return std::max(std::fabs((x - 64.0f) - (y - 64.0f)) / std::sqrt(2.0f) - 7.0f, Circle(x, y, 64, 64, 60)); },
            cross);
    return c.ToSprite(path);
}

// Sets a colour but no sprite. The object is returned so that the caller can hang children or
// further components on it, as Build does with the countdown plate.
Engine::GameObject& Box(Engine::Transform& parent, const char* name, Engine::Vector2 size, Engine::Vector2 position, Color color) {
    Engine::GameObject* box = Engine::GameObject::Create(name, &parent);
    Place(*box, size, position);
    box->AddComponent<Engine::Image>()->SetColor(color);
    return *box;
}

} // namespace

// Inside this member, Clock and Badge mean the path constants, so the painters of the same names
// are called through the namespace. A path added to All needs a branch here too, or its factory
// throws when it runs.
std::shared_ptr<Engine::Sprite> Sprites::Paint(std::string_view path) {
    if (path == Clock) return LimitedOfferContent::Clock(path);
    if (path == Badge) return LimitedOfferContent::Badge(path);
    throw std::invalid_argument("No offer sprite \"" + std::string(path) + "\".");
}

void Sprites::Register() {
    for (std::string_view path : All) {
        // The factory captures an owned string, so it doesn't depend on the loop's view.
        std::string name(path);
        Engine::Resources::RegisterFactory<Engine::Sprite>(name, [name] { return Paint(name); });
    }
}

// Registers both sprite families before creating any icon, so that the paths are known when an
// icon's sprite is looked up. Each call creates another popup under the canvas.
LimitedOfferPopupView& Build(Engine::Transform& canvas) {
    KitSprites::Register();
    Sprites::Register();
    Engine::GameObject& root = KitWidgets::PopupRoot("LimitedOfferPopup", canvas, DimColor);
    auto* view = root.AddComponent<LimitedOfferPopupView>();
    // Fades in while the panel pops up.
    auto* group = root.AddComponent<Engine::CanvasGroup>();
    auto* fade = root.AddComponent<Corvane::Animation::TweenCanvasAlpha>();
    fade->SetTarget(group);
    fade->SetValue(0.0f, 1.0f);
    fade->SetTimings(0.25f, 0.0f);
    // The view gets both the group and the tween that drives the group's alpha from 0 to 1.
    view->_canvasGroup = group;
    view->_showTween = fade;

    Engine::GameObject& panel = Box(root.GetTransform(), "Panel", {920.0f, 1360.0f}, {0.0f, 20.0f}, PanelColor);
    Engine::Transform& p = panel.GetTransform();
    KitWidgets::LocalizedLabel(p, "LimitedOffer_Title", 84.0f, true, {0.0f, 590.0f}, {860.0f, 120.0f});
    KitWidgets::LocalizedLabel(p, "LimitedOffer_Text", 44.0f, false, {0.0f, 460.0f}, {860.0f, 140.0f});

    // The countdown plate.
    Engine::GameObject& plate = Box(p, "TimerPlate", {620.0f, 110.0f}, {0.0f, 320.0f}, TimerPlateColor);
    KitWidgets::Icon(plate.GetTransform(), Sprites::Clock, {84.0f, 84.0f}, {-250.0f, 0.0f});
    Engine::Label* time = KitWidgets::Label(plate.GetTransform(), "Time", 60.0f, true, {40.0f, 0.0f}, {500.0f, 90.0f});
    // Placeholder text; the same label is handed to the timer below.
    time->SetText("00h:00m:00s");
    time->RaycastTarget = false;
    auto* timer = plate.AddComponent<Utils::CountDownTimer>();
    timer->_timeText = time;
    view->_countDownTimer = timer;

    // The bundle: no ads and gems on the first row, the monster in the middle, the hats below.
    Engine::GameObject& adsSlot = Box(p, "NoAdsSlot", {380.0f, 200.0f}, {-210.0f, 130.0f}, SlotColor);
    KitWidgets::Icon(adsSlot.GetTransform(), Sprites::Badge, {160.0f, 160.0f}, {0.0f, 0.0f});
    Engine::GameObject& gemsSlot = Box(p, "GemsSlot", {380.0f, 200.0f}, {210.0f, 130.0f}, SlotColor);
    KitWidgets::Icon(gemsSlot.GetTransform(), KitSprites::Gem, {110.0f, 110.0f}, {-110.0f, 0.0f});
    Engine::Label* gems = KitWidgets::Label(gemsSlot.GetTransform(), "GemsAmount", 64.0f, true, {50.0f, 0.0f}, {240.0f, 90.0f});
    gems->SetText("0");
    gems->RaycastTarget = false;
    view->_gemsAmount = gems;

    Engine::GameObject& monsterSlot = Box(p, "MonsterSlot", {800.0f, 260.0f}, {0.0f, -110.0f}, SlotColor);
    view->_monsterImage = KitWidgets::Icon(monsterSlot.GetTransform(), KitSprites::MonsterHead, {230.0f, 230.0f}, {0.0f, 0.0f});

    for (int i = 0; i < HatImages; ++i) {
        // Gives x = -270, 0 and 270; slots 240 wide leave gaps of 30. The start of -270 centres
        // exactly three slots, so a different HatImages needs a new offset.
        const float x = -270.0f + 270.0f * static_cast<float>(i);
        Engine::GameObject& hatSlot = Box(p, "HatSlot", {240.0f, 180.0f}, {x, -350.0f}, SlotColor);
        // Pushed from left to right, so an index in the view's list is also the position in the
        // row.
        view->_hatsImages.push_back(KitWidgets::Icon(hatSlot.GetTransform(), KitSprites::Circle, {150.0f, 150.0f}, {0.0f, 0.0f}));
    }

    view->_ctaButton = &TextPanelButton<TextButton>(p, "BuyButton", "", "Buy now", {0.0f, -540.0f}, 150.0f, KitSprites::PanelSelected, 60.0f);
    // The close box: a small square in the panel's top right corner, clear of the title and of the
    // HUD's gems counter above the panel.
    TextButton& close = TextPanelButton<TextButton>(root.GetTransform(), "CloseButton", "", "X", {395.0f, 625.0f}, 110.0f,
                                                    KitSprites::PanelDisabled, 56.0f);
    // Makes the button a 110 by 110 square. Place takes a position as well, so the one given at
    // creation is repeated and both must change together. The box hangs on the root, not the
    // panel, so moving the panel means moving it too: its top edge at 680 lies 20 below the
    // panel's at 700.
    Place(close.GetGameObject(), {110.0f, 110.0f}, {395.0f, 625.0f});
    view->_closeButton = &close;
    return *view;
}

} // namespace Game::LimitedOfferContent
