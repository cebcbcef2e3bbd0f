#pragma once
// Helpers of the binary-format tests: files, hex, and a look into decoded
// documents.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/serial/nrbf/NrbfDocument.h"

namespace nrbf_test {

std::vector<uint8_t> ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> FromHex(const std::string& hex);  // blanks ignored
std::string ToHex(const std::vector<uint8_t>& bytes);

// A readable tree of the document from its root (ids, class names, members).
std::string Dump(const serial::NrbfDocument& document);

// Access to decoded values.
struct Doc {
  const serial::NrbfDocument& document;
  const serial::NrbfDocument::Record& Root() const;
  const serial::NrbfDocument::Record& Of(const serial::NrbfDocument::Value& value) const;
  const serial::NrbfDocument::Value& Member(const serial::NrbfDocument::Record& record, const std::string& name) const;
  const serial::NrbfDocument::Record& Object(const serial::NrbfDocument::Record& record, const std::string& name) const;
  std::string ClassName(const serial::NrbfDocument::Record& record) const;
  std::string String(const serial::NrbfDocument::Record& record, const std::string& name) const;
  // Array elements with null runs expanded (primitive arrays as values).
  std::vector<serial::NrbfDocument::Value> Elements(const serial::NrbfDocument::Record& array) const;
};

int64_t Signed(const serial::NrbfDocument::Value& value);
uint64_t Unsigned(const serial::NrbfDocument::Value& value);
double Floating(const serial::NrbfDocument::Value& value);

}  // namespace nrbf_test
