/*
 * Draws a rig's parts through one renderer, each mesh placed by its own bone's current world
 * matrix, and joins their boxes into one; cloning points the parts at the copied bones.
 */
#include "game/content/monsters/RigRenderer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Game {

void RigRenderer::AddPart(Engine::Transform& bone, std::shared_ptr<const Engine::Mesh> mesh) {
    if (!mesh) return;
    _parts.push_back({Engine::Handle<Engine::Transform>(&bone), std::move(mesh)});
}

void RigRenderer::Collect(Engine::RenderFrame& frame) {
    for (const Part& part : _parts) {
        Engine::Transform* bone = part.Bone.Get();
        // A part switched off (or destroyed) is not drawn, as its own renderer would not be.
        if (!bone || !bone->GetGameObject().ActiveInHierarchy()) continue;
        AddMeshItems(frame, part.Mesh, bone->LocalToWorldMatrix());
    }
}

Engine::Bounds RigRenderer::WorldBounds() const {
    bool any = false;
    Engine::Bounds all;
    for (const Part& part : _parts) {
        Engine::Transform* bone = part.Bone.Get();
        // A part that is switched off still counts here, unlike in Collect; only a destroyed bone
        // drops out.
        if (!bone) continue;
        Engine::Bounds b = Engine::TransformBounds(part.Mesh->Bounds, bone->LocalToWorldMatrix());
        if (!any) all = b, any = true;
        else all.Encapsulate(b.Min()), all.Encapsulate(b.Max());
    }
    return any ? all : Renderer::WorldBounds();
}

void RigRenderer::OnCloned(const Engine::CloneMap& map) {
    SkinnedMeshRenderer::OnCloned(map);
    // The meshes stay shared between copies; without the remap a clone would be drawn at the
    // source rig's bones.
    for (Part& part : _parts) part.Bone = map.Remap(part.Bone);
}

} // namespace Game
