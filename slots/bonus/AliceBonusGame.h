#pragma once
// The Alice theme's bonus game: two wheels of seven segments. Spin draws the
// big wheel's amount (one of its first six segments) and, by the stage's
// lose chance, the small wheel's lose segment or a piece of clothing of the
// girl the picker chooses. Every stop adds its amount to the win; a lost spin
// opens "AliceBonusGameWindow" (continue for crystals, take the win, or
// leave with nothing); both girls undressed after eight good spins win the
// game, which the player ends with take-and-exit. Each stop is a step that
// paid (ClothesBonusGame.h), however many continues the player bought.
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/IAudioManager.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/ui/window/IWindowManager.h"
#include "platform/anim/particles/ParticleSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "slots/bonus/AliceBonusGameConfig.h"
#include "slots/bonus/AliceCircleRotator.h"
#include "slots/bonus/ClothesBonusGame.h"

namespace Tavrin::MiniGames::Slots::BonusGames {

enum class SmallCircleItem : int { Dress1 = 0, Dress2 = 1, Lose = 2 };
std::string ToString(SmallCircleItem item);

class AliceBonusGame : public ClothesBonusGame {
 public:
  static constexpr int Segments = 7;

  // Set in the template.
  engine::Ref<engine::ui::Image> m_background;
  engine::Ref<engine::ui::CanvasGroup> m_canvasGroup;
  engine::Ref<engine::ui::Canvas> m_raycaster;
  engine::Ref<engine::ui::Text> m_amountLifeLabel;
  engine::Ref<engine::ui::Text> winText;
  engine::Ref<engine::ui::Button> m_spinButton;
  engine::Ref<AliceCircleRotator> m_rotator;
  engine::Ref<engine::ParticleSystem> m_backgroundLights;
  std::vector<engine::Ref<engine::ParticleSystem>> m_borderParticles;
  std::vector<engine::Ref<engine::ui::Text>> m_bigCircleLabels;
  std::vector<engine::Ref<engine::ui::Image>> smallCircleIcons;
  engine::Ref<engine::Sprite> dress1Sprite;
  engine::Ref<engine::Sprite> dress2Sprite;
  engine::Ref<engine::Sprite> loseSprite;
  engine::Ref<engine::ui::Image> borderImage;
  engine::Ref<engine::ui::CanvasGroup> wheelCanvasGroup;
  engine::Ref<engine::ui::CanvasGroup> spinButtonCanvasGroup;
  engine::Ref<const engine::AudioClip> spinSound;
  engine::Ref<const engine::AudioClip> magicSound;
  engine::Color defaultColor{1, 1, 1, 1};
  engine::Color highlightColor{1, 0.6f, 0.8f, 1};

  void Initialize(engine::ui::RectTransform* parent) override;
  void StartBonusGame(int bet) override;
  void HideBonusGame(float delay) override;

  void OnSpinClicked();
  int GetRandomDressId(bool girl1);
  void Continue();
  void SetPlayModeParticles(const std::vector<engine::Ref<engine::ParticleSystem>>& particles, bool state);

  int WinTotal() const { return _winTotal; }
  void SetWinTotal(int value);
  const std::vector<SmallCircleItem>& SmallCircleItems() const { return _smallCircleItems; }
  const std::vector<int>& BigCircleItems() const { return _bigCircleItems; }
  int BigCircleResult() const { return _bigCircleResult; }
  int SmallCircleResult() const { return _smallCircleResult; }
  const std::shared_ptr<AliceBonusGameConfig>& Config() const { return _config; }
  // The price a loss now asks: the entry before the current stage, entry 0 at stage 0.
  int ContinuePrice() const;

 protected:
  void Awake() override;
  void OnDestroy() override;
  int Win() const override { return _winTotal; }
  void SetWin(int value) override { SetWinTotal(value); }
  // The largest amount of the wheel as it is laid out.
  int LargestAmount() const override;
  const char* LogTag() const override { return "[AliceBonusGame]"; }
  void OnClose() override;
  void RefreshState() override;

 private:
  void SetUpWheels();
  void OnCompleteRotation();
  void PrepearStageThrowFade();
  void WinSequence();
  const AliceBonusSpinConfig* StageEntry() const;

  std::shared_ptr<AliceBonusGameConfig> _config;
  std::vector<SmallCircleItem> _smallCircleItems;
  std::vector<int> _bigCircleItems;
  int _smallCircleResult = 0;
  int _bigCircleResult = 0;
  int _winTotal = 0;
  bool _spinning = false;
};

}  // namespace Tavrin::MiniGames::Slots::BonusGames
