// What the screen says was heard: the labels of the clips, in the game's
// language, never the clips' names.
#include "app/screen/PlatformEvents.h"

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/resources/Resources.h"
#include "platform/serial/json/JsonValue.h"
#include "platform/services/localization/LocalizationManager.h"
#include "tests/app/AppTest.h"

namespace app_test {
namespace {

class PlatformEventsTest : public AppTest {};

TEST_F(PlatformEventsTest, EveryClipOfTheTableSaysWhatIsHeardInEveryLanguage) {
  const TextAsset* table = Resources::Load<TextAsset>("Data/Clips");
  ASSERT_NE(table, nullptr);
  // The keys of "clips" are resource paths; the label comes from the clip loaded by that path, not
  // from the entry.
  const serial::JsonValue clips = serial::JsonValue::Parse(table->text())["clips"];
  // Without this an empty table would pass, as the loops below would check nothing.
  ASSERT_GT(clips.size(), 0u);
  for (const std::string& language : LocalizationManager::GetAllLanguages()) {
    LocalizationManager::SetCurrentLanguage(language);
    for (const auto& [path, entry] : clips.members()) {
      const AudioClip* clip = Resources::Load<AudioClip>(path);
      ASSERT_NE(clip, nullptr) << path;
      std::string heard;
      EXPECT_TRUE(!clip->label().empty() && LocalizationManager::TryGetTranslation(clip->label(), heard))
          << language << " does not say what " << path << " sounds like";
      // A translation that merely repeats the clip's name would tell the player nothing about the
      // sound.
      EXPECT_NE(heard, clip->name()) << path;
    }
  }
}

TEST_F(PlatformEventsTest, SoundsAndMusicAreShownByWhatIsHeard) {
  App::PlatformEvents events;
  auto* source = GameObject::Create("Source")->AddComponent<AudioSource>();
  auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
  AudioClip* window = Resources::Load<AudioClip>("Audio/UI/WindowOpen");
  AudioClip* reel = Resources::Load<AudioClip>("Audio/Slots/ReelStop");
  ASSERT_TRUE(window && reel);
  source->PlayOneShot(window);
  // Repeats of one clip are gathered into a single entry with a count, "x5", while the window
  // sound, played once, carries no count.
  for (int i = 0; i < 5; ++i) source->PlayOneShot(reel);
  music->SetClip(Resources::Load<AudioClip>("Audio/Music/Slots/Alice"));
  music->SetLoop(true);
  music->Play();
  EXPECT_EQ(events.Take(), (std::vector<std::string>{"sounds: a window opens, a reel stops x5", "music: Alice's theme"}));

  LocalizationManager::SetCurrentLanguage("Russian");
  source->PlayOneShot(reel);
  // The first Take used up what was heard before it: the five reel stops are not counted again,
  // and the music, though never stopped here, is not announced a second time. One new reel stop is
  // left, worded in the language now set.
  EXPECT_EQ(events.Take(), (std::vector<std::string>{"sounds: останавливается барабан"}));
}

}  // namespace
}  // namespace app_test
