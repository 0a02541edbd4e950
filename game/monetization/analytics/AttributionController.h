#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "game/shell/state/GameModel.h"

#include <memory>
#include <string>

namespace Game {

// Sends the attribution account's milestone events: the fifth, tenth, ... five-hundredth level
// completed, and the no-ads purchase. A milestone goes out under the same high-water mark as
// the progression completion ("CompleteEvent"), so a replayed level never sends it twice.
class AttributionController : public Corvane::Essence::Controller {
public:
    // The account's event tokens (six lower-case letters and digits each).
    struct Tokens {
        std::string TokenLevel_5 = "w9bd4u";
        std::string TokenLevel_10 = "k5nv8e";
        std::string TokenLevel_25 = "j8pv5c";
        std::string TokenLevel_40 = "e6tn3q";
        std::string TokenLevel_75 = "r2hs7y";
        std::string TokenLevel_100 = "y3ql8v";
        std::string TokenLevel_200 = "u4fk9x";
        std::string TokenLevel_300 = "z5gw2r";
        std::string TokenLevel_400 = "m3xr6j";
        std::string TokenLevel_500 = "n7db6s";
        std::string TokenNoAds = "t7wz2d";
    };

    explicit AttributionController(std::shared_ptr<GameModel> model);

    // The token of a completed 0-based level number; empty when it is no milestone.
    const std::string& MilestoneToken(int levelNumber) const;
    const Tokens& EventTokens() const { return _tokens; }

protected:
    void OnInitialized() override;

private:
    void OnLevelCompleted();
    void OnNoAdsPurchased();

    std::shared_ptr<GameModel> _model;
    Tokens _tokens;
    int _lastCompletedLevel = -1;
};
REFLECT_TYPE(AttributionController, Corvane::Essence::Controller);

} // namespace Game
