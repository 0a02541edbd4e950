/*
 * Gives each scene object its id and life flag, and carries out destruction and the move into the
 * surviving scene. Destroy queues its work on the current World, while DestroyImmediate calls the
 * same World teardown functions at once. Handles read the shared life flag, which outlives the
 * object as long as one of them holds it.
 */
#include "engine/scene/Object.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <atomic>

namespace Engine {
namespace {
std::atomic<int64_t> g_nextInstanceId{1};
}

Object::Object() : _life(std::make_shared<Detail::ObjectLife>()), _instanceId(g_nextInstanceId++) {}
Object::Object(const Object&) : Object() {}
Object::~Object() { _life->Alive = false; }

void Object::Destroy(Object* object) {
    if (!object || object->IsDestroyed()) return;
    World& world = World::Current();
    Handle<Object> handle(object);
    // The entry keeps a handle, not the raw pointer: the object may be gone before the queue runs,
    // and a second Destroy in the same frame then finds null and does nothing.
    world._pendingDestroy.push_back([handle, &world] {
        if (Object* target = handle.Get()) {
            if (auto* go = dynamic_cast<GameObject*>(target)) world.DestroyObjectNow(*go);
            else if (auto* c = dynamic_cast<Component*>(target)) world.DestroyComponentNow(*c);
        }
    });
}

void Object::DestroyImmediate(Object* object) {
    if (!object || object->IsDestroyed()) return;
    World& world = World::Current();
    if (auto* go = dynamic_cast<GameObject*>(object)) world.DestroyObjectNow(*go);
    else if (auto* c = dynamic_cast<Component*>(object)) world.DestroyComponentNow(*c);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!object || object->IsDestroyed()) return;
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(object)) go = &c->GetGameObject();
    // A child is owned by its parent's list, so the move has to start from the root.
    if (!go) return;
    while (go->Parent()) go = go->Parent();
    World& world = World::Current();
    Scene* from = go->_scene;
    if (from == world._survivors) return;
    std::unique_ptr<GameObject> owned;
    for (auto it = from->_roots.begin(); it != from->_roots.end(); ++it)
        if (it->get() == go) {
            owned = std::move(*it);
            from->_roots.erase(it);
            break;
        }
    if (!owned) return;
    // Each object stores its scene, so the whole subtree is updated, not just the root.
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->_scene = world._survivors;
        for (auto& child : g->_children) stack.push_back(child.get());
    }
    world._survivors->_roots.push_back(std::move(owned));
    world.RefreshActive(*go);
}

} // namespace Engine
