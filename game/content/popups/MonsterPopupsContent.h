#pragma once

namespace Engine {
class Transform;
}

namespace Game {

class MonsterPreviewView;
class MonsterUnlockPopupView;
class MonstersPopupView;
class MonstersUpgradePopupView;

// The monster popups of "Main", built from primitives on the game canvas (each inactive until it
// shows): "MonstersUpgrade", "MonsterUnlock" and the collection "Monsters".
namespace MonsterPopupsContent {

// The template path of one collection item (MonstersPopupSettings.ButtonPrefab names it).
inline constexpr const char* ItemTemplatePath = "Popups/MonstersPopupItem";
// The unlock popup's picture of its three monsters: its size in canvas units, its pixels, and
// the pixels one metre of the preview spans (the three evolutions stand about 5 m wide).
inline constexpr float PreviewWidth = 1000.0f;
inline constexpr float PreviewHeight = 750.0f;
inline constexpr int PreviewPixelsX = 512;
inline constexpr int PreviewPixelsY = 384;
inline constexpr float PreviewPixelsPerMeter = 96.0f;

struct Views {
    MonstersUpgradePopupView* Upgrade = nullptr;
    MonstersPopupView* Collection = nullptr;
    MonsterUnlockPopupView* Unlock = nullptr;
};

// Registers the sprites the popups draw and builds the views under the canvas.
Views Build(Engine::Transform& canvas);

// Registers the sprites and the collection's item template (repeating it is harmless).
void RegisterAssets();
MonstersUpgradePopupView& BuildUpgrade(Engine::Transform& canvas);
MonstersPopupView& BuildCollection(Engine::Transform& canvas);
MonsterUnlockPopupView& BuildUnlock(Engine::Transform& canvas);
// The next monster's picture and progress, shown on the win popup (build it after that popup, so
// it lies in front).
MonsterPreviewView& BuildPreview(Engine::Transform& canvas);

} // namespace MonsterPopupsContent
} // namespace Game
