#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The shaders our renderer knows. Every material names one; the backends pick their program by it.
enum class ShaderType {
    Lit,      // vertex colour x colour x texture, sun + ambient, fog, the game's effect parameters
    Unlit,    // the same without lighting (still fogged)
    Sprite,   // unlit, alpha-blended, not fogged: sprites, 3D text, UI
    Particle, // unlit billboards, alpha-blended or additive
};

enum class BlendMode {
    Opaque,
    Transparent, // alpha blending, drawn after the opaque pass, back to front
    Additive,
};

const char* ToString(ShaderType type);

// Shader properties are addressed by small integer ids, interned from their names once
// ("_Color" always gives the same id within a run). Callers keep the ids in statics.
class Shader {
public:
    static int PropertyToID(std::string_view name);
    // The name an id was made from; empty for an id never handed out.
    static std::string PropertyName(int id);
};

// The properties our shaders read. Anything else set on a material or block is kept and
// recorded, but not drawn.
namespace ShaderIds {
int Color();          // "_Color": main colour
int MainTex();        // "_MainTex": main texture
int Damage();         // "_Damage": 0..1, flashes the surface towards white
int Highlight();      // "_Highlight": 0..1 blend towards "_HighlightColor"
int HighlightColor(); // "_HighlightColor"
int Saturation();     // "_Saturation": 1 keeps the colour, 0 is grey
int Desaturate();     // "_Desaturate": 0..1, towards grey
int Grayscale();      // "_Grayscale": 0..1, towards grey
int Brightness();     // "_Brightness": multiplies the colour (1 when unset)
int ColorR();         // "_ColorR", "_ColorG", "_ColorB": with any of them set, the vertex colour's
int ColorG();         //   red, green and blue channels weight these colours (two-tone meshes)
int ColorB();
int Outline();        // "_Outline": outline width (recorded; our shader draws no outline)
int CustomSunAffect();// "_CustomSunAffect": 0..1, how much the sun lights the surface (1 when unset)
int AlphaStart();     // "_AlphaStart"
int Fill();           // "_Fill"
} // namespace ShaderIds

} // namespace Engine
