#include "app/game/StartGame.h"

#include "economy/currency/Wallet.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/save/ISaveSystem.h"
#include "framework/storage/DataStorage.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/services/ads/AdMediation.h"
#include "startup/Scenes.h"

namespace App {
namespace {

// The text of a stored value: booleans as True/False, numbers and dates as
// their text, null as "null", a record as its class name.
std::string StoredText(const serial::ObjectRef& value) {
  using Kind = serial::ObjectRef::Kind;
  switch (value.kind()) {
    case Kind::Null: return "null";
    case Kind::Bool: return engine::ToString(value.Get<bool>());
    case Kind::Int32: return std::to_string(value.Get<int32_t>());
    case Kind::Float: return engine::ToString(value.Get<float>());
    case Kind::Double: return engine::ToString(value.Get<double>());
    case Kind::String: return value.Get<std::string>();
    case Kind::DateTime: return value.Get<engine::DateTime>().ToString();
    case Kind::Object: {
      const serial::Object& object = *value.object();
      return engine::TypeNameOf(typeid(object));
    }
  }
  return {};
}

std::optional<std::string> Probe(const std::string& name) {
  const size_t colon = name.find(':');
  if (colon == std::string::npos) return std::nullopt;
  const std::string kind = name.substr(0, colon), key = name.substr(colon + 1);
  if (kind == "store") {
    Managers::DataStorage* store = nullptr;
    if (!GameCore::ManagersHolder::TryGetManager(store)) return std::nullopt;
    const serial::ObjectRef* value = store->Data().Find(key);
    return value ? std::optional<std::string>(StoredText(*value)) : std::nullopt;
  }
  if (kind == "balance") {
    Currency::Wallet* wallet = nullptr;
    if (!GameCore::ManagersHolder::TryGetManager(wallet)) return std::nullopt;
    for (auto type : {Currency::CurrencyType::A, Currency::CurrencyType::B, Currency::CurrencyType::C})
      if (key == Currency::ToString(type)) return wallet->GetCurrency(type).ToString();
  }
  return std::nullopt;
}

}  // namespace

GameSession StartGame(const Options&) {
  // There is no one to watch a video in the terminal: an ad plays out by itself.
  engine::AdMediation::Settings ads;
  ads.autoComplete = true;
  engine::AdMediation::Configure(ads);
  GameCore::Scenes::RegisterAll();
  engine::SceneManager::LoadScene(GameCore::Scenes::Startup);
  GameSession session;
  session.save = [] {
    Managers::SaveSystem::ISaveSystem* saves = nullptr;
    if (GameCore::ManagersHolder::TryGetManager(saves)) saves->Save();
  };
  session.probe = &Probe;
  return session;
}

}  // namespace App
