#pragma once
// What the platform was asked to do since it was last read, as lines for the
// screen: pages and mails opened, texts shared, sounds and music started
// (what is heard, in the game's language: "sounds: a window opens").
// Listens while it lives (one at a time).
#include <mutex>
#include <string>
#include <vector>

namespace App {

class PlatformEvents {
 public:
  PlatformEvents();
  ~PlatformEvents();
  PlatformEvents(const PlatformEvents&) = delete;
  PlatformEvents& operator=(const PlatformEvents&) = delete;

  // The lines gathered since the last Take, which starts a new gathering.
  std::vector<std::string> Take();
  // The same without taking them.
  std::vector<std::string> Peek() const;

  // The lines for one opened address: a mail is shown with its fields decoded.
  static std::vector<std::string> DescribeUrl(const std::string& url);
  static std::string PercentDecode(const std::string& text);

 private:
  void Add(std::vector<std::string> lines);
  void AddSound(const std::string& clip);
  void FlushSounds();

  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  // One-shot sounds in a row are shown on one line.
  std::vector<std::string> sounds_;
};

}  // namespace App
