#pragma once
// The upgrade state of one room: its income factor, its tick divider and
// whether it collects by itself.
#include <string_view>

namespace Managers::Upgrades {

struct RoomUpgrade {
  static constexpr std::string_view NetClassName = "Managers.Upgrades.RoomUpgrade";

  RoomUpgrade() = default;
  explicit RoomUpgrade(int roomId) : roomId(roomId) {}

  int roomId = 0;
  float incomeMultiplier = 1;
  float tickDivider = 1;  // no upgrade changes it
  bool autoCollect = false;

  template <class V>
  void Fields(V& v) {
    v("roomId", roomId);
    v("incomeMultiplier", incomeMultiplier);
    v("tickDivider", tickDivider);
    v("autoCollect", autoCollect);
  }
};

}  // namespace Managers::Upgrades
