// Feeds arbitrary text to the player profile loader as the stored "PlayerState": loading never
// crashes, an unreadable text leaves the defaults and is kept aside (so is a text with an
// unreadable field, whose other fields load), and a loaded profile is within its bounds and
// survives a save and a reload unchanged.
#include "MemoryFiles.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/shell/state/PlayerStateData.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

bool Init() {
    Engine::Log::SetStderrEnabled(false);
    Engine::PlayerPrefs::SetDataDirectory("/fuzz/player_state");
    Engine::PlayerPrefs::SetFileOperations(std::make_shared<Game::Fuzzing::MemoryFiles>());
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = Init();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Engine::PlayerPrefs::DeleteAll();
    Engine::PlayerPrefs::SetString(Game::PlayerStateData::PlayerStateKey, text);

    Engine::LogCapture log;
    Game::PlayerStateData state;
    state.LoadPlayerState();
    if (state.PowerLevel < Game::PlayerStateData::MinPowerLevel || state.GemsBalance < 0 || state.LevelNumber() < 0 ||
        state.BallLevel < 0 || state.BadgesUnlocked < 0)
        std::abort();
    if (log.Contains(Engine::LogType::Warning, "Can't load T from key")) {
        const Game::PlayerStateData defaults;
        if (state.GemsBalance != defaults.GemsBalance || state.PowerLevel != defaults.PowerLevel ||
            state.PlayerName() != defaults.PlayerName())
            std::abort();
        if (Engine::PlayerPrefs::GetString("PlayerState.damaged") != text) std::abort();
    }
    // A field that could not be read: the rest loaded, and the text is kept aside all the same.
    if (log.Contains(Engine::LogType::Warning, "Can't load field") &&
        Engine::PlayerPrefs::GetString("PlayerState.damaged") != text)
        std::abort();

    state.SavePlayerState();
    const std::string saved = Engine::PlayerPrefs::GetString(Game::PlayerStateData::PlayerStateKey);
    Game::PlayerStateData again;
    again.LoadPlayerState();
    again.SavePlayerState();
    if (Engine::PlayerPrefs::GetString(Game::PlayerStateData::PlayerStateKey) != saved) std::abort();
    return 0;
}
