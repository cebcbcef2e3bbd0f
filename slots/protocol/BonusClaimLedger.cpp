/*
 * Reads and writes a theme's one open bonus claim as a plain chip count in the data store, looked
 * up anew on each call; zero or a missing entry means no claim.
 */
#include "slots/protocol/BonusClaimLedger.h"

#include "framework/registry/GameManagerReference.h"
#include "framework/save/ISaveSystem.h"
#include "framework/storage/DataStorage.h"
#include "platform/engine/core/Log.h"
#include "platform/serial/core/ObjectRef.h"

namespace Gameplay::Slots::Server {
namespace {

Managers::DataStorage* Storage() {
  GameCore::GameManagerReference<Managers::DataStorage> storage;
  return storage.Value();
}

}  // namespace

std::string BonusClaimLedger::Key(const std::string& slotType) { return KeyPrefix + slotType; }

int BonusClaimLedger::Open(const std::string& slotType) {
  Managers::DataStorage* storage = Storage();
  int chips = 0;
  if (!storage || !storage->ReadData(Key(slotType), chips)) return 0;
  if (chips < 0) {
    engine::Log::Warning("[BonusClaim] \"" + Key(slotType) + "\" holds " + std::to_string(chips) +
                         " chips; no claim is open");
    return 0;
  }
  return chips;
}

void BonusClaimLedger::Keep(const std::string& slotType, int winAmount) {
  Managers::DataStorage* storage = Storage();
  if (!storage) return;
  const int chips = winAmount > 0 ? winAmount : 0;
  int stored = 0;
  const bool present = storage->ReadData(Key(slotType), stored);
  // A write and a save happen only on a change: a missing entry with 0 chips returns here, and so
  // does 500 over a stored 500, while 0 over 500 goes on and closes the claim.
  if (present ? stored == chips : chips == 0) return;
  storage->PutData(Key(slotType), serial::ObjectRef(chips));
  GameCore::GameManagerReference<Managers::SaveSystem::ISaveSystem> save;
  if (auto* system = save.Value()) system->Save();
}

}  // namespace Gameplay::Slots::Server
