#pragma once
// Base of every record class that is used polymorphically: the values of
// `object`-typed fields (ObjectRef), and class fields whose declared type has
// subclasses (std::shared_ptr<TutorialStep> holding an OpenRoomStep). The
// codecs find the runtime class of such an object through the registry
// (Registry.h), so a subclass only derives from its base; it needs no
// override of its own.
namespace serial {

class Object {
 public:
  virtual ~Object() = default;

 protected:
  Object() = default;
  Object(const Object&) = default;
  Object& operator=(const Object&) = default;
};

}  // namespace serial
