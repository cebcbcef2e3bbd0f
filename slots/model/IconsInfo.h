#pragma once
// Icon ids with the same role on every theme; the others (0 to 8 and any
// further ones) are the theme's ordinary pictures.
namespace Tavrin::MiniGames::Slots::Data {

struct IconsInfo {
  static constexpr int WildId = 9;
  static constexpr int BonusId = 10;
  static constexpr int FreeSpinId = 11;
};

}  // namespace Tavrin::MiniGames::Slots::Data
