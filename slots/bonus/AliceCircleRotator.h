#pragma once
// Turns the two Alice wheels to the segments the game has drawn: each speeds
// up to 200°/s, turns at full speed for one second (real time), waits for
// its start window (−2° to 3°), then slows down through a fixed sequence of
// turns and creeps its last segments to the target. When both rest,
// CompletedRotaion is raised once.
#include <vector>

#include "platform/anim/particles/ParticleSystem.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/engine/objects/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "slots/reels/ReelState.h"

namespace Tavrin::MiniGames::Slots::BonusGames {

class AliceCircleRotator : public engine::Behaviour {
 public:
  using ReelState = Data::ReelState;

  static constexpr int AMOUNT_SEGMENT = 7;
  static constexpr float SPEED_ROTATION = 200.0f;
  static constexpr float SPEED_PRECISION = 0.98f;
  static constexpr float SPEED_ACCE = 1.0f;
  static constexpr float DURATION_ROTATE = 1.0f;

  struct CyrcleArgs {
    int direction = 1;
    ReelState state = ReelState::Idle;
    float currentSpeed = 0;
    float velocitySpeed = 0;
    bool isCheckStartPoint = false;
    int stopIndex = 0;
    engine::Ref<engine::Transform> tr;
    bool isStopCyrcle = false;
  };

  // Set in the template.
  engine::Ref<engine::Transform> m_bigRotationTarget;
  engine::Ref<engine::Transform> m_smallRotationTarget;
  std::vector<engine::Ref<engine::ParticleSystem>> m_particles;

  engine::Event<> CompletedRotaion;

  void Initialize();
  void StartRotation(int bigIndex, int smallIndex);
  void SetPlayModeParticles(bool state);

  const CyrcleArgs& BigCircle() const { return m_bigCyrcle; }
  const CyrcleArgs& SmallCircle() const { return m_smallCyrcle; }
  float AngleStep() const { return m_angleStep; }
  // Whether a wheel turns or runs its stop sequence.
  bool IsRotating() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void CheckStartPoint(CyrcleArgs& args);
  void Advance(CyrcleArgs& args, bool big);
  void Turn(CyrcleArgs& args);
  void StartStopSequence(CyrcleArgs& args, bool big);

  float m_angleStep = 51.42857f;
  bool m_isActivatedParticles = false;
  CyrcleArgs m_bigCyrcle;
  CyrcleArgs m_smallCyrcle;
  engine::Sequence m_bigStop;
  engine::Sequence m_smallStop;
  engine::Tween m_bigDelay;
  engine::Tween m_smallDelay;
};

}  // namespace Tavrin::MiniGames::Slots::BonusGames
