/*
 * Drives one reel through Idle, Accelerate, Motion, Stopping and back to Idle, one step per Tick.
 * Each tick first wraps the root if it has passed one cell and shifts the sprites, then runs the
 * step of the current state. StopMotion only raises a flag: the reel first reaches its speed, then
 * feeds the result icons into the incoming cell at successive wraps and leaves the last movement
 * to a bounce tween. Initialize must run before a spin, so that icon ids lead to sprites, and
 * SetResult before the stopping wraps.
 */
#include "slots/reels/ReelController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/core/Random.h"
#include "platform/engine/loop/Time.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/tween/Tweens.h"
#include "slots/model/SlotSignals.h"
#include "slots/reels/ReelAnimations.h"

namespace Tavrin::MiniGames::Slots {
namespace {

// Blur changes below this are not applied.
constexpr float BlurPrecision = 0.01f;
constexpr float MaxBlur = 2.0f;

}  // namespace

void ReelController::Initialize(std::vector<engine::Sprite*> icons, std::vector<engine::Sprite*> blurIcons) {
  m_iconsLibrary = std::move(icons);
  m_blurIconsLibrary = std::move(blurIcons);
  m_state = ReelState::Idle;
  // Matches the blur cleared by hand below; ApplyBlur(0) would see no change from 0 and skip the
  // cells.
  m_lastBlurValue = 0;
  for (ReelCellView* cell : m_cells) {
    const int id = RandomIconId();
    cell->SetSprite(Icon(id), BlurIcon(id));
    cell->SetVisibleIcon(true);
    if (engine::SpriteRenderer* blur = cell->BlurSpriteRenderer()) {
      blur->SetColor(blur->color().WithAlpha(0));
      blur->SetEnabled(false);
    }
  }
}

void ReelController::Dispose() {
  m_iconsLibrary.clear();
  m_blurIconsLibrary.clear();
}

// An id outside the library, from a result or a filler list, gives no sprite instead of a read
// past the end.
engine::Sprite* ReelController::Icon(int id) const {
  return id >= 0 && id < static_cast<int>(m_iconsLibrary.size()) ? m_iconsLibrary[id] : nullptr;
}

engine::Sprite* ReelController::BlurIcon(int id) const {
  return id >= 0 && id < static_cast<int>(m_blurIconsLibrary.size()) ? m_blurIconsLibrary[id] : nullptr;
}

int ReelController::RandomIconId() const {
  if (!m_fillerIcons.empty())
    return m_fillerIcons[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(m_fillerIcons.size())))];
  return engine::Random::Range(0, static_cast<int>(m_iconsLibrary.size()));
}

void ReelController::Tick() {
  if (m_state == ReelState::Idle || !m_reelRoot) return;
  // Must come before the state's step: the shift puts a filler in the incoming cell, and
  // StoppingStep overwrites it with a result in the same tick.
  CheckBounds();
  switch (m_state) {
    case ReelState::Accelerate:
      m_currentSpeed = engine::Mathf::SmoothDamp(m_currentSpeed, m_targetSpeed, m_speedVelocity, ACC_TIME,
                                                 std::numeric_limits<float>::infinity(), engine::Time::deltaTime());
      Translate();
      BluringCells();
      // SmoothDamp nears its target ever more slowly, so 98% counts as reached: 24.5 of 25, or
      // 39.2 of 40. Motion then keeps the speed it has.
      if (m_currentSpeed >= m_speedLimit) m_state = ReelState::Motion;
      break;
    case ReelState::Motion:
      Translate();
      if (m_isNeedStop) m_state = ReelState::Stopping;
      break;
    case ReelState::Stopping:
      StoppingStep();
      break;
    case ReelState::Idle:
      break;
  }
}

bool ReelController::IsOutOfBounds(float y) const {
  return (y > LIMIT_Y_AXIS && m_direction > 0) || (y < -LIMIT_Y_AXIS && m_direction < 0);
}

void ReelController::CheckBounds() {
  m_isClamped = false;
  engine::Vector3 position = m_reelRoot->position();
  if (!IsOutOfBounds(position.y)) return;
  // Keeps the overshoot so the scroll does not jerk: -2.5 becomes -0.25, and the sprites move down
  // one cell to make up for the 2.25.
  position.y = std::fmod(position.y, LIMIT_Y_AXIS);
  m_reelRoot->SetPosition(position);
  m_isClamped = true;
  ShiftCells();
}

void ReelController::ShiftCells() {
  if (m_cells.empty()) return;
  const int id = RandomIconId();
  if (m_direction < 0) {
    // Runs from the bottom up, so each cell copies its upper neighbour before that one is
    // overwritten.
    for (size_t i = m_cells.size() - 1; i >= 1; --i) m_cells[i]->SetCell(*m_cells[i - 1]);
    m_cells.front()->SetSprite(Icon(id), BlurIcon(id));
  } else {
    for (size_t i = 0; i + 1 < m_cells.size(); ++i) m_cells[i]->SetCell(*m_cells[i + 1]);
    m_cells.back()->SetSprite(Icon(id), BlurIcon(id));
  }
}

void ReelController::Translate() {
  const float distance = m_currentSpeed * static_cast<float>(m_direction) * engine::Time::deltaTime();
  m_reelRoot->Translate(m_reelRoot->up() * distance);
}

void ReelController::StoppingStep() {
  // The index counts the wraps since stopping began. Turning downwards, wraps 1 to 3 put results 0
  // to 2 into cell 0, and the fourth moves them to cells 3, 2 and 1 with a filler above. The index
  // is then 4, more than 3, and the next tick starts the bounce.
  if (m_isNeedStop && m_resultIndex > ResultCount) {
    // The signal goes out before the bounce, while the state is still Stopping.
    if (GameCore::ISignalSystem* bus = _signalSystem.Value()) bus->Fire(ReelStoppedSignal{});
    m_isNeedStop = false;
    // Motion leaves the blur at its last value from the acceleration, so it is cleared here.
    ApplyBlur(0);
    // Turning downwards this is -1.125, half a cell, or a full -2.25 after an intrigue.
    const float limitY = static_cast<float>(m_direction) * LIMIT_Y_AXIS / (m_isIntrigue ? 1.0f : 2.0f);
    m_stopAnimation = ReelAnimations::CreateReelAnimationStop(
        m_reelRoot, limitY, engine::Bind<&ReelController::OnStopAnimationCompleted>(this));
  }
  if (m_isClamped) {
    // If the result is too short, the filler from ShiftCells stays and the reel still stops after
    // four wraps.
    if (m_resultIndex < static_cast<int>(m_resultForReel.size()) && m_resultIndex < ResultCount && !m_cells.empty()) {
      ReelCellView* incoming = m_direction < 0 ? m_cells.front() : m_cells.back();
      const int id = m_resultForReel[m_resultIndex];
      incoming->SetSprite(Icon(id), BlurIcon(id));
    }
    ++m_resultIndex;
  }
  if (m_isNeedStop) Translate();
}

void ReelController::OnStopAnimationCompleted() {
  m_stopAnimation = {};
  m_state = ReelState::Idle;
}

void ReelController::StartMotion(float delay) {
  if (m_state != ReelState::Idle) return;
  m_resultIndex = 0;
  m_isIntrigue = false;
  m_isNeedStop = false;
  m_direction = DEF_DIR_REEL;
  m_currentSpeed = 0;
  m_targetSpeed = MIN_SPEED;
  m_speedVelocity = 0;
  m_speedLimit = MIN_SPEED * SPEED_PRECISION;
  // The state stays Idle during the delay, so StopMotion records no stop until it has passed.
  if (delay > 0)
    m_startDelay = engine::Tweens::DelayedCall(delay, engine::Bind<&ReelController::OnStartDelayPassed>(this), true);
  else
    m_state = ReelState::Accelerate;
}

void ReelController::OnStartDelayPassed() {
  m_startDelay = {};
  m_state = ReelState::Accelerate;
}

void ReelController::StartIntrigue() {
  if (m_state != ReelState::Accelerate && m_state != ReelState::Motion) return;
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) bus->Fire(SlotSpinEffectStartedSignal{});
  m_isIntrigue = true;
  // The current speed is kept, so a reel in Motion climbs from about 24.5 instead of 0. Its blur
  // ratio drops to about 24.5 / 40 = 0.61, which brings the sharp icons back until 32 units/s. A
  // stop already requested stays pending until the higher speed is reached.
  m_targetSpeed = MAX_SPEED;
  m_speedVelocity = 0;
  m_speedLimit = MAX_SPEED * SPEED_PRECISION;
  m_state = ReelState::Accelerate;
  if (ReelIntrigueController* intrigue = m_intrigue.get()) intrigue->ActivateIntrigue();
}

void ReelController::StopMotion() {
  if (!m_isNeedStop && (m_state == ReelState::Accelerate || m_state == ReelState::Motion)) m_isNeedStop = true;
  if (ReelIntrigueController* intrigue = m_intrigue.get()) intrigue->DeactivateIntrigue();
}

void ReelController::SetResult(const std::vector<int>& ids) { m_resultForReel = ids; }

std::vector<int> ReelController::ShownResult() const {
  std::vector<int> ids;
  // Rows 0 to 2 are cells 1 to 3; the result lists the bottom row first.
  for (size_t cell = ResultCount; cell >= 1; --cell) {
    const engine::Sprite* shown = cell < m_cells.size() && m_cells[cell] ? m_cells[cell]->MainIcon() : nullptr;
    auto found = shown ? std::find(m_iconsLibrary.begin(), m_iconsLibrary.end(), shown) : m_iconsLibrary.end();
    ids.push_back(found == m_iconsLibrary.end() ? -1 : static_cast<int>(found - m_iconsLibrary.begin()));
  }
  return ids;
}

int ReelController::CalcAmountResultId(int id) const {
  return static_cast<int>(std::count(m_resultForReel.begin(), m_resultForReel.end(), id));
}

// For the overlays made by Create, index 0 is the top row, the reverse of the result order.
void ReelController::LockIcon(int index, int iconId) {
  if (index < 0 || index >= static_cast<int>(m_lockCells.size())) return;
  if (engine::SpriteRenderer* lock = m_lockCells[index].get()) {
    lock->SetSprite(Icon(iconId));
    lock->SetEnabled(true);
  }
}

void ReelController::UnlockIcon(int index) {
  if (index < 0 || index >= static_cast<int>(m_lockCells.size())) return;
  if (engine::SpriteRenderer* lock = m_lockCells[index].get()) {
    lock->SetSprite(nullptr);
    lock->SetEnabled(false);
  }
}

// Changes the motion only while accelerating: Motion keeps its speed, and StartMotion sets its own
// target.
void ReelController::SetSpeed(float speed) {
  m_targetSpeed = speed;
  m_speedVelocity = 0;
  m_speedLimit = SPEED_PRECISION * speed;
}

void ReelController::ResetSpeedInfo() {
  m_isIntrigue = false;
  m_isNeedStop = false;
  m_resultIndex = 0;
  m_currentSpeed = 0;
  m_targetSpeed = 0;
  m_speedVelocity = 0;
}

// Fills from cell 0, above the window, so ids[1] to ids[3] land in the visible rows; surplus ids
// are ignored.
void ReelController::SetReel(const std::vector<int>& ids) {
  for (size_t i = 0; i < ids.size() && i < m_cells.size(); ++i) m_cells[i]->SetSprite(Icon(ids[i]), BlurIcon(ids[i]));
}

void ReelController::BluringCells() { ApplyBlur(m_targetSpeed != 0 ? m_currentSpeed / m_targetSpeed : 0); }

void ReelController::ApplyBlur(float value) {
  value = engine::Mathf::Clamp(value, 0.0f, MaxBlur);
  // Compares with the last applied value, so steps of 0.005 add up and are applied in the end.
  if (std::fabs(value - m_lastBlurValue) <= BlurPrecision) return;
  for (ReelCellView* cell : m_cells) cell->SetVisibleBlur(value);
  m_lastBlurValue = value;
}

ReelController* ReelController::Create(engine::Transform* parent, const std::string& name,
                                       engine::Vector3 localPosition, int cellCount) {
  engine::GameObject* reelObject = engine::GameObject::Create(name, parent);
  reelObject->transform()->SetLocalPosition(localPosition);
  auto* reel = reelObject->AddComponent<ReelController>();
  engine::GameObject* root = engine::GameObject::Create("Root", reelObject->transform());
  reel->m_reelRoot = root->transform();
  // At least four cells: the three rows and the incoming one above. Heights run 4.5, 2.25, 0,
  // -2.25, so cell 2 is the middle row.
  for (int i = 0; i < std::max(cellCount, ResultCount + 1); ++i)
    reel->m_cells.push_back(ReelCellView::Create(root->transform(), "Cell" + std::to_string(i),
                                                 engine::Vector3(0, (2 - i) * LIMIT_Y_AXIS, 0)));
  // A sibling of the moving root, so the locks stand still while the column rolls.
  engine::GameObject* locks = engine::GameObject::Create("Locks", reelObject->transform());
  for (int row = 0; row < ResultCount; ++row) {
    engine::GameObject* lockObject = engine::GameObject::Create("Lock" + std::to_string(row), locks->transform());
    lockObject->transform()->SetLocalPosition(engine::Vector3(0, (1 - row) * LIMIT_Y_AXIS, 0));
    auto* lock = lockObject->AddComponent<engine::SpriteRenderer>();
    lock->SetSortingOrder(2);
    lock->SetEnabled(false);
    reel->m_lockCells.emplace_back(lock);
  }
  reel->m_intrigue = ReelIntrigueController::Create(reelObject->transform(), "Intrigue");
  return reel;
}

}  // namespace Tavrin::MiniGames::Slots
