#pragma once
// The registry of services, keyed by each service's own (most derived) type.
// A service registered again under the same type replaces the earlier one in
// its place; enumeration order is the order of first registration, a freed
// place taken by the next new type. Scene components are held weakly: once
// destroyed they read as absent. Plain services handed over as shared
// pointers are kept alive by the registry.
#include <memory>
#include <typeindex>

#include "framework/registry/GetManagerFilter.h"
#include "framework/registry/IGameManager.h"
#include "platform/serial/core/Dictionary.h"
#include "platform/engine/core/TypeName.h"
#include "platform/engine/objects/WeakHandle.h"

namespace GameCore {

class ManagersHolder {
 public:
  // A scene component or a service owned elsewhere.
  static void AddManager(IGameManager* manager);
  // A plain service; the registry keeps it alive.
  static void AddManager(std::shared_ptr<IGameManager> manager);
  template <class T>
  static void AddManager(const std::shared_ptr<T>& manager) {
    AddManager(std::static_pointer_cast<IGameManager>(manager));
  }
  static void AddManagers(std::initializer_list<IGameManager*> managers);
  static void RemoveManager(IGameManager* manager);

  // Sets `manager` (null first); on a miss logs
  // "Couldn't get manager {0} with filter {1}" and returns false.
  template <class T>
  static bool TryGetManager(T*& manager, GetManagerFilter filter = GetManagerFilter::AnyAssignable) {
    manager = nullptr;
    IGameManager* found = Lookup(typeid(T), filter, [](IGameManager* m) { return dynamic_cast<T*>(m) != nullptr; });
    if (!found) {
      LogMiss(engine::TypeName<T>(), filter);
      return false;
    }
    manager = dynamic_cast<T*>(found);
    return true;
  }

  // The shared owner of a plain service, when the registry holds one.
  static std::shared_ptr<IGameManager> Owner(IGameManager* manager);

  static size_t Count();
  static void Clear();

 private:
  struct Entry {
    engine::WeakHandle<IGameManager> manager;
    std::shared_ptr<IGameManager> owner;
    bool Alive() const { return manager.Get() != nullptr; }
  };

  static void Put(IGameManager* manager, std::shared_ptr<IGameManager> owner);
  static IGameManager* Lookup(const std::type_info& type, GetManagerFilter filter, bool (*assignable)(IGameManager*));
  static void LogMiss(const std::string& typeName, GetManagerFilter filter);
  static serial::Dictionary<std::type_index, Entry>& Managers();
};

}  // namespace GameCore
