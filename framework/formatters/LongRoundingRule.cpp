/*
 * Rounds amounts to multiples chosen by a threshold table, in a 64-bit and a 32-bit form that
 * share the same rule search and integer arithmetic. A value without a matching rule or with an
 * unusable divider comes back as it was. The JSON functions store only the rules, so reading
 * replaces the object and clears its record of warnings.
 */
#include "framework/formatters/LongRoundingRule.h"

#include "framework/formatters/RuleTable.h"

#include <limits>

namespace Corvane::Formatters {

int64_t LongRoundingRule::Round(int64_t value) const {
    const auto index = Detail::FindRule(_rules, value);
    if (!index) return value;
    const Rule& rule = _rules[*index];
    if (!Detail::IsUsableDivider(rule.Divider)) {
        Detail::WarnUnusableDivider(_warned, _rules.size(), *index, "LongRoundingRule", rule.MinValue,
                                    std::to_string(rule.Divider));
        return value;
    }
    // 2600 with Divider 1000 leaves 600, which is more than the 400 up to the next multiple, so
    // the result is 3000.
    return Detail::RoundToMultiple(value, rule.Divider);
}

int32_t IntRoundingRule::Round(int32_t value) const {
    const auto index = Detail::FindRule(_rules, value);
    if (!index) return value;
    const Rule& rule = _rules[*index];
    if (!Detail::IsUsableDivider(rule.Divider)) {
        Detail::WarnUnusableDivider(_warned, _rules.size(), *index, "IntRoundingRule", rule.MinValue,
                                    std::to_string(rule.Divider));
        return value;
    }
    // Kept in 64 bits so that a multiple outside the int range can still be seen: 2147483647 with
    // Divider 1000 gives 2147484000, and one step back gives 2147483000. One step is enough
    // because the multiple on the other side of the value lies nearer to zero.
    int64_t rounded = Detail::RoundToMultiple(value, rule.Divider);
    // The nearest multiple may lie just beyond the int range; step back to the one inside it.
    if (rounded > std::numeric_limits<int32_t>::max()) rounded -= rule.Divider;
    // The mirror case at the low end: -2147483648 with Divider 1000 gives -2147484000, then
    // -2147483000.
    if (rounded < std::numeric_limits<int32_t>::min()) rounded += rule.Divider;
    return static_cast<int32_t>(rounded);
}

void to_json(nlohmann::json& json, const LongRoundingRule::Rule& rule) {
    json = {{"MinValue", rule.MinValue}, {"Divider", rule.Divider}};
}

void from_json(const nlohmann::json& json, LongRoundingRule::Rule& rule) {
    rule.MinValue = json.at("MinValue").get<int64_t>();
    rule.Divider = json.at("Divider").get<int64_t>();
}

void to_json(nlohmann::json& json, const LongRoundingRule& rounding) { json = {{"_rules", rounding.Rules()}}; }

void from_json(const nlohmann::json& json, LongRoundingRule& rounding) {
    rounding = LongRoundingRule(json.at("_rules").get<std::vector<LongRoundingRule::Rule>>());
}

void to_json(nlohmann::json& json, const IntRoundingRule::Rule& rule) {
    json = {{"MinValue", rule.MinValue}, {"Divider", rule.Divider}};
}

void from_json(const nlohmann::json& json, IntRoundingRule::Rule& rule) {
    rule.MinValue = json.at("MinValue").get<int32_t>();
    rule.Divider = json.at("Divider").get<int32_t>();
}

void to_json(nlohmann::json& json, const IntRoundingRule& rounding) { json = {{"_rules", rounding.Rules()}}; }

void from_json(const nlohmann::json& json, IntRoundingRule& rounding) {
    rounding = IntRoundingRule(json.at("_rules").get<std::vector<IntRoundingRule::Rule>>());
}

} // namespace Corvane::Formatters
