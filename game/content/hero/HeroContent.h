#pragma once

namespace Engine {
class Transform;
}

namespace Game {

// The hero's content in "Main", from primitives: his clips and the default character's template
// (registered before the settings load, which name them), the hero object (kinematic body,
// trigger capsule tagged "Hero", the upgrade, gun-upgrade and gem-pickup effects) and the boss
// warning and damage flash as full-screen images on the game canvas.
class HeroContent {
public:
    static constexpr const char* HeroName = "Hero";
    static constexpr const char* HeroTag = "Hero";
    static constexpr const char* OverlayName = "GamePlayOverlay";
    // The template path the default character's file names (settings/characters/Boy.json).
    static constexpr const char* BoyTemplatePath = "Assets/Resources/Characters/Boy.prefab";
    static constexpr float CapsuleRadius = 0.35f;
    static constexpr float CapsuleHeight = 1.9f;

    // The clips and the default character's template.
    static void RegisterAssets();
    // RegisterAssets, then the hero object under the context and the overlays on the canvas
    // named canvasName under it.
    static void Build(Engine::Transform& context, const char* canvasName);
};

} // namespace Game
