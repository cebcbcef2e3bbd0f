/*
 * Runs a quiz with one girl, from the choice of a card to a win or a loss. Init wires the buttons
 * and reads the saved attempts; OnGirlSelected fixes the girl and opens the start page, from which
 * a watched video or a payment leads to StartGame. Each question then passes through SetupChain,
 * OnAnswer, AfterAnswer and AfterThermometer, linked by callbacks that run when the speech
 * bubble's tweens end. The flags _girlChosen, _gameStarted, _awaitingContinue and _closing decide
 * which clicks count at each stage, and _currentChainIndex with _girlId selects the question.
 */
#include "minigames/quiz/QuizGameWindow.h"

#include <algorithm>
#include <any>

#include "economy/currency/Wallet.h"
#include "economy/puzzle/PuzzleCollection.h"
#include "economy/rooms/RoomsHolder.h"
#include "economy/boosters/records/DailyRewardData.h"
#include "framework/audio/IAudioManager.h"
#include "framework/configs/ConfigManager.h"
#include "framework/registry/ManagersHolder.h"
#include "framework/signals/ISignalSystem.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "framework/signals/catalogue/Signals.h"
#include "framework/storage/DataStorage.h"
#include "framework/storage/DataStorageKeys.h"
#include "framework/time/TimeProvider.h"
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

namespace UI::Windows::QuizGame {
namespace {

using bignum::BigInteger;
using Currency::CurrencyType;
using Managers::DataStorageKeys;

// Extra seconds the bubble stays up with its new text before the callback runs.
constexpr float QuestionDelay = 0.3f;

std::string Translate(const std::string& term) { return engine::LocalizationManager::GetTranslation(term); }

// A random term of a list, translated; empty for an empty list.
std::string RandomLine(std::vector<std::string> terms) {
  if (terms.empty()) return "";
  return Translate(GamesCore::Utils::ListExtensions::Random(terms));
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* go = object.get()) go->SetActive(active);
}

// For component references: switches the whole object that holds the component, not just the
// component.
template <class T>
void SetActive(const engine::Ref<T>& component, bool active) {
  if (T* c = component.get()) c->gameObject()->SetActive(active);
}

}  // namespace

template <class T>
void QuizGameWindow::Fire(const T& signal) {
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) bus->Fire(signal);
}

// The index counts from 0: chains 0 to 3 cost the base price, 4 and 5 twice, 6 and 7 three times,
// and 8 onwards four times.
int QuizGameWindow::ContinueMultiplier(int chainIndex) {
  if (chainIndex <= 3) return 1;
  if (chainIndex <= 5) return 2;
  if (chainIndex <= 7) return 3;
  return 4;
}

std::string QuizGameWindow::Title() const { return Translate(infoTitleAlias); }

std::string QuizGameWindow::Description() const { return Translate(infoDescriptionAlias); }

// Falls back on the engine's clock when there is no time provider, so the cool-down still runs.
engine::DateTime QuizGameWindow::Now() const {
  const PelluxUtils::TimeProvider* time = _timeProvider.Value();
  return time ? time->GetTime() : engine::DateTime::Now();
}

void QuizGameWindow::Init(GameCore::UI::WindowSystem::IWindowManager* winManager,
                          const GameCore::UI::WindowSystem::WindowArgs& args) {
  AnimatedWindow::Init(winManager, args);
  InitUnlockConditions();

  // Stays hidden until OnGirlSelected has a girl, and with her a sprite to show.
  SetActive(background, false);
  Signals::QuizGameSignal started;
  started.Started = true;
  Fire(started);
  GameCore::ManagersHolder::TryGetManager(_audioManager);

  const Managers::Configs::ConfigManager* configs = _configManager.Value();
  _config = configs ? configs->TryGetConfig<QuizGameConfig>(QuizGameConfig::ConfigName) : nullptr;
  // The window still opens without a configuration, but OnGirlSelected then refuses every card, so
  // no game can start.
  if (!_config) engine::Log::Warning("[QuizGameWindow] No configuration QuizGameConfig");
  if (Managers::DataStorage* storage = _dataStorage.Value()) {
    storage->ReadData(DataStorageKeys::QuizGameAttemptsCount, _attemptsCount);
    storage->ReadData(DataStorageKeys::QuizGameDate, _attemptsRunoutDate);
  }

  if (engine::ui::Button* b = watchAdButton.get()) b->onClick().AddListener(engine::Bind<&QuizGameWindow::OnVideoClick>(this));
  if (engine::ui::Button* b = startForCashButton.get())
    b->onClick().AddListener(engine::Bind<&QuizGameWindow::OnStartForCash>(this));
  if (engine::ui::Button* b = exitButton.get()) b->onClick().AddListener(engine::Bind<&QuizGameWindow::OnExit>(this));
  if (engine::ui::Button* b = continueForCashButton.get())
    b->onClick().AddListener(engine::Bind<&QuizGameWindow::OnContinueForCash>(this));
  if (engine::ui::Button* b = infoButton.get()) b->onClick().AddListener(engine::Bind<&QuizGameWindow::OnInfo>(this));

  // One division for each chain, as each right answer raises the temperature once.
  if (ThermometerController* bar = thermometer.get()) bar->SetDivisions(_config ? static_cast<int>(_config->chains.size()) : 0);

  _questionRectTransform = question;
  for (size_t i = 0; i < answers.size(); ++i) {
    // _reactions and _answerListeners run parallel to answers, with an entry even for an empty
    // slot, so one index serves all three.
    _reactions.emplace_back();
    engine::Action<> listener = engine::Action<>::Owned(this, [this, i] { OnAnswer(static_cast<int>(i)); });
    // Kept because OnDestroy needs this very delegate to detach the lambda; it can't be rebuilt
    // there as a Bind can.
    _answerListeners.push_back(listener);
    if (AnswerItem* item = answers[i].get()) item->AddListener(listener);
  }
}

void QuizGameWindow::InitUnlockConditions() {
  MiniGames::CardLockersManager* lockers = cardLockersManager.get();
  if (!lockers) return;
  lockers->SetStorageKey(StorageKey);
  Managers::DataStorage* storage = _dataStorage.Value();
  const Gameplay::Locations::Rooms::RoomsHolder* rooms = _roomsHolder.Value();
  const Puzzle::PuzzleCollection* puzzles = _puzzleCollection.Value();

  // True when at least one holder has its picture at this index completed. The size test comes
  // first, as holders may have fewer pictures.
  const auto pictureCompleted = [puzzles](size_t picture) {
    if (!puzzles) return false;
    return std::any_of(puzzles->puzzles.begin(), puzzles->puzzles.end(), [picture](const auto& holder) {
      return holder && holder->puzzles.size() > picture && holder->puzzles[picture] &&
             holder->puzzles[picture]->IsPuzzleCompleted();
    });
  };
  int wheelSpins = 0;
  int dailyRewards = 0;
  if (storage) {
    storage->ReadData(DataStorageKeys::WheelSpinCount, wheelSpins);
    storage->ReadData(DataStorageKeys::DailyRewardCount, dailyRewards);
  }
  // A zero counter may only mean that it was not written yet, so the calendar record supplies the
  // number. It is stored at once, and a later opening that reads a value above 0 skips this step.
  if (dailyRewards == 0 && storage) {
    std::shared_ptr<DailyReward::DailyRewardData> calendar;
    if (storage->ReadData(DataStorageKeys::DailyRewardData, calendar) && calendar) {
      dailyRewards = calendar->lastRewardIndex;
      storage->PutData(DataStorageKeys::DailyRewardCount, serial::ObjectRef(dailyRewards));
    }
  }

  const std::string title = Translate("UIMetaHeads/LOCKED");
  const auto card = [this](size_t index) { return index < girlCards.size() ? girlCards[index].get() : nullptr; };
  // The id is the one OnGirlSelected later hands to OnCardSelected, while cardIndex is the place
  // in girlCards: girl 4 has card 0. An index past the list gives a null card.
  const auto add = [&](int id, size_t cardIndex, std::string description, bool valid) {
    lockers->AddCardLocker(std::make_shared<MiniGames::CardLocker>(id, valid, UnlockPrice, title,
                                                                   std::move(description), card(cardIndex)));
  };
  add(4, 0, Translate("UIMetaTexts/TO_START_MARIAM"), rooms && rooms->GetRoomsOpened(9, 18) > 1);
  add(5, 1, Translate("UIMetaTexts/TO_START_DIXIE"), pictureCompleted(1));
  // The comparisons are strict: 14 spins fail and 15 pass, just as 9 daily rewards fail and 10
  // pass below. The count so far is formatted into the description.
  add(6, 2, engine::Format(Translate("UIMetaTexts/TO_START_CAMILLA"), wheelSpins), wheelSpins > 14);
  add(7, 3, engine::Format(Translate("UIMetaTexts/TO_START_JULIA"), dailyRewards), dailyRewards > 9);
}

// Checked each frame, because an ad can finish loading and the cool-down can reset the attempts
// while the page is open.
void QuizGameWindow::Update() {
  const Ads::VideoAd* videoAd = _videoAd.Value();
  if (engine::ui::Button* b = watchAdButton.get())
    b->SetInteractable(videoAd && videoAd->IsAdLoaded() && _attemptsCount < MaxTriesCount);
}

void QuizGameWindow::OnGirlSelected(int id) {
  if (_girlChosen || _closing) return;
  // A true result ends the click here, before _girlChosen is set, so another card can still be
  // chosen.
  if (MiniGames::CardLockersManager* lockers = cardLockersManager.get(); lockers && lockers->OnCardSelected(id)) return;
  if (!_config || id < 0 || id >= static_cast<int>(_config->girls.size())) {
    engine::Log::Warning(engine::Format("[QuizGameWindow] No girl {0} in QuizGameConfig", id));
    return;
  }
  // Nothing in these methods clears the flag again, so the window keeps to one girl.
  _girlChosen = true;
  _girlId = id;
  const auto index = static_cast<size_t>(id);
  // A girl without a prefab leaves _girl empty; the quiz goes on, and AfterAnswer skips the
  // figure.
  if (index < girls.size())
    if (engine::GameObject* figure = Minigames::UiParts::Create(girls[index].get(), girlHolder.get()))
      _girl = figure->GetComponent<GirlController>();
  if (engine::ui::Image* image = background.get()) {
    if (index < backgroundVariants.size()) image->SetSprite(backgroundVariants[index].get());
    image->gameObject()->SetActive(true);
  }
  if (engine::ui::Text* title = startGameTitle.get()) title->SetText(Translate(_config->girls[index].girlTitleKey));

  if (engine::ui::Image* image = background.get()) ShowMessage(image->transform(), {});
  ChangePage(chooseContent.get(), startContent.get(), {});
  // Comes after ChangePage, which activates the start page before it returns: the routine's
  // waiting loop ends at once on an inactive page.
  StartCoroutine(StartPageRoutine());
}

// From the third counted attempt on the price doubles: a base of 50 stays 50 for counts 0 to 2 and
// becomes 100 at 3.
int QuizGameWindow::Price() const {
  const int price = _config ? _config->startGamePrice : 0;
  return _attemptsCount > 2 ? price * 2 : price;
}

// Sets the charged amount and the shown price together; Pay reads the button's amount, so the two
// must not drift apart.
void QuizGameWindow::SetStartPrice(int price) {
  if (GameCore::UI::IAPRequestButton* b = startForCashButton.get()) b->gemsAmount = BigInteger(price);
  if (engine::ui::Text* label = startPrice.get()) label->SetText(engine::Format(Translate(startPriceAlias), price));
}

void QuizGameWindow::StoreAttempts() {
  if (Managers::DataStorage* storage = _dataStorage.Value())
    storage->PutData(DataStorageKeys::QuizGameAttemptsCount, serial::ObjectRef(_attemptsCount));
}

// Prices the start page and, once the attempts are used up, runs the countdown on the video
// button. When the time has passed it resets the attempts to 0 and puts the base price back.
engine::Routine QuizGameWindow::StartPageRoutine() {
  SetStartPrice(Price());
  Managers::DataStorage* storage = _dataStorage.Value();
  if (_attemptsCount < MaxTriesCount) {
    // While attempts are left, each visit moves the stamp to now. The cool-down thus counts from
    // the last opening of this page that still had an attempt, not from the game that used it up.
    _attemptsRunoutDate = Now();
    if (storage) storage->PutData(DataStorageKeys::QuizGameDate, serial::ObjectRef(_attemptsRunoutDate));
    co_return;
  }
  // Leaving the page ends the loop; the stored stamp lets a later visit pick the countdown up
  // where it should be.
  while (startContent && startContent->activeInHierarchy()) {
    const engine::DateTime now = Now();
    // A clock set back restarts the cool-down from now rather than lengthening it.
    if (now < _attemptsRunoutDate) {
      _attemptsRunoutDate = now;
      if (storage) storage->PutData(DataStorageKeys::QuizGameDate, serial::ObjectRef(_attemptsRunoutDate));
    }
    const engine::TimeSpan elapsed = now - _attemptsRunoutDate;
    // With a span of 4 hours and 1:30:00 elapsed, the label shows 02:30:00. At exactly the full
    // span the test fails and the reset below runs.
    if (elapsed < _timeSpan) {
      if (engine::ui::Text* label = watchAdButtonText.get()) {
        label->SetText(engine::FormatArg(_timeSpan - elapsed).ToString("hh\\:mm\\:ss"));
        // The countdown reads as what it counts down to.
        engine::ui::AccessibleLabel::On(label->gameObject(), "Labels/NEXT_VIDEO_IN", {label->text()});
      }
      co_await engine::NextFrame{};
      continue;
    }
    if (engine::ui::Text* label = watchAdButtonText.get()) {
      label->SetText(Translate(videoAdButtonAlias));
      engine::ui::AccessibleLabel::On(label->gameObject(), {});
    }
    SetStartPrice(_config ? _config->startGamePrice : 0);
    _attemptsCount = 0;
    // Saved at once, so that the reset outlasts the window.
    StoreAttempts();
    co_return;
  }
}

void QuizGameWindow::OnVideoClick() {
  if (!_girlChosen || _gameStarted || _closing || _attemptsCount >= MaxTriesCount) return;
  // The video pays this window only, and only while it is shown.
  if (Ads::VideoAd* videoAd = _videoAd.Value()) videoAd->Show(engine::Bind<&QuizGameWindow::OnVideoWatched>(this));
}

void QuizGameWindow::OnVideoWatched() {
  // Tested again because the video ends some time after the click, and by then the window may be
  // closing or a paid start may have been made.
  if (!isActiveAndEnabled() || _gameStarted || _closing) return;
  StartGame();
}

void QuizGameWindow::OnStartForCash() {
  // A second tap while the first start is under way must not charge again.
  if (!_girlChosen || _gameStarted || _closing) return;
  Pay(Purchase::Start);
}

void QuizGameWindow::OnContinueForCash() {
  if (!_awaitingContinue || _closing) return;
  Pay(Purchase::Continue);
}

// Shared by start and continue: checks the balance, reports the sum, charges, then moves the game
// on. The price comes from the button that was pressed, as SetStartPrice or Lose last set it.
void QuizGameWindow::Pay(Purchase purchase) {
  const GameCore::UI::IAPRequestButton* button =
      purchase == Purchase::Start ? startForCashButton.get() : continueForCashButton.get();
  if (!button) return;
  const BigInteger amount = button->gemsAmount;
  Currency::Wallet* wallet = _wallet.Value();
  // A balance equal to the price is enough, and a missing wallet counts as too little. Nothing has
  // been fired or changed up to here.
  if (!wallet || wallet->GetCurrency(CurrencyType::C) < amount) {
    engine::Log::Info("Not enough currency to start");
    return;
  }
  QuizGameContinueSignal paid;
  // The signal carries an int, so a larger amount is reported as INT32_MAX; the wallet is still
  // charged in full.
  paid.Sum = amount.FitsInt32() ? amount.ToInt32() : INT32_MAX;
  paid.Girl = _girlId;
  paid.Level = _currentChainIndex;
  Fire(paid);
  wallet->Decrease(amount, CurrencyType::C);
  if (purchase == Purchase::Continue) {
    ContinueGame();
    return;
  }
  QuizGameStartedSignal startedGame;
  startedGame.Girl = _girlId;
  startedGame.Sum = _config ? _config->startGamePrice : 0;
  Fire(startedGame);
  StartGame();
}

// Both the video and the payment end up here, so both count as an attempt. The test for chains
// also lets the later steps use _config without a check.
void QuizGameWindow::StartGame() {
  if (!_config || _config->chains.empty()) {
    engine::Log::Warning("[QuizGameWindow] QuizGameConfig has no chains");
    return;
  }
  // Set before the page change starts, so that further taps on the start page are refused during
  // its tweens.
  _gameStarted = true;
  ++_attemptsCount;
  StoreAttempts();
  if (engine::ui::Text* label = girlName.get())
    label->SetText(Translate(_config->girls[static_cast<size_t>(_girlId)].girlNameKey));
  // The first question waits for the game page to finish growing; SetupChain then deals the
  // answers once the question is up.
  ChangePage(startContent.get(), gameContent.get(), engine::Action<>::Owned(this, [this] {
    StoreAttempts();
    SetQuestionText(QuestionOf(_currentChainIndex), engine::Bind<&QuizGameWindow::SetupChain>(this), QuestionDelay);
  }));
}

// Variants are indexed by girl id, so a chain with too few of them gives null for the later girls.
const Variant* QuizGameWindow::CurrentVariant() const {
  if (!_config || _currentChainIndex < 0 || _currentChainIndex >= static_cast<int>(_config->chains.size())) return nullptr;
  const Chain& chain = _config->chains[static_cast<size_t>(_currentChainIndex)];
  if (_girlId < 0 || _girlId >= static_cast<int>(chain.variants.size())) return nullptr;
  return &chain.variants[static_cast<size_t>(_girlId)];
}

// Makes the same range checks as CurrentVariant, but yields an empty line instead of null, so the
// bubble can still run its callback.
std::string QuizGameWindow::QuestionOf(int chainIndex) const {
  if (!_config || chainIndex < 0 || chainIndex >= static_cast<int>(_config->chains.size())) return "";
  const Chain& chain = _config->chains[static_cast<size_t>(chainIndex)];
  if (_girlId < 0 || _girlId >= static_cast<int>(chain.variants.size())) return "";
  return Translate(chain.variants[static_cast<size_t>(_girlId)].questionKey);
}

// Deals the answers for the current question: splits the pool into right and wrong, draws the
// wanted number of each, mixes them and fills the buttons.
void QuizGameWindow::SetupChain() {
  if (engine::Transform* panel = answer.get()) ShowMessage(panel, {});
  const Variant* variant = CurrentVariant();
  if (!variant) {
    engine::Log::Error(engine::Format("[QuizGameWindow] Chain {0} has no question for girl {1}", _currentChainIndex, _girlId));
    return;
  }
  std::vector<const Answer*> right;
  std::vector<const Answer*> wrong;
  for (const Answer& option : variant->answers) (option.isValid ? right : wrong).push_back(&option);
  const Chain& chain = _config->chains[static_cast<size_t>(_currentChainIndex)];
  const int buttons = static_cast<int>(answers.size());
  // With 4 buttons a count of 1 gives 1 right and 3 wrong answers; a count of 6 is cut to 4 and
  // leaves no wrong ones. The cut keeps the second draw from going negative.
  const int rightCount = std::clamp(chain.validAnswersCount, 0, buttons);
  // A short pool is only logged: the draw takes what there is, and the buttons left over are
  // hidden below.
  if (static_cast<int>(right.size()) < rightCount || static_cast<int>(wrong.size()) < buttons - rightCount)
    engine::Log::Error(engine::Format("[QuizGameWindow] Chain {0} of girl {1} has too few answers", _currentChainIndex, _girlId));

  std::vector<const Answer*> shown;
  const auto pick = [&shown](std::vector<const Answer*>& pool, int count) {
    for (int n = 0; n < count && !pool.empty(); ++n) {
      const int at = engine::Random::Range(0, static_cast<int>(pool.size()));
      shown.push_back(pool[static_cast<size_t>(at)]);
      // Taking the drawn answer out of the pool keeps it from appearing on two buttons.
      pool.erase(pool.begin() + at);
    }
  };
  pick(right, rightCount);
  pick(wrong, buttons - rightCount);
  // Needed because the right answers were drawn first and would otherwise sit on the first
  // buttons.
  GamesCore::Utils::ListExtensions::Shuffle(shown);

  for (size_t i = 0; i < answers.size(); ++i) {
    AnswerItem* item = answers[i].get();
    if (!item) continue;
    if (i >= shown.size()) {
      item->gameObject()->SetActive(false);
      // Clears the reaction left from the last question, so the entry matches the hidden button.
      _reactions[i] = {};
      continue;
    }
    item->gameObject()->SetActive(true);
    item->SetDefaultSprite(defaultAnswerSprite.get());
    item->SetText(Translate(shown[i]->answerKey));
    item->SetSelectedSprite(shown[i]->isValid ? validAnswerSprite.get() : inValidAnswerSprite.get());
    // Holds all that OnAnswer needs, so a click doesn't have to look the answer up in the
    // configuration again.
    _reactions[i] = {shown[i]->isValid, Translate(shown[i]->girlAnswerKey)};
  }
  // OnAnswer switched the buttons off; they come back only now that each one has its new text and
  // reaction.
  for (const auto& item : answers)
    if (item) item->SetInteractable(true);
}

void QuizGameWindow::OnAnswer(int index) {
  if (!_gameStarted || _awaitingContinue || _closing || index < 0 || index >= static_cast<int>(_reactions.size())) return;
  // Switches off all the buttons, not just the one clicked, so a question takes a single answer.
  for (const auto& item : answers)
    if (item) item->SetInteractable(false);
  if (engine::Transform* panel = answer.get()) HideMessage(panel, {});
  // Copied for the callback, which runs only after her reply has been shown.
  const bool valid = _reactions[static_cast<size_t>(index)].isValid;
  SetQuestionText(_reactions[static_cast<size_t>(index)].girlAnswer,
                  engine::Action<>::Owned(this, [this, valid] { AfterAnswer(valid); }), QuestionDelay);
}

void QuizGameWindow::AfterAnswer(bool valid) {
  if (!valid) {
    Lose();
    return;
  }
  if (const engine::AudioClip* clip = correctAnswerSound.get()) {
    if (_audioManager) _audioManager->PlayOneShot(clip, GameCore::Audio::ClipType::Fx);
  } else {
    engine::Log::Warning("[PlaySound] audioClip is NULL");
  }
  // Must be taken before the thermometer step: without a thermometer AfterThermometer runs at once
  // and may raise _currentChainIndex, and the reward below would then come from the next chain.
  const Chain& chain = _config->chains[static_cast<size_t>(_currentChainIndex)];
  if (ThermometerController* bar = thermometer.get())
    bar->IncreaseTemperature(engine::Bind<&QuizGameWindow::AfterThermometer>(this));
  else
    AfterThermometer();
  if (chain.isRewarded) {
    // Only gathered here; ApplyRewards is called from OnWinClick, after the last chain.
    if (QuizRewardsHolder* row = quizRewardsHolder.get()) row->AddReward(chain.quizReward);
    if (GirlController* figure = _girl.get()) figure->ActivateNextPart();
  }
}

void QuizGameWindow::AfterThermometer() {
  // With 10 chains a right answer at index 9 wins, while index 8 moves on to 9.
  if (_currentChainIndex + 1 >= static_cast<int>(_config->chains.size())) {
    Win();
    return;
  }
  QuizGameLevelUpSignal levelUp;
  levelUp.Girl = _girlId;
  // Carries the chain just answered, as the index is raised only after the signal.
  levelUp.Level = _currentChainIndex;
  Fire(levelUp);
  ++_currentChainIndex;
  SetQuestionText(QuestionOf(_currentChainIndex), engine::Bind<&QuizGameWindow::SetupChain>(this), QuestionDelay);
}

void QuizGameWindow::Lose() {
  SetQuestionText(RandomLine(_config->lostText), {}, QuestionDelay);
  // With a continue price of 10, a loss at chain 5 costs 20 and one at chain 8 costs 40.
  const int price = _config->startContinuePrice * ContinueMultiplier(_currentChainIndex);
  if (GameCore::UI::IAPRequestButton* b = continueForCashButton.get()) b->gemsAmount = BigInteger(price);
  if (engine::ui::Text* label = continueForCashPrice.get()) label->SetText(std::to_string(price));
  SetActive(continueForCashButton, true);
  SetActive(exitButton, true);
  // The close button gives way to the exit button, whose handler reports the loss before it closes
  // the window.
  SetActive(closeButton, false);
  // Opens OnContinueForCash and OnExit, and makes OnAnswer ignore clicks until ContinueGame clears
  // it.
  _awaitingContinue = true;
}

void QuizGameWindow::ContinueGame() {
  _awaitingContinue = false;
  SetActive(closeButton, true);
  SetActive(continueForCashButton, false);
  SetActive(exitButton, false);
  // The index has not moved, so the same question is asked again, but SetupChain draws and mixes
  // its answers afresh.
  SetQuestionText(QuestionOf(_currentChainIndex), engine::Bind<&QuizGameWindow::SetupChain>(this), QuestionDelay);
}

void QuizGameWindow::OnExit() {
  if (!_awaitingContinue || _closing) return;
  QuizGameLoseSignal lost;
  lost.Girl = _girlId;
  lost.Level = _currentChainIndex;
  // Sent before Close, so listeners hear of the loss ahead of the signal that the quiz has ended.
  Fire(lost);
  Close();
}

void QuizGameWindow::Win() {
  SetQuestionText(RandomLine(_config->winText), {}, QuestionDelay);
  QuizGameWinSignal won;
  won.Girl = _girlId;
  Fire(won);
  if (engine::Transform* text = winText.get()) {
    text->gameObject()->SetActive(true);
    ShowMessage(text, {});
  }
  if (engine::GameObject* particles = winParticles.get()) {
    particles->SetActive(true);
    if (auto* system = particles->GetComponent<engine::ParticleSystem>()) system->Play();
  }
  SetActive(winButton, true);
  // Hidden so that the win button takes its place as the way on.
  SetActive(closeButton, false);
  // Attached here rather than in Init, as the button has a use only after a win.
  if (engine::ui::Button* b = winButton.get()) b->onClick().AddListener(engine::Bind<&QuizGameWindow::OnWinClick>(this));
}

void QuizGameWindow::OnWinClick() {
  // The row is credited once, however often the button is tapped.
  if (_rewardsApplied) return;
  _rewardsApplied = true;
  if (engine::ui::Button* b = winButton.get()) b->SetInteractable(false);
  if (QuizRewardsHolder* row = quizRewardsHolder.get()) row->ApplyRewards();
}

void QuizGameWindow::OnInfo() {
  if (auto* windows = _windowManager.Value())
    windows->Open(GameCore::UI::WindowSystem::WindowsList::WarningPopup, {std::any(Title()), std::any(Description())});
}

void QuizGameWindow::Close() {
  if (_closing) return;
  // Set before anything else, so the click handlers refuse further input during the closing
  // animation, and the end signal goes out once even if Close is called again.
  _closing = true;
  Signals::QuizGameSignal closed;
  closed.Started = false;
  Fire(closed);
  AnimatedWindow::Close();
}

// A Bind made anew from the same method and object has to match the one added earlier. The answer
// lambdas can't be matched that way, so their stored delegates are used.
void QuizGameWindow::OnDestroy() {
  if (engine::ui::Button* b = watchAdButton.get()) b->onClick().RemoveListener(engine::Bind<&QuizGameWindow::OnVideoClick>(this));
  if (engine::ui::Button* b = startForCashButton.get())
    b->onClick().RemoveListener(engine::Bind<&QuizGameWindow::OnStartForCash>(this));
  if (engine::ui::Button* b = exitButton.get()) b->onClick().RemoveListener(engine::Bind<&QuizGameWindow::OnExit>(this));
  if (engine::ui::Button* b = continueForCashButton.get())
    b->onClick().RemoveListener(engine::Bind<&QuizGameWindow::OnContinueForCash>(this));
  if (engine::ui::Button* b = infoButton.get()) b->onClick().RemoveListener(engine::Bind<&QuizGameWindow::OnInfo>(this));
  if (engine::ui::Button* b = winButton.get()) b->onClick().RemoveListener(engine::Bind<&QuizGameWindow::OnWinClick>(this));
  for (size_t i = 0; i < answers.size() && i < _answerListeners.size(); ++i)
    if (AnswerItem* item = answers[i].get()) item->RemoveListener(_answerListeners[i]);
}

// Scales the target up in 0.2 seconds beside a 0.5 second interval, so the callback comes after
// 0.5 seconds plus the delay: 0.8 with QuestionDelay.
void QuizGameWindow::ShowMessage(engine::Transform* target, engine::Action<> callback, float delay) {
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.AppendInterval(0.5f);
  sequence.Insert(0, engine::TransformTweens::Scale(target, 1.f, 0.2f).SetEase(engine::Ease::OutBack));
  if (delay > 0) sequence.AppendInterval(delay);
  if (callback) sequence.OnComplete(std::move(callback));
  sequence.SetTarget(this);
}

void QuizGameWindow::HideMessage(engine::Transform* target, engine::Action<> callback) {
  engine::Sequence sequence = engine::Tweens::NewSequence();
  // Starting at 1.0 leaves the old text readable for a second before it shrinks; the callback
  // follows at 1.2.
  sequence.Insert(1.0f, engine::TransformTweens::Scale(target, 0.f, 0.2f).SetEase(engine::Ease::InSine));
  if (callback) sequence.OnComplete(std::move(callback));
  sequence.SetTarget(this);
}

void QuizGameWindow::ChangePage(engine::GameObject* from, engine::GameObject* to, engine::Action<> callback) {
  // The callback runs later, when the page may already be destroyed, so it holds a reference it
  // can test instead of the bare pointer.
  engine::Ref<engine::GameObject> fromRef = from;
  if (to) {
    // Scaled to zero before it is activated, or the page would show at its old size until its own
    // tween begins.
    to->transform()->SetLocalScale(engine::Vector3::zero());
    to->SetActive(true);
  }
  engine::Sequence sequence = engine::Tweens::NewSequence();
  if (from) sequence.Append(engine::TransformTweens::Scale(from->transform(), 0.f, 0.3f));
  else sequence.AppendInterval(0.3f);
  sequence.AppendCallback(engine::Action<>::Owned(this, [fromRef] { SetActive(fromRef, false); }));
  if (to) sequence.Append(engine::TransformTweens::Scale(to->transform(), 1.f, 0.3f));
  else sequence.AppendInterval(0.3f);
  if (callback) sequence.OnComplete(std::move(callback));
  sequence.SetTarget(this);
}

// Swaps the bubble's text while it is shrunk away, then runs the callback. With QuestionDelay this
// takes 1.2 seconds to hide and 0.8 to show, 2 in all.
void QuizGameWindow::SetQuestionText(std::string text, engine::Action<> callback, float delay) {
  engine::Transform* bubble = _questionRectTransform.get();
  if (!bubble) {
    if (engine::ui::Text* label = questionText.get()) label->SetText(text);
    // Without a bubble there is nothing to animate, but the callback must still run, as it carries
    // the game to its next step.
    if (callback) callback();
    return;
  }
  HideMessage(bubble, engine::Action<>::Owned(this, [this, text = std::move(text), callback, delay] {
    if (engine::ui::Text* label = questionText.get()) label->SetText(text);
    if (engine::Transform* shown = _questionRectTransform.get()) ShowMessage(shown, callback, delay);
  }));
}

}  // namespace UI::Windows::QuizGame
