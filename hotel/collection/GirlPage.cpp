/*
 * Shows the girl chosen by Init, which stores her index, lock state, top level and starting
 * picture in the page. UpdateView draws the picture and its buttons from that state,
 * SetDescription the portrait and texts, and both look the holder up again each time. Paging
 * changes _currentPage alone and redraws only the picture part. The chest button does not buy
 * anything itself: it fires a focus signal that CollectionWindow answers by turning to the shop.
 */
#include "hotel/collection/GirlPage.h"

#include <algorithm>
#include <string>

#include "economy/boosters/GirlConfig.h"
#include "economy/puzzle/PuzzleCollection.h"
#include "framework/configs/ConfigManager.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "hotel/collection/CollectionWindow.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/StringFormat.h"
#include "platform/services/localization/LocalizationManager.h"
#include "platform/ui/core/AccessibleLabel.h"
#include "platform/ui/layout/LayoutRebuilder.h"

namespace UI::Puzzles {

namespace {

// Gives null for a missing collection, an index out of range (such as the initial -1) or an empty
// slot, so callers need just one check.
std::shared_ptr<Puzzle::PuzzleHolder> HolderOf(const Puzzle::PuzzleCollection* puzzles, int id) {
  if (!puzzles || id < 0 || id >= static_cast<int>(puzzles->puzzles.size())) return nullptr;
  return puzzles->puzzles[id];
}

// A trait of the card's record in the game's language: a word by its term
// "GirlTraits/<word>" ("Fair"), a measure's unit by "Units/<unit>" ("158 cm");
// a value without a term stays as the record has it.
std::string InGameLanguage(const std::string& value) {
  std::string shown;
  if (engine::LocalizationManager::TryGetTranslation("GirlTraits/" + value, shown)) return shown;
  // Splits at the last space and keeps that space with the number: "158 cm" gives "158 " and "cm",
  // and only the unit is replaced.
  const size_t space = value.rfind(' ');
  if (space != std::string::npos && engine::LocalizationManager::TryGetTranslation("Units/" + value.substr(space + 1), shown))
    return value.substr(0, space + 1) + shown;
  return value;
}

}  // namespace

void GirlPage::Start() {
  if (GameCore::SignalSystem* bus = _signals.Value()) {
    bus->Subscribe<Puzzle::PuzzleUpdatedSignal>(engine::Bind<&GirlPage::OnPuzzleUpdated>(this));
    _subscribed = bus;
  }
}

void GirlPage::OnDestroy() {
  // Touches the stored bus only if it is still the registered one.
  if (_subscribed && _subscribed == _signals.Value())
    _subscribed->Unsubscribe<Puzzle::PuzzleUpdatedSignal>(engine::Bind<&GirlPage::OnPuzzleUpdated>(this));
  _subscribed = nullptr;
}

void GirlPage::Init(int girlId) {
  const Puzzle::PuzzleCollection* puzzles = _puzzleCollection.Value();
  std::shared_ptr<Puzzle::PuzzleHolder> holder = HolderOf(puzzles, girlId);
  std::shared_ptr<Puzzle::Puzzle> current = holder ? holder->CurrentPuzzle() : nullptr;
  // Checked before any field is written, so a failed lookup leaves the previous girl's state
  // whole.
  if (!current) {
    engine::Log::Warning("GirlPage: no girl " + std::to_string(girlId));
    return;
  }
  _id = girlId;
  _isUnlocked = holder->isUnlocked;
  _maxLevel = current->puzzleLevel;
  _currentPage = 0;
  // The last picture in the list with a collected piece wins. With pieces in levels 0 and 1 and
  // none in 2, the page opens at 1 although _maxLevel may be 2; with no pieces at all it opens at
  // 0.
  for (const auto& picture : holder->puzzles)
    if (picture && !picture->collectedPuzzles.empty()) _currentPage = picture->puzzleLevel;
  if (roomLabel) roomLabel->SetText(std::to_string(puzzles->GetRoomIdByPuzzleId(girlId)));
  UpdateView();
  SetDescription();
  if (auto* layout = layoutGroup.get())
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(static_cast<engine::ui::RectTransform*>(layout->transform()));
}

void GirlPage::UpdateView() {
  std::shared_ptr<Puzzle::PuzzleHolder> holder = HolderOf(_puzzleCollection.Value(), _id);
  if (!holder) return;
  if (numberText) numberText->SetText(std::to_string(_currentPage + 1));
  // Guards the index and the slot, since either may have no picture; the view then keeps its last
  // one.
  const bool hasPage = _currentPage >= 0 && _currentPage < static_cast<int>(holder->puzzles.size()) &&
                       holder->puzzles[_currentPage];
  if (puzzleView && hasPage) puzzleView->SetPuzzleActive(_id, holder->puzzles[_currentPage]->collectedPuzzles, _currentPage);
  // Offered only on the current picture, so paging back to an earlier one hides the button.
  if (buy) buy->gameObject()->SetActive(holder->CanBuyChest() && !holder->IsPuzzleComplete() && _currentPage == _maxLevel);
  if (next) next->SetActive(_currentPage < _maxLevel);
  if (previous) previous->SetActive(_currentPage > 0);
}

void GirlPage::SetDescription() {
  std::shared_ptr<Puzzle::PuzzleHolder> holder = HolderOf(_puzzleCollection.Value(), _id);
  std::shared_ptr<Boosters::GirlConfig> config;
  if (auto* configs = _configManager.Value()) config = configs->TryGetConfig<Boosters::GirlConfig>(Boosters::GirlConfig::ConfigName);
  // A negative _id needs no test of its own here, because HolderOf has already returned null for
  // it.
  if (!holder || !config || _id >= static_cast<int>(config->girlRecords.size())) {
    engine::Log::Warning("GirlPage: no card record for girl " + std::to_string(_id));
    return;
  }
  const Boosters::GirlRecord& record = config->girlRecords[_id];
  // The default portrait stands in while she is locked, and also when no atlas is set.
  if (avatar) avatar->SetSprite(_isUnlocked && avatarAtlas ? avatarAtlas->GetSprite(record.sprite) : defaultAvatar.get());
  if (girlName) girlName->SetText(engine::LocalizationManager::GetTranslation(record.name));
  heightAlias.SetText(InGameLanguage(record.height));
  weightAlias.SetText(InGameLanguage(record.weight));
  complexionAlias.SetText(InGameLanguage(record.complexion));
  bodyTypeAlias.SetText(InGameLanguage(record.bodyType));
  const int n = static_cast<int>(descriptions.size());
  std::shared_ptr<Puzzle::Puzzle> current = holder->CurrentPuzzle();
  const int k = std::min(_maxLevel + (current && current->IsPuzzleCompleted() ? 1 : 0), n);
  for (int i = 0; i < n; ++i) {
    if (engine::ui::Text* line = descriptions[i].get()) {
      line->gameObject()->SetActive(i < k);
      if (i < k)
        line->SetText(i < static_cast<int>(record.description.size())
                          ? engine::LocalizationManager::GetTranslation(record.description[i])
                          : defaultText);
    }
    if (i < static_cast<int>(descriptionsLocked.size()) && descriptionsLocked[i])
      descriptionsLocked[i]->gameObject()->SetActive(i >= k);
  }
  if (descriptionCount) {
    descriptionCount->SetText(engine::Format("{0}/{1}", k, n));
    engine::ui::AccessibleLabel::On(descriptionCount->gameObject(), "Labels/STORY_LINES",
                                    {std::to_string(k), std::to_string(n)});
  }
}

void GirlPage::NextPuzzle() {
  // Clamped, so a call on the last picture just redraws it.
  _currentPage = std::min(_currentPage + 1, _maxLevel);
  UpdateView();
}

void GirlPage::PreviousPuzzle() {
  _currentPage = std::max(_currentPage - 1, 0);
  UpdateView();
}

void GirlPage::BuyChest() {
  if (GameCore::SignalSystem* bus = _signals.Value()) {
    UI::Windows::CollectionWindow::SetChestFocus focus;
    // The field carries the girl's index, which the window compares with the cards' subtype.
    focus.chestId = _id;
    bus->Fire(focus);
  }
}

void GirlPage::OnPuzzleUpdated(const Puzzle::PuzzleUpdatedSignal& signal) {
  // Running Init again also turns back to the furthest started picture. The test for _id >= 0
  // keeps a page that was never filled from reacting.
  if (_id >= 0 && signal.tiledId.puzzleId == _id) Init(_id);
}

}  // namespace UI::Puzzles
