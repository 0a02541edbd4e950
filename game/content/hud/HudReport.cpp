/*
 * Waits, frame by frame, until the settings button has finished its pop, then writes the screen
 * boxes of the HUD's buttons and labels to the log in a single pass. Update does the waiting and
 * sets _isReported before it calls Report, so the pass runs once per component. Report walks the
 * buttons under its own object but the labels under the canvas, and takes each label's box from
 * TextBox.
 */
#include "game/content/hud/HudReport.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/content/views/CanvasView.h"
#include "game/ui/hud/HudButtonView.h"
#include "game/ui/kit/LocalizedTextViews.h"

#include <algorithm>
#include <cstdio>

namespace Game {

std::vector<float> HudReport::TextBox(Engine::Label& label) {
    label.ForceMeshUpdate();
    Engine::Vector3 corners[4];
    // The corners are read as lower left, upper left, upper right. A rectangle 700 units wide that
    // covers 350 pixels gives a scale of 0.5, so text 400 units wide takes 200 pixels. The floor
    // of 1 keeps a zero-width rectangle from dividing by zero.
    label.GetRectTransform().GetWorldCorners(corners);
    // Overlay canvas: world space is screen pixels; the text is centred in its rectangle.
    const float scale = (corners[2].x - corners[0].x) / std::max(label.GetRectTransform().Rect().Width, 1.0f);
    const float width = label.RenderedWidth() * scale, height = label.RenderedSize().y * scale;
    const float cx = (corners[0].x + corners[2].x) * 0.5f, cy = (corners[0].y + corners[1].y) * 0.5f;
    return {cx - width * 0.5f, cy - height * 0.5f, cx + width * 0.5f, cy + height * 0.5f};
}

void HudReport::Update() {
    if (_isReported) return;
    CanvasView* canvas = _canvas.Get();
    if (!canvas) return;
    // A loaded level shows the settings button; its pop has to be over.
    bool ready = false;
    // With no such button found, ready stays false and the next frame looks again.
    canvas->GetGameObject().ForEachComponentInChildren<SettingsButtonView>(false, [&](SettingsButtonView& view) {
        ready = !view.IsShowing() && !view.IsHiding();
    });
    if (!ready) return;
    _isReported = true;
    Report();
}

void HudReport::Report() {
    char line[256];
    // A button view without a button is skipped and leaves no line in the log.
    GetGameObject().ForEachComponentInChildren<HudButtonView>(false, [&](HudButtonView& view) {
        SimpleButton* button = view.Button();
        if (!button) return;
        Engine::Vector3 corners[4];
        Engine::RectTransform::Of(button->GetGameObject()).GetWorldCorners(corners);
        std::snprintf(line, sizeof line, "[Hud] button %s %.1f %.1f %.1f %.1f", view.GetGameObject().Name().c_str(), corners[0].x,
                      corners[0].y, corners[2].x, corners[2].y);
        Engine::Log::Info(line);
    });
    _canvas->GetGameObject().ForEachComponentInChildren<Engine::Label>(false, [&](Engine::Label& label) {
        if (label.Text().empty()) return;
        const LocalizedTextView* localized = label.GetComponent<LocalizedTextView>();
        const std::string id = localized ? localized->_id : label.GetGameObject().Name();
        std::vector<float> box = TextBox(label);
        std::snprintf(line, sizeof line, "[Hud] label %s %.1f %.1f %.1f %.1f missing %d", id.c_str(), box[0], box[1], box[2], box[3],
                      label.MissingGlyphCount());
        Engine::Log::Info(line);
    });
}

} // namespace Game
