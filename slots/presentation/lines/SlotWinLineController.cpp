/*
 * Turns win line signals into drawn lines and takes them away again. OnShowWinLines borrows a
 * renderer per line and runs one sequence that fades them together; its completion hands them back
 * through DespawnLines. An interrupt completes the sequence early and so leaves by the same way.
 * Between the two, m_spawnLines holds the borrowed renderers.
 */
#include "slots/presentation/lines/SlotWinLineController.h"

#include "platform/engine/core/Log.h"
#include "platform/tween/Tweens.h"

namespace Tavrin::MiniGames::Slots {

void SlotWinLineController::Start() {
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) {
    bus->Subscribe<SlotShowWinLinesSignal>(engine::Bind<&SlotWinLineController::OnShowWinLines>(this));
    bus->Subscribe<SlotInterruptShowLinesSignal>(engine::Bind<&SlotWinLineController::OnShowInterrupt>(this));
    // Remembers that the bus was there, so OnDestroy removes only handlers that were really added.
    _subscribed = true;
  }
}

void SlotWinLineController::OnDestroy() {
  // Killed without completing, so DespawnLines does not run while this object is being destroyed.
  m_lineSequence.Kill();
  m_spawnLines.clear();
  if (!_subscribed) return;
  _subscribed = false;
  if (GameCore::ISignalSystem* bus = _signalSystem.Value()) {
    bus->Unsubscribe<SlotShowWinLinesSignal>(engine::Bind<&SlotWinLineController::OnShowWinLines>(this));
    bus->Unsubscribe<SlotInterruptShowLinesSignal>(engine::Bind<&SlotWinLineController::OnShowInterrupt>(this));
  }
}

void SlotWinLineController::OnShowWinLines(const SlotShowWinLinesSignal& signal) {
  GameCore::Pool::ScenePoolManager* pool = _poolManager.Value();
  for (const Data::WinLineInfo& info : signal.lines) {
    if (SlotWinLineLabel* label = m_lineWinLabel.get()) {
      label->SetValue(info.winAmount);
      label->SetPointByIndex(info.startLineHeight);
    }
    m_isActiveWinLabel = info.winAmount > 0;

    // The five cell points fill vertices 1 to 5, and both ends are copies of their neighbours
    // moved sideways only, so the line enters and leaves level. With first and last points at x -3
    // and 3, the ends lie at -3.75 and 3.75.
    std::vector<engine::Vector3> vertices(DEF_AMOUNT_POINTS_LINE);
    for (int i = 0; i < 5; ++i) vertices[i + 1] = info.points[i];
    vertices[0] = info.points[0];
    vertices[6] = info.points[4];
    vertices[0].x -= OFFSET_FOR_START_END;
    vertices[6].x += OFFSET_FOR_START_END;

    Gameplay::Slots::SlotLineRenderer* line =
        pool ? pool->PopOrCreate<Gameplay::Slots::SlotLineRenderer>(Gameplay::Slots::SlotLineRenderer::GroupName)
             : nullptr;
    // One missing renderer costs only its own line; the others are still drawn and the fade still
    // runs.
    if (!line) {
      engine::Log::Warning("[SlotWinLineController] No pooled SlotLineRenderer: the line is not drawn");
      continue;
    }
    line->transform()->SetParent(transform());
    if (engine::LineRenderer* renderer = line->Renderer()) {
      renderer->SetMaterial(lineMaterial);
      renderer->SetPositionCount(DEF_AMOUNT_POINTS_LINE);
      renderer->SetPositions(vertices);
    }
    m_spawnLines.push_back(line);
  }
  // Lines and label start invisible, so nothing flashes up before the first fade step.
  SetFadeLines(0);
  if (SlotWinLineLabel* label = m_lineWinLabel.get()) label->SetFade(0);

  auto step = [this](float x) {
    SetFadeLines(x);
    SetFadeLabel(x);
  };
  // The whole life is 0.5 + 0.6 + 0.5 = 1.6 s. At normal time scale that is shorter than the 1.667
  // s or 1.95 s the cycling task gives a line, so one line is gone before the next is sent.
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.SetTarget(this);
  sequence.Append(engine::Tweens::Float(0, 1, FadeDuration, step));
  sequence.AppendInterval(DELAY_OF_LIFE);
  sequence.Append(engine::Tweens::Float(1, 0, FadeDuration, step));
  sequence.OnComplete(engine::Action<>::Bind<&SlotWinLineController::DespawnLines>(this));
  m_lineSequence = sequence;
}

void SlotWinLineController::SetFadeLabel(float fade) {
  // A line sent without an amount keeps the label at zero through the whole fade.
  if (SlotWinLineLabel* label = m_lineWinLabel.get()) label->SetFade(m_isActiveWinLabel ? fade : 0.0f);
}

void SlotWinLineController::SetFadeLine(engine::LineRenderer* line, float fade) {
  // Only the alpha varies; the colour part stays at 0.5 throughout.
  if (line) line->material().SetColor(TintColor, engine::Color(0.5f, 0.5f, 0.5f, fade));
}

void SlotWinLineController::SetFadeLines(float fade) {
  for (Gameplay::Slots::SlotLineRenderer* line : m_spawnLines)
    if (line) SetFadeLine(line->Renderer(), fade);
}

void SlotWinLineController::DespawnLines() {
  GameCore::Pool::ScenePoolManager* pool = _poolManager.Value();
  // The list is taken over and emptied before the renderers go back, so none stays listed here
  // once the pool may lend it out again.
  const std::vector<Gameplay::Slots::SlotLineRenderer*> lines = std::move(m_spawnLines);
  m_spawnLines.clear();
  for (Gameplay::Slots::SlotLineRenderer* line : lines) {
    if (!line) continue;
    if (pool) pool->Push(line->Group(), line);
  }
}

void SlotWinLineController::OnShowInterrupt() {
  // Completing matters: it runs DespawnLines, while a plain kill would leave the lines on screen
  // and out of the pool. With no sequence this does nothing.
  if (m_lineSequence) m_lineSequence.Kill(true);
  m_lineSequence = {};
}

}  // namespace Tavrin::MiniGames::Slots
