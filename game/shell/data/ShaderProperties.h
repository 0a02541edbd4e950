#pragma once

namespace Game {

// The renderer's property ids of the shader properties the game sets, each the id of "_" + the
// member's name ("_AlphaStart", "_Color", ...). All are taken together, in this order, on the
// first read of any of them.
struct ShaderProperties {
    static int AlphaStart();
    static int Color();
    static int ColorR();
    static int ColorG();
    static int ColorB();
    static int CustomSunAffect();
    static int Brightness();
    static int Damage();
    static int Desaturate();
    static int Fill();
    static int Grayscale();
    static int Highlight();
    static int HighlightColor();
    static int Saturation();
    static int Outline();
};

} // namespace Game
