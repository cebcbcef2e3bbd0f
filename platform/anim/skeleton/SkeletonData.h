#pragma once
// The data of one skeleton as the skeletal animation runtime knows it: its
// named animations with their durations and the timeline events they carry.
// No bones or meshes: a headless skeleton is its animations' timing.
//
// Skeletons come from the table resources/Data/Animations.json, keyed by the
// skeleton data name: Resources::Load<SkeletonData>("Chest").
//   { "Chest": { "Open": 1.2, "Idle_open": { "duration": 2.0,
//                "events": [ { "name": "sparkle", "time": 0.5 } ] } } }
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/objects/Object.h"

namespace engine {

class SkeletonData : public Object {
 public:
  // A timeline event of an animation (a key the animator placed at `time`).
  struct EventData {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
  };

  struct Animation {
    std::string name;
    float duration = 0;
    std::vector<EventData> events;  // by time
  };

  SkeletonData(std::string name, std::vector<Animation> animations);

  // The named skeleton of the animation table, or null when the table has none.
  static std::shared_ptr<SkeletonData> LoadResource(const std::string& name);

  const Animation* FindAnimation(const std::string& name) const;
  const std::vector<Animation>& animations() const { return animations_; }

 private:
  std::vector<Animation> animations_;
};

}  // namespace engine
