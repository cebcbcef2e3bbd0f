#pragma once
// The curtains and the ribbon of one room card, both skeletons. The curtains
// hang closed over a room that is not open yet and are drawn open when it
// opens; the ribbon hangs across a locked room while it cannot be bought and
// falls when it can (the card decides when). Animation names carry the room
// id: r + "_Idle", r + "_Open", r + "__Close", r + "_Ribbon_visibility",
// r + "_Ribbon", and "_Idle_ribbon" without a prefix.
#include <string>
#include <vector>

#include "framework/audio/IAudioManager.h"
#include "framework/registry/GameManagerReference.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/core/Delegate.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Object.h"
#include "platform/tween/Sequence.h"

namespace UI {

class CurtainsController : public engine::Behaviour {
 public:
  static constexpr const char* CurtainsIdleSuffix = "_Idle";
  static constexpr const char* CurtainsOpenSuffix = "_Open";
  static constexpr const char* CurtainsCloseSuffix = "__Close";
  static constexpr const char* RibbonIdleSuffix = "_Idle_ribbon";
  static constexpr const char* RibbonFallSuffix = "_Ribbon";
  static constexpr const char* RibbonAppearSuffix = "_Ribbon_visibility";
  static constexpr float AnimInterval = 2.0f;

  bool IsOpened() const { return _isOpened; }
  bool IsRibbon() const { return _isRibbon; }

  int roomId = 0;
  engine::Ref<engine::SkeletonAnimation> curtainsAnim;
  engine::Ref<engine::SkeletonAnimation> ribbonAnim;
  std::vector<engine::Ref<engine::SkeletonAnimation>> girlsAnims;
  engine::Ref<const engine::AudioClip> audioClip;

  // Open and Close switch the room's characters on or off; on curtains
  // already in that state nothing else happens and the callback is not run.
  void Open(bool instant, engine::Action<> callback);
  void Close(bool instant, engine::Action<> callback);
  // Hangs or drops the ribbon; nothing when it already hangs or lies.
  void Ribbon(bool hang, bool instant, engine::Action<> callback = {});
  void DoOpen(engine::Action<> callback);
  void DoClose(engine::Action<> callback);

 protected:
  void Start() override;

 private:
  std::string Name(const char* suffix) const;
  void PlaySound();
  void SetGirlsEnabled(bool enabled);

  bool _isOpened = false;
  bool _isRibbon = true;
  engine::Sequence _curtainsSeq;
  engine::Sequence _ribbonSeq;
  GameCore::GameManagerReference<GameCore::Audio::IAudioManager> _audioManager;
};

}  // namespace UI
