/*
 * Builds a skeleton's animation list from one entry of a JSON table held as a text asset.
 * LoadResource parses the table, finds the skeleton by name and passes each of its members to
 * ReadAnimation, which takes either a bare duration or an object with events.
 */
#include "platform/anim/skeleton/SkeletonData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"

namespace engine {
namespace {

constexpr const char* TablePath = "Data/Animations";

SkeletonData::Animation ReadAnimation(const std::string& name, const nlohmann::ordered_json& value) {
  SkeletonData::Animation animation;
  animation.name = name;
  if (value.is_number()) {
    animation.duration = value.get<float>();
    return animation;
  }
  // Absent keys fall back to defaults, but a value of the wrong type throws. LoadResource catches
  // that, so one malformed animation makes the whole skeleton fail to load.
  animation.duration = value.value("duration", 0.0f);
  if (auto events = value.find("events"); events != value.end() && events->is_array()) {
    for (const auto& e : *events) {
      SkeletonData::EventData event;
      event.name = e.value("name", std::string());
      event.time = e.value("time", 0.0f);
      event.intValue = e.value("int", 0);
      event.floatValue = e.value("float", 0.0f);
      event.stringValue = e.value("string", std::string());
      animation.events.push_back(std::move(event));
    }
    // AnimationState queues events in list order, so they must be sorted by time; the stable sort
    // keeps table order for events at the same time.
    std::stable_sort(animation.events.begin(), animation.events.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
  }
  return animation;
}

}  // namespace

SkeletonData::SkeletonData(std::string name, std::vector<Animation> animations)
    : animations_(std::move(animations)) {
  SetName(std::move(name));
}

std::shared_ptr<SkeletonData> SkeletonData::LoadResource(const std::string& name) {
  const TextAsset* table = Resources::Load<TextAsset>(TablePath);
  if (!table) return nullptr;
  try {
    // The ordered type keeps animations in the order the table lists them instead of sorting them
    // by key.
    const nlohmann::ordered_json root = nlohmann::ordered_json::parse(table->text());
    auto entry = root.find(name);
    if (entry == root.end() || !entry->is_object()) return nullptr;
    std::vector<Animation> animations;
    for (auto it = entry->begin(); it != entry->end(); ++it) animations.push_back(ReadAnimation(it.key(), it.value()));
    return std::make_shared<SkeletonData>(name, std::move(animations));
  } catch (const nlohmann::json::exception& e) {
    Log::Error(std::string("The animation table is unreadable: ") + e.what());
    return nullptr;
  }
}

const SkeletonData::Animation* SkeletonData::FindAnimation(const std::string& name) const {
  for (const Animation& a : animations_)
    if (a.name == name) return &a;
  return nullptr;
}

}  // namespace engine
