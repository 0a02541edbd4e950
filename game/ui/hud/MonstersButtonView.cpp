/*
 * Draws the badge of the monsters button, switching it on for a positive count and writing the
 * number into its label. Counts below CachedCounts take a ready-made text from a table, larger
 * ones are formatted on the spot.
 */
#include "game/ui/hud/MonstersButtonView.h"

#include "engine/ui/Label.h"

#include <array>
#include <string>

namespace Game {

const std::string& MonstersButtonView::CountText(int count) {
    // The table is filled on the first call and lives until the program ends, so the returned
    // reference stays valid. The count must be within 0..999, as it is used directly as the index;
    // SetCounter passes 1..999.
    static const std::array<std::string, CachedCounts> texts = [] {
        std::array<std::string, CachedCounts> all;
        for (int i = 0; i < CachedCounts; ++i) all[static_cast<size_t>(i)] = std::to_string(i);
        return all;
    }();
    return texts[static_cast<size_t>(count)];
}

void MonstersButtonView::SetCounter(int count) {
    const bool shown = count > 0;
    if (Engine::GameObject* indicator = _indicator.Get()) indicator->SetActive(shown);
    // At 0 or below the label keeps its old text, unseen, until the next positive count rewrites
    // it.
    if (!shown) return;
    if (Engine::Label* text = _indicatorText.Get()) {
        if (count < CachedCounts) text->SetText(CountText(count));
        else text->SetText(std::to_string(count));
    }
}

void MonstersButtonView::OnCloned(const Engine::CloneMap& map) {
    HudButtonView::OnCloned(map);
    _indicator = map.Remap(_indicator);
    _indicatorText = map.Remap(_indicatorText);
}

} // namespace Game
