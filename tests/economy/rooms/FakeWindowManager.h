#pragma once
// A window manager that records what it is asked to open, in order; a
// sequence records its windows and whether it was started.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/ui/window/IWindowManager.h"

namespace rooms_test {

class FakeWindowSequence : public GameCore::UI::WindowSystem::IWindowSequence {
 public:
  IWindowSequence& AddWindow(const std::string& windowKey, GameCore::UI::WindowSystem::WindowArgs args) override {
    windows.emplace_back(windowKey, std::move(args));
    return *this;
  }
  void Start() override { started = true; }

  std::vector<std::pair<std::string, GameCore::UI::WindowSystem::WindowArgs>> windows;
  bool started = false;
};

class FakeWindowManager : public GameCore::UI::WindowSystem::IWindowManager {
 public:
  void Open(const std::string& windowKey, GameCore::UI::WindowSystem::WindowArgs args) override {
    opened.emplace_back(windowKey, std::move(args));
  }
  void Close(const std::string&) override {}
  bool IsOpenAnyWindow() const override { return false; }
  bool IsOpen(const std::string&) const override { return false; }
  void Back(const std::string&) override {}
  std::shared_ptr<GameCore::UI::WindowSystem::IWindowSequence> CreateSequence() override {
    auto sequence = std::make_shared<FakeWindowSequence>();
    sequences.push_back(sequence);
    return sequence;
  }

  // Every window opened alone or by a started sequence, in order.
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, args] : opened) keys.push_back(key);
    for (const auto& sequence : sequences)
      if (sequence->started)
        for (const auto& [key, args] : sequence->windows) keys.push_back(key);
    return keys;
  }

  std::vector<std::pair<std::string, GameCore::UI::WindowSystem::WindowArgs>> opened;
  std::vector<std::shared_ptr<FakeWindowSequence>> sequences;
};

}  // namespace rooms_test
