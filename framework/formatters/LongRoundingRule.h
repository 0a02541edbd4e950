#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

namespace Corvane::Formatters {

// Brings computed prices and rewards to round values: the first rule in stored order whose MinValue is at
// or below the value gives the multiple of its Divider nearest to the value, an exact half going to the
// even multiple (2500 with divider 1000 gives 2000, 3500 gives 4000). A value below every rule is returned
// unchanged. Computed in 64-bit integers, so every amount is exact.
class LongRoundingRule {
public:
    struct Rule {
        int64_t MinValue = 0;
        int64_t Divider = 1;
    };

    LongRoundingRule() = default;
    explicit LongRoundingRule(std::vector<Rule> rules) : _rules(std::move(rules)) {}

    // A rule whose Divider is 0 or less leaves the value unchanged and logs a warning once for that rule.
    int64_t Round(int64_t value) const;

    const std::vector<Rule>& Rules() const { return _rules; }

private:
    std::vector<Rule> _rules;
    mutable std::vector<bool> _warned;
};

// The 32-bit twin, with the same results on 32-bit values.
class IntRoundingRule {
public:
    struct Rule {
        int32_t MinValue = 0;
        int32_t Divider = 1;
    };

    IntRoundingRule() = default;
    explicit IntRoundingRule(std::vector<Rule> rules) : _rules(std::move(rules)) {}

    int32_t Round(int32_t value) const;

    const std::vector<Rule>& Rules() const { return _rules; }

private:
    std::vector<Rule> _rules;
    mutable std::vector<bool> _warned;
};

void to_json(nlohmann::json& json, const LongRoundingRule::Rule& rule);
void from_json(const nlohmann::json& json, LongRoundingRule::Rule& rule);
void to_json(nlohmann::json& json, const LongRoundingRule& rounding);
void from_json(const nlohmann::json& json, LongRoundingRule& rounding);
void to_json(nlohmann::json& json, const IntRoundingRule::Rule& rule);
void from_json(const nlohmann::json& json, IntRoundingRule::Rule& rule);
void to_json(nlohmann::json& json, const IntRoundingRule& rounding);
void from_json(const nlohmann::json& json, IntRoundingRule& rounding);

} // namespace Corvane::Formatters
