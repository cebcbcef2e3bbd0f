/*
 * Supplies win steps that take no time: each request returns a task that completes inside its own
 * Activate, so a chain built from them moves straight on. The free-spin step also carries an
 * action that announces a new run.
 */
#include "slots/controller/InstantWinPresentation.h"

#include "platform/engine/objects/Object.h"
#include "slots/controller/Slot5x3Controller.h"

namespace Tavrin::MiniGames::Slots {
namespace {

class InstantTask : public Common::Controllers::Data::ATask {
 public:
  explicit InstantTask(std::function<void()> onActivate = nullptr) : _onActivate(std::move(onActivate)) {}
  void Activate() override {
    // The action runs before completion is reported, so the free-spin announcement comes ahead of
    // whatever follows the task.
    if (_onActivate) _onActivate();
    Completed();
  }

 private:
  std::function<void()> _onActivate;
};

}  // namespace

std::shared_ptr<ISlotWinPresentation::ATask> InstantWinPresentation::ShowAllWinLines(Slot5x3Controller&) {
  return std::make_shared<InstantTask>();
}

std::shared_ptr<ISlotWinPresentation::ATask> InstantWinPresentation::ShowWinLines(Slot5x3Controller&) {
  return std::make_shared<InstantTask>();
}

std::shared_ptr<ISlotWinPresentation::ATask> InstantWinPresentation::ShowAnimIcon(Slot5x3Controller&, int,
                                                                                 std::function<bool()>) {
  return std::make_shared<InstantTask>();
}

std::shared_ptr<ISlotWinPresentation::ATask> InstantWinPresentation::ShowFreeSpin(Slot5x3Controller& slot) {
  // The task may be activated long after it is built, so it holds a checked reference and tests
  // the run flag at activation.
  engine::Ref<Slot5x3Controller> controller(&slot);
  return std::make_shared<InstantTask>([controller] {
    if (Slot5x3Controller* machine = controller.get(); machine && machine->IsActivateFreeSpin())
      machine->SendFreeSpinEvent(true);
  });
}

}  // namespace Tavrin::MiniGames::Slots
