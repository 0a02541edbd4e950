/*
 * Appends rectangles as quads, pairing the lower corners with V1 and the upper ones with V0
 * because v runs from the top while y runs up.
 */
#include "engine/ui/UiMesh.h"

namespace Engine {

void UiMesh::AddRect(const Vector2& min, const Vector2& max, const UvRect& uv, const Color& tint,
                     std::shared_ptr<Texture2D> texture, bool glyph) {
    UiQuad q;
    q.Corners[0] = {min.x, min.y};
    q.Corners[1] = {min.x, max.y};
    q.Corners[2] = {max.x, max.y};
    q.Corners[3] = {max.x, min.y};
    q.Uvs[0] = {uv.U0, uv.V1};
    q.Uvs[1] = {uv.U0, uv.V0};
    q.Uvs[2] = {uv.U1, uv.V0};
    q.Uvs[3] = {uv.U1, uv.V1};
    q.Tint = tint;
    // The parameter is already a copy, so moving it saves a second reference count change.
    q.Texture = std::move(texture);
    q.Glyph = glyph;
    Quads.push_back(std::move(q));
}

} // namespace Engine
