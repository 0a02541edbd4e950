/*
 * Looks up the renderer's ids for a fixed set of shader properties once and hands them out from a
 * cache. The first accessor called builds the cache through Get; later calls just read an int from
 * it. The ids are not refreshed afterwards.
 */
#include "game/shell/data/ShaderProperties.h"

#include "engine/render/ShaderProperty.h"

namespace Game {

namespace {

// Members initialise in declaration order, so that order is also the order of the PropertyToID
// calls. A new property needs a member here and an accessor below.
struct Ids {
    int AlphaStart = Engine::Shader::PropertyToID("_AlphaStart");
    int Color = Engine::Shader::PropertyToID("_Color");
    int ColorR = Engine::Shader::PropertyToID("_ColorR");
    int ColorG = Engine::Shader::PropertyToID("_ColorG");
    int ColorB = Engine::Shader::PropertyToID("_ColorB");
    int CustomSunAffect = Engine::Shader::PropertyToID("_CustomSunAffect");
    int Brightness = Engine::Shader::PropertyToID("_Brightness");
    int Damage = Engine::Shader::PropertyToID("_Damage");
    int Desaturate = Engine::Shader::PropertyToID("_Desaturate");
    int Fill = Engine::Shader::PropertyToID("_Fill");
    int Grayscale = Engine::Shader::PropertyToID("_Grayscale");
    int Highlight = Engine::Shader::PropertyToID("_Highlight");
    int HighlightColor = Engine::Shader::PropertyToID("_HighlightColor");
    int Saturation = Engine::Shader::PropertyToID("_Saturation");
    int Outline = Engine::Shader::PropertyToID("_Outline");
};

// The local static is built on the first call, not at program start, so no id is requested during
// static initialisation unless an accessor is called then. C++ makes this first construction
// happen once even with concurrent callers.
const Ids& Get() {
    static const Ids ids;
    return ids;
}

} // namespace

int ShaderProperties::AlphaStart() { return Get().AlphaStart; }
int ShaderProperties::Color() { return Get().Color; }
int ShaderProperties::ColorR() { return Get().ColorR; }
int ShaderProperties::ColorG() { return Get().ColorG; }
int ShaderProperties::ColorB() { return Get().ColorB; }
int ShaderProperties::CustomSunAffect() { return Get().CustomSunAffect; }
int ShaderProperties::Brightness() { return Get().Brightness; }
int ShaderProperties::Damage() { return Get().Damage; }
int ShaderProperties::Desaturate() { return Get().Desaturate; }
int ShaderProperties::Fill() { return Get().Fill; }
int ShaderProperties::Grayscale() { return Get().Grayscale; }
int ShaderProperties::Highlight() { return Get().Highlight; }
int ShaderProperties::HighlightColor() { return Get().HighlightColor; }
int ShaderProperties::Saturation() { return Get().Saturation; }
int ShaderProperties::Outline() { return Get().Outline; }

} // namespace Game
