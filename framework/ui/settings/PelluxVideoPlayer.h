#pragma once
// The intro video, shown once per save: the first time it plays over the
// screen with the game's sound turned down, then fades away; the flag is
// stored before it plays, so a video cut short by quitting is not shown again.
#include "framework/registry/GameManagerReference.h"
#include "framework/storage/DataStorage.h"
#include "platform/anim/video/VideoClip.h"
#include "platform/anim/video/VideoPlayer.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/ui/core/CanvasGroup.h"
#include "platform/ui/graphics/RawImage.h"

namespace GameCore::Audio {
class AudioManager;
}

namespace UI::Windows {

class PelluxVideoPlayer : public engine::Behaviour {
 public:
  static constexpr const char* VideoShowedKey = "VideoShowedKey";
  static constexpr float FadeSeconds = 1.0f;

  engine::Ref<engine::VideoClip> videoClip;
  engine::Ref<engine::ui::RawImage> _rawImage;
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;

 protected:
  void Awake() override;

 private:
  void OnVideoEnd(engine::VideoPlayer* player);

  GameCore::GameManagerReference<Managers::DataStorage> _dataStorage;
  GameCore::GameManagerReference<GameCore::Audio::AudioManager> _audioManager;
  engine::Ref<engine::VideoPlayer> _videoPlayer;
};

}  // namespace UI::Windows
