/*
 * Builds a fixed UI screen on two canvases, the HUD and a popup above it, and returns probes
 * measured from the finished layout. Rect creates a placed object, and Box and Text each add one
 * visible component to it. Sizes and positions given to these helpers are canvas units, while
 * probe points and their offsets are screen pixels. The probes are therefore taken last, after a
 * final canvas update.
 */
#include "UiDemo.h"

#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <memory>

using namespace Engine;

namespace Demo {

namespace {

const Color Background{0.10f, 0.14f, 0.28f, 1};
const Color BarBack{0.22f, 0.22f, 0.26f, 1};
const Color BarFill{0.20f, 0.80f, 0.30f, 1};
const Color ButtonColor{1.00f, 0.55f, 0.10f, 1};
const Color Gem{1.00f, 0.85f, 0.10f, 1};
const Color PanelColor{0.95f, 0.90f, 0.80f, 1};
const Color ItemA{0.30f, 0.60f, 0.90f, 1};
const Color ItemB{0.90f, 0.40f, 0.50f, 1};
// Lies behind all four probed labels, dark so that their light glyphs stand out.
const Color LabelPanel{0.06f, 0.06f, 0.10f, 1};

// The size is a size delta, so it is the real size only while the anchors coincide. Content, which
// is stretched across its parent later, passes a width of 0 for that reason.
RectTransform& Rect(const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
    auto* go = GameObject::Create(name, &parent);
    auto& rect = RectTransform::Of(*go);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

Image& Box(const std::string& name, Transform& parent, Vector2 position, Vector2 size, Color color) {
    auto& rect = Rect(name, parent, position, size);
    auto* image = rect.GetGameObject().AddComponent<Image>();
    image->SetColor(color);
    return *image;
}

Label& Text(const std::string& name, Transform& parent, Vector2 position, Vector2 size, const std::string& text,
            float fontSize, Color color) {
    auto& rect = Rect(name, parent, position, size);
    auto* label = rect.GetGameObject().AddComponent<Label>();
    label->SetText(text);
    label->FontSize = fontSize;
    label->SetColor(color);
    return *label;
}

// A gem: a diamond of solid colour on a clear square.
std::shared_ptr<Sprite> GemSprite() {
    auto texture = std::make_shared<Texture2D>(64, 64, Color::Clear());
    texture->Name = "Gem";
    // The diamond spans 30 pixels each way from (32, 32): (32, 62) is inside, while (48, 48) adds
    // up to 32 and stays clear.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (std::abs(x - 32) + std::abs(y - 32) <= 30) texture->SetPixel(x, y, Gem);
    texture->Apply();
    return Sprite::FromTexture(texture);
}

// Averages two opposite corners, so the result is the middle of the rectangle wherever its pivot
// is. The offset is added afterwards, in pixels.
Vector2 Centre(const RectTransform& rect, Vector2 offset = {0, 0}) {
    Vector3 c[4];
    rect.GetWorldCorners(c);
    return Vector2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f) + offset;
}

UiProbe TextBox(const std::string& name, const RectTransform& rect) {
    Vector3 c[4];
    rect.GetWorldCorners(c);
    UiProbe p;
    p.Name = name;
    p.IsText = true;
    p.X0 = c[0].x;
    p.Y0 = c[0].y;
    p.X1 = c[2].x;
    p.Y1 = c[2].y;
    return p;
}

} // namespace

std::vector<UiProbe> BuildUiScene() {
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>()->ClearColor = Background;

    // The HUD.
    auto* hudObject = GameObject::Create("HUD");
    hudObject->AddComponent<Canvas>()->SortingOrder = 0;
    hudObject->AddComponent<CanvasScaler>();
    Canvas::ForceUpdateCanvases();
    Transform& hud = hudObject->GetTransform();

    // Gem counter, top left: plate, icon, amount.
    auto& plate = Box("GemsCounter", hud, {0, 0}, {360, 110}, LabelPanel);
    plate.GetRectTransform().SetAnchors({0, 1}, {0, 1});
    plate.GetRectTransform().SetPivot({0, 1});
    // Set after the anchors and pivot because they decide what it means: here the plate's top left
    // corner sits 30 units right of and 30 below the canvas's.
    plate.GetRectTransform().SetAnchoredPosition({30, -30});
    auto gem = GemSprite();
    auto& icon = Box("GemIcon", plate.GetTransform(), {-120, 0}, {80, 80}, Color::White());
    icon.SetSprite(gem);
    auto& amount = Text("GemsAmount", plate.GetTransform(), {50, 0}, {240, 100}, "1,250<sprite=0>", 52, Color::White());
    amount.InlineSprites = {gem};
    amount.WordWrap = false;
    amount.Style = FontStyles::Bold;

    // Power bar at 60 %.
    auto& bar = Box("PowerBar", hud, {0, 620}, {800, 60}, BarBack);
    // As large as the bar behind it; the fill amount, not the width, makes it show 480 of the 800
    // units.
    auto& fill = Box("PowerFill", bar.GetTransform(), {0, 0}, {800, 60}, BarFill);
    fill.Type = ImageType::Filled;
    fill.Method = FillMethod::Horizontal;
    fill.SetFillAmount(0.6f);

    // The label in three languages.
    auto& labels = Box("Labels", hud, {0, 380}, {1000, 300}, LabelPanel);
    auto& en = Text("LabelEnglish", labels.GetTransform(), {0, 95}, {960, 90}, "LEVEL 12 <color=#FFD21A>COMPLETE</color>", 64,
                    Color::White());
    auto& ja = Text("LabelJapanese", labels.GetTransform(), {0, 0}, {960, 90}, "レベル 12 クリア", 64, Color::White());
    auto& ko = Text("LabelKorean", labels.GetTransform(), {0, -95}, {960, 90}, "레벨 12 완료", 64, Color::White());

    // A button.
    auto& buttonImage = Box("PlayButton", hud, {0, 110}, {480, 140}, ButtonColor);
    buttonImage.GetGameObject().AddComponent<Button>();
    Text("PlayLabel", buttonImage.GetTransform(), {0, 0}, {480, 140}, "<b>PLAY</b>", 72, Color::White());

    // A popup with a scroll list, on its own canvas above the HUD.
    auto* popupObject = GameObject::Create("Popups");
    popupObject->AddComponent<Canvas>()->SortingOrder = 20;
    popupObject->AddComponent<CanvasScaler>();
    Canvas::ForceUpdateCanvases();
    auto& panel = Box("MonstersPopup", popupObject->GetTransform(), {0, -470}, {960, 940}, PanelColor);
    Text("Title", panel.GetTransform(), {0, 410}, {900, 100}, "MONSTERS", 72, Color(0.25f, 0.15f, 0.1f));
    auto& view = Box("Viewport", panel.GetTransform(), {0, -40}, {860, 760}, Color(0.85f, 0.8f, 0.7f));
    view.GetGameObject().AddComponent<RectMask2D>();
    auto* scroll = view.GetGameObject().AddComponent<ScrollRect>();
    scroll->Horizontal = false;
    auto& content = Rect("Content", view.GetTransform(), {0, 0}, {0, 100});
    content.SetAnchors({0, 1}, {1, 1});
    // The pivot on the top edge makes the content grow downwards as the fitter sizes it, so the
    // first item stays at the top of the viewport. Eight items of 140 with seven gaps of 20 need
    // 1260 units against the 760 visible.
    content.SetPivot({0.5f, 1});
    content.SetAnchoredPosition({0, 0});
    auto* column = content.GetGameObject().AddComponent<VerticalLayoutGroup>();
    column->Spacing = 20;
    column->ChildControlWidth = true;
    column->ChildForceExpandWidth = true;
    content.GetGameObject().AddComponent<ContentSizeFitter>()->VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->Content = &content;
    scroll->Viewport = &view.GetRectTransform();
    for (int i = 0; i < 8; ++i) {
        // The column decides where the item goes, so the position here is only a placeholder.
        // Alternating colours let the probes tell neighbours apart.
        auto& item = Box("Item" + std::to_string(i), content.GetTransform(), {0, 0}, {860, 140}, i % 2 ? ItemB : ItemA);
        Text("Name", item.GetTransform(), {120, 0}, {500, 120}, "Monster " + std::to_string(i + 1), 52, Color::White());
    }
    // The corners read below are results of layout, so this has to run after the last item is
    // added and before the first probe.
    Canvas::ForceUpdateCanvases();

    std::vector<UiProbe> probes;
    auto colour = [&](const std::string& name, Vector2 point, Color expected) {
        UiProbe p;
        p.Name = name;
        p.Point = point;
        p.Expected = expected;
        probes.push_back(p);
    };
    colour("background", {8, 8}, Background);
    colour("gem icon", Centre(icon.GetRectTransform()), Gem);
    // At half the reference scale the bar is 400 pixels wide and its fill ends 40 right of the
    // middle, so -100 lands in the fill and the next probe's +150 beyond it.
    colour("bar filled part", Centre(bar.GetRectTransform(), {-100, 0}), BarFill);   // 30 % along
    colour("bar empty part", Centre(bar.GetRectTransform(), {150, 0}), BarBack);     // 90 % along
    colour("button", Centre(buttonImage.GetRectTransform(), {-105, 0}), ButtonColor);
    // At half scale this is 5 pixels inside the panel's left edge and 10 above its bottom, outside
    // the viewport.
    colour("popup frame", Centre(panel.GetRectTransform(), {-235, -225}), PanelColor);
    Vector3 viewCorners[4];
    view.GetRectTransform().GetWorldCorners(viewCorners);
    // At half scale an item is 70 pixels high and the next starts 80 lower, so 35 down is the
    // middle of the first. 40 pixels in from the left stays clear of the name.
    colour("first list item", {viewCorners[0].x + 40, viewCorners[1].y - 35}, ItemA);
    colour("second list item", {viewCorners[0].x + 40, viewCorners[1].y - 35 - 80}, ItemB);
    // The list is longer than its viewport: below it the frame shows, not an item.
    colour("clipped list", {viewCorners[0].x + 40, viewCorners[0].y - 10}, PanelColor);
    probes.push_back(TextBox("english label", en.GetRectTransform()));
    probes.push_back(TextBox("japanese label", ja.GetRectTransform()));
    probes.push_back(TextBox("korean label", ko.GetRectTransform()));
    probes.push_back(TextBox("gem amount", amount.GetRectTransform()));
    return probes;
}

} // namespace Demo
