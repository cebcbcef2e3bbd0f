#pragma once
// The payload of a slot notice: numbers, texts and sprites by key. A key is
// added at most once per bundle (a second Add of it is ignored); reading a
// key that was never written gives 0, an empty text or no sprite.
#include <map>
#include <string>

#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Sprite.h"

namespace Tavrin::MiniGames::Slots::Data {

class SlotNotificationBundle {
 public:
  void Add(const std::string& key, int value);
  void Add(const std::string& key, engine::Sprite* value);
  void Add(const std::string& key, const std::string& value);
  void Add(const std::string& key, const char* value) { Add(key, std::string(value)); }

  int GetNumber(const std::string& key) const;
  engine::Sprite* GetSprite(const std::string& key) const;
  std::string GetValue(const std::string& key) const;

  bool HasNumber(const std::string& key) const { return m_numbers.count(key) > 0; }
  bool HasSprite(const std::string& key) const { return m_sprites.count(key) > 0; }
  bool HasValue(const std::string& key) const { return m_values.count(key) > 0; }

 private:
  std::map<std::string, int> m_numbers;
  std::map<std::string, std::string> m_values;
  std::map<std::string, engine::Ref<engine::Sprite>> m_sprites;
};

}  // namespace Tavrin::MiniGames::Slots::Data
