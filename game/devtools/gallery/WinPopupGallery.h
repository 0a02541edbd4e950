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
class WinPopupView;

// `critterhold --gallery win`: the win popup of "Main" as the third level's win shows it (the
// gauge, both claims, the counted-up score), localized in the device's language
// (`--language en|ja|ko`). At LogFrame it logs the panel's and the claims' rectangles
// ("[WinPopupGallery] rect <name> x0 y0 x1 y1") and each label's text box
// ("[WinPopupGallery] label <name> x0 y0 x1 y1 missing <n>"), pixels from the lower left.
class WinPopupGallery : public Engine::Behaviour<WinPopupGallery> {
public:
    static constexpr int LogFrame = 40;

    static WinPopupGallery& BuildScene();

    WinPopupGallery() = default;
    WinPopupGallery(const WinPopupGallery&) = delete;

    void Update() override;

private:
    Engine::Handle<WinPopupView> _view;
    std::shared_ptr<LocalizationService> _localization;
    int _frames = 0;
};

} // namespace Game
