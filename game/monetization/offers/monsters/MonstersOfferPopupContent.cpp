/*
 * Builds the monsters offer popup in code: a root, a panel sized to the number of slots, two
 * texts, a row of framed pictures and two buttons. Build registers the sprites first, because the
 * icons refer to them by path, and stores the parts that the view drives in its fields. Sizes and
 * positions follow from the slot constants, so a change to SlotSize or SlotGap moves the whole row
 * and may widen the panel.
 */
#include "game/monetization/offers/monsters/MonstersOfferPopupContent.h"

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
#include "game/monetization/offers/monsters/MonstersOfferPopupView.h"
#include "game/ui/kit/CtaButton.h"
#include "game/ui/kit/LocalizedTextViews.h"
#include "game/ui/kit/TextButton.h"

#include <algorithm>
#include <string>

namespace Game::MonstersOfferPopupContent {

namespace {

using KitWidgets::Place;

constexpr int SlotPixels = 128;
constexpr float SlotSize = 300.0f;
constexpr float SlotGap = 40.0f;

const Engine::Color PanelColor{0.16f, 0.20f, 0.36f, 1.0f};
const Engine::Color DimColor{0.0f, 0.0f, 0.0f, 0.62f};

// A rounded frame with a lighter inside: the stage of one monster.
std::shared_ptr<Engine::Sprite> PaintSlot(std::string_view path) {
    Paint::SpriteCanvas canvas(SlotPixels, SlotPixels);
    const float c = SlotPixels * 0.5f;
    canvas.Shape([=](float x, float y) { return Paint::RoundedBox(x, y, c, c, c - 2.0f, c - 2.0f, 18.0f); },
                 Engine::Color(0.55f, 0.85f, 0.45f, 1.0f));
    // Both boxes share the centre c = 64. This one reaches 54 pixels from it and the first 62, so
    // painting it second leaves an 8-pixel rim of the first colour.
    canvas.Shape([=](float x, float y) { return Paint::RoundedBox(x, y, c, c, c - 10.0f, c - 10.0f, 12.0f); },
                 Engine::Color(0.27f, 0.33f, 0.56f, 1.0f));
    return canvas.ToSprite(path);
}

} // namespace

void RegisterAssets() {
    KitSprites::Register();
    // What is registered is a painter, not a finished sprite: PaintSlot runs when the factory is
    // called.
    Engine::Resources::RegisterFactory<Engine::Sprite>(std::string(SlotSprite), [] { return PaintSlot(SlotSprite); });
}

MonstersOfferPopupView& Build(Engine::Transform& canvas, int slots) {
    RegisterAssets();
    // At least one slot is kept: with 0 the row width below would come out as 0 - 40 = -40.
    slots = std::max(slots, 1);
    Engine::GameObject* root = &KitWidgets::PopupRoot("MonstersOfferPopup", canvas, DimColor);
    auto* view = root->AddComponent<MonstersOfferPopupView>();
    view->_canvasGroup = root->AddComponent<Engine::CanvasGroup>();

    // Gaps lie between slots, one fewer than the slots: three give 900 + 80 = 980.
    const float rowWidth = slots * SlotSize + (slots - 1) * SlotGap;
    Engine::GameObject* panel = Engine::GameObject::Create("Panel", &root->GetTransform());
    // The panel grows with the row but keeps a minimum width. Two slots need 640 + 80 = 720 and
    // get 880; three need 980 + 80 = 1060 and get that.
    Place(*panel, {std::max(880.0f, rowWidth + 80.0f), 980.0f}, {0.0f, 40.0f});
    panel->AddComponent<Engine::Image>()->SetColor(PanelColor);
    Engine::Transform& p = panel->GetTransform();
    auto* pop = panel->AddComponent<Corvane::Animation::TweenScale>();
    // The tween scales the panel, not the root, so the dimmed background keeps its size while the
    // panel pops in.
    pop->SetTarget(&p);
    pop->SetValue(0.6f, 1.0f);
    pop->SetTimings(0.3f, 0.0f);
    pop->SetEasing(Corvane::Animation::Base::TweenSingleBase::EasingType::BackOut);
    view->_showTween = pop;

    KitWidgets::LocalizedLabel(p, "MonstersOffer_Title", 84.0f, true, {0.0f, 390.0f}, {820.0f, 120.0f});
    KitWidgets::LocalizedLabel(p, "MonstersOffer_Text", 48.0f, false, {0.0f, 290.0f}, {820.0f, 80.0f});
    for (int i = 0; i < slots; ++i) {
        // Slot centres are spread evenly around 0: for three slots the row starts at -490, and the
        // centres are -340, 0 and 340.
        const float x = -rowWidth * 0.5f + SlotSize * 0.5f + i * (SlotSize + SlotGap);
        KitWidgets::Icon(p, SlotSprite, {SlotSize, SlotSize}, {x, 50.0f})->GetGameObject().SetName("Slot" + std::to_string(i));
        // The picture is 260 wide on a 300 frame, which leaves 20 of the frame visible on either
        // side.
        Engine::Image* picture = KitWidgets::Icon(p, KitSprites::MonsterHead, {SlotSize - 40.0f, SlotSize - 40.0f}, {x, 50.0f});
        picture->GetGameObject().SetName("Monster" + std::to_string(i));
        // Pictures are stored from left to right because the popup controller passes a monster's
        // position in its list as the picture index.
        view->_monstersImages.emplace_back(picture);
    }

    view->_ctaButton = KitWidgets::VideoCtaButton(p, "MonstersOffer_Get", {0.0f, -220.0f});
    view->_cancelButton = KitWidgets::DeclineButton(p, "Common_NoThanks", {0.0f, -390.0f});
    return *view;
}

} // namespace Game::MonstersOfferPopupContent
