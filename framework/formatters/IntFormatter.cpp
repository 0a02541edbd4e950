/*
 * Turns a 32-bit amount into short text: the first matching rule gives a divider and a pattern,
 * and without a usable rule the plain decimal text is returned. The JSON functions carry only the
 * rule list, so a formatter that is read back starts with no warnings marked as given.
 */
#include "framework/formatters/IntFormatter.h"

#include "engine/text/CompositeFormat.h"
#include "framework/formatters/RuleTable.h"

namespace Corvane::Formatters {

std::string IntFormatter::Format(int32_t value) const {
    const auto index = Detail::FindRule(_rules, value);
    if (!index) return std::to_string(value);
    const Rule& rule = _rules[*index];
    if (!Detail::IsUsableDivider(rule.Divider)) {
        Detail::WarnUnusableDivider(_warned, _rules.size(), *index, "IntFormatter", rule.MinValue,
                                    Engine::Format("{0}", rule.Divider));
        return std::to_string(value);
    }
    // In double precision like the 64-bit formatter, so both print every 32-bit value alike and exactly.
    const double quotient = static_cast<double>(value) / static_cast<double>(rule.Divider);
    // With MinValue 1000, Divider 1000 and the pattern "{0:0.#}K", 1500 becomes the quotient 1.5
    // and the text "1.5K".
    return Engine::Format(rule.Format, quotient);
}

void to_json(nlohmann::json& json, const IntFormatter::Rule& rule) {
    json = {{"MinValue", rule.MinValue}, {"Divider", rule.Divider}, {"Format", rule.Format}};
}

// All three keys are required, since at() throws on a missing one.
void from_json(const nlohmann::json& json, IntFormatter::Rule& rule) {
    rule.MinValue = json.at("MinValue").get<int32_t>();
    rule.Divider = json.at("Divider").get<float>();
    rule.Format = json.at("Format").get<std::string>();
}

void to_json(nlohmann::json& json, const IntFormatter& formatter) { json = {{"_rules", formatter.Rules()}}; }

void from_json(const nlohmann::json& json, IntFormatter& formatter) {
    formatter = IntFormatter(json.at("_rules").get<std::vector<IntFormatter::Rule>>());
}

} // namespace Corvane::Formatters
