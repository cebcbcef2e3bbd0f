#pragma once
// Draws the win lines sent by SlotShowWinLinesSignal with pooled line
// renderers ("SlotLineRenderer"): seven vertices per line (0.75 units
// beyond the first and last cell centres), tinted by "_TintColor", faded in
// over 0.5 s, held 0.6 s and faded out over 0.5 s, then returned to the
// pool. The amount label of the last line sent fades with them when it won
// something. SlotInterruptShowLinesSignal kills the fade completed, so the
// lines vanish at once.
#include <vector>

#include "framework/pool/ScenePoolManager.h"
#include "framework/registry/GameManagerReference.h"
#include "framework/signals/ISignalSystem.h"
#include "platform/anim/render/Material.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/tween/Sequence.h"
#include "slots/model/SlotLineRenderer.h"
#include "slots/model/SlotSignals.h"
#include "slots/presentation/lines/SlotWinLineLabel.h"

namespace Tavrin::MiniGames::Slots {

class SlotWinLineController : public engine::Behaviour {
 public:
  static constexpr float OFFSET_FOR_START_END = 0.75f;
  static constexpr float DELAY_OF_LIFE = 0.6f;
  static constexpr int DEF_AMOUNT_POINTS_LINE = 7;
  static constexpr float FadeDuration = 0.5f;
  static constexpr const char* TintColor = "_TintColor";

  engine::Ref<SlotWinLineLabel> m_lineWinLabel;
  engine::Material lineMaterial{"SlotLine"};

  void SetLineMaterial(engine::Material material) { lineMaterial = std::move(material); }
  void OnShowWinLines(const SlotShowWinLinesSignal& signal);
  void OnShowInterrupt();
  void DespawnLines();
  void SetFadeLines(float fade);
  void SetFadeLabel(float fade);
  static void SetFadeLine(engine::LineRenderer* line, float fade);
  static engine::Color SetColorAlpha(engine::Color color, float alpha) { return color.WithAlpha(alpha); }

  const std::vector<Gameplay::Slots::SlotLineRenderer*>& SpawnedLines() const { return m_spawnLines; }
  bool IsShowing() const { return static_cast<bool>(m_lineSequence) && m_lineSequence.IsActive(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  GameCore::GameManagerReference<GameCore::ISignalSystem> _signalSystem;
  GameCore::GameManagerReference<GameCore::Pool::ScenePoolManager> _poolManager;
  engine::Sequence m_lineSequence;
  std::vector<Gameplay::Slots::SlotLineRenderer*> m_spawnLines;
  bool m_isActiveWinLabel = false;
  bool _subscribed = false;
};

}  // namespace Tavrin::MiniGames::Slots
