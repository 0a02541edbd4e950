#pragma once

#include "engine/math/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"

#include <memory>
#include <vector>

namespace Engine {
class Transform;
}

namespace Game {

// The one renderer of a monster rig. A rig is many primitive parts, each on its own transform
// so that clips can move them, but it draws through this single renderer: every part's mesh is
// drawn at its part's transform with this renderer's materials and property block. So a shader
// value written to the evolution's renderer (highlight, damage flash, desaturation, outline on
// its shared material) shows on the whole rig at once. Part colours live in the meshes' vertex
// colours, so the rig needs only one material.
//
// It is a SkinnedMeshRenderer (the kind a character model has), so code that looks the model's
// renderer up by that type finds it; the base's own mesh is unused.
class RigRenderer : public Engine::Behaviour<RigRenderer, Engine::SkinnedMeshRenderer> {
public:
    struct Part {
        Engine::Handle<Engine::Transform> Bone;  // drawn with this transform's world matrix
        std::shared_ptr<const Engine::Mesh> Mesh;
    };

    void AddPart(Engine::Transform& bone, std::shared_ptr<const Engine::Mesh> mesh);
    const std::vector<Part>& Parts() const { return _parts; }

    void Collect(Engine::RenderFrame& frame) override;
    Engine::Bounds WorldBounds() const override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    std::vector<Part> _parts;
};

} // namespace Game
