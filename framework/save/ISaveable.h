#pragma once
#include "platform/serial/core/ObjectRef.h"

namespace Managers::SaveSystem {

// A component that persists state: it hands the save system one container.
class ISaveable {
 public:
  virtual ~ISaveable() = default;
  // The object to write for this component: itself or a record of its fields.
  virtual serial::ObjectRef GetSaveContainer() = 0;
};

}  // namespace Managers::SaveSystem
