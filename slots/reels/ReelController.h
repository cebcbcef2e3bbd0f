#pragma once
// One reel of the 5x3 machine: a column of cells on a moving root. While it
// spins the root scrolls down and jumps back up by one cell (2.25 units)
// each time it has moved one cell, while the sprites shift down a cell, so
// the column rolls on. It accelerates smoothly to its speed, spins, and on
// request stops on the three result icons (bottom row first) with a bounce.
// The slot controller ticks it once per frame.
//
// Cells are ordered from the top: cell 0 lies above the window, cells 1 to 3
// are the visible rows 0 (top) to 2, further cells lie below.
#include <string>
#include <vector>

#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "platform/anim/render/SpriteRenderer.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "slots/reels/ReelCellView.h"
#include "slots/reels/ReelIntrigueController.h"
#include "slots/reels/ReelState.h"

namespace Tavrin::MiniGames::Slots {

class ReelController : public engine::Behaviour {
 public:
  using ReelState = Data::ReelState;

  static constexpr int DEF_DIR_REEL = -1;
  static constexpr float SPEED_PRECISION = 0.98f;
  static constexpr float LIMIT_Y_AXIS = 2.25f;
  static constexpr float ACC_TIME = 0.15f;
  static constexpr float MIN_SPEED = 25.0f;
  static constexpr float MAX_SPEED = 40.0f;
  static constexpr int ResultCount = 3;

  // Set in the template.
  engine::Transform* m_reelRoot = nullptr;
  engine::Ref<ReelIntrigueController> m_intrigue;
  std::vector<ReelCellView*> m_cells;
  std::vector<engine::Ref<engine::SpriteRenderer>> m_lockCells;

  // Keeps both sprite libraries (indexed by icon id), becomes idle, and shows
  // a random icon in every cell.
  void Initialize(std::vector<engine::Sprite*> icons, std::vector<engine::Sprite*> blurIcons);
  void Dispose();
  // One frame of motion.
  void Tick();

  // From Idle only: accelerates, after `delay` seconds of unscaled time when positive.
  void StartMotion(float delay);
  // While accelerating or moving: the faster intrigue spin with its effect.
  void StartIntrigue();
  // Requests the stop while accelerating or moving; always ends the intrigue effect.
  void StopMotion();

  // The icons a turning reel shows between results, and at set-up; every
  // icon of the library when empty.
  void SetFillerIcons(std::vector<int> ids) { m_fillerIcons = std::move(ids); }
  // The icons to stop on, bottom row first.
  void SetResult(const std::vector<int>& ids);
  // The icons the visible rows show, in the order SetResult takes them (-1
  // for a cell without an icon of the library).
  std::vector<int> ShownResult() const;
  const std::vector<int>& GerResult() const { return m_resultForReel; }
  int CalcAmountResultId(int id) const;

  void LockIcon(int index, int iconId);
  void UnlockIcon(int index);

  ReelState GetReelState() const { return m_state; }
  bool IsIntrigueReel() const { return m_isIntrigue; }
  const std::vector<ReelCellView*>& GetCells() const { return m_cells; }
  void SetCells(std::vector<ReelCellView*> cells) { m_cells = std::move(cells); }
  void SetLockCells(std::vector<engine::Ref<engine::SpriteRenderer>> renderers) { m_lockCells = std::move(renderers); }

  void SetSpeed(float speed);
  void ResetSpeedInfo();
  void SetReel(const std::vector<int>& ids);
  void BluringCells();
  bool IsOutOfBounds(float y) const;

  float CurrentSpeed() const { return m_currentSpeed; }
  const std::vector<engine::Sprite*>& IconsLibrary() const { return m_iconsLibrary; }

  // A reel object under `parent`: the moving root with `cellCount` cells 2.25
  // apart (the visible rows at heights 2.25, 0 and -2.25), three lock
  // overlays on the rows and an intrigue effect.
  static ReelController* Create(engine::Transform* parent, const std::string& name, engine::Vector3 localPosition,
                                int cellCount = 5);

 private:
  void CheckBounds();
  void Translate();
  void ApplyBlur(float value);
  void StoppingStep();
  void ShiftCells();
  void OnStartDelayPassed();
  void OnStopAnimationCompleted();
  engine::Sprite* Icon(int id) const;
  engine::Sprite* BlurIcon(int id) const;
  int RandomIconId() const;

  int m_direction = 0;
  ReelState m_state = ReelState::Idle;
  float m_lastBlurValue = 0;
  float m_currentSpeed = 0;
  float m_targetSpeed = 0;
  float m_speedVelocity = 0;
  float m_speedLimit = 0;
  bool m_isNeedStop = false;
  bool m_isClamped = false;
  bool m_isIntrigue = false;
  int m_resultIndex = 0;
  std::vector<int> m_resultForReel;
  std::vector<int> m_fillerIcons;
  std::vector<engine::Sprite*> m_iconsLibrary;
  std::vector<engine::Sprite*> m_blurIconsLibrary;
  engine::Tween m_startDelay;
  engine::Sequence m_stopAnimation;
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
};

}  // namespace Tavrin::MiniGames::Slots
