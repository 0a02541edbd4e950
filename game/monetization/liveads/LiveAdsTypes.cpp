/*
 * Blends two billboard transforms and reads the billboard's settings from the content folder.
 */
#include "game/monetization/liveads/LiveAdsTypes.h"

#include "game/shell/settings/loading/SettingsLoader.h"
#include "game/shell/settings/loading/SettingsReport.h"

#include <algorithm>

namespace Game {

// The ratio is clamped, so 1.2 gives exactly the target. Angles mix as plain numbers and do not
// take the shorter way round: 350 to 10 at 0.5 gives 180.
LiveAdsTransform LiveAdsTransform::Lerp(const LiveAdsTransform& from, const LiveAdsTransform& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.Position + (to.Position - from.Position) * t, from.Rotation + (to.Rotation - from.Rotation) * t};
}

std::shared_ptr<LiveAdsSettings> LiveAdsSettings::LoadFromContent() {
    const Settings::FolderSettingsSource source = Settings::FolderSettingsSource::FromContent();
    Settings::SettingsReport report;
    Settings::SettingsLibrary library(source, report);
    Settings::SettingsLoadContext context{source, report, library};
    auto settings = Settings::SettingsLoader::LoadOne<LiveAdsSettings>(context, SettingsName);
    report.Log();
    return settings;
}

} // namespace Game
