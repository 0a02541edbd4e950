#pragma once

#include "engine/reflect/Reflect.h"
#include "framework/container/BindInfoFactory.h"
#include "framework/container/BindInfoUntyped.h"
#include "framework/container/CorvaneException.h"
#include "framework/container/IBindInfo.h"
#include "framework/container/IBinder.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Corvane::Dependency {

// The dependency container of one context: bindings by service type, constructor injection
// through the single public constructor (engine/reflect), single or multiple instances, unique
// holders, and a lock after start-up. Errors are CorvaneExceptions with full dotted type names.
//
// Lifetime: the container keeps what it made alive while anything may still call into it.
// Cached singletons live with their binding; disposed instances that it made (AsMultiply and
// requests with arguments) and disposed singletons it let go are released by
// CollectDisposed(), which the context runs at the top of every frame, when no call into them
// can be in flight; the rest is released when the container is destroyed.
class DIContainer {
public:
    DIContainer();
    virtual ~DIContainer();
    DIContainer(const DIContainer&) = delete;
    DIContainer& operator=(const DIContainer&) = delete;

    // Factory binding of T, built through its single public constructor.
    template <class T>
    IBinder& Bind() {
        return BindFactory<T, T>();
    }
    // Factory binding of TImpl under the service type T.
    template <class T, class TImpl>
    IBinder& Bind() {
        static_assert(std::is_base_of_v<T, TImpl> || std::is_same_v<T, TImpl>, "TImpl must derive from T");
        return BindFactory<T, TImpl>();
    }
    // Factory binding of T with caller-given creation functions (factoryB may be empty).
    template <class T>
    IBinder& Bind(std::function<std::shared_ptr<T>()> factoryA,
                  std::function<std::shared_ptr<T>(const Engine::AnyRefs&)> factoryB = {}) {
        BindInfoFactoryBase::FactoryB b;
        if (factoryB) b = [factoryB](const Engine::AnyRefs& parameters) { return Engine::AnyRef(factoryB(parameters)); };
        return Register<BindInfoFactory<T>>(
            BindInfoFactoryBase::FactoryA([factoryA] { return Engine::AnyRef(factoryA()); }), std::move(b));
    }

    // The object under its own run-time class. A shared object is shared with the container;
    // one given by reference (a scene component) is only referred to.
    template <class T>
    IInstanceBinder& BindInstance(std::shared_ptr<T> instance) {
        return Register<BindInfoInstance<T>>(NotNull(Engine::AnyRef(std::move(instance))));
    }
    template <class T>
    IInstanceBinder& BindInstance(T& instance) {
        return Register<BindInfoInstance<T>>(Engine::AnyRef::Unowned(instance));
    }
    // The object under the service type T.
    template <class T, class TImpl>
    IInstanceBinder& BindInstance(std::type_identity_t<std::shared_ptr<TImpl>> instance) {
        static_assert(std::is_base_of_v<T, TImpl> || std::is_same_v<T, TImpl>, "TImpl must derive from T");
        return Register<BindInfoInstance<T, TImpl>>(NotNull(Engine::AnyRef(std::shared_ptr<T>(std::move(instance)))));
    }
    template <class T, class TImpl>
    IInstanceBinder& BindInstance(std::type_identity_t<TImpl>& instance) {
        static_assert(std::is_base_of_v<T, TImpl> || std::is_same_v<T, TImpl>, "TImpl must derive from T");
        return Register<BindInfoInstance<T, TImpl>>(Engine::AnyRef::Unowned(static_cast<T&>(instance)));
    }
    // The object under its own run-time class.
    void BindUntypedInstance(Engine::AnyRef instance);

    // A plain request.
    Engine::AnyRef GetInstance(const Engine::Type& type);
    template <class T>
    std::shared_ptr<T> GetInstance() {
        return Cast<T>(GetInstance(Engine::TypeOf<T>()));
    }
    // A request whose leading constructor arguments are given.
    Engine::AnyRef GetInstance(const Engine::Type& type, const Engine::AnyRefs& parameters);
    template <class T>
    std::shared_ptr<T> GetInstance(const Engine::AnyRefs& parameters) {
        return Cast<T>(GetInstance(Engine::TypeOf<T>(), parameters));
    }

    virtual bool HasBinding(const Engine::Type& type);
    template <class T>
    bool HasBinding() {
        return HasBinding(Engine::TypeOf<T>());
    }

    // The bindings, in binding order, whose implementation class is `base` or derives from it
    // (interfaces do not count).
    std::vector<IBindInfo*> GetBindingsOfBase(const Engine::Type& base) const;
    template <class T>
    std::vector<IBindInfo*> GetBindingsOfBase() const {
        return GetBindingsOfBase(Engine::TypeOf<T>());
    }
    // The service types, in binding order, whose direct base class is `base`.
    std::vector<const Engine::Type*> GetTypesOfBase(const Engine::Type& base) const;
    template <class T>
    std::vector<const Engine::Type*> GetTypesOfBase() const {
        return GetTypesOfBase(Engine::TypeOf<T>());
    }

    // Frees the unique binding held by exactly this object (the instance it handed out).
    void ReleaseInstance(const Engine::AnyRef& instance);
    template <class T>
        requires(!std::is_same_v<T, Engine::AnyRef>)
    void ReleaseInstance(T& instance) {
        ReleaseInstance(Engine::AnyRef::Unowned(instance));
    }

    // Locks the container: no binding can be added or changed afterwards.
    virtual void Initialize();
    // Empties the container (the lock stays).
    virtual void Dispose();
    bool IsInitialized() const { return _isInitialized; }

    // Constructor injection: every parameter resolved with a plain request.
    Engine::AnyRef CreateInstance(const Engine::Type& type);
    // Constructor injection with the leading arguments given.
    Engine::AnyRef CreateInstance(const Engine::Type& type, const Engine::AnyRefs& definedParameters);
    template <class T>
    std::shared_ptr<T> CreateInstance() {
        return Cast<T>(CreateInstance(Engine::TypeOf<T>()));
    }
    template <class T>
    std::shared_ptr<T> CreateInstance(const Engine::AnyRefs& definedParameters) {
        return Cast<T>(CreateInstance(Engine::TypeOf<T>(), definedParameters));
    }

    // Releases the disposed instances that no call can be running in any more (see above).
    void CollectDisposed();
    // Keeps an instance the container let go alive until the next CollectDisposed.
    void Retire(Engine::AnyRef instance);
    // Instances kept alive beyond the cached singletons (made or retired, not yet collected).
    size_t KeptInstanceCount() const { return _made.size() + _retired.size(); }

protected:
    void RegisterBindInfo(std::shared_ptr<BindInfoBase> info);
    virtual IBindInfo* GetBindInfo(const Engine::Type& type);
    IBindInfo* FindOwnBinding(const Engine::Type& type) const;
    const std::vector<std::shared_ptr<BindInfoBase>>& Bindings() const { return _bindings; }

    [[noreturn]] void Error(const std::string& message) const;
    [[noreturn]] void NoBindingsError(const Engine::Type& type) const;
    [[noreturn]] void LockedContainerError() const;

    // Builds `type` through its constructor; `argument(index, declared)` supplies each argument.
    Engine::AnyRef Construct(const Engine::Type& type,
                             const std::function<Engine::AnyRef(size_t, const Engine::Type&)>& argument);

private:
    template <class T, class TImpl>
    IBinder& BindFactory() {
        auto& info = Register<BindInfoFactory<T, TImpl>>(
            BindInfoFactoryBase::FactoryA([this] { return AsService<T>(CreateInstance(Engine::TypeOf<TImpl>())); }),
            BindInfoFactoryBase::FactoryB([this](const Engine::AnyRefs& parameters) {
                return AsService<T>(CreateInstance(Engine::TypeOf<TImpl>(), parameters));
            }));
        return info;
    }

    template <class Info, class... Args>
    DIBinder& Register(Args&&... args) {
        if (_isInitialized) LockedContainerError();
        auto info = std::make_shared<Info>(*this, std::forward<Args>(args)...);
        DIBinder& binder = info->Binder();
        RegisterBindInfo(std::move(info));
        return binder;
    }

    // Seen also as the service type, so that the object reaches T even when its own class was
    // declared without its supertypes.
    template <class T>
    static Engine::AnyRef AsService(const Engine::AnyRef& made) {
        if constexpr (std::is_polymorphic_v<T>) {
            if (auto service = made.As<T>()) return Engine::AnyRef(std::move(service));
        }
        return made;
    }

    template <class T>
    std::shared_ptr<T> Cast(const Engine::AnyRef& instance) const {
        std::shared_ptr<T> result = instance.As<T>();
        if (!result && instance) {
            Error("Instance of " + instance.GetType()->FullName() + " is not a " + Engine::TypeOf<T>().FullName() + ".");
        }
        return result;
    }

    Engine::AnyRef NotNull(Engine::AnyRef instance) const;
    void Keep(IBindInfo& info, const Engine::AnyRef& instance, bool withParameters);
    Engine::AnyRef Request(const Engine::Type& type, const Engine::AnyRefs* parameters);

    std::vector<std::shared_ptr<BindInfoBase>> _bindings;
    std::unordered_map<std::type_index, BindInfoBase*> _byType;
    // The unique bindings currently held, with the instance holding each.
    std::unordered_map<IBindInfo*, const void*> _lockedBindings;
    bool _isInitialized = false;
    std::vector<const Engine::Type*> _creating;
    std::vector<Engine::AnyRef> _made;
    std::vector<Engine::AnyRef> _retired;
    std::vector<std::shared_ptr<BindInfoBase>> _retiredBindings;
};

} // namespace Corvane::Dependency
