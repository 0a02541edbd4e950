/*
 * Keeps a renderer's materials in two parallel lists, the material of each slot and a flag telling
 * whether that copy belongs to this renderer alone. Shared setters clear the flag, while the
 * getters for own copies instantiate a slot the first time and set it, so later calls return the
 * same copy. Enabling registers the renderer with the current render system; disabling or
 * destroying it undoes that through the stored system pointer. Derived renderers call AddMeshItems
 * to turn a mesh, the materials and the property block into draw items.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"

namespace Engine {

Renderer::Renderer() = default;

// The registration fields are left out of the initializer list, so a clone starts with no system
// and slot -1 and is registered only by its own OnEnable.
Renderer::Renderer(const Renderer& other)
    : Component(other), SortingOrder(other.SortingOrder), _block(other._block) {
    // A clone shares the shared materials and gets its own copies of the ones the original owned.
    for (size_t i = 0; i < other._materials.size(); ++i) {
        // An owned slot holding null has nothing to instantiate, so the clone gets null with the
        // flag off.
        bool owned = i < other._owned.size() && other._owned[i] && other._materials[i];
        _materials.push_back(owned ? other._materials[i]->Instantiate() : other._materials[i]);
        _owned.push_back(owned);
    }
}

// Covers a renderer destroyed while still registered; otherwise the system's list would keep a
// dangling pointer.
Renderer::~Renderer() {
    if (_system) _system->Remove(*this);
}

std::shared_ptr<Material> Renderer::SharedMaterial() const { return _materials.empty() ? nullptr : _materials.front(); }

// Touches the first slot only; materials in later slots and their flags stay as they were.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_materials.empty()) {
        _materials.push_back(std::move(material));
        _owned.push_back(false);
    } else {
        _materials[0] = std::move(material);
        _owned[0] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _materials = std::move(materials);
    _owned.assign(_materials.size(), false);
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (_materials.empty()) {
        _materials.push_back(Material::Default()->Instantiate());
        _owned.push_back(true);
    } else if (!_owned[0]) {
        // A null slot starts from the default material, instantiated like the others so that edits
        // don't reach everyone using the default.
        _materials[0] = (_materials[0] ? _materials[0] : Material::Default())->Instantiate();
        _owned[0] = true;
    }
    return _materials[0];
}

// Unlike GetMaterial, an empty list stays empty here: only existing slots are filled.
const std::vector<std::shared_ptr<Material>>& Renderer::GetMaterials() {
    for (size_t i = 0; i < _materials.size(); ++i) {
        if (!_owned[i]) {
            _materials[i] = (_materials[i] ? _materials[i] : Material::Default())->Instantiate();
            _owned[i] = true;
        }
    }
    return _materials;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // Must follow the call above, which clears the flag and also makes sure slot 0 exists.
    _owned[0] = true;
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const { block = _block; }

Bounds Renderer::WorldBounds() const { return Bounds(GetTransform().Position(), Vector3(0.0f)); }

void Renderer::OnEnable() { RenderSystem::Current().Add(*this); }

// Goes through the stored pointer rather than Current(), which would create a render system just
// to leave it.
void Renderer::OnDisable() {
    if (_system) _system->Remove(*this);
}

void Renderer::AddMeshItems(RenderFrame& frame, const std::shared_ptr<const Mesh>& mesh, const Matrix4x4& world) const {
    const ShaderPropertySet* block = _block.IsEmpty() ? nullptr : &_block.Values();
    const std::string& name = GetGameObject().Name();
    int layer = GetGameObject().Layer();
    auto add = [&](const std::shared_ptr<Material>& material) {
        const auto& m = material ? material : Material::Default();
        MeshDrawItem& item = frame.AddMesh();
        item.ObjectName = name;
        item.MeshData = mesh;
        item.MaterialData = m;
        item.World = world;
        item.Params = DrawParams::Resolve(*m, block);
        if (block) item.Block = *block;
        item.Layer = layer;
    };
    // Without materials the mesh is still drawn once, with the default one. Otherwise each slot
    // adds an item for the whole mesh, so two materials give two items.
    if (_materials.empty()) add(nullptr);
    for (auto& m : _materials) add(m);
}

} // namespace Engine
