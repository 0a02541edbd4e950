#pragma once

#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace Engine {

class RenderSystem;

// Base of the components that draw: materials, the per-renderer property block, enabled
// (the component's enabled flag). While enabled on an active object a renderer is registered
// with the render system, which asks it each frame to add what it draws.
class Renderer : public Component {
public:
    ~Renderer() override;

    // The first shared material (null when there is none).
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // This renderer's own copy of the first material, made on first use (the shared one is then
    // no longer used by this renderer); edits to it change only this renderer.
    std::shared_ptr<Material> GetMaterial();
    // Own copies of every material.
    const std::vector<std::shared_ptr<Material>>& GetMaterials();
    // Replaces the first material with one the renderer then owns as its own.
    void SetMaterial(std::shared_ptr<Material> material);

    // Keeps a copy of the block's values (an empty block removes them).
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    // Fills the block with the values last set on this renderer (empty when none).
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    bool HasPropertyBlock() const { return !_block.IsEmpty(); }
    const MaterialPropertyBlock& PropertyBlock() const { return _block; }

    // Draw order among sprites and text at the same distance (higher on top).
    int SortingOrder = 0;

    // World-space bounds of what it draws (empty bounds at the position when unknown).
    virtual Bounds WorldBounds() const;

    // Called by the render system each frame while registered.
    virtual void Collect(RenderFrame& frame) = 0;
    // Called by the render system before collecting, with the frame's scaled and unscaled delta.
    virtual void Advance(float deltaTime, float unscaledDeltaTime) { (void)deltaTime, (void)unscaledDeltaTime; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Renderer();
    Renderer(const Renderer& other);

    // The mesh items for a mesh drawn with every material of this renderer.
    void AddMeshItems(RenderFrame& frame, const std::shared_ptr<const Mesh>& mesh, const Matrix4x4& world) const;

private:
    friend class RenderSystem;
    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<bool> _owned; // per slot: the material is this renderer's own copy
    MaterialPropertyBlock _block;
    long _slot = -1;          // index in the render system's list while registered
    RenderSystem* _system = nullptr;
};

} // namespace Engine
