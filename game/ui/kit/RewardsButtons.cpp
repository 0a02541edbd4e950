/*
 * Adds an amount and an icon to two kinds of button. SetRewards rewrites the text only when the
 * number changes, while the state, layout and clone overrides let the base button do its part
 * first and then bring the reward elements into line.
 */
#include "game/ui/kit/RewardsButtons.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "framework/formatters/LongFormatter.h"

#include <string>

namespace Game {
namespace {

// The shared step of both amount buttons: writes the amount unless it is the one shown.
bool WriteRewards(int64_t& shown, int64_t value, const Corvane::Formatters::LongFormatter* formatter, Engine::Label* label) {
    // The remembered amount starts at 0, so a first call with 0 leaves the label as it was
    // authored.
    if (value == shown) return false;
    if (label) {
        label->SetText(formatter ? formatter->Format(value) : std::to_string(value));
        label->ForceMeshUpdate();
    }
    // Remembered even without a label, so Value() is right either way.
    shown = value;
    return true;
}

void ApplyRewardsAlpha(bool enabled, float disabledAlpha, Engine::Label* text, Engine::Image* icon) {
    // Text and icon fade together: with the default of 0.5 a disabled button shows both at half
    // opacity, and enabling it puts both back to 1.
    float alpha = enabled ? 1.0f : disabledAlpha;
    if (text) text->SetAlpha(alpha);
    if (icon) icon->SetAlpha(alpha);
}

} // namespace

void CtaRewardsButton::SetRewards(int64_t value, const Corvane::Formatters::LongFormatter* formatter) {
    WriteRewards(_value, value, formatter, _rewardsText.Get());
}

void CtaRewardsButton::UpdateState() {
    CtaButton::UpdateState();
    ApplyRewardsAlpha(IsEnabled(), _disabledRewardsAlpha, _rewardsText.Get(), _rewardsIcon.Get());
}

void CtaRewardsButton::UpdateLayout() {
    // With the layout switched off the base's step is skipped as well, and the amount stays where
    // it is.
    if (!_isLayoutEnabled) return;
    CtaButton::UpdateLayout();
    if (Engine::RectTransform* rewards = _rewardsTransform.Get()) {
        // _textPositionX is read after the base layout has run, so the amount takes the x of this
        // pass; its own y is kept.
        rewards->SetAnchoredPosition({_textPositionX, rewards->AnchoredPosition().y});
    }
}

void CtaRewardsButton::OnCloned(const Engine::CloneMap& map) {
    CtaButton::OnCloned(map);
    _rewardsTransform = map.Remap(_rewardsTransform);
    _rewardsIcon = map.Remap(_rewardsIcon);
    _rewardsText = map.Remap(_rewardsText);
}

void RewardsButton::SetRewards(int64_t value, const Corvane::Formatters::LongFormatter* formatter) {
    WriteRewards(_value, value, formatter, _rewardsText.Get());
}

void RewardsButton::UpdateState() {
    TextButton::UpdateState();
    ApplyRewardsAlpha(IsEnabled(), _disabledRewardsAlpha, _rewardsText.Get(), _rewardsIcon.Get());
}

void RewardsButton::OnCloned(const Engine::CloneMap& map) {
    TextButton::OnCloned(map);
    _rewardsIcon = map.Remap(_rewardsIcon);
    _rewardsText = map.Remap(_rewardsText);
}

} // namespace Game
