#pragma once

namespace Engine {

// Lets Resources load what rendering draws: Texture2D and Sprite from images (.png .jpg .jpeg
// .tga .bmp), Font from font files (.ttf .otf .ttc, face 0). Idempotent; the render system
// calls it when it is created, start-up code may call it earlier.
void RegisterRenderAssetLoaders();

} // namespace Engine
