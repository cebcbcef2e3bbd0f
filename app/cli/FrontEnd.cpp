/*
 * Takes the program from its arguments to its exit status. Main settles bad options and help by
 * itself; otherwise Run prepares the data folder, log, resources, script, identity, random numbers
 * and clock, and only then builds the session. Scripted and terminal runs share that path and
 * differ in the clock, the frame driver and where commands come from. The order of the steps
 * matters, since the game starts on top of this global engine state.
 */
#include "app/cli/FrontEnd.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#include "app/cli/ClockOffset.h"
#include "app/cli/LogFile.h"
#include "app/game/StartGame.h"
#include "app/run/InteractiveLoop.h"
#include "app/run/LineQueue.h"
#include "app/run/RealTimeFrameDriver.h"
#include "app/run/ScriptRunner.h"
#include "app/run/Session.h"
#include "app/run/VirtualFrameDriver.h"
#include "app/screen/PlatformEvents.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/async/MainThread.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/loop/Engine.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/time/Clock.h"

namespace App {
namespace {

namespace fs = std::filesystem;

constexpr int kSetupError = 2;

// The signal handler does no more than set this flag, since locks, allocation and stream output
// are not allowed there. InteractiveLoop is handed the flag and ends the game in the normal flow.
std::atomic<bool> stopRequested{false};

extern "C" void OnStopSignal(int) { stopRequested = true; }

}  // namespace

engine::DateTime FrontEnd::ScriptStart() { return engine::DateTime(2026, 1, 15, 12, 0, 0, 0, engine::DateTimeKind::Local); }

int FrontEnd::Main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const Options::Parsed parsed = Options::Parse(args);
  if (!parsed.error.empty()) {
    std::cerr << "hotel: " << parsed.error << "\n\n" << Options::Usage();
    return kSetupError;
  }
  if (parsed.options.help) {
    std::cout << Options::Usage();
    return 0;
  }
  return Run(parsed.options, std::cin, std::cout, std::cerr);
}

int FrontEnd::Run(const Options& options, std::istream& in, std::ostream& out, std::ostream& err) {
  engine::MainThread::Claim();

  std::error_code ec;
  const fs::path data = fs::absolute(options.dataDir, ec);
  // The error code is not looked at: the folder test below decides, and a folder that already
  // exists passes it too.
  fs::create_directories(data, ec);
  if (!fs::is_directory(data)) {
    err << "hotel: cannot use the data folder " << options.dataDir << "\n";
    return kSetupError;
  }
  engine::Application::SetPersistentDataPath(data.string());
  // Opened before the other steps so that their log lines reach the file, and declared before the
  // session so that it is destroyed after it. A log that cannot be opened does not stop the game.
  LogFile log((data / "hotel.log").string());
  if (!log.isOpen()) err << "hotel: cannot write " << (data / "hotel.log").string() << "; the log goes here\n";

  if (!options.resourcesDir.empty()) {
    if (!fs::is_directory(options.resourcesDir)) {
      err << "hotel: there is no resources folder " << options.resourcesDir << "\n";
      return kSetupError;
    }
    // A folder named on the command line must exist, while a missing default folder only prints a
    // message and the start goes on.
    engine::Resources::SetRoot(fs::absolute(options.resourcesDir).string());
  } else if (!fs::is_directory(engine::Resources::root())) {
    err << "hotel: the built-in data folder " << engine::Resources::root()
        << " is missing; point --resources at the resources/ folder\n";
  }

  std::ifstream script;
  if (options.scripted()) {
    script.open(options.scriptFile);
    if (!script) {
      err << "hotel: cannot read the script " << options.scriptFile << "\n";
      return kSetupError;
    }
  }

  // Read, changed and set back as a whole, so the fields not touched here keep their values.
  engine::Application::Identity identity = engine::Application::identity();
  identity.isDebugBuild = options.debug;
  if (!options.deviceId.empty()) identity.deviceUniqueIdentifier = options.deviceId;
  engine::Application::SetIdentity(identity);
  // Seeded ahead of StartGame, so numbers drawn while the game starts follow the seed too.
  if (options.seed) engine::Random::InitState(*options.seed);
  if (options.scripted())
    engine::Clock::UseVirtual(ScriptStart());
  else
    engine::Clock::UseSystem();
  // The time spent away with `leave` in earlier runs.
  const ClockOffset clock(data.string());
  // The offset is laid on top of the clock just chosen, and scripts get it as well: with 3600
  // seconds in the file, a script starts at 13:00 instead of 12:00.
  const engine::TimeSpan away = clock.Load();
  if (away.Ticks() > 0) {
    engine::Clock::Advance(away);
    engine::Log::Info("hotel: the clock runs " + away.ToString() + " ahead of the real time (" + clock.path() + ")");
  }
  engine::Log::Info("hotel: data " + data.string() + ", resources " + engine::Resources::root() +
                    (options.scripted() ? ", script " + options.scriptFile : ", terminal"));

  // Lives outside the block below because the session is given a reference to it.
  std::unique_ptr<FrameDriver> driver;
  if (options.scripted())
    driver = std::make_unique<VirtualFrameDriver>();
  else
    driver = std::make_unique<RealTimeFrameDriver>();

  int status = 0;
  {
    PlatformEvents events;
    Session session(*driver, events, StartGame(options));
    session.KeepClockOffset(&clock, away);
    // The first frame: the scene's objects start; then the first screen comes to rest.
    driver->Step();
    session.Settle();
    if (options.scripted()) {
      // Only the file name is passed on, so tests/a.txt becomes a.txt.
      status = ScriptRunner::Run(script, fs::path(options.scriptFile).filename().string(), session, out, err);
    } else {
      // The reader may stay blocked on the terminal after the game ends, so it
      // owns its queue together with the loop and is left to end with the program.
      auto lines = std::make_shared<LineQueue>();
      std::thread([lines, &in] {
        std::string line;
        while (std::getline(in, line)) lines->Push(line);
        lines->Close();
      }).detach();
      std::signal(SIGINT, OnStopSignal);
      std::signal(SIGTERM, OnStopSignal);
      // Both ends must be a terminal; with piped input or output the greeting is left out and the
      // loop is told so.
      const bool terminal = ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
      if (terminal) out << "Type 'help' for the commands.\n";
      InteractiveLoop::Run(session, *lines, out, stopRequested, terminal);
      out << "\nBye.\n" << std::flush;
    }
    // Runs while the session and the events still exist; they are destroyed at the closing brace,
    // the session first.
    engine::Engine::Shutdown();
  }
  return status;
}

}  // namespace App
