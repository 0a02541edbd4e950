/*
 * Puts an avatar's picture, health bar and grey level onto two UI images and pulses the picture's
 * scale. Either image may be absent: setters then skip it and getters return an empty value.
 */
#include "game/run/avatars/MonsterAvatarView.h"

#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <cmath>
#include <utility>

namespace Game {

void MonsterAvatarView::SetAvatarSprite(std::shared_ptr<Engine::Sprite> sprite) {
    if (Engine::Image* avatar = _avatar.Get()) avatar->SetSprite(std::move(sprite));
}

void MonsterAvatarView::ReleaseSprite() { SetAvatarSprite(nullptr); }

std::shared_ptr<Engine::Sprite> MonsterAvatarView::AvatarSprite() const {
    const Engine::Image* avatar = _avatar.Get();
    return avatar ? avatar->GetSprite() : nullptr;
}

void MonsterAvatarView::SetHealthValue(float fill, const Engine::Color& color) {
    Engine::Image* bar = _healthBar.Get();
    if (!bar) return;
    bar->SetFillAmount(fill);
    bar->SetColor(color);
}

float MonsterAvatarView::HealthFill() const {
    const Engine::Image* bar = _healthBar.Get();
    return bar ? bar->FillAmount() : 0.0f;
}

Engine::Color MonsterAvatarView::HealthColor() const {
    const Engine::Image* bar = _healthBar.Get();
    return bar ? bar->GetColor() : Engine::Color();
}

void MonsterAvatarView::SetGrayscaleValue(float value) {
    // Remembered even without a picture, so GrayscaleValue returns the last value asked for.
    _grayscale = value;
    if (Engine::Image* avatar = _avatar.Get()) avatar->GetMaterialInstance().SetFloat("Grayscale", value);
}

Engine::Routine MonsterAvatarView::FeedbackTweenCoroutine(std::function<void()> callback) {
    // Copied into the coroutine, which after this no longer reads the view's own members.
    const Engine::Handle<Engine::Image> avatar = _avatar;
    float elapsed = 0.0f;
    while (elapsed < ShakeDuration) {
        elapsed += Engine::Time::DeltaTime();
        // Half way, at 0.15 of 0.3 seconds, the sine is 1 and the scale peaks at 1.15. Without the
        // cap, a long frame could carry the sine below zero and shrink the picture.
        const float p = std::min(elapsed / ShakeDuration, 1.0f);
        if (Engine::Image* image = avatar.Get()) {
            image->GetTransform().SetLocalScale(Engine::Vector3(1.0f + ShakeScale * std::sin(p * 3.14159265f)));
        }
        Engine::NextFrame frame;
        co_await frame;
    }
    // Sets the exact rest scale. The callback runs even if the picture is gone, so the
    // controller's playing flag is still cleared.
    if (Engine::Image* image = avatar.Get()) image->GetTransform().SetLocalScale(Engine::Vector3(1.0f));
    if (callback) callback();
}

bool MonsterAvatarView::IsShown() const { return GetGameObject().ActiveSelf(); }

void MonsterAvatarView::OnCloned(const Engine::CloneMap& map) {
    HidableObject::OnCloned(map);
    // The copy constructor copies the handles as they are, so they must be mapped to the clone's
    // own images.
    _avatar = map.Remap(_avatar);
    _healthBar = map.Remap(_healthBar);
}

} // namespace Game
