#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/events/Signal.h"
#include "game/features/characters/CharacterSkinModel.h"
#include "game/shell/settings/features/CharactersSettings.h"

#include <memory>
#include <string>
#include <vector>

namespace Game {

// Which characters the player has and which one is active, kept in the stored document
// "CharactersModel" (keys _skinStates, _skins, ActiveSkinIndex). Entry 0 starts Applied, every
// other one Locked.
class CharactersModel {
public:
    static constexpr const char* StateKey = "CharactersModel";

    explicit CharactersModel(std::shared_ptr<CharactersSettings> settings);

    // Fired when the active character changes.
    Corvane::Signals::Signal<> SkinChanged;

    const std::vector<CharacterSkinModel>& Skins() const { return _skins; }
    // The older form of the roster: read from documents without _skins, never filled.
    const std::vector<CharacterSkinState>& SkinStates() const { return _skinStates; }
    int32_t ActiveSkinIndex = 0;

    // Reads the stored document: the newer form entry by entry (an Index outside the roster is
    // skipped with a warning), the older form by position. A damaged document is kept aside and
    // the roster stays as it is.
    void LoadState();
    // Writes the document when progress saving is available.
    void SaveState() const;
    std::string ToJsonText() const;

    // Ignored for an index outside the roster; Applied also makes the index the active one.
    void SetSkinState(int index, CharacterSkinState state);
    void SetActiveSkinIndex(int value);
    bool IsSkinUnlocked(int index) const;
    // The clamped entry's counter + 1; not saved.
    int IncreaseAdsCounter(int index);
    void UnlockAllSkins();
    void LockNotAppliedSkins();

private:
    bool Inside(int index) const { return index >= 0 && static_cast<size_t>(index) < _skins.size(); }

    std::shared_ptr<CharactersSettings> _settings;
    std::vector<CharacterSkinState> _skinStates;
    std::vector<CharacterSkinModel> _skins;
};
REFLECT_TYPE(CharactersModel);

} // namespace Game
