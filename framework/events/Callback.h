#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Corvane::Signals {

// The identity of a callback: the target object and the function. Registering the same target
// and member function again, or the same free function, is a duplicate. A callback made from any
// other callable (a lambda) has an identity of its own, shared by its copies.
struct CallbackKey {
    const void* Target = nullptr;
    const std::type_info* Kind = nullptr; // the member-function or function pointer type
    std::array<unsigned char, 16> Function{};

    bool operator==(const CallbackKey& other) const {
        return Target == other.Target && (Kind == other.Kind || (Kind && other.Kind && *Kind == *other.Kind)) &&
               Function == other.Function;
    }
};

struct CallbackKeyHash {
    size_t operator()(const CallbackKey& key) const noexcept {
        uint64_t words[2];
        std::memcpy(words, key.Function.data(), sizeof(words));
        size_t hash = std::hash<const void*>{}(key.Target);
        hash ^= std::hash<uint64_t>{}(words[0]) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
        hash ^= std::hash<uint64_t>{}(words[1]) + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
        return hash;
    }
};

namespace Detail {
struct UniqueCallback {};

template <class P>
CallbackKey KeyOf(const void* target, P function) {
    static_assert(sizeof(P) <= sizeof(CallbackKey::Function), "function pointer too large for a callback key");
    CallbackKey key;
    key.Target = target;
    key.Kind = &typeid(P);
    std::memcpy(key.Function.data(), &function, sizeof(P));
    return key;
}

inline CallbackKey UniqueKey() {
    static std::atomic<uint64_t> next{0};
    return KeyOf(nullptr, next.fetch_add(1) + 1);
}
} // namespace Detail

// A callable with an identity (see CallbackKey): what signals and event buses register.
//     Callback<>(this, &HeroController::OnClicked)   member function of a target
//     Callback<>(&OnClicked)                          free function
//     Callback<>([this] { ... })                      any callable, an identity of its own
template <class... Args>
class Callback {
public:
    using Function = std::function<void(Args...)>;

    Callback() = default;

    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Callback> && std::is_invocable_v<std::decay_t<F>&, Args...>)
    Callback(F&& function) {
        using D = std::decay_t<F>;
        if constexpr (std::is_pointer_v<D> && std::is_function_v<std::remove_pointer_t<D>>) {
            _key = Detail::KeyOf(nullptr, function);
        } else {
            _key = Detail::UniqueKey();
        }
        _function = Function(std::forward<F>(function));
    }

    template <class C, class M>
        requires std::is_member_function_pointer_v<M> && std::is_invocable_v<M, C*, Args...>
    Callback(C* target, M method)
        : _function([target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); }),
          _key(Detail::KeyOf(static_cast<const void*>(target), method)) {}

    const CallbackKey& Key() const { return _key; }
    explicit operator bool() const { return static_cast<bool>(_function); }
    void operator()(Args... args) const { _function(std::forward<Args>(args)...); }

private:
    Function _function;
    CallbackKey _key;
};

} // namespace Corvane::Signals
