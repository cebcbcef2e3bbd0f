/*
 * Defines how the game asks for saves and reads saved state back. A template cannot be virtual, so
 * TryGetSave passes its type to the virtual FindSave and casts what comes back.
 */
#pragma once
#include <memory>
#include <typeinfo>

#include "framework/registry/IGameManager.h"
#include "framework/save/ISaveable.h"
#include "platform/engine/time/DateTime.h"
#include "platform/serial/core/ObjectRef.h"

namespace Managers::SaveSystem {

// Virtual inheritance lets a class join this with other interfaces that also derive virtually from
// IGameManager and still have one such base.
class ISaveSystem : public virtual GameCore::IGameManager {
 public:
  virtual void Save() = 0;

  // The first saved container whose class is exactly T, or null.
  template <class T>
  std::shared_ptr<T> TryGetSave() {
    const serial::ObjectRef found = FindSave(typeid(T));
    return found.IsNull() ? nullptr : found.As<T>();
  }

  virtual void AddSaveable(ISaveable* saveable) = 0;
  virtual void RemoveSaveable(ISaveable* saveable) = 0;
  virtual void RemoveAllSaveables() = 0;
  virtual engine::DateTime GetSaveTime() const = 0;

 protected:
  virtual serial::ObjectRef FindSave(const std::type_info& type) const = 0;
};

}  // namespace Managers::SaveSystem
