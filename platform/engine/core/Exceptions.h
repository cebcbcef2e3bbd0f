#pragma once
// The exception kinds the game's logic raises and catches by name, after the
// runtime the game was written for. All derive from std::runtime_error.
#include <stdexcept>
#include <string>

namespace engine {

#define HOTEL_EXCEPTION(Name, Base)                                        \
  class Name : public Base {                                              \
   public:                                                                \
    explicit Name(const std::string& message) : Base(message) {}          \
  };

HOTEL_EXCEPTION(SystemException, std::runtime_error)
HOTEL_EXCEPTION(FormatException, SystemException)
HOTEL_EXCEPTION(OverflowException, SystemException)
HOTEL_EXCEPTION(DivideByZeroException, SystemException)
HOTEL_EXCEPTION(ArgumentException, SystemException)
HOTEL_EXCEPTION(ArgumentOutOfRangeException, ArgumentException)
HOTEL_EXCEPTION(ArgumentNullException, ArgumentException)
HOTEL_EXCEPTION(InvalidCastException, SystemException)
HOTEL_EXCEPTION(InvalidOperationException, SystemException)
HOTEL_EXCEPTION(KeyNotFoundException, SystemException)
HOTEL_EXCEPTION(IndexOutOfRangeException, SystemException)
HOTEL_EXCEPTION(NullReferenceException, SystemException)
HOTEL_EXCEPTION(IOException, SystemException)
HOTEL_EXCEPTION(NotSupportedException, SystemException)

#undef HOTEL_EXCEPTION

}  // namespace engine
