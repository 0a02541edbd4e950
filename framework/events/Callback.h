#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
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

template <class F>
struct IsStdFunction : std::false_type {};
template <class R, class... A>
struct IsStdFunction<std::function<R(A...)>> : std::true_type {};

} // namespace Detail

// A callable with an identity (see CallbackKey): what signals and event buses register.
//     Callback<>(this, &HeroController::OnClicked)   member function of a target
//     Callback<>::Bind<&HeroController::OnClicked>(this)   the same, the function fixed in the code
//     Callback<>(&OnClicked)                          free function
//     Callback<>([this] { ... })                      any callable, an identity of its own
//
// Calling it is one call through its invoker, which runs the stored callable in place: a member
// function pair or a small callable (up to three pointers, moved without throwing) lives inside
// the callback itself, anything larger on the heap. Copies copy the callable. A member function
// given at run time is then called through its member pointer; one bound in the code is called
// directly by the invoker, so the whole call is the one indirect call. Both forms of the same
// target and function have the same identity.
template <class... Args>
class Callback {
public:
    Callback() = default;

    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, Callback> && std::is_invocable_v<std::decay_t<F>&, Args...>)
    Callback(F&& function) {
        using D = std::decay_t<F>;
        if constexpr (std::is_pointer_v<D> && std::is_function_v<std::remove_pointer_t<D>>) {
            if (!function) return;
            _key = Detail::KeyOf(nullptr, function);
        } else {
            if constexpr (Detail::IsStdFunction<D>::value) {
                if (!function) return;
            }
            _key = Detail::UniqueKey();
        }
        Store<D>(std::forward<F>(function));
    }

    template <class C, class M>
        requires std::is_member_function_pointer_v<M> && std::is_invocable_v<M, C*, Args...>
    Callback(C* target, M method) : _key(Detail::KeyOf(static_cast<const void*>(target), method)) {
        Store<MemberCall<C, M>>(MemberCall<C, M>{target, method});
    }

    template <auto Method, class C>
        requires std::is_member_function_pointer_v<decltype(Method)> && std::is_invocable_v<decltype(Method), C*, Args...>
    static Callback Bind(C* target) {
        Callback callback;
        callback._key = Detail::KeyOf(static_cast<const void*>(target), Method);
        callback.template Store<BoundCall<C, Method>>(BoundCall<C, Method>{target});
        return callback;
    }

    Callback(const Callback& other) : _key(other._key) { CopyFrom(other); }
    Callback(Callback&& other) noexcept : _key(other._key) { MoveFrom(other); }
    Callback& operator=(const Callback& other) {
        if (this != &other) {
            Callback copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    Callback& operator=(Callback&& other) noexcept {
        if (this != &other) {
            Reset();
            _key = other._key;
            MoveFrom(other);
        }
        return *this;
    }
    ~Callback() { Reset(); }

    const CallbackKey& Key() const { return _key; }
    explicit operator bool() const { return _invoke != nullptr; }
    void operator()(Args... args) const { _invoke(const_cast<Storage*>(&_storage), std::forward<Args>(args)...); }

private:
    // Room for a member function pair (an object pointer and a member pointer of up to two words).
    static constexpr size_t InlineSize = 3 * sizeof(void*);
    struct Storage {
        alignas(void*) unsigned char Bytes[InlineSize];
    };
    enum class Op { Copy, Move, Destroy };
    using Invoker = void (*)(Storage*, Args...);
    using Manager = void (*)(Op, Storage* self, Storage* other);

    template <class C, class M>
    struct MemberCall {
        C* Target;
        M Method;
        void operator()(Args... args) const { (Target->*Method)(std::forward<Args>(args)...); }
    };

    template <class C, auto Method>
    struct BoundCall {
        C* Target;
        void operator()(Args... args) const { (Target->*Method)(std::forward<Args>(args)...); }
    };

    template <class D>
    static constexpr bool Inline = sizeof(D) <= InlineSize && alignof(D) <= alignof(Storage) &&
                                   std::is_nothrow_move_constructible_v<D>;

    template <class D, class F>
    void Store(F&& function) {
        if constexpr (Inline<D>) {
            ::new (static_cast<void*>(_storage.Bytes)) D(std::forward<F>(function));
            _invoke = [](Storage* s, Args... args) {
                (*std::launder(reinterpret_cast<D*>(s->Bytes)))(std::forward<Args>(args)...);
            };
            if constexpr (!std::is_trivially_copyable_v<D>) {
                _manage = [](Op op, Storage* self, Storage* other) {
                    switch (op) {
                    case Op::Copy: ::new (static_cast<void*>(self->Bytes)) D(*std::launder(reinterpret_cast<D*>(other->Bytes))); break;
                    case Op::Move: {
                        D* from = std::launder(reinterpret_cast<D*>(other->Bytes));
                        ::new (static_cast<void*>(self->Bytes)) D(std::move(*from));
                        from->~D();
                        break;
                    }
                    case Op::Destroy: std::launder(reinterpret_cast<D*>(self->Bytes))->~D(); break;
                    }
                };
            }
        } else {
            D* held = new D(std::forward<F>(function));
            std::memcpy(_storage.Bytes, &held, sizeof(held));
            _invoke = [](Storage* s, Args... args) { (*HeapOf<D>(s))(std::forward<Args>(args)...); };
            _manage = [](Op op, Storage* self, Storage* other) {
                switch (op) {
                case Op::Copy: {
                    D* copy = new D(*HeapOf<D>(other));
                    std::memcpy(self->Bytes, &copy, sizeof(copy));
                    break;
                }
                case Op::Move: std::memcpy(self->Bytes, other->Bytes, sizeof(D*)); break;
                case Op::Destroy: delete HeapOf<D>(self); break;
                }
            };
        }
    }

    template <class D>
    static D* HeapOf(Storage* s) {
        D* held;
        std::memcpy(&held, s->Bytes, sizeof(held));
        return held;
    }

    void CopyFrom(const Callback& other) {
        if (other._manage) other._manage(Op::Copy, &_storage, const_cast<Storage*>(&other._storage));
        else _storage = other._storage;
        _invoke = other._invoke;
        _manage = other._manage;
    }

    // Leaves `other` empty: its callable now lives here (a heap one moves by its pointer).
    void MoveFrom(Callback& other) noexcept {
        if (other._manage) other._manage(Op::Move, &_storage, &other._storage);
        else _storage = other._storage;
        _invoke = other._invoke;
        _manage = other._manage;
        other._invoke = nullptr;
        other._manage = nullptr;
    }

    void Reset() noexcept {
        if (_manage) _manage(Op::Destroy, &_storage, nullptr);
        _invoke = nullptr;
        _manage = nullptr;
    }

    Invoker _invoke = nullptr;
    Manager _manage = nullptr;
    Storage _storage{};
    CallbackKey _key;
};

} // namespace Corvane::Signals
