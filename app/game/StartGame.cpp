/*
 * Starts the game and supplies the hooks behind the save and expect-state commands. StartGame puts
 * the server factory and the ad settings in place, registers the scenes and then loads the first
 * one. Both hooks look up the manager they need in ManagersHolder at the moment they are called,
 * so they can be handed out before any manager exists. Probe answers a name made of a kind and a
 * key, and StoredText turns what the data storage holds into comparable text.
 */
#include "app/game/StartGame.h"

#include "app/game/ServerTarget.h"
#include <fstream>
#include <iterator>
#include <vector>

#include "economy/currency/Wallet.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/save/ISaveSystem.h"
#include "framework/save/SaveSystem.h"
#include "framework/storage/DataStorage.h"
#include "framework/server/IServer.h"
#include "platform/engine/async/Worker.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/engine/loop/Engine.h"
#include "platform/net/client/NetActivity.h"
#include "platform/engine/scene/SceneManager.h"
#include "platform/services/ads/AdMediation.h"
#include "platform/serial/nrbf/NrbfReader.h"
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

// The split is at the first colon, so a key may hold colons itself: "store:a:b" looks up "a:b" in
// the data storage. An empty result means an unknown name or a manager that is not registered yet;
// "server:online" differs and answers False without a server.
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
  if (kind == "server" && key == "online") {
    GameServer::IServer* server = nullptr;
    const bool online = GameCore::ManagersHolder::TryGetManager(server) && server->IsConnected();
    return engine::ToString(online);
  }
  if (kind == "chips" && key == "D") {
    // The balance on the server, read now: frames of no time run until it has arrived.
    Currency::Wallet* wallet = nullptr;
    if (!GameCore::ManagersHolder::TryGetManager(wallet)) return std::nullopt;
    // The callback shares ownership of the flag, so a failure that arrives after the loop has
    // given up still has a valid place to write to.
    auto failed = std::make_shared<bool>(false);
    engine::Task<int> read = wallet->GetRemoteCurrency(Currency::RemoteCurrencyType::D, [failed] { *failed = true; });
    // Bounded at 100 rounds, so a server that never answers cannot hang the command. Each round
    // lets network activity finish and then steps a frame of zero length, which lets the waiting
    // task go on without moving game time.
    for (int i = 0; i < 100 && !read.IsCompleted(); ++i) {
      engine::net::NetActivity::WaitIdle(15);
      engine::Engine::Step(0);
    }
    // Result is reached only for a read that completed without a fault; the other cases share one
    // answer.
    if (!read.IsCompleted() || read.IsFaulted() || *failed) return std::string("unreadable");
    return std::to_string(read.Result());
  }
  if (kind == "save" && key == "containers") {
    // What the file on disk holds, once the writes under way are done.
    engine::Worker::WaitIdle();
    std::ifstream in(Managers::SaveSystem::SaveSystem::SavePath(), std::ios::binary);
    // A file that cannot be opened and one that reads as null both answer "none"; data that makes
    // the reader throw answers "unreadable".
    if (!in) return "none";
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
      auto saved = serial::NrbfReader::Read<Managers::SaveSystem::SaveContainer>(bytes);
      return saved ? std::to_string(saved->containers.size()) : "none";
    } catch (const std::exception&) {
      return "unreadable";
    }
  }
  if (kind == "balance") {
    Currency::Wallet* wallet = nullptr;
    if (!GameCore::ManagersHolder::TryGetManager(wallet)) return std::nullopt;
    // A key that matches none of the three currencies leaves the loop and ends at the empty result
    // below.
    for (auto type : {Currency::CurrencyType::A, Currency::CurrencyType::B, Currency::CurrencyType::C})
      if (key == Currency::ToString(type)) return wallet->GetCurrency(type).ToString();
  }
  return std::nullopt;
}

}  // namespace

GameSession StartGame(const Options& options) {
  const GameCore::GameSettings& settings = GameCore::GameSettings::Current();
  // Set before the Startup scene is loaded, so that start-up code finds it. The factory is empty
  // when the game is offline.
  GameCore::GameEntry::serverFactory() = ServerTarget::From(options, settings).Factory(settings.serverKey);
  // There is no one to watch a video in the terminal: an ad plays out by itself.
  engine::AdMediation::Settings ads;
  ads.autoComplete = true;
  engine::AdMediation::Configure(ads);
  GameCore::Scenes::RegisterAll();
  engine::SceneManager::LoadScene(GameCore::Scenes::Startup);
  GameSession session;
  session.save = []() -> std::string {
    Managers::SaveSystem::ISaveSystem* saves = nullptr;
    if (!GameCore::ManagersHolder::TryGetManager(saves)) return "Nothing to save: the game has no save system yet.";
    saves->Save();
    // Asked after Save, because the save system may have put the request off. Another
    // implementation of ISaveSystem fails the cast and is reported as saved.
    if (auto* system = dynamic_cast<Managers::SaveSystem::SaveSystem*>(saves); system && system->SaveDeferred())
      return "Save deferred: the game saves once start-up has created everything it saves.";
    return "Saved.";
  };
  session.probe = &Probe;
  return session;
}

}  // namespace App
