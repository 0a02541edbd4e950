// Feeds arbitrary text to the monster table loader as the stored "MonstersState": loading never
// crashes, the table keeps its types in their order, every entry stays within its bounds, and a
// loaded table survives a save and a reload unchanged.
#include "MemoryFiles.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/shell/state/MonstersStateModel.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Serves both as the order given to Initialize and as the expected result in CheckTable.
constexpr std::array<Game::MonsterType, 4> Order{Game::MonsterType::Bat, Game::MonsterType::Cat,
                                                 Game::MonsterType::Dragon, Game::MonsterType::Worm};

bool Init() {
    Engine::Log::SetStderrEnabled(false);
    Engine::PlayerPrefs::SetDataDirectory("/fuzz/monsters_state");
    // The store keeps this one object for the whole process, so its files carry over from input to
    // input until they are deleted.
    Engine::PlayerPrefs::SetFileOperations(std::make_shared<Game::Fuzzing::MemoryFiles>());
    return true;
}

void CheckTable(const Game::MonstersStateModel& model) {
    if (model.ProgressData().size() != Order.size()) std::abort();
    for (size_t i = 0; i < Order.size(); ++i) {
        const Game::MonsterProgressData& entry = *model.ProgressData()[i];
        // Comparing position by position catches a type that the stored text repeated, dropped or
        // moved, which the size check alone would miss.
        if (entry.Type() != Order[i] || !Game::IsDefined(entry.State)) std::abort();
        for (int counter : {entry.GoodCounter, entry.BadCounter, entry.BonusCounter, entry.GymCounter,
                            entry.LastTeamLevel, entry.LastBossTeamLevel, entry.BossCounter})
            if (counter < 0) std::abort();
        // The finite test is needed beside the comparison: NaN < 0 is false, so NaN would pass it,
        // and so would positive infinity.
        if (!std::isfinite(entry.UnlockProgress) || entry.UnlockProgress < 0.0f) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = Init();
    (void)ready;
    // Clears what the previous input saved, so that a failure depends on this input alone and can
    // be repeated from it.
    Engine::PlayerPrefs::DeleteAll();
    Engine::PlayerPrefs::SetString(Game::MonstersStateModel::MonstersStateKey,
                                   std::string(reinterpret_cast<const char*>(data), size));

    Game::MonstersStateModel model;
    model.Initialize(Order, 2);
    model.LoadState();
    CheckTable(model);

    model.SaveState();
    const std::string saved = model.ToJsonText();
    Game::MonstersStateModel again;
    // The second argument is 0 here and 2 above, so anything it sets up must come back from the
    // saved text for the two tables to match.
    again.Initialize(Order, 0);
    again.LoadState();
    CheckTable(again);
    // The expected text comes from the first model and not from the store, so a value lost in
    // either saving or loading shows up as a difference.
    if (again.ToJsonText() != saved) std::abort();
    return 0;
}
