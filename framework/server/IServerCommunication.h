#pragma once
// Named commands over the game server's socket. Replies never come back to
// the sender: components register success and failure handlers for a command
// first, then send; every reply to a command reaches every handler of it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/server/BaseDTO.h"
#include "framework/server/ErrorValue.h"
#include "platform/engine/core/Delegate.h"
#include "platform/serial/json/ReflectiveJson.h"

namespace GameServer {

class ISocket;

class IServerCommunication {
 public:
  // A handler as it is registered: its identity, and a call that reads the
  // reply's JSON text into the handler's type.
  struct CallbackWrapper {
    const void* identity = nullptr;
    const void* target = nullptr;
    std::function<void(const std::string& json)> Callback;
    bool operator==(const CallbackWrapper& other) const {
      return identity == other.identity && target == other.target;
    }

    template <class T>
    static CallbackWrapper Create(const engine::Action<const T&>& handler) {
      CallbackWrapper w;
      w.identity = handler.Identity();
      w.target = handler.Target();
      w.Callback = [handler](const std::string& json) {
        if (handler.IsTargetAlive()) handler(serial::ReflectiveJson::FromJson<T>(json));
      };
      return w;
    }
  };

  virtual ~IServerCommunication() = default;

  virtual bool IsConnected() const = 0;

  template <class T>
  void AddListener(const std::string& cmd, engine::Action<const T&> callBack,
                   engine::Action<const ErrorValue&> errorCallback = nullptr) {
    std::optional<CallbackWrapper> success, failure;
    if (callBack) success = CallbackWrapper::Create<T>(callBack);
    if (errorCallback) failure = CallbackWrapper::Create<ErrorValue>(errorCallback);
    AddListenerInternal(cmd, std::move(success), std::move(failure));
  }

  virtual void UpdateFrom(std::shared_ptr<ISocket> socket) = 0;

  template <class T>
  void RemoveListener(const std::string& cmd, const engine::Action<const T&>& callBack,
                      const engine::Action<const ErrorValue&>& errorCallback = nullptr) {
    std::optional<CallbackWrapper> success, failure;
    if (callBack) success = CallbackWrapper::Create<T>(callBack);
    if (errorCallback) failure = CallbackWrapper::Create<ErrorValue>(errorCallback);
    RemoveListenerInternal(cmd, success, failure);
  }

  template <class T>
  void SendRequest(const std::string& cmd, const T& data) {
    SendRequestInternal(cmd, ToJson(data));
  }

 protected:
  virtual void AddListenerInternal(const std::string& cmd, std::optional<CallbackWrapper> callBack,
                                   std::optional<CallbackWrapper> errorCallback) = 0;
  virtual void RemoveListenerInternal(const std::string& cmd, const std::optional<CallbackWrapper>& callBack,
                                      const std::optional<CallbackWrapper>& errorCallback) = 0;
  virtual void SendRequestInternal(const std::string& cmd, std::string body) = 0;
};

}  // namespace GameServer
