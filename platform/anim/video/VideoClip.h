#pragma once
// A video as a named length and frame size: no pictures. Videos come from
// the table resources/Data/Videos.json, loaded by path with
// Resources::Load<VideoClip>:
//   { "Video/Intro": { "length": 15.0, "width": 1080, "height": 1920 } }
#include <memory>
#include <string>

#include "platform/engine/objects/Object.h"

namespace engine {

class VideoClip : public Object {
 public:
  VideoClip(std::string name, double length, int width = 0, int height = 0);

  static std::shared_ptr<VideoClip> LoadResource(const std::string& path);

  // Seconds.
  double length() const { return length_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  double length_;
  int width_, height_;
};

}  // namespace engine
