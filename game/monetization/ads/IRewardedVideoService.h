#pragma once

#include "engine/reflect/Reflect.h"
#include "game/shell/data/AdsEnums.h"

#include <functional>
#include <string>

namespace Game {

// Rewarded videos by placement. The callback runs once, on the main loop: true when the video
// was watched to its reward.
class IRewardedVideoService {
public:
    virtual ~IRewardedVideoService() = default;
    // The placement is the trigger's member name.
    virtual void ShowRewardedVideo(RewardedVideoTrigger trigger, std::function<void(bool)> callback) = 0;
    virtual void ShowRewardedVideo(const std::string& placement, std::function<void(bool)> callback) = 0;
    virtual bool IsVideoReady() const = 0;
};
REFLECT_INTERFACE(IRewardedVideoService);

} // namespace Game
