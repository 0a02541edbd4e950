#pragma once

#include "engine/ui/Label.h"

namespace Corvane::Extensions {

class TextExtensions {
public:
    // Replaces the alpha of the label's colour, keeping red, green and blue.
    static void SetAlpha(Engine::Label& text, float value) { text.SetAlpha(value); }
};

} // namespace Corvane::Extensions
