/*
 * Stores callbacks by event kind and runs the matching ones in the order their entries were added.
 */
#include "platform/ui/controls/EventTrigger.h"

namespace engine::ui {

EventTrigger::Entry& EventTrigger::AddTrigger(EventTriggerType type, TriggerEvent::Listener callback) {
  Entry entry;
  entry.eventID = type;
  entry.callback.AddListener(std::move(callback));
  triggers_.push_back(std::move(entry));
  // The reference points into the vector, so a later AddTrigger may invalidate it.
  return triggers_.back();
}

void EventTrigger::Execute(EventTriggerType id, BaseEventData& eventData) {
  // Copied: a callback may add entries.
  const std::vector<Entry> entries = triggers_;
  for (const Entry& e : entries)
    if (e.eventID == id) e.callback.Invoke(eventData);
}

}  // namespace engine::ui
