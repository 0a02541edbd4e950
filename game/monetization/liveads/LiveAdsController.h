#pragma once

#include "engine/camera/CameraBrain.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Camera.h"
#include "engine/routines/Routine.h"
#include "framework/context/Controller.h"
#include "game/monetization/liveads/LiveAdsTypes.h"
#include "game/run/level/LevelView.h"
#include "game/shell/state/GameModel.h"

#include <memory>
#include <string>
#include <vector>

namespace Game {

class LiveAdsContainer;

// The in-game ad billboard: once the player state is loaded (and no-ads is not bought, and the
// remote "InGameAdsConfig" names at least one service) it floats beside the camera under the
// level, tries the services in the configured order (the next one after
// "InGameAdsBackfillRefreshRate" seconds without a delivery, or at once on a failed request),
// shows while the level plays once one delivered, and moves to the battle, boss or bonus place
// at the arena.
class LiveAdsController : public Corvane::Essence::Controller {
public:
    static constexpr const char* ConfigKey = "InGameAdsConfig";
    static constexpr const char* RefreshRateKey = "InGameAdsBackfillRefreshRate";
    static constexpr int ViewCount = 3;

    LiveAdsController(std::shared_ptr<LiveAdsSettings> settings, std::shared_ptr<GameModel> model, Engine::Camera& camera,
                      LevelView& levelView, Engine::CameraBrain& cameraBrain);
    ~LiveAdsController() override;

    // The view indices of a configuration text: each digit d of 1 to 3 gives d - 1, in order.
    // Other characters are left out with one warning; an empty result switches the billboard off.
    static std::vector<int> ParseSdkLoop(const std::string& config);

    bool IsInitialized() const { return _initialized; }
    bool IsAvailable() const { return _available; }
    bool IsVisible() const { return _visible; }
    bool IsLoaded() const { return _loaded; }
    LiveAdsContainer* Container() const;
    const LiveAdsTransform& CurrentTransform() const { return *_current; }
    const std::vector<int>& SdkLoop() const { return _sdkLoop; }
    int RefreshRate() const { return _refreshRate; }

    // Places the billboard from the camera, the game time and the current transform.
    void PlaceBillboard();

protected:
    void OnApplicationQuit() override;
    void OnDispose() override;

private:
    void OnPlayerStateLoaded();
    void Subscribe();
    void Reset();
    void StartRefresh();
    Engine::Routine RefreshRoutine();
    void NextSdk();
    void OnContentLoaded();
    void OnAdRequestFailed();
    void Show();
    void Hide();
    void OnArenaReached();
    void OnGymArenaWin();
    void MoveTransform(const LiveAdsTransform& from, const LiveAdsTransform& to);
    Engine::Routine TransformRoutine(const LiveAdsTransform* from, const LiveAdsTransform* to);
    void OnPopupShown(const std::string& popup);
    void OnPopupHidden(const std::string& popup);
    void OnNoAdsPurchased();
    void StopCameraUpdates();
    void DropReports();

    std::shared_ptr<LiveAdsSettings> _settings;
    std::shared_ptr<GameModel> _model;
    Engine::Camera& _camera;
    Engine::Handle<LevelView> _levelView;
    Engine::Handle<Engine::CameraBrain> _cameraBrain;

    bool _initialized = false;
    bool _available = false;
    bool _visible = false;
    bool _loaded = false;
    Engine::Handle<LiveAdsContainer> _container;
    const LiveAdsTransform* _current = nullptr;
    LiveAdsTransform _transition;
    int _refreshRate = 0;
    std::shared_ptr<Corvane::Essence::CorvaneCoroutine> _refresh;
    std::vector<int> _sdkLoop;
    int _loopPosition = 0;
    int _cameraListener = 0;
    int _failedListener = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
REFLECT_TYPE(LiveAdsController, Corvane::Essence::Controller);

} // namespace Game
