#pragma once
// The synchronous signal bus: handlers subscribed for a signal type are called
// at once, in the firing thread, when a signal of exactly that type is fired.
#include <functional>
#include <typeindex>

#include "framework/registry/IGameManager.h"
#include "platform/engine/core/Delegate.h"

namespace GameCore {

class ISignalSystem : public virtual IGameManager {
 public:
  // A handler as the bus stores it: the signal as an untyped pointer.
  using Wrapper = std::function<void(const void*)>;

  // The handler exactly as the subscriber passed it: equal tokens name one subscription.
  struct Token {
    const void* kind = nullptr;  // with or without the signal argument
    const void* identity = nullptr;
    const void* target = nullptr;
    bool operator==(const Token&) const = default;
  };

  template <class T>
  void Subscribe(engine::Action<const T&> callback) {
    const Token token = TokenOf(callback, &kWithArgument);
    SubscribeInternal(typeid(T), [callback](const void* signal) {
      if (callback.IsTargetAlive()) callback(*static_cast<const T*>(signal));
    }, token);
  }
  template <class T>
  void Unsubscribe(const engine::Action<const T&>& callback) {
    UnsubscribeInternal(typeid(T), TokenOf(callback, &kWithArgument));
  }
  template <class T>
  void Subscribe(engine::Action<> callback) {
    const Token token = TokenOf(callback, &kWithoutArgument);
    SubscribeInternal(typeid(T), [callback](const void*) {
      if (callback.IsTargetAlive()) callback();
    }, token);
  }
  template <class T>
  void Unsubscribe(const engine::Action<>& callback) {
    UnsubscribeInternal(typeid(T), TokenOf(callback, &kWithoutArgument));
  }
  // Delivers to the handlers of T itself, not of the signal's own class.
  template <class T>
  void Fire(const T& signal) {
    FireInternal(typeid(T), &signal);
  }

 protected:
  virtual void SubscribeInternal(std::type_index type, Wrapper callback, Token token) = 0;
  virtual void UnsubscribeInternal(std::type_index type, Token token) = 0;
  virtual void FireInternal(std::type_index type, const void* signal) = 0;

 private:
  static constexpr char kWithArgument = 0;
  static constexpr char kWithoutArgument = 0;
  template <class D>
  static Token TokenOf(const D& d, const void* kind) {
    return Token{kind, d.Identity(), d.Target()};
  }
};

}  // namespace GameCore
