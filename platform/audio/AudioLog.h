#pragma once
// What the audio sources were asked to do, newest last: every start of a clip
// or one-shot, pause, resume and stop, with the source, the clip and how it
// sounded (volume, mute, loop, mixer group). The terminal front end shows it
// and tests read it. Keeps the latest entries only.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>

namespace engine {

struct AudioLogEntry {
  enum class Kind { Play, PlayOneShot, Pause, UnPause, Stop };
  Kind kind = Kind::Play;
  std::string source;  // the source's object name
  std::string clip;
  float volume = 1;
  bool mute = false;
  bool loop = false;
  std::string group;  // the mixer group, or empty
  int frame = 0;
  double time = 0;    // unscaled seconds
  std::string label;  // the term of what is heard (the clip's label), or empty
};

class AudioLog {
 public:
  static constexpr size_t Capacity = 512;

  static void Record(AudioLogEntry entry);
  static const std::deque<AudioLogEntry>& entries();
  // Number of starts (plays and one-shots) of the named clip.
  static int PlayCount(const std::string& clip);
  static void Clear();
  // Called with every new entry (the front end's sound line).
  static void SetListener(std::function<void(const AudioLogEntry&)> listener);
};

}  // namespace engine
