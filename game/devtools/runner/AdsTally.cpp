/*
 * Counts closed ads for the level in progress and turns the ended levels into totals and a summary
 * line. Totals are summed afresh from the stored levels on each call, so an open level appears in
 * neither until EndLevel stores it.
 */
#include "game/devtools/runner/AdsTally.h"

namespace Game::Runner {

void AdsTally::EndLevel(bool bannerShown) {
    _current.Banner = bannerShown;
    _levels.push_back(_current);
    _current = {};
}

int AdsTally::Interstitials() const {
    int total = 0;
    for (const Level& level : _levels) total += level.Interstitials;
    return total;
}

int AdsTally::Rewarded() const {
    int total = 0;
    for (const Level& level : _levels) total += level.Rewarded;
    return total;
}

int AdsTally::BannerLevels() const {
    int total = 0;
    for (const Level& level : _levels) total += level.Banner ? 1 : 0;
    return total;
}

std::string AdsTally::Line(bool noAds) const {
    std::string line = "ads interstitials=" + std::to_string(Interstitials()) + " rewarded=" + std::to_string(Rewarded()) +
                       " banner_levels=" + std::to_string(BannerLevels()) + " noads=" + (noAds ? "yes" : "no") + " by_level=";
    // With no ended level the text stops after "by_level="; two levels could read 1/0/1,0/2/0.
    for (size_t i = 0; i < _levels.size(); ++i) {
        if (i > 0) line += ',';
        line += std::to_string(_levels[i].Interstitials) + "/" + std::to_string(_levels[i].Rewarded) + "/" +
                (_levels[i].Banner ? "1" : "0");
    }
    return line;
}

} // namespace Game::Runner
