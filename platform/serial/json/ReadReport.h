#pragma once
// What a read of JSON into a record could not take: every field, element or
// dictionary key whose value was of the wrong JSON type, outside the range
// of the field's type, a fraction for an integer, or null where the field
// holds a plain value (a number, a boolean, a nested value record). The
// field keeps the value it had, as before; a reader that does not ask for
// the report reads as it always did.
//
// Paths run from the record read: "winAmount", "combination[3]",
// "won.4[0].num"; a key that is not of the dictionary's key type is named by
// the dictionary's path and the key in braces ("byId{x}").
#include <string>
#include <vector>

namespace serial {

struct ReadReport {
  struct Field {
    std::string path;
    std::string problem;  // "wrong type", "out of range", "not a whole number", "null", "bad key"
  };
  std::vector<Field> fields;

  bool Empty() const { return fields.empty(); }
  // "combination[3] (wrong type), winAmount (out of range)".
  std::string ToString() const {
    std::string text;
    for (const Field& field : fields) {
      if (!text.empty()) text += ", ";
      text += field.path + " (" + field.problem + ")";
    }
    return text;
  }
};

}  // namespace serial
