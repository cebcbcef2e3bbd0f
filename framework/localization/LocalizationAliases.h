#pragma once
// The in-house table from alias to text, in file order. Lookups take the
// first pair whose alias (or text) equals the argument exactly.
// Read from JSON as {"_pairs": [{"Alias": ..., "Text": ...}, ...]}.
#include <optional>
#include <string>
#include <vector>

#include "framework/localization/LocalizationPairInfo.h"
#include "platform/serial/core/Describe.h"

namespace Localization {

class LocalizationAliases {
 public:
  using const_iterator = std::vector<LocalizationPairInfo>::const_iterator;

  bool ContainsKey(const std::string& alias) const;
  bool ContainsValue(const std::string& text) const;
  // The text of the first pair of that alias; none when there is none.
  std::optional<std::string> operator[](const std::string& alias) const;
  // Replaces the text of the first pair of that alias, or appends a pair.
  void Set(const std::string& alias, std::string text);
  // Removes the first pair of that alias, when there is one.
  void Remove(const std::string& alias);
  // Appends a pair (also when the alias is present already).
  void Add(std::string key, std::string value);

  size_t Count() const { return _pairs.size(); }
  const_iterator begin() const { return _pairs.begin(); }
  const_iterator end() const { return _pairs.end(); }

  template <class V>
  void Fields(V& v) {
    v("_pairs", _pairs);
  }

 private:
  friend struct serial::Access;
  const LocalizationPairInfo* Find(const std::string& alias) const;

  std::vector<LocalizationPairInfo> _pairs;
};

}  // namespace Localization
