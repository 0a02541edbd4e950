/*
 * Turns the text of the "--buy" option into a product type and a level. Parse holds the rules of
 * the format; the option table uses it to check the text and FromCommandLine to read the value, so
 * both accept the same texts.
 */
#include "game/monetization/store/DevelopmentPurchase.h"

#include "engine/app/AppOptions.h"

#include <charconv>
#include <string>

namespace Game {

std::optional<DevelopmentPurchase> DevelopmentPurchase::Parse(std::string_view text) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::optional<IAPType> type = ParseEnum<IAPType>(text.substr(0, colon));
    if (!type || *type == IAPType::Undefined) return std::nullopt;
    const std::string_view digits = text.substr(colon + 1);
    int level = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    // The number must fill the whole rest of the text: "NoAds:2x" stops before the x and is
    // refused, as are "NoAds:" and "NoAds:0". A number too large for an int sets the error.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty() || level < 1) return std::nullopt;
    return DevelopmentPurchase{*type, level};
}

std::vector<Engine::Option> DevelopmentPurchase::CommandLineOptions() {
    Engine::OptionParser parser;
    parser.ValueName = "IAPType:LEVEL";
    parser.Expected = "a product type and a level from 1 (NoAds:1)";
    parser.Parse = [](std::string_view text) -> std::optional<Engine::OptionValue> {
        // Only checks here; the option keeps the text, and FromCommandLine parses it again.
        if (!Parse(text)) return std::nullopt;
        return Engine::OptionValue(std::string(text));
    };
    return {{Option, parser, "buy the product at the load of that level (development)"}};
}

std::optional<DevelopmentPurchase> DevelopmentPurchase::FromCommandLine() {
    const std::optional<std::string> value = Engine::AppOptions::Current().Value(Option);
    if (!value) return std::nullopt;
    return Parse(*value);
}

} // namespace Game
