// libFuzzer target of the save reader: reads the input as the save system
// reads "save.dat", with the game's classes registered, and writes back what
// it read. A SerializationException is the reader's answer to a bad file;
// anything else (another exception, a crash, a sanitizer report) is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <span>

#include "framework/save/SaveContainer.h"
#include "minigames/SavedTypes.h"
#include "platform/engine/core/Log.h"
#include "platform/serial/core/SerializationException.h"
#include "platform/serial/nrbf/NrbfReader.h"
#include "platform/serial/nrbf/NrbfWriter.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsoleEnabled(false);
  MiniGames::RegisterSavedTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    auto root = serial::NrbfReader::Read<Managers::SaveSystem::SaveContainer>(std::span<const uint8_t>(data, size));
    if (root) {
      auto again = serial::NrbfWriter::Write(*root);
      serial::NrbfReader::Read<Managers::SaveSystem::SaveContainer>(again);  // what we write we read
    }
  } catch (const serial::SerializationException&) {
  } catch (const std::exception& error) {
    std::fprintf(stderr, "not a SerializationException: %s\n", error.what());
    std::abort();
  }
  return 0;
}
