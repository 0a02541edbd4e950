/*
 * Builds game objects, attaches components to them, searches the loaded scenes and deep-copies
 * subtrees. A new object starts inactive in the hierarchy and is first linked to its owner, either
 * a parent's child list or a scene's root list; only then is World::RefreshActive called to settle
 * its active state. Components join through Attach, which fills in their kind and hook flags
 * before the world registers them. Creation, activation and searches go through the current World,
 * while Attach also copes with having none.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#include <exception>

namespace Engine {

namespace Detail {
// Returns the world it counted on so that ExitHook lowers the depth of that same world, even if
// the current one changes during the hook. With no world both calls do nothing.
World* EnterHook() {
    World* world = World::TryCurrent();
    if (world) world->EnterCallback();
    return world;
}

void ExitHook(World* world) {
    if (world) world->ExitCallback();
}

// Must be called from inside a catch block: the bare throw rethrows the exception being handled to
// recover its type, and with none in flight it would terminate the process.
void ReportHookException(Component& component, const char* hookName) {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("Exception in " + component.TypeName() + "." + hookName + " on '" + component.Name() +
                   "': " + e.what());
    } catch (...) {
        Log::Error("Exception in " + component.TypeName() + "." + hookName + " on '" + component.Name() +
                   "': unknown exception");
    }
}
} // namespace Detail

GameObject::GameObject(std::string name, Scene& scene) : _name(std::move(name)), _scene(&scene) {
    auto transform = std::make_unique<Transform>();
    _transform = transform.get();
    // The object is not yet active in the hierarchy, so this registers the Transform without
    // waking it, and makes it the first component.
    Attach(std::move(transform));
}

GameObject::~GameObject() {
    // Children first, then components in reverse order of addition (the Transform last).
    _children.clear();
    while (!_components.empty()) _components.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World& world = World::Current();
    if (parent) {
        GameObject& p = parent->GetGameObject();
        auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), *p._scene));
        GameObject* raw = object.get();
        // Both parent links, on the object and on its Transform, are set before RefreshActive so
        // that it sees the object in its final place.
        raw->_parent = &p;
        raw->_transform->_parentTransform = p._transform;
        p._children.push_back(std::move(object));
        world.RefreshActive(*raw);
        return raw;
    }
    // A scene under construction takes precedence over the active one, so objects its builder
    // creates without a parent land in it.
    Scene& scene = world._buildingScene ? *world._buildingScene : *world._activeScene;
    return Create(std::move(name), scene);
}

GameObject* GameObject::Create(std::string name, Scene& scene) {
    World& world = World::Current();
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject* raw = object.get();
    scene._roots.push_back(std::move(object));
    world.RefreshActive(*raw);
    return raw;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("GameObject '" + _name + "': layer " + std::to_string(layer) + " is out of range 0..31");
        return;
    }
    _layer = layer;
}

void GameObject::SetActive(bool active) {
    if (IsDestroyed()) return;
    _activeSelf = active;
    World::Current().RefreshActive(*this);
}

// The order matters. Owner and kind come first because lookups read _kind without a null check;
// remembered lookups are dropped because a stored "none" would hide the new component; waking
// comes last so that Awake can already find it through GetComponent. The reference stays valid
// after the move, since only ownership changes hands.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c._gameObject = this;
    c._kind = &Detail::ComponentKind::Of(c);
    c._frameHooks = c._kind->FrameHooks();
    _components.push_back(std::move(component));
    ForgetLookups();
    World* world = World::TryCurrent();
    if (!world) return;
    world->Register(c);
    if (_activeInHierarchy) world->Wake(c);
}

std::vector<Component*> GameObject::Components() const {
    std::vector<Component*> out;
    out.reserve(_components.size());
    for (auto& c : _components)
        if (!c->_destroying) out.push_back(c.get());
    return out;
}

// A false from visit ends the whole walk, not just the current scene. Scenes and roots are copied
// into local lists first, so a visitor that adds a root does not invalidate the iteration.
void GameObject::ForEachLoadedRoot(const std::function<bool(GameObject&)>& visit) {
    World& world = World::Current();
    // The survive-scene-change scene comes after the scenes it outlives.
    std::vector<Scene*> order;
    for (auto& scene : world._scenes)
        if (scene.get() != world._survivors && scene->IsLoaded()) order.push_back(scene.get());
    order.push_back(world._survivors);
    for (Scene* scene : order) {
        std::vector<GameObject*> roots;
        for (auto& root : scene->_roots) roots.push_back(root.get());
        for (GameObject* root : roots)
            if (!root->_destroying && !visit(*root)) return;
    }
}

namespace {
// Depth first, parent before children. An inactive object ends the search of its branch, as
// nothing below it can be active in the hierarchy.
GameObject* FindIn(GameObject& object, const std::function<bool(GameObject&)>& match) {
    if (!object.ActiveInHierarchy()) return nullptr;
    if (match(object)) return &object;
    for (auto& child : object.Children())
        if (GameObject* found = FindIn(*child, match)) return found;
    return nullptr;
}
void FindAllIn(GameObject& object, const std::function<bool(GameObject&)>& match, std::vector<GameObject*>& out) {
    if (!object.ActiveInHierarchy()) return;
    if (match(object)) out.push_back(&object);
    for (auto& child : object.Children()) FindAllIn(*child, match, out);
}
} // namespace

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    ForEachLoadedRoot([&](GameObject& root) {
        found = FindIn(root, [&](GameObject& o) { return o.Name() == name; });
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    ForEachLoadedRoot([&](GameObject& root) {
        found = FindIn(root, [&](GameObject& o) { return o.CompareTag(tag); });
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    ForEachLoadedRoot([&](GameObject& root) {
        FindAllIn(root, [&](GameObject& o) { return o.CompareTag(tag); }, out);
        return true;
    });
    return out;
}

// ---- instantiate --------------------------------------------------------------------

GameObject* Object::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    World& world = World::Current();
    if (original.IsDestroyed()) {
        Log::Error("Instantiate: the original object was destroyed");
        return nullptr;
    }
    Scene& scene = parent ? parent->GetGameObject().GetScene()
                          : (world._buildingScene ? *world._buildingScene : *world._activeScene);

    // Build the whole copy detached (not active, so no hook runs), then attach and wake it.
    CloneMap map;
    std::vector<Component*> copies;
    // The lambda receives itself as an argument because it cannot name itself for the recursion.
    auto cloneTree = [&](auto& self, const GameObject& source) -> std::unique_ptr<GameObject> {
        auto copy = std::unique_ptr<GameObject>(new GameObject(source._name, scene));
        copy->_tag = source._tag;
        copy->_layer = source._layer;
        copy->_activeSelf = source._activeSelf;
        map.Add(&source, copy.get());
        // The constructor already made the copy's Transform, so it is mapped and filled in by
        // hand, and the component loop skips the source's one.
        map.Add(source._transform, copy->_transform);
        Transform& t = *copy->_transform;
        t.SetLocalPosition(source._transform->LocalPosition());
        t.SetLocalRotation(source._transform->LocalRotation());
        t.SetLocalScale(source._transform->LocalScale());
        for (auto& component : source._components) {
            if (component->_destroying || component.get() == source._transform) continue;
            std::unique_ptr<Component> clone = component->Clone();
            if (!clone) {
                Log::Error("Instantiate: " + component->TypeName() + " on '" + source._name +
                           "' cannot be copied and is left out of the clone");
                continue;
            }
            map.Add(component.get(), clone.get());
            copies.push_back(clone.get());
            copy->Attach(std::move(clone));
        }
        for (auto& child : source._children) {
            if (child->_destroying) continue;
            auto childCopy = self(self, *child);
            childCopy->_parent = copy.get();
            childCopy->_transform->_parentTransform = copy->_transform;
            copy->_children.push_back(std::move(childCopy));
        }
        return copy;
    };
    std::unique_ptr<GameObject> root = cloneTree(cloneTree, original);
    // Only the root is renamed: "Hero" becomes "Hero(Clone)" while its children keep their names.
    root->_name = original._name + "(Clone)";
    // Runs after the whole tree is copied so the map is complete: a component on the root can
    // remap a pointer to one on its last child. An exception in one hook is logged and the
    // remaining copies still get theirs.
    for (Component* copy : copies) Detail::InvokeHook(*copy, "OnCloned", [&] { copy->OnCloned(map); });
    GameObject* raw = root.get();
    Vector3 worldPosition = original._transform->Position();
    Quaternion worldRotation = original._transform->Rotation();
    if (parent) {
        GameObject& p = parent->GetGameObject();
        raw->_parent = &p;
        raw->_transform->_parentTransform = p._transform;
        raw->_transform->Changed(); // an OnCloned hook may have read the placement without the parent
        p._children.push_back(std::move(root));
        // Without this call the copied local values apply under the new parent: local position
        // (1,0,0) below an unrotated, unscaled parent at (10,0,0) ends up at (11,0,0).
        if (worldPositionStays) raw->_transform->SetPositionAndRotation(worldPosition, worldRotation);
    } else {
        scene._roots.push_back(std::move(root));
        // A root has no parent to be relative to, so the original's world placement is used
        // whatever worldPositionStays says; the original may itself have been a child.
        raw->_transform->SetPositionAndRotation(worldPosition, worldRotation);
    }
    // Comes last so that hooks run on waking see the clone linked, remapped and placed.
    world.RefreshActive(*raw);
    return raw;
}

GameObject* Object::Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    GameObject* clone = Instantiate(original, parent, false);
    // Position and rotation are world values even under a parent, and replace the placement the
    // first overload chose.
    if (clone) clone->GetTransform().SetPositionAndRotation(position, rotation);
    return clone;
}

} // namespace Engine
