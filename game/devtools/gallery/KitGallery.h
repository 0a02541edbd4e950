#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Label;
}

namespace Game {

class LocalizationService;

// `critterhold --gallery kit`: every widget of the interface kit on one portrait canvas, each
// label localized in the language of the device (`--language en|ja|ko`): text, call-to-action
// and amount buttons in their active, selected and disabled looks, a row of icon buttons laid
// out by a SimpleLayout, the gems balance plate with its rays, and a hint panel that shows with
// its tween. A few frames in it logs each localized label's text box on the screen
// ("[KitGallery] label <id> x0 y0 x1 y1 missing <n>", pixels from the lower left); the
// screenshot check reads the picture there.
class KitGallery : public Engine::Behaviour<KitGallery> {
public:
    static constexpr int LogFrame = 5;
    // The backdrop; the labels are white on it and on the panels.
    static constexpr float BackdropRed = 0.12f, BackdropGreen = 0.11f, BackdropBlue = 0.2f;

    static KitGallery& BuildScene();

    KitGallery() = default;
    KitGallery(const KitGallery&) = delete;

    struct LabelEntry {
        std::string Id;
        Engine::Handle<Engine::Label> Label;
    };
    const std::vector<LabelEntry>& Labels() const { return _labels; }
    const LocalizationService* Localization() const { return _localization.get(); }
    // The label's text box in screen pixels: x0, y0, x1, y1.
    static std::vector<float> ScreenBox(const Engine::Label& label);

    void Start() override;
    void Update() override;

private:
    friend struct KitGalleryBuilder;
    std::vector<LabelEntry> _labels;
    std::shared_ptr<LocalizationService> _localization;
    int _frames = 0;
};

} // namespace Game
