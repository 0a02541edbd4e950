#pragma once

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "game/ui/kit/HidableObject.h"

#include <functional>
#include <memory>

namespace Game {

// One squad avatar on the HUD: the monster's picture and its health bar. It shows and hides
// through the kit's show/hide base (its tweens, when the content gives them); its shake is a
// short scale pulse of the picture.
class MonsterAvatarView : public Engine::Behaviour<MonsterAvatarView, HidableObject> {
public:
    static constexpr float ShakeDuration = 0.3f;
    static constexpr float ShakeScale = 0.15f;

    Engine::Handle<Engine::Image> _avatar;
    Engine::Handle<Engine::Image> _healthBar;

    MonsterAvatarView() = default;
    MonsterAvatarView(const MonsterAvatarView&) = default;

    void SetAvatarSprite(std::shared_ptr<Engine::Sprite> sprite);
    void ReleaseSprite();
    std::shared_ptr<Engine::Sprite> AvatarSprite() const;
    // The bar's fill and colour.
    void SetHealthValue(float fill, const Engine::Color& color);
    float HealthFill() const;
    Engine::Color HealthColor() const;
    // The picture's "Grayscale", 0 (colour) to 1 (grey).
    void SetGrayscaleValue(float value);
    float GrayscaleValue() const { return _grayscale; }
    // The shake: a pulse of the picture over ShakeDuration of scaled time, then the callback.
    Engine::Routine FeedbackTweenCoroutine(std::function<void()> callback);

    // Whether the avatar is on screen (its object active): true while it shows, is shown or is
    // still hiding.
    bool IsShown() const;

    void OnCloned(const Engine::CloneMap& map) override;

private:
    float _grayscale = 0.0f;
};

} // namespace Game
