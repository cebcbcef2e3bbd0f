/*
 * Fills an avatar cell from two sources: the girl's config record gives her sprite and name, and
 * the puzzle collection tells whether she is unlocked. Init stores the id that ShowIncome uses to
 * look up the income multiplier, so it has to run first. It also leaves the bonus badge visible,
 * and ShowIncome then fills or hides it.
 */
#include "hotel/collection/views/AvatarView.h"

#include "economy/boosters/GirlConfig.h"
#include "economy/puzzle/PuzzleCollection.h"
#include "framework/configs/ConfigManager.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/core/StringFormat.h"

namespace UI::Puzzles {

void AvatarView::Init(int id, int level, bool active) {
  _id = id;
  _level = level;
  // Declared outside the if because record points into this config's list, which has to stay alive
  // until Init ends.
  std::shared_ptr<Boosters::GirlConfig> config;
  if (auto* configs = _configManager.Value()) config = configs->TryGetConfig<Boosters::GirlConfig>(Boosters::GirlConfig::ConfigName);
  const Boosters::GirlRecord* record =
      config && id >= 0 && id < static_cast<int>(config->girlRecords.size()) ? &config->girlRecords[id] : nullptr;
  if (!record) engine::Log::Warning("AvatarView: no girl record " + std::to_string(id));
  engine::Sprite* sprite = record && spriteAtlas ? spriteAtlas->GetSprite(record->sprite) : nullptr;
  if (level >= 0 && level < static_cast<int>(avatarBgType.size())) {
    if (bg) bg->SetSprite(avatarBgType[level].get());
  } else {
    engine::Log::Warning("AvatarView: no background for level " + std::to_string(level));
  }
  bool unlocked = false;
  if (auto* puzzles = _puzzleCollection.Value(); puzzles && id >= 0 && id < static_cast<int>(puzzles->puzzles.size()))
    unlocked = puzzles->puzzles[id] && puzzles->puzzles[id]->isUnlocked;
  if (avatar) avatar->SetSprite(unlocked ? sprite : defaultSprite.get());
  if (avatarName && record) avatarName->SetTerm(record->name);
  // An inactive cell overrides the sprite picked above: even a locked girl shows her own picture,
  // drawn with disabledMaterial, instead of defaultSprite.
  if (!active) {
    if (avatar) {
      avatar->SetMaterial(disabledMaterial);
      avatar->SetSprite(sprite);
    }
    if (bg) bg->SetMaterial(disabledMaterial);
  }
  if (modifierBG) modifierBG->SetActive(true);
}

void AvatarView::ShowIncome() {
  const Puzzle::PuzzleCollection* puzzles = _puzzleCollection.Value();
  const int m = puzzles ? puzzles->GetIncomeModifierFromPuzzle(_id) : 1;
  // m is a multiplier, so below 2 there is no bonus to show. For m = 3 the badge gets 3 * 100 -
  // 100 = 200 and reads "+200%".
  if (m < 2) {
    if (modifierBG) modifierBG->SetActive(false);
    return;
  }
  if (modifier) modifier->SetText(engine::Format(ModifierFormat, m * 100 - 100));
  if (modifierBG) modifierBG->SetActive(true);
}

void AvatarView::OnPointerClick(engine::ui::PointerEventData&) {
  if (onClick) onClick();
}

}  // namespace UI::Puzzles
