/*
 * Keeps the pairs in a plain vector and scans it from the front, so file order survives and the
 * earliest of several equal aliases wins. Every lookup by alias goes through the same exact
 * comparison.
 */
#include "framework/localization/LocalizationAliases.h"

#include <algorithm>

namespace Localization {

// The pointer leads into the vector, so it must not be kept across Add or Remove.
const LocalizationPairInfo* LocalizationAliases::Find(const std::string& alias) const {
  auto it = std::find_if(_pairs.begin(), _pairs.end(), [&](const LocalizationPairInfo& p) { return p.Alias == alias; });
  return it == _pairs.end() ? nullptr : &*it;
}

bool LocalizationAliases::ContainsKey(const std::string& alias) const { return Find(alias) != nullptr; }

bool LocalizationAliases::ContainsValue(const std::string& text) const {
  return std::any_of(_pairs.begin(), _pairs.end(), [&](const LocalizationPairInfo& p) { return p.Text == text; });
}

std::optional<std::string> LocalizationAliases::operator[](const std::string& alias) const {
  if (const LocalizationPairInfo* pair = Find(alias)) return pair->Text;
  return std::nullopt;
}

void LocalizationAliases::Set(const std::string& alias, std::string text) {
  // The cast is sound because Set itself is not const, so the pair found is modifiable.
  if (auto* pair = const_cast<LocalizationPairInfo*>(Find(alias))) pair->Text = std::move(text);
  else Add(alias, std::move(text));
}

// With pairs a=1 and a=2, removing "a" leaves a=2, which lookups then return.
void LocalizationAliases::Remove(const std::string& alias) {
  auto it = std::find_if(_pairs.begin(), _pairs.end(), [&](const LocalizationPairInfo& p) { return p.Alias == alias; });
  if (it != _pairs.end()) _pairs.erase(it);
}

void LocalizationAliases::Add(std::string key, std::string value) {
  _pairs.push_back(LocalizationPairInfo{std::move(key), std::move(value)});
}

}  // namespace Localization
