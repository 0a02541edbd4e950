#pragma once

#include "engine/app/Application.h"
#include "engine/app/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace Zentrio {

// Base of the publisher kit's scene components that exist once: Instance() finds the live one,
// or creates it on a new object that survives scene changes. No instance can be had without a
// runtime or while the app is quitting (null).
//     class RemoteConfigInitializer : public Engine::Behaviour<RemoteConfigInitializer, Zentrio::ZTSingleton<RemoteConfigInitializer>>
template <class T>
class ZTSingleton : public Engine::Component {
public:
    static T* Instance() {
        if (!Engine::Runtime::TryCurrent() || Engine::Application::IsQuitting()) return nullptr;
        if (T* found = Engine::GameObject::FindObjectOfType<T>(true)) return found;
        Engine::GameObject* object = Engine::GameObject::Create(T::SingletonName);
        Engine::Object::DontDestroyOnLoad(object);
        return object->AddComponent<T>();
    }
};

} // namespace Zentrio
