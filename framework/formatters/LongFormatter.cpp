/*
 * Picks a rule for a 64-bit amount, divides by its divider and formats the quotient, falling back
 * to plain decimal text when no rule matches or the divider is unusable. Rules travel to and from
 * JSON as one list, and their stored order must survive, because the first match wins.
 */
#include "framework/formatters/LongFormatter.h"

#include "engine/text/CompositeFormat.h"
#include "framework/formatters/RuleTable.h"

namespace Corvane::Formatters {

std::string LongFormatter::Format(int64_t value) const {
    const auto index = Detail::FindRule(_rules, value);
    if (!index) return std::to_string(value);
    const Rule& rule = _rules[*index];
    if (!Detail::IsUsableDivider(rule.Divider)) {
        Detail::WarnUnusableDivider(_warned, _rules.size(), *index, "LongFormatter", rule.MinValue,
                                    Engine::Format("{0}", rule.Divider));
        return std::to_string(value);
    }
    // Both operands are widened before the division; 2500000 with Divider 1000000 gives 2.5.
    const double quotient = static_cast<double>(value) / static_cast<double>(rule.Divider);
    return Engine::Format(rule.Format, quotient);
}

void to_json(nlohmann::json& json, const LongFormatter::Rule& rule) {
    json = {{"MinValue", rule.MinValue}, {"Divider", rule.Divider}, {"Format", rule.Format}};
}

void from_json(const nlohmann::json& json, LongFormatter::Rule& rule) {
    rule.MinValue = json.at("MinValue").get<int64_t>();
    rule.Divider = json.at("Divider").get<float>();
    rule.Format = json.at("Format").get<std::string>();
}

void to_json(nlohmann::json& json, const LongFormatter& formatter) { json = {{"_rules", formatter.Rules()}}; }

// The whole list is parsed before the assignment, so a missing key or wrong type throws and leaves
// the old formatter intact.
void from_json(const nlohmann::json& json, LongFormatter& formatter) {
    formatter = LongFormatter(json.at("_rules").get<std::vector<LongFormatter::Rule>>());
}

} // namespace Corvane::Formatters
