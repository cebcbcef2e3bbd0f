// Makes tests/e2e/tutorial-done.save from a save of a new player (the
// privacy accepted, the intro seen, the first crystals): the same file with
// "TutorialCompleted" set, so the hotel's bonus buttons are open at once.
// Run by hand:
//   HOTEL_SAVE_IN=<data>/save.dat HOTEL_SAVE_OUT=tests/e2e/tutorial-done.save
//   build/tests/test_hotel --gtest_also_run_disabled_tests --gtest_filter='*TutorialDoneSave*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "economy/currency/Wallet.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/save/SaveSystem.h"
#include "framework/storage/DataStorage.h"
#include "framework/storage/DataStorageKeys.h"
#include "hotel/SavedTypes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/async/Worker.h"
#include "tests/support/EngineTest.h"

namespace {

class E2eSaveFixture : public testing_support::EngineTest {};

TEST_F(E2eSaveFixture, DISABLED_TutorialDoneSave) {
  const char* in = std::getenv("HOTEL_SAVE_IN");
  const char* out = std::getenv("HOTEL_SAVE_OUT");
  if (!in || !out) GTEST_SKIP() << "set HOTEL_SAVE_IN and HOTEL_SAVE_OUT";
  Hotel::RegisterSavedTypes();
  std::filesystem::copy_file(in, DataDir() / "save.dat", std::filesystem::copy_options::overwrite_existing);
  auto saves = std::make_shared<Managers::SaveSystem::SaveSystem>();
  ASSERT_TRUE(saves->Load());
  GameCore::ManagersHolder::AddManager(saves);
  auto storage = Managers::DataStorage::Create(saves.get());
  GameCore::ManagersHolder::AddManager(storage);
  // The store and the wallet are what a new player's save holds of note.
  auto wallet = std::make_shared<Currency::Wallet>();
  ASSERT_TRUE(storage->TryGetData<bool>("privacyAccepted", false));
  storage->PutData(Managers::DataStorageKeys::TutorialCompleted, true);
  saves->Save();
  engine::Worker::WaitIdle();
  engine::Engine::Step();
  std::filesystem::copy_file(DataDir() / "save.dat", out, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace
