/*
 * Turns a click into a sound and an event, and draws the state it is given. A click does not
 * select the tab by itself: a handler of onTabClicked has to call SetSelected, which sets the flag
 * the next click tests.
 */
#include "framework/ui/window/TabItem.h"

#include "framework/ui/window/DefaultClips.h"
#include "platform/tween/TransformTweens.h"

namespace GameCore::UI::WindowSystem {

void TabItem::Awake() {
  if (engine::ui::Button* b = button.get()) b->onClick().AddListener(engine::Bind<&TabItem::OnClick>(this));
}

void TabItem::OnClick() {
  // The flag is tested before the event runs, since a handler may select this tab and the sound
  // would then be skipped.
  if (!_isSelected) {
    if (Audio::IAudioManager* audio = _audioManager.Value()) {
      if (!audioClip) audioClip = DefaultClips::DefaultTrigger();
      if (const engine::AudioClip* clip = audioClip.get()) audio->PlayOneShot(clip, Audio::ClipType::Fx);
    }
  }
  onTabClicked.Invoke();
}

void TabItem::SetSelected(bool selected) {
  _isSelected = selected;
  engine::TransformTweens::Scale(transform(), selected ? SelectedScale : 1.f, ScaleTime);
  if (engine::ui::Image* img = image.get()) img->SetSprite(selected ? activeSprite.get() : inactiveSprite.get());
  if (engine::ui::Text* label = text.get()) label->SetColor(selected ? _selectedColor : _color);
}

void TabItem::SetTextColors(engine::Color color, engine::Color selectedColor) {
  _color = color;
  _selectedColor = selectedColor;
}

}  // namespace GameCore::UI::WindowSystem
