#pragma once
// The string-keyed event bus: per key an ordered list of listener entries, each a handler of an
// owner object with its parameter type list. A raise walks the key's list by position and calls
// only the entries whose parameter types are exactly the raise's argument types; entries added
// meanwhile are reached in the same walk, and an entry removed at or before the current position
// makes the one after it be passed over. Entries of destroyed owners are dropped, never called.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/frame/EventKey.h"
#include "game/frame/SingletonBase.h"

namespace event_detail {
template <typename S>
struct IsEventKey : std::false_type {};
template <typename... A>
struct IsEventKey<EventKey<A...>> : std::true_type {};

template <typename M>
struct HandlerTraits;
template <typename T, typename... P>
struct HandlerTraits<void (T::*)(P...)> {
    using Owner = T;
    using Params = std::tuple<std::remove_cvref_t<P>...>;
    // Arguments reach handlers as const references: by value or by const reference only.
    static constexpr bool kPassable =
        ((!std::is_reference_v<P> ||
          (std::is_lvalue_reference_v<P> && std::is_const_v<std::remove_reference_t<P>>)) &&
         ...);
};
template <typename T, typename... P>
struct HandlerTraits<void (T::*)(P...) const> : HandlerTraits<void (T::*)(P...)> {};
template <typename T, typename... P>
struct HandlerTraits<void (T::*)(P...) noexcept> : HandlerTraits<void (T::*)(P...)> {};
template <typename T, typename... P>
struct HandlerTraits<void (T::*)(P...) const noexcept> : HandlerTraits<void (T::*)(P...)> {};
}  // namespace event_detail

// A key given as plain text (typed keys take the checked overloads).
template <typename S>
concept PlainEventKey = std::is_convertible_v<const S&, std::string_view> &&
    !event_detail::IsEventKey<std::remove_cvref_t<S>>::value;

// The parameter types of a member-function handler, without references and const.
template <typename M>
using HandlerParams = typename event_detail::HandlerTraits<M>::Params;

class EventCenter : public SingletonBase<EventCenter> {
  public:
    EventCenter() = default;
    EventCenter(const EventCenter&) = delete;
    EventCenter& operator=(const EventCenter&) = delete;

    // Appends `handler` of `owner`; the same handler may stand in a list more than once.
    template <PlainEventKey S, typename T, typename M>
    void AddListener(const S& eventName, T* owner, M handler) {
        AddListenerBase(eventName, MakeEntry(owner, handler));
    }
    // Removes the earliest live entry naming `handler` of `owner`; drops the key when none is
    // left.
    template <PlainEventKey S, typename T, typename M>
    void RemoveListener(const S& eventName, T* owner, M handler) {
        RemoveListenerBase(eventName, OwnerAddress(owner, handler),
                           engine::Component::MethodKey(handler));
    }
    // The same with a typed key: the handler's parameters must be the key's argument types.
    template <typename... A, typename T, typename M>
    requires std::is_same_v<HandlerParams<M>, std::tuple<A...>>
    void AddListener(EventKey<A...> key, T* owner, M handler) {
        AddListenerBase(key.name, MakeEntry(owner, handler));
    }
    template <typename... A, typename T, typename M>
    requires std::is_same_v<HandlerParams<M>, std::tuple<A...>>
    void RemoveListener(EventKey<A...> key, T* owner, M handler) {
        RemoveListenerBase(key.name, OwnerAddress(owner, handler),
                           engine::Component::MethodKey(handler));
    }

    // Calls, in order, the entries of `eventName` whose parameter types are exactly the argument
    // types. The forms with 0, 1 and 3 arguments log "eventName:{0}___Count:{1}" first.
    template <PlainEventKey S, typename... A>
    void TriggerEvent(const S& eventName, const A&... args) {
        static_assert(sizeof...(A) <= 4, "bus events carry at most four arguments");
        const std::tuple<const A&...> pack(args...);
        Dispatch(eventName, Signature<std::remove_cvref_t<A>...>(), &pack,
                 sizeof...(A) != 2 && sizeof...(A) != 4);
    }
    // The same with a typed key: the arguments must be of exactly the key's types.
    template <typename... A, typename... U>
    requires std::is_same_v<std::tuple<std::remove_cvref_t<U>...>, std::tuple<A...>>
    void TriggerEvent(EventKey<A...> key, const U&... args) { TriggerEvent(key.name, args...); }

    // Empties the whole registry.
    void Clear();

    // Inspection.
    bool HasKey(std::string_view eventName) const {
        return eventDic.find(eventName) != eventDic.end();
    }
    size_t ListenerCount(std::string_view eventName) const;

  private:
    using MethodId = engine::Component::MethodId;
    using Invoker = void (*)(void* owner, const MethodId& method, const void* args);

    struct Entry {
        void* owner = nullptr;
        const void* signature = nullptr;
        Invoker invoke = nullptr;
        MethodId method{};
        std::shared_ptr<engine::detail::LifeBlock> life;  // empty for owners that are no Object
    };

    template <typename M>
    using Handler = event_detail::HandlerTraits<M>;

    // The owner as the class that declares the handler sees it, so that add and remove agree.
    template <typename T, typename M>
    static void* OwnerAddress(T* owner, M) {
        static_assert(std::is_base_of_v<typename Handler<M>::Owner, T>,
                      "the handler is no member of the owner");
        return static_cast<typename Handler<M>::Owner*>(owner);
    }

    // One tag per parameter type list.
    template <typename... A>
    struct SignatureTag {
        static constexpr char id = 0;
    };
    template <typename... A>
    static const void* Signature() {
        return &SignatureTag<A...>::id;
    }

    template <typename T, typename M, typename... P>
    static void Call(void* owner, const MethodId& method, const void* args, std::tuple<P...>*) {
        M m;
        std::memcpy(static_cast<void*>(&m), method.data(), sizeof(M));
        const auto& pack = *static_cast<const std::tuple<const P&...>*>(args);
        std::apply([&](const P&... a) { (static_cast<T*>(owner)->*m)(a...); }, pack);
    }
    template <typename T, typename M>
    static void Invoke(void* owner, const MethodId& method, const void* args) {
        Call<T, M>(owner, method, args, static_cast<typename Handler<M>::Params*>(nullptr));
    }
    template <typename P>
    struct SignatureOf;
    template <typename... P>
    struct SignatureOf<std::tuple<P...>> {
        static const void* Get() { return Signature<P...>(); }
    };

    template <typename T, typename M>
    static Entry MakeEntry(T* owner, M handler) {
        using H = Handler<M>;
        static_assert(std::tuple_size_v<typename H::Params> <= 4,
                      "handlers take at most four parameters");
        static_assert(H::kPassable, "handler parameters are taken by value or by const reference");
        using Base = typename H::Owner;
        Entry e;
        e.owner = OwnerAddress(owner, handler);
        e.signature = SignatureOf<typename H::Params>::Get();
        e.invoke = &Invoke<Base, M>;
        e.method = engine::Component::MethodKey(handler);
        if constexpr (std::is_base_of_v<engine::Object, T>) e.life = owner->life();
        return e;
    }

    void AddListenerBase(std::string_view eventName, Entry entry);
    void RemoveListenerBase(std::string_view eventName, const void* owner, const MethodId& method);
    void Dispatch(std::string_view eventName, const void* signature, const void* args,
                  bool logCount);
    void LogCount(std::string_view eventName, size_t count);

    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<Entry>, KeyHash, std::equal_to<>> eventDic;
    // Bumped whenever a key is inserted or erased, so a walk knows when to look its key up again.
    uint64_t keysVersion_ = 0;
    std::string logLine_;
};
