/*
 * Declares C++ records that stand for .NET classes, so that a serializer can match them by name
 * and walk their members. A record carries its .NET name in NetClassName and hands its members,
 * each with its stored name, to a visitor in Fields; the same function serves whatever visitor is
 * passed. The strings, not the C++ identifiers, are what the visitor sees, so changing one changes
 * the format. Register makes the classes known to the serializer and belongs before any work that
 * meets them behind an ObjectRef.
 */
#pragma once
// The game's saved classes as the subsystems declare them (the same shape as
// tools/nrbf-reference/SaveClasses.cs), for the tests of the reference files.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serial/core/Describe.h"
#include "platform/serial/core/ObjectRef.h"

namespace Managers {

struct DataStorage : serial::Object {
  static constexpr std::string_view NetClassName = "Managers.DataStorage";
  // The values are ObjectRef, so entries of one dictionary can hold objects of different classes.
  serial::Dictionary<std::string, serial::ObjectRef> _data;
  template <class V>
  void Fields(V& v) {
    v("_data", _data, serial::NonPublic);
  }
};

namespace SaveSystem {
// Unlike DataStorage, this neither derives from serial::Object nor appears in Register; code that
// uses it names the type itself.
struct SaveContainer {
  static constexpr std::string_view NetClassName = "Managers.SaveSystem.SaveContainer";
  engine::DateTime saveTime;
  std::vector<serial::ObjectRef> containers;
  template <class V>
  void Fields(V& v) {
    v("saveTime", saveTime);
    v("containers", containers);
  }
};
}  // namespace SaveSystem

}  // namespace Managers

namespace GameServer {
enum class Role : int32_t { Player = 0, Tester = 1, Moderator = 2, Admin = 3 };
// An enum cannot hold a static member, so its .NET name comes from a free function. The unused
// parameter selects the overload, and keeping it in the enum's namespace lets argument-dependent
// lookup find it.
constexpr std::string_view NetClassName(Role) { return "GameServer.Role"; }

struct UserRole : serial::Object {
  static constexpr std::string_view NetClassName = "GameServer.UserRole";
  Role role = Role::Player;
  template <class V>
  void Fields(V& v) {
    v("role", role);
  }
};
}  // namespace GameServer

namespace Currency {
enum class CurrencyType : int32_t { A = 0, B = 1, C = 2 };
constexpr std::string_view NetClassName(CurrencyType) { return "Currency.CurrencyType"; }

struct Wallet : serial::Object {
  static constexpr std::string_view NetClassName = "Currency.Wallet";
  serial::Dictionary<CurrencyType, bignum::BigInteger> _wallet;
  serial::Dictionary<CurrencyType, bignum::BigInteger> _totalIncome;
  serial::Dictionary<CurrencyType, bignum::BigInteger> _totalSpend;
  template <class V>
  void Fields(V& v) {
    // The NonPublic mark tells a visitor that the field is private in the .NET class; JsonUtility,
    // for one, leaves such fields out.
    v("_wallet", _wallet, serial::NonPublic);
    v("_totalIncome", _totalIncome, serial::NonPublic);
    v("_totalSpend", _totalSpend, serial::NonPublic);
  }
};
}  // namespace Currency

namespace Tutorial {
struct TutorialStep : serial::Object {
  static constexpr std::string_view NetClassName = "Tutorial.TutorialStep";
  // Optional keeps a null string apart from an empty one.
  std::optional<std::string> Name;
  std::optional<std::string> LocalizationKey;
  template <class V>
  void Fields(V& v) {
    v("Name", Name);
    v("LocalizationKey", LocalizationKey);
  }
};

struct OpenRoomStep : TutorialStep {
  static constexpr std::string_view NetClassName = "Tutorial.OpenRoomStep";
  int32_t _roomId = 0;
  template <class V>
  void Fields(V& v) {
    v("_roomId", _roomId, serial::NonPublic);
    // Fields is a template and so cannot be virtual, and this one hides the base's; without the
    // explicit call the inherited members would be lost. Own members go first, giving _roomId,
    // Name, LocalizationKey.
    TutorialStep::Fields(v);
  }
};

struct CollectCurrencyStep : TutorialStep {
  static constexpr std::string_view NetClassName = "Tutorial.CollectCurrencyStep";
  bignum::BigInteger _amount;
  Currency::CurrencyType _type = Currency::CurrencyType::A;
  template <class V>
  void Fields(V& v) {
    v("_amount", _amount, serial::NonPublic);
    v("_type", _type, serial::NonPublic);
    TutorialStep::Fields(v);
  }
};
}  // namespace Tutorial

namespace UI::Windows::DailyReward {
struct DailyRewardData : serial::Object {
  static constexpr std::string_view NetClassName = "UI.Windows.DailyReward.DailyRewardData";
  int32_t lastRewardIndex = 0;
  engine::DateTime lastTimeCollected;
  template <class V>
  void Fields(V& v) {
    v("lastRewardIndex", lastRewardIndex);
    v("lastTimeCollected", lastTimeCollected);
  }
};
}  // namespace UI::Windows::DailyReward

namespace UI::Windows::Wheel {
struct WheelWindow {
  struct WheelAttemptData : serial::Object {
    // The plus sign is how .NET writes a nested class: the outer name, then the inner one.
    static constexpr std::string_view NetClassName = "UI.Windows.Wheel.WheelWindow+WheelAttemptData";
    engine::DateTime countdownStarted;
    int32_t attemptsCount = 3;
    template <class V>
    void Fields(V& v) {
      v("countdownStarted", countdownStarted);
      v("attemptsCount", attemptsCount);
    }
  };
};
}  // namespace UI::Windows::Wheel

namespace game_records {

inline void Register() {
  serial::Register<Managers::DataStorage>();
  serial::Register<GameServer::UserRole>();
  serial::Register<Currency::Wallet>();
  serial::Register<Tutorial::TutorialStep>();
  serial::Register<Tutorial::OpenRoomStep>();
  serial::Register<Tutorial::CollectCurrencyStep>();
  serial::Register<UI::Windows::DailyReward::DailyRewardData>();
  serial::Register<UI::Windows::Wheel::WheelWindow::WheelAttemptData>();
  // A bare vector or dictionary is no serial::Object, so Boxed wraps it to let it be registered
  // like the classes above.
  serial::Register<serial::Boxed<std::vector<int32_t>>>();
  serial::Register<serial::Boxed<serial::Dictionary<std::string, int32_t>>>();
}

// Builds a time whose kind is Local, so that expected values need not repeat the kind.
inline engine::DateTime Local(int year, int month, int day, int hour, int minute, int second) {
  return engine::DateTime(year, month, day, hour, minute, second, 0, engine::DateTimeKind::Local);
}

}  // namespace game_records
