#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/context/Controller.h"
#include "game/shell/data/LevelObjectEnums.h"
#include "game/shell/state/GameModel.h"
#include "game/ui/sound/SoundID.h"
#include "game/ui/sound/SoundService.h"

#include <memory>

namespace Game {

// The sounds of the game's events: each event of its map plays its sound, and every increase of
// the gems balance plays GemsClaim, all only while the player's sound switch is on.
class SoundController : public Corvane::Essence::Controller {
public:
    SoundController(std::shared_ptr<GameModel> model, std::shared_ptr<SoundService> soundService);

    // The sound through the service at full volume, when sound is on; else nothing.
    void PlaySound(SoundID soundID);

    // The sound of a collected pickup.
    static SoundID CollectSound(CollectableType type);

protected:
    void OnDispose() override;

private:
    void RegisterSound(const Corvane::Essence::CorvaneEvent<>& event, SoundID soundID);
    // A typed event; the payload is ignored.
    template <class T>
    void RegisterSound(const Corvane::Essence::CorvaneEvent<T>& event, SoundID soundID);
    void OnCollectableReceived(const CollectableType& type);
    void OnGemsIncreased(const GemsIncreasedData& data);

    std::shared_ptr<GameModel> _model;
    std::shared_ptr<SoundService> _soundService;
};
REFLECT_TYPE(SoundController, Corvane::Essence::Controller);

} // namespace Game
