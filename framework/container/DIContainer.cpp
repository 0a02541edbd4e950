/*
 * Stores bindings by service type and serves requests from them, building objects by resolving
 * constructor parameters as further requests. Request finds the binding, checks a unique hold,
 * obtains the instance and records it for later release. A factory binding made without
 * caller-given functions calls back into CreateInstance and Construct, so the path is recursive.
 * Objects that are let go wait in _made, _retired or _retiredBindings until CollectDisposed runs
 * or the container is destroyed.
 */
#include "framework/container/DIContainer.h"

#include "framework/container/IDisposable.h"

#include <algorithm>
#include <stdexcept>

namespace Corvane::Dependency {

using Engine::AnyRef;
using Engine::AnyRefs;
using Engine::Type;

namespace {

// Lets a plain function supply constructor arguments. It holds only a reference, so the function
// must outlive the resolver, as it does inside Construct.
class FunctionResolver : public Engine::ParameterResolver {
public:
    explicit FunctionResolver(const std::function<AnyRef(size_t, const Type&)>& argument) : _argument(argument) {}
    AnyRef Resolve(size_t index, const Type& declared) override { return _argument(index, declared); }

private:
    const std::function<AnyRef(size_t, const Type&)>& _argument;
};

bool IsDisposed(const AnyRef& instance) {
    const IDisposable* disposable = instance.Get<IDisposable>();
    return disposable && disposable->IsDisposed();
}

} // namespace

DIContainer::DIContainer() = default;

DIContainer::~DIContainer() = default;

void DIContainer::Error(const std::string& message) const {
    throw DataTypes::CorvaneException(*this, message);
}

void DIContainer::NoBindingsError(const Type& type) const { Error("No bindings for " + type.FullName()); }

void DIContainer::LockedContainerError() const { Error("DIContainer is locked, you can't add new bindings."); }

AnyRef DIContainer::NotNull(AnyRef instance) const {
    if (!instance) Error("Can't bind an empty instance.");
    return instance;
}

void DIContainer::BindUntypedInstance(AnyRef instance) { Register<BindInfoUntyped>(NotNull(std::move(instance))); }

// _byType holds raw pointers to objects that _bindings owns, so both must be filled and cleared
// together. The duplicate check runs first, so a refused binding changes neither.
void DIContainer::RegisterBindInfo(std::shared_ptr<BindInfoBase> info) {
    const Type& service = info->ServiceType();
    if (_byType.contains(service.Id())) Error("Service with type " + service.FullName() + " is already binded.");
    _byType.emplace(service.Id(), info.get());
    _bindings.push_back(std::move(info));
}

IBindInfo* DIContainer::FindOwnBinding(const Type& type) const {
    auto it = _byType.find(type.Id());
    return it == _byType.end() ? nullptr : it->second;
}

IBindInfo* DIContainer::GetBindInfo(const Type& type) { return FindOwnBinding(type); }

bool DIContainer::HasBinding(const Type& type) { return FindOwnBinding(type) != nullptr; }

AnyRef DIContainer::GetInstance(const Type& type) { return Request(type, nullptr); }

AnyRef DIContainer::GetInstance(const Type& type, const AnyRefs& parameters) { return Request(type, &parameters); }

// A null `parameters` means a plain request; an empty list still takes the overload with
// parameters.
AnyRef DIContainer::Request(const Type& type, const AnyRefs* parameters) {
    IBindInfo* info = GetBindInfo(type);
    if (!info) NoBindingsError(type);
    const bool unique = info->IsUnique();
    if (unique && _lockedBindings.contains(info)) Error("Service type " + info->ServiceType().FullName() + " is locked.");
    // A creation that throws leaves a unique binding free.
    AnyRef instance = parameters ? info->GetInstance(*parameters) : info->GetInstance();
    // Only the address is stored, so the hold does not keep the object alive; ReleaseInstance
    // finds the hold by comparing this address.
    if (unique) _lockedBindings[info] = instance.Address();
    Keep(*info, instance, parameters != nullptr);
    return instance;
}

void DIContainer::Keep(IBindInfo& info, const AnyRef& instance, bool withParameters) {
    if (!withParameters && info.IsSingleton()) return; // the binding caches it
    // Other instances are not tracked, since CollectDisposed could not tell when to let them go.
    if (instance.Is<IDisposable>()) _made.push_back(instance);
}

void DIContainer::Retire(AnyRef instance) {
    if (instance) _retired.push_back(std::move(instance));
}

void DIContainer::CollectDisposed() {
    // Runs every frame: when nothing was disposed it touches no memory of its own.
    if (_retired.empty() && _retiredBindings.empty() && std::none_of(_made.begin(), _made.end(), IsDisposed)) return;
    // Swapped into a local, so that a destructor that calls Retire adds to a fresh _retired and
    // not to the vector being destroyed.
    std::vector<AnyRef> released;
    released.swap(_retired);
    // Live instances move to the front in their old order: with A, B, C where B is disposed, _made
    // ends as A, C and B goes to `released`.
    auto disposed = std::stable_partition(_made.begin(), _made.end(), [](const AnyRef& i) { return !IsDisposed(i); });
    std::move(disposed, _made.end(), std::back_inserter(released));
    _made.erase(disposed, _made.end());
    _retiredBindings.clear();
    // `released` goes out of scope here: destructors may call back into the container.
}

std::vector<IBindInfo*> DIContainer::GetBindingsOfBase(const Type& base) const {
    std::vector<IBindInfo*> result;
    for (const auto& info : _bindings) {
        const Type& implementation = info->ImplementationType();
        if (implementation == base || implementation.IsSubclassOf(base)) result.push_back(info.get());
    }
    return result;
}

std::vector<const Type*> DIContainer::GetTypesOfBase(const Type& base) const {
    std::vector<const Type*> result;
    for (const auto& info : _bindings) {
        // With B deriving from A and C from B, a query for A yields B but not C.
        const Type* direct = info->ServiceType().BaseType();
        if (direct && *direct == base) result.push_back(&info->ServiceType());
    }
    return result;
}

void DIContainer::ReleaseInstance(const AnyRef& instance) {
    if (!instance) return;
    for (auto it = _lockedBindings.begin(); it != _lockedBindings.end(); ++it) {
        if (it->second == instance.Address()) {
            // The erase invalidates the iterator, so the loop must end here; at most one hold is
            // freed per call.
            _lockedBindings.erase(it);
            return;
        }
    }
}

void DIContainer::Initialize() { _isInitialized = true; }

void DIContainer::Dispose() {
    // Everything stays alive until the container itself goes: a disposal can be requested from
    // inside a call into one of the instances.
    for (auto& info : _bindings) {
        if (auto* factory = dynamic_cast<BindInfoFactoryBase*>(info.get())) Retire(factory->CachedInstance());
        // The move leaves a null entry that the clear below removes. The binding is freed by the
        // next CollectDisposed or by the destructor.
        _retiredBindings.push_back(std::move(info));
    }
    _bindings.clear();
    _byType.clear();
    _lockedBindings.clear();
}

AnyRef DIContainer::Construct(const Type& type, const std::function<AnyRef(size_t, const Type&)>& argument) {
    if (!type.HasConstructor()) Error("Can't create " + type.FullName() + ": it needs exactly one public constructor.");
    // _creating is the stack of types under construction. If A needs B and B needs A, the second A
    // is found here and raises instead of recursing without end.
    if (std::find(_creating.begin(), _creating.end(), &type) != _creating.end()) {
        Error("Circular dependency: " + type.FullName() + " needs itself to be created.");
    }
    _creating.push_back(&type);
    // Pops on return and on throw alike, so a failed construction does not make the next attempt
    // look circular.
    struct Pop {
        std::vector<const Type*>& Creating;
        ~Pop() { Creating.pop_back(); }
    } pop{_creating};
    FunctionResolver resolver(argument);
    return type.Construct(resolver);
}

AnyRef DIContainer::CreateInstance(const Type& type) {
    return Construct(type, [this](size_t, const Type& declared) { return GetInstance(declared); });
}

// Given arguments are matched by position: for a constructor with three parameters and one given
// argument, index 0 takes it while 1 and 2 go to GetInstance.
AnyRef DIContainer::CreateInstance(const Type& type, const AnyRefs& definedParameters) {
    if (type.HasConstructor() && definedParameters.size() > type.ConstructorArity()) {
        Error("Can't create " + type.FullName() + " controller with " + std::to_string(definedParameters.size()) +
              " arguments.");
    }
    return Construct(type, [this, &type, &definedParameters](size_t index, const Type& declared) {
        if (index >= definedParameters.size()) return GetInstance(declared);
        const AnyRef& given = definedParameters[index];
        // Null is refused as well, rather than replaced by a request to the container.
        if (!given || !given.IsAssignableTo(declared)) {
            Error("Can't create " + type.FullName() + " controller with argument of type " +
                  (given ? given.GetType()->FullName() : std::string("null")) + ".");
        }
        return given;
    });
}

} // namespace Corvane::Dependency
