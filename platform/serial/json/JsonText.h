#pragma once
// Writing JSON text: the number, string and layout rules shared by the two
// JSON tools and JsonValue. Floats are written with the fewest digits that
// read back to the same float, doubles likewise; NaN and infinities, which
// JSON cannot hold, as null.
#include <cstdint>
#include <string>
#include <string_view>

namespace serial {

class JsonText {
 public:
  explicit JsonText(bool pretty) : pretty_(pretty) {}

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(std::string_view name);
  void Null();
  void Bool(bool value);
  void Int(int64_t value);
  void UInt(uint64_t value);
  void Float(float value);
  void Double(double value);
  // Keeps a decimal point on integral values so that they read back as
  // non-integers (JsonValue's doubles).
  void DoubleValue(double value);
  void String(std::string_view value);

  const std::string& text() const { return out_; }
  std::string Take() { return std::move(out_); }

 private:
  void BeforeValue();
  void Quoted(std::string_view value);
  void Close(char bracket);
  void NewLine();

  std::string out_;
  bool pretty_;
  int depth_ = 0;
  bool first_ = true;      // no element yet in the current container
  bool afterKey_ = false;  // the next value follows a key
};

}  // namespace serial
