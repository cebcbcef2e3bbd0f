#pragma once
// The Alice theme's bonus game: two wheels of seven segments. Spin draws the
// big wheel's amount (one of its first six segments) and, by the stage's
// lose chance, the small wheel's lose segment or a piece of clothing of the
// girl the picker chooses. Every stop adds its amount to the win; a lost spin
// opens "AliceBonusGameWindow" (continue for crystals, take the win, or
// leave with nothing); both girls undressed after eight good spins win the
// game, which the player ends with take-and-exit.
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
#include "slots/controller/BaseSlotBonusGame.h"

namespace Tavrin::MiniGames::Slots::BonusGames {

enum class SmallCircleItem : int { Dress1 = 0, Dress2 = 1, Lose = 2 };
std::string ToString(SmallCircleItem item);

class AliceBonusGame : public BaseSlotBonusGame {
 public:
  static constexpr int ClothesCount = 4;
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
  std::vector<engine::Ref<engine::ui::Image>> girl1Clothes;
  std::vector<engine::Ref<engine::ui::Image>> girl2Clothes;
  engine::Ref<engine::ui::Button> takeAndExitButton;
  engine::Ref<engine::ui::Image> winImage;
  // The game as text for the terminal.
  engine::Ref<engine::ui::Text> stateText;

  void Initialize(engine::ui::RectTransform* parent) override;
  void StartBonusGame(int bet) override;
  void HideBonusGame(float delay) override;

  void OnSpinClicked();
  int GetRandomDressId(bool girl1);
  void Continue();
  void Lose();
  void TakeAndExit();
  void SetPlayModeParticles(const std::vector<engine::Ref<engine::ParticleSystem>>& particles, bool state);

  int WinTotal() const { return _winTotal; }
  void SetWinTotal(int value);
  int GameStage() const { return _gameStage; }
  int Girl1Progress() const { return _girl1Progress; }
  int Girl2Progress() const { return _girl2Progress; }
  bool SecondLose() const { return _secondLose; }
  bool Closed() const { return _closed; }
  const std::vector<SmallCircleItem>& SmallCircleItems() const { return _smallCircleItems; }
  const std::vector<int>& BigCircleItems() const { return _bigCircleItems; }
  int BigCircleResult() const { return _bigCircleResult; }
  int SmallCircleResult() const { return _smallCircleResult; }
  const std::shared_ptr<AliceBonusGameConfig>& Config() const { return _config; }
  // The price a loss now asks: the entry before the current stage, entry 0 at stage 0.
  int ContinuePrice() const;
  // The largest win the configuration allows for the bet.
  static int MaxWin(const AliceBonusGameConfig* config, int bet);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetUpWheels();
  void OnCompleteRotation();
  void PrepearStageThrowFade();
  void WinSequence();
  void Close();
  void RefreshState();
  void KillTweens();
  void PlayFx(const engine::AudioClip* clip);
  const AliceBonusSpinConfig* StageEntry() const;

  GameCore::GameManagerReference<Managers::Configs::ConfigManager> _configManager;
  GameCore::GameManagerReference<GameCore::UI::WindowSystem::IWindowManager> _windowsManager;
  GameCore::GameManagerReference<GameCore::Audio::IAudioManager> _audioManager;

  std::shared_ptr<AliceBonusGameConfig> _config;
  std::vector<SmallCircleItem> _smallCircleItems;
  std::vector<int> _bigCircleItems;
  int _smallCircleResult = 0;
  int _bigCircleResult = 0;
  int _bet = 0;
  int _winTotal = 0;
  int _girl1Progress = 0;
  int _girl2Progress = 0;
  int _gameStage = 0;
  bool _secondLose = false;
  bool _closed = true;
  bool _spinning = false;
  std::vector<engine::Tween> _tweens;
};

}  // namespace Tavrin::MiniGames::Slots::BonusGames
