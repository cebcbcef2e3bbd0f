/*
 * Turns each keyboard call into one queued event for the pointer input module, which handles keys
 * and pointer in the same queue.
 */
#include "platform/ui/events/KeyboardInput.h"

#include <string>

#include "platform/engine/loop/Engine.h"
#include "platform/ui/core/UISystem.h"
#include "platform/ui/events/PointerInputModule.h"

namespace engine::ui {
namespace {

void Send(PointerInputModule::Kind kind, std::string text = {}) {
  UISystem::Install();
  PointerInputModule::Queue({kind, {}, {}, std::move(text)});
  // Inside a running frame the event just waits in the queue, as stepping here would start a frame
  // within a frame.
  if (!Engine::InFrame()) Engine::Step();
}

}  // namespace

void KeyboardInput::Type(std::string_view text) { Send(PointerInputModule::Kind::Text, std::string(text)); }
void KeyboardInput::Backspace() { Send(PointerInputModule::Kind::Backspace); }
void KeyboardInput::Submit() { Send(PointerInputModule::Kind::Submit); }
void KeyboardInput::Cancel() { Send(PointerInputModule::Kind::Cancel); }
void KeyboardInput::Back() { Send(PointerInputModule::Kind::Back); }

}  // namespace engine::ui
