/*
 * Stores a notice's numbers, sprites and texts in three separate maps, so one key may hold a value
 * of each kind. Adding uses emplace, which keeps the first value of a key.
 */
#include "slots/model/SlotNotificationBundle.h"

namespace Tavrin::MiniGames::Slots::Data {

void SlotNotificationBundle::Add(const std::string& key, int value) { m_numbers.emplace(key, value); }

void SlotNotificationBundle::Add(const std::string& key, engine::Sprite* value) { m_sprites.emplace(key, value); }

void SlotNotificationBundle::Add(const std::string& key, const std::string& value) { m_values.emplace(key, value); }

int SlotNotificationBundle::GetNumber(const std::string& key) const {
  auto found = m_numbers.find(key);
  // A stored 0 reads the same as a missing key; HasNumber tells them apart.
  return found == m_numbers.end() ? 0 : found->second;
}

engine::Sprite* SlotNotificationBundle::GetSprite(const std::string& key) const {
  auto found = m_sprites.find(key);
  return found == m_sprites.end() ? nullptr : found->second.get();
}

std::string SlotNotificationBundle::GetValue(const std::string& key) const {
  auto found = m_values.find(key);
  return found == m_values.end() ? std::string() : found->second;
}

}  // namespace Tavrin::MiniGames::Slots::Data
