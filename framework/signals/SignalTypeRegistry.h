#pragma once
// Signal classes by full name, for components that create a signal named in
// their template. Each entry builds an instance from constructor arguments.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/signals/Signal.h"
#include "platform/engine/core/Exceptions.h"

namespace GameCore {

class SignalTypeRegistry {
 public:
  using Factory = std::function<std::unique_ptr<SignalBase>(const std::vector<std::any>&)>;

  // A signal with a parameterless constructor.
  template <class T>
  static void Register(const std::string& fullName) {
    Add(fullName, [](const std::vector<std::any>& args) -> std::unique_ptr<SignalBase> {
      if (!args.empty()) throw engine::ArgumentException("Constructor on type '" + std::string(typeid(T).name()) + "' not found.");
      return std::make_unique<T>();
    });
  }
  // A signal whose constructor takes one value.
  template <class T, class Arg>
  static void RegisterWithValue(const std::string& fullName) {
    Add(fullName, [](const std::vector<std::any>& args) -> std::unique_ptr<SignalBase> {
      if (args.size() != 1 || !args[0].has_value() || args[0].type() != typeid(Arg))
        throw engine::ArgumentException("Constructor on type '" + std::string(typeid(T).name()) + "' not found.");
      return std::make_unique<T>(std::any_cast<Arg>(args[0]));
    });
  }

  static bool Contains(const std::string& fullName);
  // Null when no signal class has that name.
  static std::unique_ptr<SignalBase> Create(const std::string& fullName, const std::vector<std::any>& args);

  // Every signal of the shared catalogue.
  static void RegisterCatalogue();

 private:
  static void Add(const std::string& fullName, Factory factory);
  static std::unordered_map<std::string, Factory>& Factories();
};

}  // namespace GameCore
