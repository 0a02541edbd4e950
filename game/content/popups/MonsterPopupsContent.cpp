/*
 * Builds the monster popups, the collection's row and the win popup's preview as trees of game
 * objects, and stores the parts in the view components that drive them. Each Build function
 * registers its sprites first, since images load them by path, then creates the root and view,
 * adds the children and fills the view's underscore fields. Siblings are created back to front:
 * backdrops come first and whatever must lie on top comes last. The collection's list starts
 * empty; its rows come from BuildItem, which RegisterAssets stores as a template under
 * ItemTemplatePath.
 */
#include "game/content/popups/MonsterPopupsContent.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/animation/tweens/AlphaTweens.h"
#include "game/content/kit/KitSprites.h"
#include "game/content/kit/KitWidgets.h"
#include "game/content/monsters_sprites/RigPictureView.h"
#include "game/content/popups/MonsterPopupSprites.h"
#include "game/content/popups/PopupsContent.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "framework/animation/tweens/TransformTweens.h"
#include "game/shell/assets/ObjectTemplates.h"
#include "game/ui/kit/Decorations.h"
#include "game/ui/kit/TextButton.h"
#include "game/ui/popups/monsters/MonsterPreviewView.h"
#include "game/ui/popups/monsters/MonsterUnlockPopupView.h"
#include "game/ui/popups/monsters/MonstersPopupView.h"
#include "game/ui/sprites/LoadableSpriteView.h"
#include "game/ui/kit/CtaButton.h"
#include "game/ui/kit/LocalizedTextViews.h"
#include "game/ui/kit/SimpleButton.h"
#include "game/ui/popups/monsters/MonstersUpgradePopupView.h"

#include <string>

namespace Game::MonsterPopupsContent {

namespace {

using KitWidgets::Place;

// How long the popups fade in (and out, backwards).
constexpr float FadeSeconds = 0.2f;
// One row of the collection and the gap between rows.
constexpr float ItemWidth = 840.0f;
constexpr float ItemHeight = 190.0f;
constexpr float ItemSpacing = 16.0f;

// The panel is a flat tinted image without a sprite. Callers add children through its transform,
// so their positions count from the panel's centre and move with it.
Engine::GameObject& Panel(Engine::Transform& parent, Engine::Vector2 size, Engine::Vector2 position) {
    Engine::GameObject* panel = Engine::GameObject::Create("Panel", &parent);
    Place(*panel, size, position);
    panel->AddComponent<Engine::Image>()->SetColor(PopupsContent::PanelColor);
    return *panel;
}

// The fade of a HidableObject view: its canvas group from clear to opaque.
void Fade(HidableObject& view, Engine::GameObject& root) {
    // One canvas group serves both sides: the tween animates its alpha, and the view keeps the
    // same pointer. Anything built under this root therefore fades with it, without alpha handling
    // of its own.
    auto* group = root.AddComponent<Engine::CanvasGroup>();
    auto* fade = root.AddComponent<Corvane::Animation::TweenCanvasAlpha>();
    fade->SetTarget(group);
    fade->SetValue(0.0f, 1.0f);
    fade->SetTimings(FadeSeconds, 0.0f);
    view._canvasGroup = group;
    view._showTween = fade;
}

// A sliced kit panel with a localized bold label, taking taps as a button of kind T.
template <class T>
T& LabelledButton(Engine::Transform& parent, const std::string& name, const std::string& id, Engine::Vector2 size,
                  Engine::Vector2 position, std::string_view sprite, float fontSize, Engine::Image** background = nullptr) {
    // T needs a _background field that takes an image, as SimpleButton and SimpleCtaButton have.
    // The label box follows from the size: a button 480 wide with font size 64 gets a label 440
    // wide and 96 high, leaving 20 units free on each side.
    Engine::GameObject* object = Engine::GameObject::Create(name, &parent);
    Place(*object, size, position);
    auto* image = object->AddComponent<Engine::Image>();
    image->Type = Engine::ImageType::Sliced;
    image->SetSprite(Engine::Resources::Load<Engine::Sprite>(sprite));
    KitWidgets::LocalizedLabel(object->GetTransform(), id, fontSize, true, {0.0f, 0.0f}, {size.x - 40.0f, fontSize * 1.5f});
    auto* button = object->AddComponent<T>();
    button->_background = image;
    // Hands the image back to callers that also store it in their view; with the default null
    // nothing is written.
    if (background) *background = image;
    return *button;
}


// Runs as the template's builder, so the root is passed in and only filled here. The picture sits
// on the left, and three overlapping state objects share the space on the right, one for each
// progress state.
void BuildItem(Engine::GameObject& root) {
    Place(root, {ItemWidth, ItemHeight}, {0.0f, 0.0f}, {0.5f, 1.0f});
    // The column lays the rows out at this size.
    auto* element = root.AddComponent<Engine::LayoutElement>();
    element->PreferredWidth = ItemWidth;
    element->PreferredHeight = ItemHeight;
    auto* background = root.AddComponent<Engine::Image>();
    background->Type = Engine::ImageType::Sliced;
    background->SetSprite(Engine::Resources::Load<Engine::Sprite>(KitSprites::PanelDisabled));
    auto* button = root.AddComponent<SimpleButton>();
    button->_background = background;
    Engine::Transform& t = root.GetTransform();
    // The picture, loaded when the collection first shows, with its spinner meanwhile.
    Engine::GameObject* picture = Engine::GameObject::Create("Picture", &t);
    // The row reaches from -420 to 420 around its centre, and the picture takes -375 to -225 of
    // that. The state objects start at -200, so the two never overlap.
    Place(*picture, {150.0f, 150.0f}, {-300.0f, 0.0f});
    Engine::Image* image = KitWidgets::Icon(picture->GetTransform(), KitSprites::MonsterHead, {150.0f, 150.0f}, {0.0f, 0.0f});
    // The picture and the spinner both start hidden, so neither the placeholder head nor an idle
    // spinner shows before the loading view switches them.
    image->GetGameObject().SetActive(false);
    Engine::Image* spinner = KitWidgets::Icon(picture->GetTransform(), MonsterPopupSprites::Spinner, {90.0f, 90.0f}, {0.0f, 0.0f});
    spinner->GetGameObject().AddComponent<AutoRotationComponent>()->_rotationSpeed = -240.0f;
    spinner->GetGameObject().SetActive(false);
    auto* sprite = picture->AddComponent<LoadableSpriteView>();
    sprite->_image = image;
    sprite->_spinner = &spinner->GetGameObject();
    auto* item = root.AddComponent<MonstersPopupItemView>();
    // The row's view and the loading view share this one image: the loader brings in its sprite,
    // while the row has the locked material to go with it.
    item->_image = image;
    item->_button = button;
    item->_loadableSpriteView = sprite;
    // Locked pictures are drawn grey and dark; the others in their own colours.
    item->_lockedMaterial = std::make_shared<Engine::Material>("UI", Engine::ShaderType::Sprite);
    // The material is only prepared and stored here, not put on the image, so the picture keeps
    // its normal look until the item view applies it.
    item->_lockedMaterial->SetFloat("Grayscale", 1.0f);
    item->_lockedMaterial->SetFloat("Brightness", 0.45f);
    // The three looks.
    const auto state = [&](const char* name) {
        // Each look is an object of its own, created inactive, so changing state means switching
        // objects and not rebuilding labels. The width is 840 - 220 = 620, centred at 110, which
        // spans -200 to 420 and ends flush with the row's right edge.
        Engine::GameObject* object = Engine::GameObject::Create(name, &t);
        Place(*object, {ItemWidth - 220.0f, ItemHeight - 20.0f}, {110.0f, 0.0f});
        object->SetActive(false);
        return object;
    };
    Engine::GameObject* locked = state("Locked");
    KitWidgets::Icon(locked->GetTransform(), MonsterPopupSprites::Lock, {110.0f, 110.0f}, {-180.0f, 0.0f});
    KitWidgets::LocalizedLabel(locked->GetTransform(), "Monsters_Locked", 52.0f, true, {80.0f, 0.0f}, {360.0f, 80.0f});
    Engine::GameObject* unlocked = state("Unlocked");
    KitWidgets::Icon(unlocked->GetTransform(), KitSprites::VideoCamera, {90.0f, 90.0f}, {-180.0f, 0.0f});
    // The buy plate is a picture with a label and gets no button component here; the row's button
    // is the SimpleButton on its root, so the tap area is the row and not just the plate.
    Engine::Image* buy = KitWidgets::Icon(unlocked->GetTransform(), KitSprites::PanelSelected, {300.0f, 110.0f}, {80.0f, 0.0f});
    buy->Type = Engine::ImageType::Sliced;
    KitWidgets::LocalizedLabel(buy->GetTransform(), "Monsters_Buy", 52.0f, true, {0.0f, 0.0f}, {280.0f, 80.0f});
    Engine::GameObject* owned = state("Owned");
    KitWidgets::Icon(owned->GetTransform(), MonsterPopupSprites::Tick, {110.0f, 110.0f}, {-180.0f, 0.0f});
    KitWidgets::LocalizedLabel(owned->GetTransform(), "Monsters_Owned", 52.0f, true, {80.0f, 0.0f}, {360.0f, 80.0f});
    item->_lockedState = locked;
    item->_unlockedState = unlocked;
    item->_ownedState = owned;
    // Comes last, once the image, the material and all three state objects are assigned, so that a
    // fresh row starts in one consistent look.
    item->SetState(MonsterProgressState::Locked);
}

} // namespace

// Has to run before a sprite is loaded by its path or a row is made from the template. BuildItem
// is only registered here; it is not called.
void RegisterAssets() {
    KitSprites::Register();
    MonsterPopupSprites::Register();
    ObjectTemplates::Register(ItemTemplatePath, BuildItem);
}

// Kit sprites are enough here: the head, the camera and both button panels come from KitSprites,
// so the popup's own pictures and the row template are not needed.
MonstersUpgradePopupView& BuildUpgrade(Engine::Transform& canvas) {
    KitSprites::Register();
    Engine::GameObject& root = KitWidgets::PopupRoot("MonstersUpgradePopup", canvas, PopupsContent::DimColor);
    auto* view = root.AddComponent<MonstersUpgradePopupView>();
    Fade(*view, root);
    Engine::GameObject& panel = Panel(root.GetTransform(), {880.0f, 820.0f}, {0.0f, 40.0f});
    Engine::Transform& p = panel.GetTransform();
    // The panel is 820 high, so its content must stay within -410 to 410. From the top: title 250
    // to 350, head 0 to 220, evolve button -195 to -25, fight button -365 to -235.
    KitWidgets::LocalizedLabel(p, "MonstersUpgrade_Title", 70.0f, true, {0.0f, 300.0f}, {820.0f, 100.0f});
    KitWidgets::Icon(p, KitSprites::MonsterHead, {220.0f, 220.0f}, {0.0f, 110.0f});
    // The evolve button: green, with the video icon left of its label.
    Engine::Image* evolveImage = nullptr;
    auto& evolve = LabelledButton<SimpleCtaButton>(p, "EvolveButton", "MonstersUpgrade_Evolve", {480.0f, 170.0f}, {0.0f, -110.0f},
                                                   KitSprites::PanelSelected, 64.0f, &evolveImage);
    // A child of the button, so it moves with it. Centred at -180 and 72 wide, it spans -216 to
    // -144, 24 units inside the button's left edge at -240.
    Engine::Image* icon = KitWidgets::Icon(evolve.GetTransform(), KitSprites::VideoCamera, {72.0f, 72.0f}, {-180.0f, 0.0f});
    view->_evolveButton = &evolve;
    view->_evolveButtonImage = evolveImage;
    // The view gets the icon's object and not its image, so the icon can be switched off without
    // touching the label or the button.
    view->_videoIcon = &icon->GetGameObject();
    view->_buttonFight = &LabelledButton<SimpleButton>(p, "FightButton", "MonstersUpgrade_Fight", {400.0f, 130.0f}, {0.0f, -300.0f},
                                                       KitSprites::PanelActive, 52.0f);
    return *view;
}

// Builds only the frame of the collection. RegisterAssets is needed in full, because the rows are
// created later from the item template and added under _buttonsContainer.
MonstersPopupView& BuildCollection(Engine::Transform& canvas) {
    RegisterAssets();
    Engine::GameObject& root = KitWidgets::PopupRoot("MonstersPopup", canvas, PopupsContent::DimColor);
    auto* view = root.AddComponent<MonstersPopupView>();
    Fade(*view, root);
    // This button sits on the popup's root, behind the panel and its children, and is separate
    // from the close button created below.
    view->_screenButton = root.AddComponent<Engine::Button>();
    Engine::GameObject& panel = Panel(root.GetTransform(), {960.0f, 1500.0f}, {0.0f, 0.0f});
    Engine::Transform& p = panel.GetTransform();
    KitWidgets::LocalizedLabel(p, "Monsters_Title", 80.0f, true, {0.0f, 670.0f}, {800.0f, 110.0f});
    // The list: a masked viewport with a column of items that grows with them.
    Engine::GameObject* scrollObject = Engine::GameObject::Create("Scroll", &p);
    // The list spans -670 to 590 vertically, which leaves 25 units below the title's box at 615.
    // Its width of 900 leaves 30 on each side of an 840 wide row.
    Place(*scrollObject, {900.0f, 1260.0f}, {0.0f, -40.0f});
    Engine::GameObject* viewport = Engine::GameObject::Create("Viewport", &scrollObject->GetTransform());
    Engine::RectTransform& viewportRect = Engine::RectTransform::Of(*viewport);
    // Anchors from corner to corner with a zero size delta make the viewport exactly as large as
    // the scroll object, so only that object's size needs changing.
    viewportRect.SetAnchors(Engine::Vector2(0.0f), Engine::Vector2(1.0f));
    viewportRect.SetSizeDelta(Engine::Vector2(0.0f));
    viewport->AddComponent<Engine::RectMask2D>();
    // All but invisible, but it gives the viewport a surface for pointer hits, so a drag can also
    // begin in the gaps between rows.
    viewport->AddComponent<Engine::Image>()->SetColor(Engine::Color(0.0f, 0.0f, 0.0f, 0.01f));
    Engine::GameObject* content = Engine::GameObject::Create("Content", &viewport->GetTransform());
    Engine::RectTransform& contentRect = Engine::RectTransform::Of(*content);
    // Stretched across the viewport's width and hung from its top edge. With the pivot at the top
    // as well, added height grows downwards and the first row stays at the top.
    contentRect.SetAnchors(Engine::Vector2(0.0f, 1.0f), Engine::Vector2(1.0f, 1.0f));
    contentRect.SetPivot(Engine::Vector2(0.5f, 1.0f));
    contentRect.SetSizeDelta(Engine::Vector2(0.0f, 0.0f));
    auto* column = content->AddComponent<Engine::VerticalLayoutGroup>();
    column->Spacing = ItemSpacing;
    column->ChildAlignment = Engine::TextAnchor::UpperCenter;
    column->Padding.Top = ItemSpacing;
    column->Padding.Bottom = ItemSpacing;
    // Sets the content's height, which starts at zero, from the column's preferred height. Three
    // rows give 3 * 190 + 2 * 16 between them + 2 * 16 padding = 634, which still fits the 1260
    // high viewport; more rows than fit make the list scroll.
    content->AddComponent<Engine::ContentSizeFitter>()->VerticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = scrollObject->AddComponent<Engine::ScrollRect>();
    scroll->Horizontal = false;
    // Clamped stops the content at its ends, without the overshoot and spring back of an elastic
    // list.
    scroll->Movement = Engine::ScrollRect::MovementType::Clamped;
    scroll->Content = &contentRect;
    scroll->Viewport = &viewportRect;
    view->_scrollRect = scroll;
    view->_buttonsContainer = &content->GetTransform();
    // The close button, a round cross at the top right of the panel.
    Engine::GameObject* close = Engine::GameObject::Create("CloseButton", &p);
    // With the panel's half size of 480 by 750, the button ends at x 465 and y 735, 15 units
    // inside both edges.
    Place(*close, {110.0f, 110.0f}, {410.0f, 680.0f});
    auto* closeImage = close->AddComponent<Engine::Image>();
    closeImage->SetSprite(Engine::Resources::Load<Engine::Sprite>(KitSprites::Circle));
    closeImage->SetColor(Engine::Color(0.90f, 0.30f, 0.30f, 1.0f));
    Engine::Label* cross = KitWidgets::Label(close->GetTransform(), "X", 64.0f, true, {0.0f, 0.0f}, {100.0f, 100.0f});
    cross->SetText("X");
    // The label covers nearly the whole button, so it must let pointer hits through to the image
    // beneath.
    cross->RaycastTarget = false;
    auto* closeButton = close->AddComponent<SimpleButton>();
    closeButton->_background = closeImage;
    view->_closeButton = closeButton;
    return *view;
}

MonsterUnlockPopupView& BuildUnlock(Engine::Transform& canvas) {
    RegisterAssets();
    Engine::GameObject& root = KitWidgets::PopupRoot("MonsterUnlockPopup", canvas, PopupsContent::DimColor);
    auto* view = root.AddComponent<MonsterUnlockPopupView>();
    Engine::Transform& r = root.GetTransform();
    // Two sunbursts turning at their own speeds behind the monsters, gold over orange.
    const auto rays = [&](const char* name, Engine::Color color, float size) {
        // Both bursts share the centre (0, 160). At 1250 and 980 units, the first reaches 135
        // units further out than the second, which is created later and so lies over it.
        Engine::Image* image = KitWidgets::Icon(r, MonsterPopupSprites::Rays, {size, size}, {0.0f, 160.0f}, color);
        image->GetGameObject().SetName(name);
        return &image->GetTransform();
    };
    view->_raysTransformA = rays("RaysA", Engine::Color(1.0f, 0.62f, 0.18f, 0.55f), 1250.0f);
    view->_raysTransformB = rays("RaysB", Engine::Color(1.0f, 0.90f, 0.40f, 0.70f), 980.0f);
    KitWidgets::LocalizedLabel(r, "MonsterUnlock_Title", 92.0f, true, {0.0f, 720.0f}, {1000.0f, 130.0f});
    KitWidgets::LocalizedLabel(r, "MonsterUnlock_Text", 48.0f, false, {0.0f, 610.0f}, {1000.0f, 80.0f});
    // The 3D preview: the monsters stand under a plain container (in metres, facing the viewer
    // on its -z side) and are drawn into a picture in front of the rays every frame.
    Engine::GameObject* preview = Engine::GameObject::Create("Preview", &r);
    // The container only holds the 3D monsters. What the player sees is the picture object below,
    // placed at the same height of 60.
    preview->GetTransform().SetLocalPosition(Engine::Vector3(0.0f, 60.0f, 0.0f));
    view->_previewContainer = &preview->GetTransform();
    Engine::GameObject* pictureObject = Engine::GameObject::Create("PreviewPicture", &r);
    Place(*pictureObject, {PreviewWidth, PreviewHeight}, {0.0f, 60.0f});
    auto* picture = pictureObject->AddComponent<Engine::Image>();
    // The picture is 1000 by 750 units and would otherwise take the taps that land on it.
    picture->RaycastTarget = false;
    auto* pictureView = pictureObject->AddComponent<RigPictureView>();
    pictureView->_root = &preview->GetTransform();
    pictureView->_image = picture;
    // 512 by 384 pixels has the same 4:3 shape as the 1000 by 750 picture, so nothing is
    // stretched. At 96 pixels per metre the view covers about 5.3 by 4 metres; raising that
    // density alone would crop the monsters at the sides.
    pictureView->Width = PreviewPixelsX;
    pictureView->Height = PreviewPixelsY;
    pictureView->PixelsPerUnit = PreviewPixelsPerMeter;
    // The call-to-action, with the video icon while a video is due.
    view->_ctaButton = KitWidgets::VideoCtaButton(r, "MonsterUnlock_Get", {0.0f, -420.0f});
    view->_cancelButton = KitWidgets::DeclineButton(r, "Common_Cancel", {0.0f, -610.0f});
    // The show animation: everything grows in from 70%.
    auto* pop = root.AddComponent<Corvane::Animation::TweenScale>();
    // The target is the popup's root, so the rays, labels, picture and buttons scale together.
    // This popup has no canvas group fade; the view gets this tween as its animator.
    pop->SetTarget(&r);
    pop->SetValue(0.7f, 1.0f);
    pop->SetTimings(0.3f, 0.0f);
    // BackOut runs a little past the end value before settling, so the popup briefly grows beyond
    // full size and then comes to rest at 1.
    pop->SetEasing(Corvane::Animation::Base::TweenSingleBase::EasingType::BackOut);
    view->_animator = pop;
    return *view;
}

MonsterPreviewView& BuildPreview(Engine::Transform& canvas) {
    RegisterAssets();
    Engine::GameObject* root = Engine::GameObject::Create("MonsterPreview", &canvas);
    Place(*root, {300.0f, 360.0f}, {0.0f, -200.0f}, {0.5f, 1.0f});
    Engine::Image* image = KitWidgets::Icon(root->GetTransform(), KitSprites::MonsterHead, {256.0f, 256.0f}, {0.0f, 40.0f});
    // The part above the progress is drawn grey.
    image->GetMaterialInstance().SetFloat("Fill", 0.0f);
    Engine::Label* percent = KitWidgets::Label(root->GetTransform(), "Percent", 60.0f, true, {0.0f, -140.0f}, {300.0f, 90.0f});
    // Matches the zero fill set above, so picture and number agree until the view sets real
    // progress.
    percent->SetText("0%");
    percent->RaycastTarget = false;
    auto* view = root->AddComponent<MonsterPreviewView>();
    view->_image = image;
    view->_percentText = percent;
    // Hidden until its owner shows it. Build does not create this view, so whoever needs it calls
    // BuildPreview separately.
    root->SetActive(false);
    return *view;
}

// The returned pointers refer to components on objects under the canvas and are valid only while
// those objects exist.
Views Build(Engine::Transform& canvas) {
    Views views;
    views.Upgrade = &BuildUpgrade(canvas);
    views.Collection = &BuildCollection(canvas);
    // In front of the collection, which opens it over itself.
    views.Unlock = &BuildUnlock(canvas);
    return views;
}

} // namespace Game::MonsterPopupsContent
