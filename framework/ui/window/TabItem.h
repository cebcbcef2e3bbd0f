#pragma once
// One tab button of a tab group. A click plays the tab's sound once as an
// effect when the tab is not selected (and an audio manager is registered),
// then runs onTabClicked, also when the tab is already selected.
#include "framework/audio/IAudioManager.h"
#include "framework/registry/GameManagerReference.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"

namespace GameCore::UI::WindowSystem {

class TabItem : public engine::Behaviour {
 public:
  static constexpr float SelectedScale = 1.1f;
  static constexpr float ScaleTime = 0.2f;

  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::ui::Image> image;
  engine::Ref<engine::Sprite> activeSprite;
  engine::Ref<engine::Sprite> inactiveSprite;
  // Optional label.
  engine::Ref<engine::ui::Text> text;
  // The click sound; when unset, the default trigger clip, taken on first use and kept.
  engine::Ref<const engine::AudioClip> audioClip;
  // The page shown while the tab is selected.
  engine::Ref<engine::GameObject> content;
  engine::Event<> onTabClicked;

  // Scales the tab to 1.1 (selected) or 1 over 0.2 s, swaps its sprite and
  // colours its label.
  void SetSelected(bool selected);
  void SetTextColors(engine::Color color, engine::Color selectedColor);
  bool isSelected() const { return _isSelected; }

 protected:
  void Awake() override;

 private:
  void OnClick();

  engine::Color _color = engine::Color::white();
  engine::Color _selectedColor = engine::Color::white();
  bool _isSelected = false;
  GameManagerReference<Audio::IAudioManager> _audioManager;
};

}  // namespace GameCore::UI::WindowSystem
