/*
 * Maps C++ runtime type information to Type objects and answers questions about class relations by
 * walking the supertypes a declaration listed. A declared Type registers itself at the end of its
 * constructor, while Get makes a name-only Type for a class it does not find. Both kinds draw
 * their index from one shared table, so Types of the same class agree on it. Relation queries use
 * only each Type's own supertype list and take no lock; the registry, the indexes and the
 * constructor parameters each have their own mutex.
 */
#include "engine/reflect/Type.h"

#include "engine/reflect/AnyRef.h"

#include <cxxabi.h>

#include <cstdlib>
#include <deque>
#include <stdexcept>
#include <unordered_map>

namespace Engine {

namespace {

// Lock order is Mutex first, then IndexMutex. Code holding IndexMutex must not ask for Mutex, or
// it could deadlock with Get.
struct Registry {
    std::mutex Mutex;
    std::unordered_map<std::type_index, const Type*> Types;
    // Owns the name-only Types. Entries are not removed when a declaration takes over in Types, so
    // references handed out earlier stay valid.
    std::deque<std::unique_ptr<Type>> Undeclared;
    // A class may get a name-only Type before its declaration registers; both share the index.
    // Its own lock: a name-only Type is made while the registry's lock is held.
    std::mutex IndexMutex;
    std::unordered_map<std::type_index, uint32_t> Indexes;
};

// Built on first use, so a Type constructed during static initialisation of another source file
// already finds it ready.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

std::string Dotted(const std::string& cppName) {
    std::string result;
    result.reserve(cppName.size());
    for (size_t i = 0; i < cppName.size(); ++i) {
        // Only a double colon becomes a dot: "Game::Run::HeroView" gives "Game.Run.HeroView", and
        // a single ':' is copied as it is.
        if (cppName[i] == ':' && i + 1 < cppName.size() && cppName[i + 1] == ':') {
            result += '.';
            ++i;
        } else {
            result += cppName[i];
        }
    }
    return result;
}

// Position of the last "." outside template arguments and parentheses, or npos.
size_t LastSeparator(const std::string& name) {
    // Depth keeps dots inside template arguments from splitting the name: "A.Box<B.C>" splits
    // after "A", leaving "Box<B.C>" as the short name.
    int depth = 0;
    size_t last = std::string::npos;
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<' || c == '(') ++depth;
        else if (c == '>' || c == ')') --depth;
        else if (c == '.' && depth == 0) last = i;
    }
    return last;
}

uint32_t IndexOf(std::type_index id) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.IndexMutex);
    // The size is read before the insertion, so the first class gets 0 and the next 1. For a known
    // class emplace changes nothing and the stored index is returned.
    auto [it, inserted] = registry.Indexes.emplace(id, static_cast<uint32_t>(registry.Indexes.size()));
    return it->second;
}

} // namespace

uint32_t Type::IndexCount() {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.IndexMutex);
    return static_cast<uint32_t>(registry.Indexes.size());
}

std::string Type::Demangle(const std::type_info& info) {
    int status = 0;
    // With a null buffer the result is allocated with malloc, hence std::free below. On failure it
    // is null, which free accepts, and the raw name is used instead.
    char* demangled = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    std::string result = status == 0 && demangled ? demangled : info.name();
    std::free(demangled);
    return result;
}

// _id is declared before _index in the class, so it is already initialised when IndexOf reads it.
// Keep that member order.
Type::Type(const std::type_info& info) : _id(info), _index(IndexOf(_id)) { SetNames(Demangle(info)); }

Type::Type(const Declaration& declaration)
    : _id(*declaration.Info),
      _index(IndexOf(_id)),
      _isInterface(declaration.IsInterface),
      _isAbstract(declaration.IsAbstract),
      _isDeclared(true),
      _supertypes(declaration.Supertypes),
      _factory(declaration.Make),
      _arity(declaration.Arity),
      _parameters(declaration.Arity, nullptr) {
    SetNames(Demangle(*declaration.Info));
    // Counts the supertypes that are not interfaces. The check runs before Register, so a refused
    // declaration never enters the registry, though its index has been handed out by then.
    int classes = 0;
    for (const Supertype& super : _supertypes) {
        if (!super.Target->IsInterface()) ++classes;
    }
    if (classes > 1) throw std::logic_error("Type " + _fullName + " declares more than one base class");
    Register(*this);
}

void Type::SetNames(const std::string& cppName) {
    _fullName = Dotted(cppName);
    size_t separator = LastSeparator(_fullName);
    if (separator == std::string::npos) {
        _name = _fullName;
        _namespace.clear();
    } else {
        _name = _fullName.substr(separator + 1);
        _namespace = _fullName.substr(0, separator);
    }
}

// Stores the address without taking ownership, so a declared Type must stay alive as long as
// lookups can reach it. When a class is declared twice, the first declaration stays.
void Type::Register(const Type& type) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Mutex);
    auto [it, inserted] = registry.Types.emplace(type._id, &type);
    // A declaration replaces the name-only Type made for a lookup that came before it.
    if (!inserted && !it->second->_isDeclared) it->second = &type;
}

const Type& Type::Get(const std::type_info& info) {
    Registry& registry = TheRegistry();
    // Held across both the search and the insertion, so two threads asking for the same unknown
    // class get one Type.
    std::lock_guard lock(registry.Mutex);
    auto it = registry.Types.find(std::type_index(info));
    if (it != registry.Types.end()) return *it->second;
    registry.Undeclared.push_back(std::unique_ptr<Type>(new Type(info)));
    const Type* type = registry.Undeclared.back().get();
    registry.Types.emplace(type->_id, type);
    return *type;
}

const Type* Type::Find(std::type_index id) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.Mutex);
    auto it = registry.Types.find(id);
    return it == registry.Types.end() ? nullptr : it->second;
}

const Type* Type::BaseType() const {
    for (const Supertype& super : _supertypes) {
        if (!super.Target->IsInterface()) return super.Target;
    }
    return nullptr;
}

std::vector<const Type*> Type::BaseChain() const {
    std::vector<const Type*> chain;
    for (const Type* base = BaseType(); base; base = base->BaseType()) chain.push_back(base);
    return chain;
}

// Walks the hierarchy level by level, which gives the nearest-first order. Base classes join the
// next level too, so their interfaces are found, but only interfaces enter the result. Duplicates
// are recognised by class id, not by address.
std::vector<const Type*> Type::Interfaces() const {
    std::vector<const Type*> result;
    std::vector<const Type*> frontier{this};
    while (!frontier.empty()) {
        std::vector<const Type*> next;
        for (const Type* type : frontier) {
            for (const Supertype& super : type->_supertypes) {
                next.push_back(super.Target);
                if (!super.Target->IsInterface()) continue;
                bool seen = false;
                for (const Type* known : result) seen = seen || *known == *super.Target;
                if (!seen) result.push_back(super.Target);
            }
        }
        frontier = std::move(next);
    }
    return result;
}

bool Type::IsAssignableTo(const Type& target) const {
    if (*this == target) return true;
    for (const Supertype& super : _supertypes) {
        if (super.Target->IsAssignableTo(target)) return true;
    }
    return false;
}

bool Type::IsSubclassOf(const Type& base) const {
    for (const Type* type = BaseType(); type; type = type->BaseType()) {
        if (*type == base) return true;
    }
    return false;
}

bool Type::Implements(const Type& interfaceType) const {
    return interfaceType.IsInterface() && *this != interfaceType && IsAssignableTo(interfaceType);
}

// Applies one cast per inheritance step, since a subobject may lie at another address than the
// whole object. A null from one branch means the target is not there, and the next supertype is
// tried; the first path in declaration order wins.
void* Type::UpcastTo(void* object, const Type& target) const {
    if (!object) return nullptr;
    if (*this == target) return object;
    for (const Supertype& super : _supertypes) {
        if (void* p = super.Target->UpcastTo(super.Cast(object), target)) return p;
    }
    return nullptr;
}

std::vector<const Type*> Type::ConstructorParameters() const {
    std::lock_guard lock(_parametersMutex);
    return _parameters;
}

void Type::RecordParameter(size_t index, const Type& parameter) const {
    std::lock_guard lock(_parametersMutex);
    // Parameters may be recorded in any order: index 2 on an empty list leaves slots 0 and 1 null
    // until they are recorded.
    if (index >= _parameters.size()) _parameters.resize(index + 1, nullptr);
    _parameters[index] = &parameter;
}

AnyRef Type::Construct(ParameterResolver& resolver) const {
    if (!_factory) throw std::logic_error("Type " + _fullName + " has no single public constructor");
    return _factory(resolver);
}

} // namespace Engine
