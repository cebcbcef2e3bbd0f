/*
 * Runs one card game from the choice of a girl to the payout. `SelectGirl` swaps the choice for
 * the table and `StartRound` deals; after the first deal the game waits for `StartGame`, later
 * deals are live at once. A tap fixes the outcome in `OnCardClicked`, `Reveal` fills the other
 * cards, and then `WinSequence` moves on a round or `LoseSequence` offers a paid continue. Most
 * steps are callbacks in tween sequences, so `_blocker`, `_awaitingStart`, `_loseAll`, `_credited`
 * and `_closing` decide which taps count at a given moment. Won rewards gather in `_rewards` and
 * reach the wallet only on exit.
 */
#include "minigames/cards/CardGameWindow.h"

#include <algorithm>
#include <any>
#include <climits>
#include <cmath>
#include <exception>
#include <random>
#include <utility>

#include "economy/currency/Wallet.h"
#include "economy/puzzle/PuzzleCollection.h"
#include "economy/rooms/RoomsHolder.h"
#include "framework/configs/ConfigManager.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/storage/DataStorage.h"
#include "framework/ui/window/WindowsList.h"
#include "framework/utils/ListExtensions.h"
#include "minigames/common/UiParts.h"
#include "online/ads/VideoAd.h"
#include "platform/anim/particles/ParticleSystem.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/core/AccessibleLabel.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/CanvasScaler.h"
#include "platform/ui/core/RectTransform.h"

namespace UI::Windows::CardGame {
namespace {

using bignum::BigInteger;
using Currency::CurrencyType;
using engine::Vector2;
using engine::Vector3;

// Seconds from the start of one card's appearance to the next. It equals `AppearTime`, so the
// cards come one after another without overlap; a longer `AppearTime` would overlap them and let
// the end of the deal come before the last card has settled.
constexpr float DealInterval = 0.5f;
constexpr float AppearTime = 0.5f;
constexpr float AppearAngle = 10;
// Seconds the turned cards stay in view before a win or a loss goes on.
constexpr float RevealPause = 3;
constexpr const char* ResetCountKey = "ResetCount";

const std::vector<std::string> PraiseTerms = {"UIMetaHeads/WELL_DONE",   "UIMetaHeads/WELL_DONE_2",
                                              "UIMetaHeads/WELL_DONE_3", "UIMetaHeads/WELL_DONE_4",
                                              "UIMetaHeads/WELL_DONE_5", "UIMetaHeads/WELL_DONE_6"};
// Used instead of `PraiseTerms` when the last round is won.
const std::vector<std::string> FinalPraiseTerms = {"UIMetaHeads/AWESOME", "UIMetaHeads/AWESOME_2",
                                                   "UIMetaHeads/AWESOME_3"};
const std::vector<std::string> RegretTerms = {"UIMetaHeads/OH_NO!", "UIMetaHeads/OH_NO!_2", "UIMetaHeads/OH_NO!_3"};

std::string Translate(const std::string& term) { return engine::LocalizationManager::GetTranslation(term); }

std::string RandomLine(std::vector<std::string> terms) {
  return Translate(GamesCore::Utils::ListExtensions::Random(terms));
}

// Both overloads and `SetInteractable` skip an empty reference, so a template that lacks a part
// still runs.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* go = object.get()) go->SetActive(active);
}

// For a component the whole game object is switched, not just the component.
template <class T>
void SetActive(const engine::Ref<T>& component, bool active) {
  if (T* c = component.get()) c->gameObject()->SetActive(active);
}

void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool interactable) {
  if (engine::ui::Button* b = button.get()) b->SetInteractable(interactable);
}

// The images of a picture: its own first, then its children depth first.
void CollectImages(engine::Transform* node, std::vector<engine::Ref<engine::ui::Image>>& out) {
  // A parent comes before its children and siblings keep their order. `SelectGirl` relies on this
  // to leave out the first image and undress from the last.
  if (auto* image = node->gameObject()->GetComponent<engine::ui::Image>()) out.emplace_back(image);
  for (engine::Transform* child : node->children()) CollectImages(child, out);
}

// Copies which children are shown and the texts (with what they mean) of
// `from` onto the same-shaped `to`.
void Mirror(const engine::Transform* from, engine::Transform* to) {
  // The root's own state is copied too, so a caller that wants the copy hidden has to hide it
  // after this call.
  to->gameObject()->SetActive(from->gameObject()->activeSelf());
  if (const auto* text = from->gameObject()->GetComponent<engine::ui::Text>())
    if (auto* copy = to->gameObject()->GetComponent<engine::ui::Text>()) {
      copy->SetText(text->text());
      // The label's term and arguments go along with the text, so the copy means the same as the
      // original and not just looks like it.
      if (const auto* meaning = from->gameObject()->GetComponent<engine::ui::AccessibleLabel>())
        engine::ui::AccessibleLabel::On(to->gameObject(), meaning->term, meaning->arguments);
    }
  // Children are paired by index, and surplus ones on either side are left alone. A reordered
  // template would put texts in the wrong places without any error.
  const auto& a = from->children();
  const auto& b = to->children();
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) Mirror(a[i], b[i]);
}

}  // namespace

// Without a signal system the signal is dropped and the game goes on. The template is defined in
// this source file, so it can be instantiated only from here.
template <class T>
void CardGameWindow::Fire(const T& signal) {
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) bus->Fire(signal);
}

// The chance after the discount bought by continues, never lowered below 20. With a decrease of
// 10, 50 becomes 40 and 25 becomes 20 rather than 15. A configured chance of 20 or less is
// returned as it is, so an easy round stays easy and is not raised to the floor.
int CardGameWindow::FailChance(int failChance, int decrease) {
  if (failChance <= 20) return failChance;
  const int chance = failChance - decrease;
  return chance <= 20 ? 20 : chance;
}

// Walks the running sum of the weights and stops at the first entry that reaches the roll. With
// weights 30 and 70, a roll of 45 passes the sum 30 and stops at 100, giving index 1.
std::optional<size_t> CardGameWindow::RollReward(const std::vector<CardGameReward>& rewards, int roll) {
  int sum = 0;
  for (size_t i = 0; i < rewards.size(); ++i) {
    sum += rewards[i].chance;
    if (sum >= roll) return i;
  }
  // Reached when the list is empty or its weights add up to less than the roll: weights totalling
  // 60 give nothing for a roll of 75.
  return std::nullopt;
}

// The configured round being played, or null without a configuration or past its last round.
// Callers must check, since the configuration may hold fewer rounds than `RoundsCount`. The
// pointer leads into `_config` and is not owned.
const CardGameRound* CardGameWindow::Round() const {
  if (!_config || _currentRound < 0 || _currentRound >= static_cast<int>(_config->rounds.size())) return nullptr;
  return &_config->rounds[static_cast<size_t>(_currentRound)];
}

// The chance shown in the round label and the one rolled against both come from here, so they
// can't drift apart.
int CardGameWindow::RoundFailChance() const {
  const CardGameRound* round = Round();
  return round ? FailChance(round->failChance, _failChanceDecrease) : 0;
}

void CardGameWindow::Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
                          const GameCore::UI::WindowSystem::WindowArgs& args) {
  AnimatedWindow::Init(winManager, args);
  _girlTitles.push_back("UIMetaTexts/PLAY_A_GAME");
  // The index in this table is the girl's id: id 0 has the plain term, id 1 the one ending in 2,
  // and id 11 the one ending in 12. `SelectGirl` refuses ids outside the table.
  for (int id = 2; id <= 12; ++id) _girlTitles.push_back("UIMetaTexts/PLAY_A_GAME_" + std::to_string(id));
  InitUnlockConditions();
  CardGameSignal opened;
  opened.Started = true;
  Fire(opened);

  auto* canvas = gameObject()->GetComponentInParent<engine::ui::Canvas>();
  auto* canvasRect = canvas ? dynamic_cast<engine::ui::RectTransform*>(canvas->transform()) : nullptr;
  // Without a parent canvas the window's own rectangle serves as the area for the flight paths.
  if (!canvasRect) canvasRect = dynamic_cast<engine::ui::RectTransform*>(transform());
  _uiPositionConverter = std::make_unique<GameCore::UI::WorldPositionToCanvasConverter>(
      canvasRect, canvas ? canvas->gameObject()->GetComponent<engine::ui::CanvasScaler>() : nullptr);
  // The bounds test takes x from the canvas centre; world x of an overlay canvas starts at its left edge.
  if (canvasRect) _canvasCenterX = canvasRect->TransformPoint(Vector3(canvasRect->rect().center())).x;

  const Managers::Configs::ConfigManager* configs = _configManager.Value();
  _config = configs ? configs->TryGetConfig<CardGameConfig>(CardGameConfig::ConfigName) : nullptr;
  // A missing or short configuration is only logged. `Round` then returns null and a tap on a card
  // does nothing.
  if (!_config) engine::Log::Warning("[CardGameWindow] No configuration CardGameConfig");
  else if (_config->rounds.size() < RoundsCount)
    engine::Log::Warning(engine::Format("[CardGameWindow] CardGameConfig has {0} rounds, not {1}", _config->rounds.size(),
                                        RoundsCount));

  for (const auto& card : cards) {
    if (!card) continue;
    // The cards start at zero scale, so none is seen before it is dealt.
    card->transform()->SetLocalScale(Vector3::zero());
    card->onClicked = engine::Action<Card*>::Owned(this, [this](Card* tapped) { OnCardClicked(tapped); });
  }

  _alreadyPlayed = false;
  if (Managers::DataStorage* storage = _dataStorage.Value()) storage->ReadData(AlreadyPlayedKey, _alreadyPlayed);
  // The very first game starts without a video, so the video button loses its icon and gets
  // another label. `OnWatchAdClicked` puts both back when that start is used.
  if (!_alreadyPlayed) {
    if (engine::Behaviour* wait = videoButtonComponent.get()) wait->SetEnabled(false);
    SetInteractable(watchAdButton, true);
    SetActive(videoIcon, false);
    if (engine::Localize* label = watchAdLabel.get()) label->SetTerm(freeStartAlias);
  }

  if (engine::ui::Text* label = exitText.get()) label->SetText(Translate("UIMetaHeads/TAKE_AND_EXIT"));
  if (engine::ui::Button* b = watchAdButton.get()) b->onClick().AddListener(engine::Bind<&CardGameWindow::OnWatchAdClicked>(this));
  if (engine::ui::Button* b = startForCashButton.get())
    b->onClick().AddListener(engine::Bind<&CardGameWindow::OnStartForCashClicked>(this));
  if (engine::ui::Button* b = continueButton.get()) b->onClick().AddListener(engine::Bind<&CardGameWindow::OnContinueClicked>(this));
  if (engine::ui::Button* b = exitButton.get()) b->onClick().AddListener(engine::Bind<&CardGameWindow::OnExitButtonClicked>(this));
  if (engine::ui::Button* b = infoButton.get()) b->onClick().AddListener(engine::Bind<&CardGameWindow::OnInfoClicked>(this));

  // The price is filled in while the start buttons are hidden; `StartRound` shows both when the
  // first deal has ended.
  SetActive(startForCashButton, false);
  const int price = _config ? _config->startPrice : 0;
  if (engine::ui::Text* label = startPrice.get()) label->SetText(engine::Format(Translate(startPriceAlias), price));
  if (GameCore::UI::IAPRequestButton* b = startForCashButton.get()) b->gemsAmount = BigInteger(price);

  SetActive(watchAdButton, false);
  SetActive(rewardsHolder, false);
  SetActive(rewardsHolderBackground, false);

  // An opener may pass a girl's id to skip the choice. This has to stay last, because `SelectGirl`
  // uses the title table and the lockers set up above. The argument must be exactly an `int`: the
  // pointer form of `any_cast` gives null for another type instead of throwing.
  if (!args.empty()) {
    if (const int* id = std::any_cast<int>(&args[0])) SelectGirl(*id);
    else engine::Log::Warning("[CardGameWindow] The argument is not a girl id");
  }
}

// Builds a locker for each girl who has an unlock condition: ids 4, 5, 6, 7 and 10, on card slots
// 0 to 4. The condition is evaluated once here and passed as a flag, so progress made while the
// window is open does not change it.
void CardGameWindow::InitUnlockConditions() {
  MiniGames::CardLockersManager* lockers = cardLockersManager.get();
  Managers::DataStorage* storage = _dataStorage.Value();
  _resetCount = 0;
  if (!lockers) {
    // With no locker manager there is nothing to lock, but the reset count is still loaded.
    if (storage) storage->ReadData(ResetCountKey, _resetCount);
    return;
  }
  lockers->SetStorageKey(StorageKey);
  const Gameplay::Locations::Rooms::RoomsHolder* rooms = _roomsHolder.Value();
  const Puzzle::PuzzleCollection* puzzles = _puzzleCollection.Value();
  // True when at least one puzzle holder has the picture at this index completed. The index counts
  // from 0, so 2 means the third picture. Empty holders and holders with too few pictures are
  // passed over, and a missing collection counts as not completed.
  const auto pictureCompleted = [puzzles](size_t picture) {
    if (!puzzles) return false;
    return std::any_of(puzzles->puzzles.begin(), puzzles->puzzles.end(), [picture](const auto& holder) {
      return holder && holder->puzzles.size() > picture && holder->puzzles[picture] &&
             holder->puzzles[picture]->IsPuzzleCompleted();
    });
  };
  const std::string lockTitle = Translate("UIMetaHeads/LOCKED");
  // A slot beyond `girlsCards` gives null, so its locker is still added, without a card.
  const auto card = [this](size_t index) { return index < girlsCards.size() ? girlsCards[index].get() : nullptr; };
  const auto add = [&](int id, size_t cardIndex, std::string description, bool valid) {
    lockers->AddCardLocker(std::make_shared<MiniGames::CardLocker>(id, valid, UnlockPrice, lockTitle,
                                                                   std::move(description), card(cardIndex)));
  };
  add(4, 0, Translate("UIMetaTexts/TO_START_TEX"), rooms && rooms->CheckForOpenedRoom(10, 9));
  if (storage) storage->ReadData(ResetCountKey, _resetCount);
  // The count must be read before this line, as it goes into both the text and the condition. Ten
  // resets are enough, nine are not.
  add(5, 1, engine::Format(Translate("UIMetaTexts/TO_START_LESLIE"), _resetCount), _resetCount > 9);
  add(6, 2, Translate("UIMetaTexts/TO_START_IBBY"), rooms && rooms->GetRoomsOpened(9, 18) > 2);
  add(7, 3, Translate("UIMetaTexts/TO_START_ALICE"), pictureCompleted(2));
  add(10, 4, Translate("UIMetaTexts/TO_START_T_BOS_CO"), _resetCount > 0);
}

// The ad's readiness is polled every frame, so the button follows it both ways. A missing ad
// service counts as not loaded.
void CardGameWindow::Update() {
  const Ads::VideoAd* videoAd = _videoAd.Value();
  SetInteractable(watchAdButton, videoAd && videoAd->IsAdLoaded());
}

void CardGameWindow::SelectGirl(int id) {
  // One window plays one girl; later choices are ignored, also while the window closes.
  if (_girlChosen || _closing) return;
  // The lockers are asked first, and a true answer ends the choice here. `_girlChosen` is still
  // unset then, so another girl can be picked.
  if (MiniGames::CardLockersManager* lockers = cardLockersManager.get(); lockers && lockers->OnCardSelected(id)) return;
  if (id < 0 || id >= static_cast<int>(_girlTitles.size())) {
    engine::Log::Warning(engine::Format("[CardGameWindow] No girl {0}", id));
    return;
  }
  _girlChosen = true;
  _girl = id;
  if (engine::ui::Text* label = title.get()) label->SetText(Translate(_girlTitles[static_cast<size_t>(id)]));

  const auto index = static_cast<size_t>(id);
  if (index < girls.size())
    if (engine::GameObject* picture = Minigames::UiParts::Create(girls[index].get(), girlContainer.get())) {
      _girlPicture = picture;
      std::vector<engine::Ref<engine::ui::Image>> images;
      CollectImages(picture->transform(), images);
      // Fills `_clothes` from the last image to the second and leaves out the first. Images A, B,
      // C give C, B, so round 0 fades C and round 1 fades B. Counting with `i > 1` also keeps the
      // unsigned index from wrapping when there are no images.
      for (size_t i = images.size(); i > 1; --i) _clothes.push_back(images[i - 1]);
    }

  engine::Sequence sequence = engine::Tweens::NewSequence();
  if (engine::GameObject* choice = chooseContent.get())
    sequence.Append(engine::TransformTweens::Scale(choice->transform(), 0.f, 0.3f));
  // The swap happens while both sides are at zero scale, so neither content is seen to jump.
  sequence.AppendCallback(engine::Action<>::Owned(this, [this] {
    SetActive(chooseContent, false);
    if (engine::GameObject* game = content.get()) {
      game->transform()->SetLocalScale(Vector3::zero());
      game->SetActive(true);
    }
  }));
  if (engine::GameObject* game = content.get())
    sequence.Append(engine::TransformTweens::Scale(game->transform(), 1.f, 0.3f));
  // The cards take their resting positions here, after the content has grown to full size. Taken
  // earlier, they would be measured in a shrunken layout.
  sequence.AppendCallback(engine::Action<>::Owned(this, [this] {
    for (const auto& card : cards)
      if (card) card->Initialize();
    StartRound();
  }));
  sequence.SetTarget(this);
}

// Shows the round counted from 1, the number of rounds and the current bust chance. It is called
// again on each deal, so a discount bought by a continue becomes visible.
void CardGameWindow::ShowRoundText() {
  engine::ui::Text* label = roundText.get();
  if (!label) return;
  // After the sixth win no round is left to show.
  label->gameObject()->SetActive(_currentRound < RoundsCount);
  if (_currentRound < RoundsCount)
    label->SetText(engine::Format(Translate("CardGame/ROUND"), _currentRound + 1, RoundsCount, RoundFailChance()));
}

// Deals the cards for the current round, with taps blocked until the last one is down. The whole
// deal takes `cards.size()` times `DealInterval`: six cards would need 3 seconds. An empty slot
// still uses its interval.
void CardGameWindow::StartRound() {
  _blocker = true;
  ShowRoundText();
  engine::Sequence sequence = engine::Tweens::NewSequence();
  for (size_t i = 0; i < cards.size(); ++i) {
    // The reference is copied into the callback because it runs long after this loop has ended;
    // the null check covers a card destroyed in between.
    engine::Ref<Card> card = cards[i];
    sequence.AppendCallback(engine::Action<>::Owned(this, [card] {
      if (Card* c = card.get()) c->Appear(AppearTime, AppearAngle);
    }));
    sequence.AppendInterval(DealInterval);
  }
  sequence.AppendCallback(engine::Action<>::Owned(this, [this] {
    // The window may have begun to close during the deal; taps must not be opened again then.
    if (_closing) return;
    if (!_gameStarted) {
      // The first deal waits for the start; a round replayed after a continue is live.
      SetActive(watchAdButton, true);
      SetActive(startForCashButton, true);
      // `_blocker` stays set here, so the dealt cards can't be tapped until `StartGame` releases
      // them.
      _awaitingStart = true;
      return;
    }
    ShowChooseCardText(true);
    _blocker = false;
  }));
  sequence.SetTarget(this);
}

void CardGameWindow::ShowChooseCardText(bool shown) {
  engine::Transform* text = chooseCardText.get();
  if (!text) return;
  // The pop has the text as its target, so this stops one still running. Otherwise it could go on
  // scaling a text that has just been hidden, or compete with the new pop.
  engine::Tweens::Kill(text);
  if (!shown) {
    text->SetLocalScale(Vector3::zero());
    text->gameObject()->SetActive(false);
    return;
  }
  text->SetLocalScale(Vector3::zero());
  text->gameObject()->SetActive(true);
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.Append(engine::TransformTweens::Scale(text, 1.3f, 0.7f));
  sequence.Append(engine::TransformTweens::Scale(text, 1.f, 0.3f));
  sequence.SetTarget(text);
}

void CardGameWindow::OnWatchAdClicked() {
  if (!_awaitingStart || _closing) return;
  if (!_alreadyPlayed) {
    // The free start is marked as used, in memory and in storage, before the game begins, so it is
    // not offered again in the next window.
    _alreadyPlayed = true;
    if (Managers::DataStorage* storage = _dataStorage.Value()) storage->PutData(AlreadyPlayedKey, serial::ObjectRef(true));
    if (engine::Behaviour* wait = videoButtonComponent.get()) wait->SetEnabled(true);
    SetActive(videoIcon, true);
    if (engine::Localize* label = watchAdLabel.get()) label->SetTerm(videoStartAlias);
    StartGame();
    return;
  }
  // The video pays this window only, and only a start that is still awaited.
  if (Ads::VideoAd* videoAd = _videoAd.Value()) videoAd->Show(engine::Bind<&CardGameWindow::OnVideoWatched>(this));
}

void CardGameWindow::OnVideoWatched() {
  // The state is checked again because it may have changed while the video ran: the player may
  // have paid with crystals or left the window.
  if (!isActiveAndEnabled() || !_awaitingStart || _closing) return;
  StartGame();
}

void CardGameWindow::OnStartForCashClicked() {
  if (!_awaitingStart || _closing) return;
  const int price = _config ? _config->startPrice : 0;
  Currency::Wallet* wallet = _wallet.Value();
  // The balance is checked before anything is taken. After payment `StartGame` clears
  // `_awaitingStart`, so a second tap is turned away by the guard above and does not charge twice.
  if (!wallet || wallet->GetCurrency(CurrencyType::C) < BigInteger(price)) {
    engine::Log::Info("Not enough currency to start");
    return;
  }
  wallet->Decrease(BigInteger(price), CurrencyType::C);
  StartGame();
}

// The common end of the free, video and paid starts. `_awaitingStart` lets just one of them
// through. The close button disappears, so from now on the player leaves by the exit button, which
// settles the rewards.
void CardGameWindow::StartGame() {
  if (!_awaitingStart) return;
  _awaitingStart = false;
  _gameStarted = true;
  CardGameStartedSignal started;
  started.Girl = _girl;
  Fire(started);
  _blocker = false;
  SetActive(watchAdButton, false);
  SetActive(startForCashButton, false);
  SetActive(closeButton, false);
  ShowChooseCardText(true);
}

void CardGameWindow::OnCardClicked(Card* card) {
  if (_blocker || _closing || !card) return;
  const CardGameRound* round = Round();
  if (!round) return;
  SetActive(rewardsHolder, true);
  SetActive(rewardsHolderBackground, true);
  // Blocks further taps until the next deal has ended, so one deal gives one outcome.
  _blocker = true;
  ShowChooseCardText(false);
  // The reward is noted at the tap, before the player has seen it. The exit stays off until the
  // win or loss sequence turns it back on, so nobody leaves in the middle of a reveal.
  SetInteractable(exitButton, false);

  std::optional<size_t> won;
  const int bust = engine::Random::Range(0, 100);
  // The roll is 0 to 99, so a chance of 20 busts on the rolls 0 to 19, and a chance of 0 never
  // busts.
  if (bust < RoundFailChance()) {
    card->SetBusted();
  } else {
    won = RollReward(round->rewards, engine::Random::Range(0, 100));
    if (won) {
      card->SetReward(round->rewards[*won]);
      _rewards.push_back(round->rewards[*won]);
    }
  }
  // The outcome is fixed by now; `Select` just plays it, and `Reveal` follows once the card
  // reports completion.
  engine::Ref<Card> tapped = card;
  card->Select(engine::Action<>::Owned(this, [this, tapped, won] {
    if (Card* c = tapped.get()) Reveal(c, won);
  }));
}

// Shows what the other cards might have held, then hands over to the win or loss sequence. The
// rewards set here are for show and do not enter `_rewards`.
void CardGameWindow::Reveal(Card* tapped, std::optional<size_t> wonIndex) {
  const CardGameRound* round = Round();
  std::vector<Card*> others;
  for (const auto& card : cards)
    if (card && card.get() != tapped) others.push_back(card.get());
  // Shuffles the other cards by giving each a random key and sorting by it, so the rewards do not
  // land in the order of the configuration.
  std::mt19937 generator(static_cast<uint32_t>(engine::Random::Range(0, INT_MAX)));
  std::vector<std::pair<uint32_t, Card*>> keyed;
  for (Card* card : others) keyed.emplace_back(generator(), card);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  const size_t count = round ? round->rewards.size() : 0;
  for (size_t i = 0; i < count && i < keyed.size(); ++i) {
    Card* card = keyed[i].second;
    // The won reward is already on the tapped card, so its place goes to a bust, or to 5 crystals
    // in the first round. With three rewards and index 1 won, the shuffled cards show reward 0, a
    // bust and reward 2. After a loss there is no won index and the configured rewards are shown
    // as far as the cards reach.
    if (wonIndex && *wonIndex == i) {
      if (_currentRound == 0) card->SetReward({CardGameRewardType::Crystals, 5, 0});
      else card->SetBusted();
    } else {
      card->SetReward(round->rewards[i]);
    }
  }
  for (const auto& entry : keyed) entry.second->Deselect();
  if (tapped->Busted()) LoseSequence();
  else WinSequence(tapped);
}

// Makes the item that flies to the rewards row, looking like the one on the card. The card itself
// can't serve, because `NextDeal` resets it for the next round.
engine::GameObject* CardGameWindow::CopyRewardItem(const Card* card) {
  engine::GameObject* copy = Minigames::UiParts::Create(rewardItem.get(), rewardsHolder.get());
  if (!copy) return nullptr;
  if (const engine::GameObject* item = card->GetCardItem()) Mirror(item->transform(), copy->transform());
  // Must follow `Mirror`, which copies the active state of the card's item. `WinSequence` shows
  // the copy after the pause.
  copy->SetActive(false);
  return copy;
}

// Plays a won round: pause, garment and praise, fade of the cards, flight of the reward, next
// deal. `_currentRound` is still the round just won until the flight begins, and the steps before
// that depend on it.
void CardGameWindow::WinSequence(Card* tapped) {
  engine::Ref<engine::GameObject> copy = CopyRewardItem(tapped);
  if (_currentRound == RoundsCount - 1) {
    CardGameWinSignal won;
    won.Girl = _girl;
    Fire(won);
  }
  engine::Ref<Card> card = tapped;
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.AppendInterval(RevealPause);
  sequence.AppendCallback(engine::Action<>::Owned(this, [this, copy, card] {
    // With fewer garments than rounds the later wins have nothing to fade, and then no praise is
    // spoken either.
    if (_currentRound < static_cast<int>(_clothes.size()))
      if (engine::ui::Image* garment = _clothes[static_cast<size_t>(_currentRound)].get()) {
        engine::Ref<engine::ui::Image> ref = garment;
        engine::Tweens::To(
            garment, [ref] { return ref ? ref->color() : engine::Color::clear(); },
            [ref](engine::Color c) {
              if (ref) ref->SetColor(c);
            },
            engine::Color(garment->color().r, garment->color().g, garment->color().b, 0), 0.6f);
        ShowReplica(RandomLine(_currentRound == RoundsCount - 1 ? FinalPraiseTerms : PraiseTerms));
      }
    if (engine::GameObject* item = copy.get()) {
      // The copy is placed exactly over the item on the card, so that it seems to lift off when
      // the cards fade.
      if (Card* c = card.get(); c && c->GetCardItem()) item->transform()->SetPosition(c->GetCardItem()->transform()->position());
      item->SetActive(true);
    }
  }));
  if (engine::ui::CanvasGroup* group = cardsGroup.get()) {
    engine::Ref<engine::ui::CanvasGroup> ref = group;
    sequence.Append(engine::Tweens::To(
        group, [ref] { return ref ? ref->alpha() : 0.f; },
        [ref](float a) {
          if (ref) ref->SetAlpha(a);
        },
        0.f, 1.f));
  }
  sequence.AppendCallback(engine::Action<>::Owned(this, [this, copy] {
    if (engine::GameObject* item = copy.get()) {
      Vector3 target = firstRewardPos ? firstRewardPos->position() : Vector3::zero();
      if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(item->transform())) {
        const auto corners = rect->GetWorldCorners();
        const float width = (corners[3] - corners[0]).magnitude();
        // Rewards line up to the right, 0.8 of an item's width apart: round 0 lands on the first
        // position, round 2 lies 1.6 widths further. This needs the index before it is raised
        // below.
        target.x += width * 0.8f * static_cast<float>(_currentRound);
      }
      FlySequence(item->transform(), target);
    }
    // From here `_currentRound` is the number of rounds won, and the level-up signal carries that
    // new value. The sixth win sends none, as `CardGameWinSignal` has already been fired.
    ++_currentRound;
    if (_currentRound != RoundsCount) {
      CardGameLevelUpSignal levelUp;
      levelUp.Girl = _girl;
      levelUp.Level = _currentRound;
      Fire(levelUp);
    }
  }));
  // `FlySequence` runs on its own, outside this sequence, so its duration is waited out here
  // before the table is cleared.
  sequence.AppendInterval(DurationFlying);
  sequence.AppendCallback(engine::Action<>::Owned(this, [this] {
    SetActive(exitButton, true);
    SetInteractable(exitButton, true);
    if (_currentRound < RoundsCount) {
      NextDeal();
      return;
    }
    ShowRoundText();
    if (engine::GameObject* particles = winParticles.get()) {
      particles->SetActive(true);
      if (auto* system = particles->GetComponent<engine::ParticleSystem>()) system->Play();
    }
    if (engine::Transform* text = winText.get()) {
      text->gameObject()->SetActive(true);
      engine::Sequence grow = engine::Tweens::NewSequence();
      grow.Append(engine::TransformTweens::Scale(text, 1.3f, 0.6f));
      grow.Append(engine::TransformTweens::Scale(text, 1.f, 0.2f));
      grow.SetTarget(text);
    }
  }));
  sequence.SetTarget(this);
}

// Clears the table and deals `_currentRound`: the next round after a win, the same one after a
// continue.
void CardGameWindow::NextDeal() {
  for (const auto& card : cards) {
    if (!card) continue;
    card->Reset();
    card->transform()->SetLocalScale(Vector3::zero());
  }
  // The fade left the group transparent. By now the cards are at zero scale, so the old hand does
  // not show up again.
  if (engine::ui::CanvasGroup* group = cardsGroup.get()) group->SetAlpha(1);
  StartRound();
}

void CardGameWindow::LoseSequence() {
  ShowReplica(RandomLine(RegretTerms));
  const CardGameRound* round = Round();
  const int price = round ? round->continuePrice : 0;
  if (GameCore::UI::IAPRequestButton* b = continueButton.get()) b->gemsAmount = BigInteger(price);
  if (engine::ui::Text* label = continuePrice.get()) label->SetText(std::to_string(price));
  // Set at once, while the buttons appear after the pause. It turns the exit into a loss and lets
  // `OnContinueClicked` act. `_rewards` stays untouched, so a continue saves what was won before.
  _loseAll = true;
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.AppendInterval(RevealPause);
  sequence.AppendCallback(engine::Action<>::Owned(this, [this] {
    if (engine::ui::Text* label = exitText.get()) {
      label->SetText(Translate("UIMetaHeads/LOST_ALL"));
      label->SetColor(engine::Color::red());
    }
    SetActive(exitButton, true);
    SetInteractable(exitButton, true);
    SetActive(continueButton, true);
  }));
  sequence.SetTarget(this);
}

// Buys the lost round back: the same round is dealt again and the earlier rewards are kept. Too
// few crystals leave everything as it was.
void CardGameWindow::OnContinueClicked() {
  if (!_loseAll || _closing) return;
  const CardGameRound* round = Round();
  if (!round) return;
  Currency::Wallet* wallet = _wallet.Value();
  if (!wallet || wallet->GetCurrency(CurrencyType::C) < BigInteger(round->continuePrice)) return;
  CardGameContinueSignal paid;
  paid.Sum = round->continuePrice;
  paid.Girl = _girl;
  paid.Level = _currentRound;
  Fire(paid);
  wallet->Decrease(BigInteger(round->continuePrice), CurrencyType::C);
  SetActive(continueButton, false);
  // The discount adds up over the whole game and also applies to later rounds. After two continues
  // a round of 60 percent is played at 40.
  _failChanceDecrease += 10;
  if (engine::ui::Text* label = exitText.get()) {
    label->SetText(Translate("UIMetaHeads/TAKE_AND_EXIT"));
    label->SetColor(engine::Color::white());
  }
  // Cleared in the same call as the payment, so a second tap on the button is refused and not
  // charged.
  _loseAll = false;
  // The exit waits until the round is dealt again.
  SetInteractable(exitButton, false);
  engine::Sequence sequence = engine::Tweens::NewSequence();
  if (engine::ui::CanvasGroup* group = cardsGroup.get()) {
    engine::Ref<engine::ui::CanvasGroup> ref = group;
    sequence.Append(engine::Tweens::To(
        group, [ref] { return ref ? ref->alpha() : 0.f; },
        [ref](float a) {
          if (ref) ref->SetAlpha(a);
        },
        0.f, 1.f));
  } else {
    // Without a group to fade, the same second passes before the new deal.
    sequence.AppendInterval(1.f);
  }
  sequence.AppendCallback(engine::Action<>::Owned(this, [this] {
    NextDeal();
    SetInteractable(exitButton, true);
  }));
  sequence.SetTarget(this);
}

void CardGameWindow::OnExitButtonClicked() {
  // The button stays live while the window pops out: the rewards are credited once.
  if (_credited || _closing) return;
  _credited = true;
  SetInteractable(exitButton, false);
  // After a bust the window closes without passing through the payout, so nothing in `_rewards` is
  // credited.
  if (_loseAll) {
    CardGameLoseSignal lost;
    lost.Girl = _girl;
    lost.Level = _currentRound;
    Fire(lost);
    Close();
    return;
  }
  // Leaving before all rounds are won is reported with the number of wins so far; a finished game
  // has already sent its win signal. Both paths are paid out.
  if (_currentRound != RoundsCount) {
    CardGameLeaveSignal left;
    left.Girl = _girl;
    left.Level = _currentRound;
    Fire(left);
  }
  GetRewardAndExit();
}

// Adds up the rewards by kind, credits each total once, and closes the window directly or through
// the chest popup.
void CardGameWindow::GetRewardAndExit() {
  BigInteger coins;
  int minutes = 0;
  int crystals = 0;
  int chests = 0;
  const Gameplay::Locations::Rooms::RoomsHolder* rooms = _roomsHolder.Value();
  for (const CardGameReward& reward : _rewards) {
    switch (reward.reward) {
      case CardGameRewardType::Kisses:
        // The value is in minutes and the income is asked for in seconds: 45 becomes 2700. The
        // amount is worked out at payout, so it follows the income at that time and not at the
        // win.
        if (rooms) coins += rooms->IncomeForSeconds(reward.value * 60);
        break;
      case CardGameRewardType::Time:
        minutes += reward.value;
        break;
      case CardGameRewardType::Crystals:
        crystals += reward.value;
        break;
      case CardGameRewardType::Booster:
        // Each such reward is one chest, whatever its value says.
        ++chests;
        break;
    }
  }
  if (Currency::Wallet* wallet = _wallet.Value()) {
    wallet->Increase(coins, CurrencyType::A);
    wallet->Increase(BigInteger(crystals), CurrencyType::C);
  }
  if (minutes > 0)
    if (auto* skip = _roomsHolder.Value()) skip->GetIncomeForMinutes(minutes);
  if (chests > 0)
    if (auto* windows = _windowManager.Value()) {
      // This window stays open under the popup and is closed by the action passed to it, hence the
      // return before the direct `Close`.
      windows->Open(GameCore::UI::WindowSystem::WindowsList::BoosterPopup,
                    {std::any(0), std::any(chests), std::any(-1),
                     std::any(engine::Action<>::Owned(this, [this] { Close(); }))});
      return;
    }
  Close();
}

void CardGameWindow::OnInfoClicked() {
  if (auto* windows = _windowManager.Value())
    windows->Open(GameCore::UI::WindowSystem::WindowsList::WarningPopup,
                  {std::any(Translate("UIMetaHeads/INFO")), std::any(Translate("UIMetaTexts/WHILE_YOU_WERE"))});
}

// Shows a line in the speech bubble for about 4.4 seconds: 0.7 to pop in, 3 to stay, 0.7 to shrink
// away. A line still showing is cut off first, so its shrinking can't hide the new one.
void CardGameWindow::ShowReplica(const std::string& text) {
  if (engine::ui::Text* label = replicaText.get()) label->SetText(text);
  engine::Transform* bubble = replicaBubble.get();
  if (!bubble) return;
  engine::Tweens::Kill(bubble);
  bubble->SetLocalScale(Vector3::zero());
  bubble->gameObject()->SetActive(true);
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.Append(engine::TransformTweens::Scale(bubble, 1.2f, 0.5f));
  sequence.Append(engine::TransformTweens::Scale(bubble, 1.f, 0.2f));
  sequence.AppendInterval(3.f);
  sequence.Append(engine::TransformTweens::Scale(bubble, 1.2f, 0.2f));
  sequence.Append(engine::TransformTweens::Scale(bubble, 0.f, 0.5f));
  sequence.SetTarget(bubble);
}

// Builds a bowed path of four points, so `MaxPathSize` must be at least 4. The point `p` is set
// off sideways from the centre, and the two inner points lie halfway between it and the ends. From
// (0, 0) to (100, 0) with `p` at (50, 40) they are (25, 20) and (75, 20).
std::vector<Vector3> CardGameWindow::GeneratePath(Vector2 a, Vector2 b) const {
  std::vector<Vector3> path(MaxPathSize);
  path[0] = {a.x, a.y, 0};
  path[3] = {b.x, b.y, 0};
  const Vector2 c = GetCenterPoint(a, b);
  const Vector2 delta = b - a;
  const float length = delta.magnitude();
  // Start and target may coincide; the zero vector avoids a division by zero and leaves no
  // sideways offset.
  const Vector2 u = length > 0.00001f ? delta / length : Vector2::zero();
  const Vector2 n = RotateTo90Degres(u);
  float r = engine::Random::Range(VectorMinMagnitude, VectorMaxMagnitude);
  // The normal turns round with the direction of flight. Changing the sign for leftward flights
  // keeps the bow on the same side.
  if (a.x > b.x) r = -r;
  Vector2 p = c + n * r;
  // When the bow would leave the canvas sideways, it is drawn to the other side with a newly
  // rolled size. The test expects x measured from the canvas centre, hence the subtraction.
  if (_uiPositionConverter && !_uiPositionConverter->AxisXInBound(p.x - _canvasCenterX)) {
    const float again = engine::Random::Range(VectorMinMagnitude, VectorMaxMagnitude);
    p = c + n * (r > 0 ? -again : again);
  }
  const Vector2 first = (a + p) / 2.f;
  const Vector2 second = (p + b) / 2.f;
  path[1] = {first.x, first.y, 0};
  path[2] = {second.x, second.y, 0};
  return path;
}

engine::Sequence CardGameWindow::FlySequence(engine::Transform* flyItem, Vector3 target) {
  const Vector3 from = flyItem->position();
  std::vector<Vector3> path = GeneratePath({from.x, from.y}, {target.x, target.y});
  // The item is put on the first point, so the tween gets just the other three as waypoints.
  flyItem->SetPosition(path[0]);
  engine::Sequence inner = engine::Tweens::NewSequence();
  inner.Join(engine::TransformTweens::Path(flyItem, {path.begin() + 1, path.end()}, DurationFlying, 10)
                 .SetEase(engine::Ease::InOutSine));
  inner.Join(engine::TransformTweens::Scale(flyItem, 0.8f, DurationFlying));
  engine::Sequence outer = engine::Tweens::NewSequence();
  outer.Append(inner);
  outer.SetTarget(flyItem);
  return outer;
}

// May be reached from the exit, the payout or the popup's action. The flag makes the closing
// signal go out once and stops the pending callbacks that check it.
void CardGameWindow::Close() {
  if (_closing) return;
  _closing = true;
  CardGameSignal closed;
  closed.Started = false;
  Fire(closed);
  AnimatedWindow::Close();
}

// Undoes the subscriptions of `Init`. Each bind must name the same method and object as there, or
// the listener is not found and would keep pointing at a destroyed window.
void CardGameWindow::OnDestroy() {
  if (engine::ui::Button* b = watchAdButton.get())
    b->onClick().RemoveListener(engine::Bind<&CardGameWindow::OnWatchAdClicked>(this));
  if (engine::ui::Button* b = startForCashButton.get())
    b->onClick().RemoveListener(engine::Bind<&CardGameWindow::OnStartForCashClicked>(this));
  if (engine::ui::Button* b = continueButton.get())
    b->onClick().RemoveListener(engine::Bind<&CardGameWindow::OnContinueClicked>(this));
  if (engine::ui::Button* b = exitButton.get())
    b->onClick().RemoveListener(engine::Bind<&CardGameWindow::OnExitButtonClicked>(this));
  if (engine::ui::Button* b = infoButton.get()) b->onClick().RemoveListener(engine::Bind<&CardGameWindow::OnInfoClicked>(this));
  // The card actions capture this window, so they are emptied in case a card outlives it.
  for (const auto& card : cards)
    if (card) card->onClicked = {};
}

}  // namespace UI::Windows::CardGame
