#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Formatters {

// The 32-bit twin of LongFormatter, with the same rules and the same results on 32-bit values.
class IntFormatter {
public:
    struct Rule {
        int32_t MinValue = 0;
        float Divider = 1.0f;
        std::string Format;
    };

    IntFormatter() = default;
    explicit IntFormatter(std::vector<Rule> rules) : _rules(std::move(rules)) {}

    std::string Format(int32_t value) const;

    const std::vector<Rule>& Rules() const { return _rules; }

private:
    std::vector<Rule> _rules;
    mutable std::vector<bool> _warned;
};

void to_json(nlohmann::json& json, const IntFormatter::Rule& rule);
void from_json(const nlohmann::json& json, IntFormatter::Rule& rule);
void to_json(nlohmann::json& json, const IntFormatter& formatter);
void from_json(const nlohmann::json& json, IntFormatter& formatter);

} // namespace Corvane::Formatters
