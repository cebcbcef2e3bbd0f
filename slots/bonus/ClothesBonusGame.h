#pragma once
// What the Alice and WildWest bonus games share: two girls who lose four
// pieces of clothing each, the stages passed, the lose popup's second-loss
// flag, the win, the two ways a game ends (take-and-exit pays the win, lose
// pays nothing), the close that resets the game, the hide after a delay, and
// the tweens a game runs.
//
// The win grows only through AddToWin, which counts the steps that paid and
// keeps the win within the pay limit of the spin that started the game
// (BonusGameRules::PayLimit), so the win shown is the win the server pays.
// Take-and-exit claims no more than MaxWin.
#include <functional>
#include <string>
#include <vector>

#include "framework/audio/IAudioManager.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/ui/window/IWindowManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/engine/objects/Object.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/graphics/Image.h"
#include "platform/ui/graphics/Text.h"
#include "slots/bonus/BonusGameRules.h"
#include "slots/controller/BaseSlotBonusGame.h"

namespace Tavrin::MiniGames::Slots::BonusGames {

class ClothesBonusGame : public BaseSlotBonusGame {
 public:
  static constexpr int ClothesCount = BonusGameRules::ClothesCount;

  // Set in the template.
  std::vector<engine::Ref<engine::ui::Image>> girl1Clothes;
  std::vector<engine::Ref<engine::ui::Image>> girl2Clothes;
  engine::Ref<engine::ui::Button> takeAndExitButton;
  engine::Ref<engine::ui::Image> winImage;
  // The game as text for the terminal.
  engine::Ref<engine::ui::Text> stateText;

  // Pays the win (at most MaxWin) through ResultCallback, closes, and
  // reports it; nothing once closed.
  void TakeAndExit();
  // Pays 0, closes, and reports 0; nothing once closed.
  void Lose();

  int GameStage() const { return _gameStage; }
  int Girl1Progress() const { return _girl1Progress; }
  int Girl2Progress() const { return _girl2Progress; }
  bool SecondLose() const { return _secondLose; }
  bool Closed() const { return _closed; }
  // The most this game pays now: every step that paid at the largest amount
  // the game can show, within the pay limit.
  int MaxWin() const;
  int PayLimit() const { return _payLimit; }

 protected:
  // The win now, and setting it (the game's own label follows).
  virtual int Win() const = 0;
  virtual void SetWin(int value) = 0;
  // The largest amount one step can add in this game.
  virtual int LargestAmount() const = 0;
  // "[AliceBonusGame]", for the log.
  virtual const char* LogTag() const = 0;
  // What the game adds to Close, after the shared state is reset.
  virtual void OnClose() {}
  virtual void RefreshState() {}
  // The lines of the state text both games show, in the game's language:
  // how far each girl is undressed ("Clothes off: girl 1 1/4, girl 2 3/4"),
  // and, once the game is won, that the win waits to be taken.
  std::string GirlsState() const;
  // A term's translation formatted with `arguments`.
  static std::string Words(const std::string& term, const std::vector<engine::FormatArg>& arguments = {});

  // The start of every game: tweens of the last game killed, the bet and its
  // pay limit, the game open.
  void BeginGame(int bet);
  // Adds a step's amount to the win, within the pay limit; the new win.
  int AddToWin(int amount);
  void KillTweens();
  void Keep(engine::Tween tween) { _tweens.push_back(std::move(tween)); }
  void PlayFx(const engine::AudioClip* clip);
  // Shows take-and-exit and pops it and the win badge into `sequence`: to
  // 1.3 at `at` over 0.5 s, back to 1 over 0.2 s.
  void PopWinBadges(engine::Sequence& sequence, float at);
  // After `delay` seconds fades `group` out over `fadeSeconds`, then hides
  // take-and-exit and the badge, runs `restore` and raises BonusGameHidedEvent.
  void HideAfter(float delay, engine::ui::CanvasGroup* group, float fadeSeconds, std::function<void()> restore);
  void OnDestroy() override;

  GameCore::GameManagerReference<Managers::Configs::ConfigManager> _configManager;
  GameCore::GameManagerReference<GameCore::UI::WindowSystem::IWindowManager> _windowsManager;
  GameCore::GameManagerReference<GameCore::Audio::IAudioManager> _audioManager;

  int _bet = 0;
  int _girl1Progress = 0;
  int _girl2Progress = 0;
  int _gameStage = 0;
  bool _secondLose = false;
  bool _closed = true;

 private:
  void Close();

  int _payLimit = 0;
  int _payingSteps = 0;
  std::vector<engine::Tween> _tweens;
};

}  // namespace Tavrin::MiniGames::Slots::BonusGames
