#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Formatters {

// Short texts of 64-bit amounts ("1.2K"): an ordered table of threshold rules, authored from the highest
// threshold down. The first rule whose MinValue is at or below the value divides it by the rule's Divider
// and formats the quotient with the rule's composite pattern ("{0:0.#}K"); a value below every rule is
// shown as its plain decimal text. The quotient is computed in double precision so that amounts beyond
// 2^24 print exactly.
class LongFormatter {
public:
    struct Rule {
        int64_t MinValue = 0;
        float Divider = 1.0f;
        std::string Format;
    };

    LongFormatter() = default;
    explicit LongFormatter(std::vector<Rule> rules) : _rules(std::move(rules)) {}

    // A rule whose Divider is 0 or less (or not a number) leaves the value undivided: the plain decimal
    // text is shown and a warning is logged once for that rule.
    std::string Format(int64_t value) const;

    const std::vector<Rule>& Rules() const { return _rules; }

private:
    std::vector<Rule> _rules;
    mutable std::vector<bool> _warned;
};

void to_json(nlohmann::json& json, const LongFormatter::Rule& rule);
void from_json(const nlohmann::json& json, LongFormatter::Rule& rule);
void to_json(nlohmann::json& json, const LongFormatter& formatter);
void from_json(const nlohmann::json& json, LongFormatter& formatter);

} // namespace Corvane::Formatters
