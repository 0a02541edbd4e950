/*
 * Animates the hand hints: SetType chooses the moving or the tapping group, and Update swings the
 * parts of the chosen one along a sine of unscaled time. Positions are worked out from the clock
 * each frame rather than accumulated, so the motion doesn't drift and goes on while game time is
 * paused.
 */
#include "game/ui/hud/level/TutorialView.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Game {

void TutorialView::SetType(TutorialType type) {
    _type = type;
    if (Engine::GameObject* moving = _movingTutorial.Get()) moving->SetActive(type == TutorialType::Moving);
    if (Engine::GameObject* tapping = _tappingTutorial.Get()) tapping->SetActive(type == TutorialType::Tapping);
}

void TutorialView::SetAlpha(float alpha) {
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(alpha);
}

float TutorialView::Alpha() const {
    const Engine::CanvasGroup* group = _canvasGroup.Get();
    return group ? group->Alpha : 1.0f;
}

void TutorialView::Update() {
    const float t = Engine::Time::UnscaledTime();
    if (_type == TutorialType::Moving) {
        if (Engine::RectTransform* hand = _movingHandTransform.Get()) {
            Engine::Vector3 position = hand->GetTransform().LocalPosition();
            // Swings x around local zero, replacing whatever x the hand had; y and z stay as they
            // are.
            position.x = _movingAmplitude * std::sin(t * _movingSpeed);
            hand->GetTransform().SetLocalPosition(position);
        }
    } else if (_type == TutorialType::Tapping) {
        // One sine drives both the hand and the point, which keeps them in step. The hand moves on
        // a diagonal: at a = 1 it sits at (-0.5f, 0.5f), at a = -1 at (1.5f, -1.5f). With a point
        // amplitude of 0.2, the point's scale is 0.8 and 1.2 at those same moments.
        const float a = std::sin(t * _tappingSpeed);
        const float f = _tappingFingerAmplitude;
        if (Engine::RectTransform* hand = _tappingHandTransform.Get())
            hand->SetAnchoredPosition(Engine::Vector2(-f * (a - 0.5f), f * (a - 0.5f)));
        if (Engine::RectTransform* point = _tappingPointTransform.Get())
            point->GetTransform().SetLocalScale(Engine::Vector3(1.0f - a * _tappingPointAmplitude));
    }
}

void TutorialView::OnCloned(const Engine::CloneMap& map) {
    _canvasGroup = map.Remap(_canvasGroup);
    _movingTutorial = map.Remap(_movingTutorial);
    _tappingTutorial = map.Remap(_tappingTutorial);
    _movingHandTransform = map.Remap(_movingHandTransform);
    _tappingHandTransform = map.Remap(_tappingHandTransform);
    _tappingPointTransform = map.Remap(_tappingPointTransform);
}

} // namespace Game
