/*
 * Turns each UI handler call into a lookup by event kind. The overrides do no work of their own:
 * each passes its kind and the event data to Execute, which invokes the entries whose eventID
 * equals that kind. Entries come from AddTrigger or from direct edits of the list that triggers()
 * exposes, and several may share one kind.
 */
#pragma once
// Runs callbacks for chosen UI events of its object, one entry per event
// kind. It handles every kind, so an object carrying one also takes drags
// and scrolls that would otherwise reach its parents.
#include <vector>

#include "platform/engine/objects/Behaviour.h"
#include "platform/ui/controls/UIEvent.h"
#include "platform/ui/events/EventSystemHandlers.h"

namespace engine::ui {

// The numbers are explicit and don't follow the order of the base classes below. A new kind needs
// a value here, its handler interface as a base and an override that forwards it, or its entries
// won't run.
enum class EventTriggerType {
  PointerEnter = 0,
  PointerExit = 1,
  PointerDown = 2,
  PointerUp = 3,
  PointerClick = 4,
  Drag = 5,
  Drop = 6,
  Scroll = 7,
  UpdateSelected = 8,
  Select = 9,
  Deselect = 10,
  Move = 11,
  InitializePotentialDrag = 12,
  BeginDrag = 13,
  EndDrag = 14,
  Submit = 15,
  Cancel = 16,
};

class EventTrigger : public Behaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler,
                     public IScrollHandler,
                     public IUpdateSelectedHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IMoveHandler,
                     public ISubmitHandler,
                     public ICancelHandler {
 public:
  using TriggerEvent = UIEvent<BaseEventData&>;
  // One kind with its own listener list, so a single entry can run several callbacks.
  struct Entry {
    // An entry added through triggers() without a kind answers clicks.
    EventTriggerType eventID = EventTriggerType::PointerClick;
    TriggerEvent callback;
  };

  // The live list, open to changes; an edit made by a running callback takes effect from the next
  // event, since Execute works on a copy.
  std::vector<Entry>& triggers() { return triggers_; }
  // Adds an entry for `type` with one callback.
  Entry& AddTrigger(EventTriggerType type, TriggerEvent::Listener callback);

  // The event data is passed on as its base type, so a callback that needs pointer details such as
  // the button must cast it back to PointerEventData.
  void OnPointerEnter(PointerEventData& e) override { Execute(EventTriggerType::PointerEnter, e); }
  void OnPointerExit(PointerEventData& e) override { Execute(EventTriggerType::PointerExit, e); }
  void OnPointerDown(PointerEventData& e) override { Execute(EventTriggerType::PointerDown, e); }
  void OnPointerUp(PointerEventData& e) override { Execute(EventTriggerType::PointerUp, e); }
  void OnPointerClick(PointerEventData& e) override { Execute(EventTriggerType::PointerClick, e); }
  void OnInitializePotentialDrag(PointerEventData& e) override {
    Execute(EventTriggerType::InitializePotentialDrag, e);
  }
  void OnBeginDrag(PointerEventData& e) override { Execute(EventTriggerType::BeginDrag, e); }
  void OnDrag(PointerEventData& e) override { Execute(EventTriggerType::Drag, e); }
  void OnEndDrag(PointerEventData& e) override { Execute(EventTriggerType::EndDrag, e); }
  void OnDrop(PointerEventData& e) override { Execute(EventTriggerType::Drop, e); }
  void OnScroll(PointerEventData& e) override { Execute(EventTriggerType::Scroll, e); }
  void OnUpdateSelected(BaseEventData& e) override { Execute(EventTriggerType::UpdateSelected, e); }
  void OnSelect(BaseEventData& e) override { Execute(EventTriggerType::Select, e); }
  void OnDeselect(BaseEventData& e) override { Execute(EventTriggerType::Deselect, e); }
  // Here the object behind the base reference is an AxisEventData, not a PointerEventData.
  void OnMove(AxisEventData& e) override { Execute(EventTriggerType::Move, e); }
  void OnSubmit(BaseEventData& e) override { Execute(EventTriggerType::Submit, e); }
  void OnCancel(BaseEventData& e) override { Execute(EventTriggerType::Cancel, e); }

 private:
  void Execute(EventTriggerType id, BaseEventData& eventData);

  std::vector<Entry> triggers_;
};

}  // namespace engine::ui
