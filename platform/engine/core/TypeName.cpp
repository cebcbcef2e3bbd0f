/*
 * Demangles a runtime type name through the C++ ABI and turns its "::" separators into dots,
 * keeping the raw name when demangling fails.
 */
#include "platform/engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string TypeNameOf(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, so std::free must release it.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  for (size_t pos; (pos = name.find("::")) != std::string::npos;) name.replace(pos, 2, ".");
  return name;
}

}  // namespace engine
