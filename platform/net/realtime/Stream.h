/*
 * Four plain fields that together name one realtime stream, with a one-line text form that quotes
 * the strings and prints the mode as a number.
 */
#pragma once
// The address of a realtime stream.
#include <string>

#include "platform/net/detail/Text.h"

namespace engine::net {

struct Stream {
  int mode = 0;
  std::string subject;
  std::string subcontext;
  std::string label;

  std::string ToString() const {
    using detail::Quoted;
    return "Stream(Mode=" + std::to_string(mode) + ", Subject=" + Quoted(subject) +
           ", Subcontext=" + Quoted(subcontext) + ", Label=" + Quoted(label) + ")";
  }
};

}  // namespace engine::net
