/*
 * Holds the services in one process-wide table and answers typed lookups over it. Both
 * single-service AddManager calls end in Put, which files an entry under the object's runtime
 * type; the header's TryGetManager gives Lookup a cast test, so the code here can check
 * assignability without knowing T.
 */
#include "framework/registry/ManagersHolder.h"

#include "platform/engine/core/Exceptions.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/objects/Object.h"

namespace GameCore {

std::string_view ToString(GetManagerFilter filter) {
  switch (filter) {
    case GetManagerFilter::SpecificType: return "SpecificType";
    case GetManagerFilter::AnyAssignable: return "AnyAssignable";
  }
  return "Unknown";
}

// The reset hook is added in the same one-time initialiser that creates the table, so it is
// registered once. The table is never deleted, which keeps it usable during static destruction.
serial::Dictionary<std::type_index, ManagersHolder::Entry>& ManagersHolder::Managers() {
  static serial::Dictionary<std::type_index, Entry>* managers = [] {
    engine::Engine::AddResetHook([] { Clear(); });
    return new serial::Dictionary<std::type_index, Entry>();
  }();
  return *managers;
}

void ManagersHolder::Put(IGameManager* manager, std::shared_ptr<IGameManager> owner) {
  if (!manager) throw engine::ArgumentNullException("Value cannot be null. (Parameter 'manager')");
  Entry entry;
  entry.manager.Reset(manager);
  entry.owner = std::move(owner);
  Managers().Set(std::type_index(typeid(*manager)), std::move(entry));
}

void ManagersHolder::AddManager(IGameManager* manager) { Put(manager, nullptr); }

void ManagersHolder::AddManager(std::shared_ptr<IGameManager> manager) {
  // Read before the move: inside one call the argument order is unspecified, and `manager` could
  // already be empty.
  IGameManager* raw = manager.get();
  Put(raw, std::move(manager));
}

void ManagersHolder::AddManagers(std::initializer_list<IGameManager*> managers) {
  for (IGameManager* m : managers) AddManager(m);
}

void ManagersHolder::RemoveManager(IGameManager* manager) {
  if (!manager) throw engine::ArgumentNullException("Value cannot be null. (Parameter 'manager')");
  Managers().Remove(std::type_index(typeid(*manager)));
}

// A service of class B implementing A is keyed by B, so asking for A with SpecificType misses
// while AnyAssignable finds it by walking the table. Entries whose object is gone are passed over
// but stay in the table.
IGameManager* ManagersHolder::Lookup(const std::type_info& type, GetManagerFilter filter,
                                     bool (*assignable)(IGameManager*)) {
  auto& managers = Managers();
  IGameManager* found = nullptr;
  if (filter == GetManagerFilter::AnyAssignable) {
    for (const auto& [type, e] : managers)
      if (e.Alive() && assignable(e.manager.Get())) {
        found = e.manager.Get();
        break;
      }
  } else if (filter == GetManagerFilter::SpecificType) {
    if (const Entry* e = managers.Find(std::type_index(type)); e && e->Alive() && assignable(e->manager.Get()))
      found = e->manager.Get();
  }
  return found;
}

void ManagersHolder::LogMiss(const std::string& typeName, GetManagerFilter filter) {
  engine::Log::Warning(engine::Format("Couldn't get manager {0} with filter {1}", typeName, ToString(filter)));
}

std::shared_ptr<IGameManager> ManagersHolder::Owner(IGameManager* manager) {
  if (!manager) return nullptr;
  const Entry* e = Managers().Find(std::type_index(typeid(*manager)));
  // Another instance of the same type may have taken the entry; its owner must not be returned for
  // this object.
  return e && e->manager.Raw() == manager ? e->owner : nullptr;
}

size_t ManagersHolder::Count() { return Managers().size(); }
void ManagersHolder::Clear() { Managers().Clear(); }

}  // namespace GameCore
