/*
 * Turns a path into a clip through AudioTable, giving null when the path is not listed.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioTable.h"

namespace engine {

AudioClip::AudioClip(std::string name, float length, std::string label)
    : length_(length), label_(std::move(label)) {
  SetName(std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(const std::string& path) {
  const auto clip = AudioTable::FindClip(path);
  if (!clip) return nullptr;
  // "Audio/Music/Hotel" is named "Hotel"; a path without a slash is used whole.
  const size_t slash = path.find_last_of('/');
  return std::make_shared<AudioClip>(slash == std::string::npos ? path : path.substr(slash + 1), clip->length,
                                     clip->label);
}

}  // namespace engine
