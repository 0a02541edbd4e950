#pragma once

#include "game/ui/kit/CtaButton.h"
#include "game/ui/kit/TextButton.h"

#include <cstdint>

namespace Corvane::Formatters {
class LongFormatter;
}

namespace Game {

// A call-to-action button that also shows an amount under its label (the amount follows the
// label's x).
class CtaRewardsButton : public Engine::Behaviour<CtaRewardsButton, CtaButton> {
public:
    CtaRewardsButton() = default;
    CtaRewardsButton(const CtaRewardsButton& other) = default;

    // Set when the view is built (the editor's fields).
    Engine::Handle<Engine::RectTransform> _rewardsTransform;
    Engine::Handle<Engine::Image> _rewardsIcon;
    Engine::Handle<Engine::Label> _rewardsText;
    float _disabledRewardsAlpha = 0.5f;

    // Nothing when the value is the one shown (whatever the formatter); the plain decimal text
    // without a formatter.
    void SetRewards(int64_t value, const Corvane::Formatters::LongFormatter* formatter);
    int64_t Value() const { return _value; }

    void UpdateState() override;
    void UpdateLayout() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    int64_t _value = 0;
};

// A text button that also shows an amount.
class RewardsButton : public Engine::Behaviour<RewardsButton, TextButton> {
public:
    RewardsButton() = default;
    RewardsButton(const RewardsButton& other) = default;

    Engine::Handle<Engine::Image> _rewardsIcon;
    Engine::Handle<Engine::Label> _rewardsText;
    float _disabledRewardsAlpha = 0.5f;

    void SetRewards(int64_t value, const Corvane::Formatters::LongFormatter* formatter);
    int64_t Value() const { return _value; }

    void UpdateState() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    int64_t _value = 0;
};

} // namespace Game
