#pragma once
// Waiting in the client tests: the library works on its own thread in real
// time, so the tests run frames until a task completes, bounded by a
// generous real-time limit. Frames last no virtual time, so the game clock
// (and with it the expiry of sessions) stands still meanwhile.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/async/Task.h"
#include "platform/engine/loop/Engine.h"
#include "platform/net/client/Client.h"
#include "platform/net/realtime/Socket.h"
#include "tests/platform/net/FakeNakamaServer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/Pump.h"

namespace net_test {

using testing_support::PumpUntil;

using testing_support::Await;

// The error the task failed with; a test failure when it succeeded.
template <class E, class T>
E AwaitFailure(const engine::Task<T>& task, double seconds = 10) {
  try {
    Await(task, seconds);
  } catch (const E& error) {
    return error;
  } catch (const std::exception& other) {
    ADD_FAILURE() << "The task failed otherwise: " << other.what();
    throw;
  }
  ADD_FAILURE() << "The task succeeded.";
  throw std::runtime_error("The task succeeded.");
}

// What the socket's events delivered (on the network thread).
template <class T>
class Recorder {
 public:
  void Add(T item) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(item));
    threads_.push_back(std::this_thread::get_id());
    changed_.notify_all();
  }
  bool WaitForCount(size_t count, double seconds = 10) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return items_.size() >= count; });
  }
  std::vector<T> Items() const {
    std::lock_guard lock(mutex_);
    return items_;
  }
  std::vector<std::thread::id> Threads() const {
    std::lock_guard lock(mutex_);
    return threads_;
  }
  size_t Count() const {
    std::lock_guard lock(mutex_);
    return items_.size();
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<T> items_;
  std::vector<std::thread::id> threads_;
};

class NetTest : public testing_support::EngineTest {
 protected:
  static constexpr const char* kDevice = "device-unique-id-123";

  void SetUp() override {
    EngineTest::SetUp();
    client = std::make_unique<engine::net::Client>("http", "127.0.0.1", server.Port(), "defaultkey", 5.0);
  }
  void TearDown() override {
    client.reset();
    EngineTest::TearDown();
  }

  engine::net::Session Login(const std::string& deviceId = kDevice) {
    return Await(client->AuthenticateDeviceAsync(deviceId));
  }

  FakeNakamaServer server;
  std::unique_ptr<engine::net::Client> client;
};

}  // namespace net_test
