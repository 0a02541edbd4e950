#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Game::Runner {

// What the player saw of the ads in each played level: interstitials and rewarded videos shown
// to their end or closed (the mediation's closed reports), and whether the banner was up when
// the level ended.
class AdsTally {
public:
    struct Level {
        int Interstitials = 0;
        int Rewarded = 0;
        bool Banner = false;
    };

    void OnInterstitialClosed() { ++_current.Interstitials; }
    void OnRewardedClosed() { ++_current.Rewarded; }
    // Closes the level's count; the next report counts for the next level.
    void EndLevel(bool bannerShown);

    const std::vector<Level>& Levels() const { return _levels; }
    int Interstitials() const;
    int Rewarded() const;
    int BannerLevels() const;

    // "ads interstitials=1 rewarded=3 banner_levels=1 noads=yes by_level=1/1/1,0/1/0,0/1/0": the
    // totals, the stored no-ads flag, then per level interstitials/rewarded/banner at its end.
    std::string Line(bool noAds) const;

private:
    Level _current;
    std::vector<Level> _levels;
};

} // namespace Game::Runner
