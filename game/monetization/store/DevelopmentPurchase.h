#pragma once

#include "engine/app/OptionTable.h"
#include "game/shell/services/purchases/IIAPService.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Game {

// The development hook "--buy IAPType:LEVEL": at the load of that level (1 is the first) the
// store is asked for the product, as the hidden no-ads button would ask; if the store is not up
// yet, as soon as it is.
struct DevelopmentPurchase {
    IAPType Type = IAPType::Undefined;
    int Level = 1;

    static constexpr const char* Option = "--buy";
    static std::vector<Engine::Option> CommandLineOptions();
    // "NoAds:1" -> {NoAds, 1}; nothing for a malformed text, Undefined or a level below 1.
    static std::optional<DevelopmentPurchase> Parse(std::string_view text);
    // The one of the current command line, if given.
    static std::optional<DevelopmentPurchase> FromCommandLine();
};

} // namespace Game
