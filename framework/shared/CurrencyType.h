#pragma once
// The currencies. Declared with the framework, since its signals carry them.
#include <string_view>

namespace Currency {

enum class CurrencyType : int {
  A = 0,  // soft currency, earned by the rooms
  B = 1,  // hearts, paid by the reset
  C = 2,  // crystals, the premium currency
};

// Held on the game server; the member name is its storage key.
enum class RemoteCurrencyType : int {
  D = 0,  // chips
};

std::string_view ToString(CurrencyType type);
std::string_view ToString(RemoteCurrencyType type);

// The .NET names the save file uses.
constexpr std::string_view NetClassName(CurrencyType) { return "Currency.CurrencyType"; }
constexpr std::string_view NetClassName(RemoteCurrencyType) { return "Currency.RemoteCurrencyType"; }

}  // namespace Currency
