/*
 * Awake decides whether the video gets to run: it needs a VideoPlayer on the same object and no
 * stored flag, otherwise it deactivates the object. When it runs, one texture name links the
 * player's output to the raw image, and OnVideoEnd later restores the volume and fades the group
 * out.
 */
#include "framework/ui/settings/PelluxVideoPlayer.h"

#include <string>

#include "framework/audio/AudioManager.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/ui/camera/Camera.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/tween/UITweens.h"

namespace UI::Windows {

void PelluxVideoPlayer::Awake() {
  _videoPlayer = GetComponent<engine::VideoPlayer>();
  if (!_videoPlayer) {
    gameObject()->SetActive(false);
    return;
  }
  // The render texture the video is drawn into, as large as the camera's view.
  const engine::ui::Camera* camera = engine::ui::Camera::main();
  // Without a main camera the screen's size is used; a view of 1080 by 1920 gives the name
  // "RenderTexture 1080x1920".
  const int width = camera ? camera->pixelWidth() : engine::ui::Screen::width();
  const int height = camera ? camera->pixelHeight() : engine::ui::Screen::height();
  const std::string texture = "RenderTexture " + std::to_string(width) + "x" + std::to_string(height);
  _videoPlayer->SetTargetTexture(texture);
  if (auto* image = _rawImage.get()) image->SetTexture(texture);

  Managers::DataStorage* store = _dataStorage.Value();
  // With no storage this stays false, so the video plays and nothing is recorded.
  bool showed = false;
  if (store) store->ReadData(VideoShowedKey, showed);
  if (showed) {
    gameObject()->SetActive(false);
    return;
  }
  if (store) store->PutData(VideoShowedKey, true);
  if (auto* audio = _audioManager.Value()) audio->SetVolume(0);
  _videoPlayer->SetClip(videoClip.get());
  _videoPlayer->loopPointReached += engine::Bind<&PelluxVideoPlayer::OnVideoEnd>(this);
}

void PelluxVideoPlayer::OnVideoEnd(engine::VideoPlayer*) {
  if (auto* audio = _audioManager.Value()) audio->SetVolume(1);
  // The lambda holds a Ref to the object rather than this and tests it before use, because it may
  // run FadeSeconds later.
  engine::Ref<engine::GameObject> self(gameObject());
  auto hide = [self] {
    if (auto* go = self.get()) go->SetActive(false);
  };
  if (auto* group = _canvasGroup.get())
    engine::ui::UITweens::Fade(group, 0, FadeSeconds).OnComplete(engine::Action<>(hide));
  else
    hide();
}

}  // namespace UI::Windows
