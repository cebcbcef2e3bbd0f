/*
 * Turns callbacks from the application, the share service and the audio log into text lines that
 * wait until they are taken. Sounds are held apart from the finished lines so that a run of them
 * becomes one line; adding another kind of line, or taking the lines, closes the run. One mutex
 * guards both lists, so a callback and a reader may come from different threads.
 */
#include "app/screen/PlatformEvents.h"

#include "platform/audio/AudioLog.h"
#include "platform/engine/app/Application.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/services/share/NativeShare.h"

namespace App {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Gives at least one element, even for an empty text, and keeps blank lines: "a\r\n\nb" becomes
// "a", "" and "b".
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(std::move(line));
    start = end + 1;
  }
  return out;
}

// What a person hears of a clip: its label's words; a clip without a label
// is "a sound" (its name is for the code).
std::string Heard(const std::string& label) {
  static constexpr const char* Unlabelled = "Sounds/SOUND";
  std::string words;
  if (!label.empty() && engine::LocalizationManager::TryGetTranslation(label, words)) return words;
  return engine::LocalizationManager::TryGetTranslation(Unlabelled, words) ? words : "a sound";
}

// "sounds: a click x2, coins are collected" for a click, a click and coins collected.
std::string SoundsLine(const std::vector<std::string>& sounds) {
  std::string line = "sounds:";
  for (size_t i = 0; i < sounds.size();) {
    // Only equal neighbours are counted together, so a click, coins and a click stay three entries
    // in the order they were heard.
    size_t j = i;
    while (j < sounds.size() && sounds[j] == sounds[i]) ++j;
    line += (i == 0 ? " " : ", ") + sounds[i];
    if (j - i > 1) line += " x" + std::to_string(j - i);
    i = j;
  }
  return line;
}

}  // namespace

PlatformEvents::PlatformEvents() {
  engine::Application::SetUrlListener([this](const std::string& url) { Add(DescribeUrl(url)); });
  engine::NativeShare::SetListener([this](const std::string& text) {
    std::vector<std::string> lines{"shared text:"};
    for (std::string& line : SplitLines(text)) lines.push_back("  | " + line);
    Add(std::move(lines));
  });
  engine::AudioLog::SetListener([this](const engine::AudioLogEntry& e) {
    using Kind = engine::AudioLogEntry::Kind;
    if (e.mute || e.clip.empty()) return;
    // A looping Play counts as music and gets a line of its own, which also ends the current run
    // of sounds.
    if (e.kind == Kind::Play && e.loop) {
      Add({"music: " + Heard(e.label)});
    } else if (e.kind == Kind::Play || e.kind == Kind::PlayOneShot) {
      AddSound(Heard(e.label));
    }
  });
}

PlatformEvents::~PlatformEvents() {
  // The listeners hold `this`, so they must be gone before the members are.
  engine::Application::SetUrlListener(nullptr);
  engine::NativeShare::SetListener(nullptr);
  engine::AudioLog::SetListener(nullptr);
}

void PlatformEvents::Add(std::vector<std::string> lines) {
  std::lock_guard lock(mutex_);
  // Sounds heard before these lines must stand above them, so the run is closed first.
  FlushSounds();
  for (std::string& line : lines) lines_.push_back(std::move(line));
}

void PlatformEvents::AddSound(const std::string& clip) {
  std::lock_guard lock(mutex_);
  sounds_.push_back(clip);
}

// The caller already holds mutex_; locking it again here would deadlock, as std::mutex is not
// recursive.
void PlatformEvents::FlushSounds() {
  if (sounds_.empty()) return;
  lines_.push_back(SoundsLine(sounds_));
  sounds_.clear();
}

std::vector<std::string> PlatformEvents::Take() {
  std::lock_guard lock(mutex_);
  FlushSounds();
  std::vector<std::string> out;
  out.swap(lines_);
  return out;
}

std::vector<std::string> PlatformEvents::Peek() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out = lines_;
  // The open run is only rendered, not closed: a click seen here and a second one after it still
  // come out of Take as "a click x2".
  if (!sounds_.empty()) out.push_back(SoundsLine(sounds_));
  return out;
}

std::string PlatformEvents::PercentDecode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Needs two hex digits after the sign, so "%41" gives 4 * 16 + 1 = 65, "A", while "100%" or
    // "%zz" stays as written. A plus sign is not turned into a space.
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::vector<std::string> PlatformEvents::DescribeUrl(const std::string& url) {
  static const std::string mailto = "mailto:";
  if (url.compare(0, mailto.size(), mailto) != 0) return {"opened URL: " + url};
  std::vector<std::string> lines{"opened mail: " + url};
  const size_t query = url.find('?');
  // Without a '?' `query` is npos, and the length is still far larger than the text, so substr
  // runs to the end.
  lines.push_back("  to: " + PercentDecode(url.substr(mailto.size(), query - mailto.size())));
  if (query == std::string::npos) return lines;
  const std::string fields = url.substr(query + 1);
  size_t start = 0;
  while (start < fields.size()) {
    size_t end = fields.find('&', start);
    if (end == std::string::npos) end = fields.size();
    const std::string field = fields.substr(start, end - start);
    const size_t eq = field.find('=');
    // Decoding comes after the splitting at '&' and '=', so an encoded "%26" in a subject stays
    // part of its value. A field without '=' is all name, with an empty value.
    const std::string name = PercentDecode(field.substr(0, eq));
    const std::string value = eq == std::string::npos ? "" : PercentDecode(field.substr(eq + 1));
    std::vector<std::string> valueLines = SplitLines(value);
    if (valueLines.size() == 1) {
      lines.push_back("  " + name + ": " + value);
    } else {
      lines.push_back("  " + name + ":");
      for (const std::string& line : valueLines) lines.push_back("  | " + line);
    }
    start = end + 1;
  }
  return lines;
}

}  // namespace App
