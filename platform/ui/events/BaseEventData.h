#pragma once
// What every UI event carries: whether a handler used it, and the object
// selected when it was sent.
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Object.h"

namespace engine::ui {

class BaseEventData {
 public:
  virtual ~BaseEventData() = default;

  bool used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }
  GameObject* selectedObject() const;

 private:
  bool used_ = false;
};

}  // namespace engine::ui
