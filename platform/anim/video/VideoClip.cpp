/*
 * Looks a video up by its full path in a JSON table and makes a clip from its length and frame
 * size.
 */
#include "platform/anim/video/VideoClip.h"

#include <nlohmann/json.hpp>

#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"

namespace engine {

VideoClip::VideoClip(std::string name, double length, int width, int height)
    : length_(length), width_(width), height_(height) {
  SetName(std::move(name));
}

std::shared_ptr<VideoClip> VideoClip::LoadResource(const std::string& path) {
  const TextAsset* table = Resources::Load<TextAsset>("Data/Videos");
  if (!table) return nullptr;
  try {
    const nlohmann::json root = nlohmann::json::parse(table->text());
    auto entry = root.find(path);
    // An unlisted path returns null quietly; only JSON errors are logged.
    if (entry == root.end() || !entry->is_object()) return nullptr;
    const size_t slash = path.find_last_of('/');
    // The name is the last path part, so "Video/Intro" becomes "Intro". Absent sizes or lengths
    // become 0.
    return std::make_shared<VideoClip>(slash == std::string::npos ? path : path.substr(slash + 1),
                                       entry->value("length", 0.0), entry->value("width", 0),
                                       entry->value("height", 0));
  } catch (const nlohmann::json::exception& e) {
    Log::Error(std::string("The video table is unreadable: ") + e.what());
    return nullptr;
  }
}

}  // namespace engine
