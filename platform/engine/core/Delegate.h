#pragma once
// Callable handles that compare like the bound methods of the game's runtime:
// a handler bound to the same method on the same target equals another one
// built the same way, so it can unsubscribe what an earlier one subscribed.
// A lambda has the identity of its construction (copies compare equal).
// A handler bound to an engine object is skipped once that object is destroyed.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

template <class Sig>
class Delegate;

namespace detail {

template <class T>
concept HasLifeToken = requires(const T* t) {
  { t->LifeToken() } -> std::convertible_to<std::weak_ptr<const void>>;
};

template <auto Method>
struct MethodTag {
  static constexpr char id = 0;
};

template <class T>
std::weak_ptr<const void> LifeOf(const T* target) {
  if constexpr (HasLifeToken<T>) {
    return target ? target->LifeToken() : std::weak_ptr<const void>();
  } else {
    return {};
  }
}

}  // namespace detail

template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  using Signature = R(Args...);

  Delegate() = default;
  Delegate(std::nullptr_t) {}  // NOLINT

  // Any callable; its identity is this construction.
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> && std::is_invocable_r_v<R, F&, Args...> &&
             !std::is_same_v<std::decay_t<F>, std::nullptr_t>)
  Delegate(F&& f) {  // NOLINT
    auto holder = std::make_shared<std::decay_t<F>>(std::forward<F>(f));
    identity_ = holder.get();
    state_ = std::move(holder);
    thunk_ = [](const Delegate& self, Args... args) -> R {
      return (*static_cast<std::decay_t<F>*>(const_cast<void*>(self.state_.get())))(std::forward<Args>(args)...);
    };
  }

  // A method bound to a target: equal to every delegate of the same method and target.
  template <auto Method, class C>
  static Delegate Bind(C* target) {
    Delegate d;
    d.target_ = const_cast<void*>(static_cast<const void*>(target));
    d.identity_ = &detail::MethodTag<Method>::id;
    d.life_ = detail::LifeOf(target);
    d.hasLife_ = detail::HasLifeToken<C> && target != nullptr;
    d.thunk_ = [](const Delegate& self, Args... args) -> R {
      return std::invoke(Method, static_cast<C*>(self.target_), std::forward<Args>(args)...);
    };
    return d;
  }

  // A free or static function.
  template <auto Function>
  static Delegate Bind() {
    Delegate d;
    d.identity_ = &detail::MethodTag<Function>::id;
    d.thunk_ = [](const Delegate&, Args... args) -> R { return std::invoke(Function, std::forward<Args>(args)...); };
    return d;
  }

  // A lambda whose calls stop when `owner` (an engine object) is destroyed.
  template <class C, class F>
  static Delegate Owned(const C* owner, F&& f) {
    Delegate d(std::forward<F>(f));
    d.target_ = const_cast<void*>(static_cast<const void*>(owner));
    d.life_ = detail::LifeOf(owner);
    d.hasLife_ = detail::HasLifeToken<C> && owner != nullptr;
    return d;
  }

  explicit operator bool() const { return thunk_ != nullptr; }

  // False once the engine object the delegate is bound to has been destroyed.
  bool IsTargetAlive() const { return !hasLife_ || !life_.expired(); }

  R operator()(Args... args) const {
    if (!thunk_) throw std::bad_function_call();
    return thunk_(*this, std::forward<Args>(args)...);
  }

  // Calls the delegate unless it is empty or its target is gone.
  void InvokeIfAlive(Args... args) const
    requires std::is_void_v<R>
  {
    if (thunk_ && IsTargetAlive()) thunk_(*this, std::forward<Args>(args)...);
  }

  friend bool operator==(const Delegate& a, const Delegate& b) {
    return a.identity_ == b.identity_ && a.target_ == b.target_;
  }

  size_t Hash() const {
    return std::hash<const void*>()(identity_) * 397 ^ std::hash<const void*>()(target_);
  }

  const void* Target() const { return target_; }
  // What the delegate calls: a method, a function or one constructed callable.
  const void* Identity() const { return identity_; }

 private:
  R (*thunk_)(const Delegate&, Args...) = nullptr;
  const void* identity_ = nullptr;
  void* target_ = nullptr;
  std::shared_ptr<const void> state_;
  std::weak_ptr<const void> life_;
  bool hasLife_ = false;
};

template <class... Args>
using Action = Delegate<void(Args...)>;

template <class R, class... Args>
using Func = Delegate<R(Args...)>;

namespace detail {
template <class M>
struct MemberSignature;
template <class R, class C, class... A>
struct MemberSignature<R (C::*)(A...)> {
  using Type = R(A...);
};
template <class R, class C, class... A>
struct MemberSignature<R (C::*)(A...) const> {
  using Type = R(A...);
};
template <class R, class C, class... A>
struct MemberSignature<R (C::*)(A...) noexcept> {
  using Type = R(A...);
};
}  // namespace detail

// Bind<&Class::Method>(object): the delegate of that method on that object,
// its signature taken from the method.
template <auto Method, class C>
auto Bind(C* target) {
  using Sig = typename detail::MemberSignature<decltype(Method)>::Type;
  return Delegate<Sig>::template Bind<Method>(target);
}

}  // namespace engine

template <class Sig>
struct std::hash<engine::Delegate<Sig>> {
  size_t operator()(const engine::Delegate<Sig>& d) const { return d.Hash(); }
};
