/*
 * Queues one sprite item per frame, or none without a sprite, and derives world bounds from the
 * sprite's size and pivot.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace Engine {

void SpriteRenderer::Collect(RenderFrame& frame) {
    if (!Sprite) return;
    SpriteDrawItem& item = frame.AddSprite();
    item.ObjectName = GetGameObject().Name();
    item.SpriteData = Sprite;
    item.World = GetTransform().LocalToWorldMatrix();
    item.Tint = Color;
    item.FlipX = FlipX;
    item.FlipY = FlipY;
    item.SortingOrder = SortingOrder;
}

Bounds SpriteRenderer::WorldBounds() const {
    if (!Sprite) return Renderer::WorldBounds();
    Vector2 size = Sprite->WorldSize();
    // The pivot sits at the object's origin, so this is the rectangle's middle: pivot (0.5, 0)
    // with size 2 x 1 gives (0, 0.5).
    Vector3 centre((0.5f - Sprite->Pivot.x) * size.x, (0.5f - Sprite->Pivot.y) * size.y, 0.0f);
    return TransformBounds(Bounds(centre, Vector3(size, 0.0f)), GetTransform().LocalToWorldMatrix());
}

} // namespace Engine
