/*
 * Hooks the toolkit into the engine's frame phases and its reset, with one refresh routine shared
 * by the start and the end of a frame.
 */
#include "platform/ui/core/UISystem.h"

#include "platform/engine/loop/Engine.h"
#include "platform/ui/camera/Camera.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/Input.h"
#include "platform/ui/events/PointerInputModule.h"
#include "platform/ui/layout/LayoutRebuilder.h"
#include "platform/ui/physics/Physics2D.h"

namespace engine::ui {

void UISystem::Install() {
  static bool installed = false;
  // A second registration would handle input and rebuild layouts twice per frame.
  if (installed) return;
  installed = true;
  Engine::AddSystem(FramePhase::EarlyUpdate, [] {
    Refresh();
    PointerInputModule::Process();
  });
  Engine::AddSystem(FramePhase::EndOfFrame, [] { Refresh(); });
  Engine::AddResetHook([] {
    PointerInputModule::Reset();
    Input::Reset();
    EventSystem::Reset();
    LayoutRebuilder::Reset();
    Canvas::Reset();
    Camera::Reset();
    Physics2D::Reset();
    Screen::Reset();
  });
}

void UISystem::Refresh() {
  // Canvases go first, so layouts are rebuilt against the sizes just taken from the screen.
  Canvas::UpdateRootCanvases();
  LayoutRebuilder::RebuildDirty();
}

}  // namespace engine::ui
