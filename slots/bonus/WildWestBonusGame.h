#pragma once
// The WildWest theme's bonus game, a shooting gallery: stripes of bottles
// scroll past, the player has eight shots, a shot may miss, a hit draws a
// prize from the bet's table by running probability, and a positive prize
// adds to the win and takes a piece of clothing off the girl the picker
// chooses. Both girls undressed win the game; shots running out first open
// "WildWestBonusGameWindow" (more shots for crystals, the win, or nothing).
// Each positive prize is a step that paid (ClothesBonusGame.h).
#include <memory>
#include <vector>

#include "framework/audio/IAudioManager.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/ui/window/IWindowManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/objects/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "slots/bonus/ClothesBonusGame.h"
#include "slots/bonus/WildWestHandController.h"
#include "slots/bonus/WildWestStripeController.h"

namespace Tavrin::MiniGames::Slots::BonusGames {

class WildWestBonusGame : public ClothesBonusGame {
 public:
  struct BetConfig {
    int bet = 0;
    std::vector<int> winItems;
    std::vector<int> probabilities;
    template <class V>
    void Fields(V& v) {
      v("bet", bet);
      v("winItems", winItems);
      v("probabilities", probabilities);
    }
  };
  struct ShotConfig {
    int loseChance = 0;
    template <class V>
    void Fields(V& v) {
      v("loseChance", loseChance);
    }
  };
  struct WildWestBonusGameConfig {
    static constexpr const char* ConfigName = "WildWestBonusGameConfig";
    int continuePrice = 0;
    int additionalShots = 0;
    std::vector<BetConfig> betConfigs;
    std::vector<ShotConfig> shotsConfig;
    template <class V>
    void Fields(V& v) {
      v("continuePrice", continuePrice);
      v("additionalShots", additionalShots);
      v("betConfigs", betConfigs);
      v("shotsConfig", shotsConfig);
    }
  };

  static constexpr const char* BULLET_MASK = "x{0}";
  static constexpr const char* RESULT_MASK = "${0}";
  static constexpr int DEF_BULLET = 8;
  static constexpr float ClothesFlightOffsetX = 850;
  static constexpr float ClothesFlightOffsetY = 300;
  static constexpr float ClothesFlightDuration = 0.6f;
  static constexpr float ScrollDuration = 5.0f;

  // Set in the template.
  engine::Ref<engine::ui::Text> m_bulletLabel;
  engine::Ref<engine::ui::Text> m_winLabel;
  engine::Ref<engine::ui::RectTransform> m_stripeScroll;
  engine::Ref<WildWestHandController> m_handCtrl;
  std::vector<engine::Ref<WildWestStripeController>> m_stripes;
  engine::Ref<engine::ui::CanvasGroup> m_canvasGroup;
  engine::Ref<engine::ui::Canvas> m_raycaster;
  engine::Ref<const engine::AudioClip> shotSound;

  void Initialize(engine::ui::RectTransform* parent) override;
  void StartBonusGame(int bet) override;
  void HideBonusGame(float delay) override;

  void OnBottleClicked(WildWestBottleView* bottle);
  void Continue(bool first);
  void UpdateLabels();

  // The prize of the table for the draw p (0 to 99); 0 without a table.
  static int PrizeFor(const BetConfig* table, int p);

  int AmountWin() const { return m_amountWin; }
  int AmountPatrons() const { return m_amountPatrons; }
  bool IsBusy() const { return m_isBusy; }
  const BetConfig* CurrentBetConfig() const { return _betConfig; }
  const std::shared_ptr<WildWestBonusGameConfig>& Config() const { return _config; }
  int StripeIndex() const { return m_indexStripe; }
  float MinOffsetX() const { return m_minOffsetX; }
  float MaxOffsetX() const { return m_maxOffsetX; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  int Win() const override { return m_amountWin; }
  void SetWin(int value) override { m_amountWin = value; }
  // The largest prize of the bet's table.
  int LargestAmount() const override;
  const char* LogTag() const override { return "[WildWestBonusGame]"; }
  void OnClose() override;
  void RefreshState() override;

 private:
  void PlaceStripes(int index);
  void ConveyorStep();
  void RemoveClothes(bool girl1);
  void OnBottleAnimCompleted();

  std::shared_ptr<WildWestBonusGameConfig> _config;
  const BetConfig* _betConfig = nullptr;
  bool m_isBusy = true;
  float m_minOffsetX = 0;
  float m_maxOffsetX = 0;
  int m_lastIndexStripe = 0;
  int m_indexStripe = 1;
  int m_indexClicked = 0;
  int m_amountWin = 0;
  int m_amountPatrons = 0;
  engine::Tween m_stripeTween;
  std::vector<engine::Vector3> girl1ClothesPos;
  std::vector<engine::Vector3> girl2ClothesPos;
  std::vector<engine::Action<WildWestBottleView*>> _stripeHandlers;
};

}  // namespace Tavrin::MiniGames::Slots::BonusGames
