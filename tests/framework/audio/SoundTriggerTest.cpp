/*
 * Taps a full-screen UI target and counts plays in the audio log to see which clip each sound
 * component chooses. Target builds the canvas, an image and the component under test, lets the
 * caller configure it, and steps the engine once to start it. Cases that expect sound call MakeAll
 * before that, and the last one leaves it out to show that nothing plays. Triggers without a clip
 * of their own fall back on the default resources, whose lookup by event type is checked first.
 */
#include <gtest/gtest.h>

#include "framework/audio/BackgroundMusic.h"
#include "framework/audio/EventTriggerRandomSound.h"
#include "framework/audio/EventTriggerSingleSound.h"
#include "framework/audio/PointerClickTrigger.h"
#include "framework/audio/SoundButton.h"
#include "framework/resources/DefaultResources.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/Canvas.h"
#include "platform/ui/core/RectTransform.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/events/PointerInput.h"
#include "platform/ui/graphics/Image.h"
#include "tests/framework/audio/AudioTestBase.h"

namespace audio_test {
namespace {

using engine::ui::EventTriggerType;
using GameCore::DefaultResources;
using GameCore::Audio::SoundListTrigger;
using GameCore::Audio::SoundTrigger;

class SoundTriggerTest : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    engine::ui::Screen::SetResolution(1000, 500);
  }

  // A full-screen image under an overlay canvas, with T added, built and started.
  template <class T>
  T* Target(const std::function<void(T*)>& configure = nullptr) {
    T* component = nullptr;
    engine::Build([&] {
      auto* canvas = engine::ui::RectTransform::Create<engine::ui::Canvas>("Canvas");
      auto* rect = engine::ui::RectTransform::Create("Target", canvas->transform());
      // Anchors at opposite corners with a zero size delta make the rectangle exactly as large as
      // the canvas.
      rect->SetAnchors({0, 0}, {1, 1});
      rect->SetSizeDelta({0, 0});
      rect->gameObject()->AddComponent<engine::ui::Image>();
      component = rect->gameObject()->AddComponent<T>();
      // Runs straight after the component is added and before the step below, so the component
      // already has its triggers when it starts.
      if (configure) configure(component);
      return canvas->gameObject();
    });
    engine::Engine::Step();
    return component;
  }
};

TEST_F(SoundTriggerTest, TheDefaultResourcesNameTheirSoundsAndMixers) {
  DefaultResources* defaults = DefaultResources::Instance();
  ASSERT_NE(defaults, nullptr);
  EXPECT_EQ(defaults, DefaultResources::Instance()) << "cached";
  ASSERT_TRUE(defaults->backgroundClip);
  EXPECT_EQ(defaults->backgroundClip->name(), "Hotel");
  ASSERT_TRUE(defaults->openWindowAudioClip);
  EXPECT_EQ(defaults->openWindowAudioClip->name(), "WindowOpen");
  EXPECT_TRUE(defaults->fxMixer);
  EXPECT_TRUE(defaults->backgroundMixer);
  EXPECT_TRUE(defaults->TestList.empty());
  // PointerDown has an entry of its own, while Drag has none and falls back. The address
  // comparison further down shows that the fallback is the default entry itself, returned by
  // reference and not copied.
  EXPECT_EQ(defaults->GetSoundData(EventTriggerType::PointerDown).clip->name(), "Tab") << "the configured entry";
  EXPECT_EQ(defaults->GetSoundData(EventTriggerType::Drag).clip->name(), "Click") << "the default entry";
  EXPECT_EQ(&defaults->GetSoundData(EventTriggerType::Drag), &defaults->defaultTriggerData);

  // After this the old defaults pointer must not be used, so the checks go through the newly
  // fetched one.
  engine::Resources::UnloadAll();  // the cached asset is gone: loaded again
  DefaultResources* again = DefaultResources::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->backgroundClip);
}

TEST_F(SoundTriggerTest, ASingleSoundTriggerWithoutAClipTakesAndKeepsTheDefaultOfItsEvent) {
  MakeAll();
  auto* component = Target<GameCore::Audio::EventTriggerSingleSound>([](auto* c) {
    // The first trigger has no clip and has to find a default; the second brings its own, which
    // the default must not replace.
    SoundTrigger click;
    click.triggerType = EventTriggerType::PointerClick;
    c->triggers.push_back(click);
    SoundTrigger down;
    down.triggerType = EventTriggerType::PointerDown;
    down.clip = engine::Resources::Load<engine::AudioClip>("Audio/Hotel/Collect");
    c->triggers.push_back(down);
  });
  EXPECT_EQ(component->GetComponent<engine::ui::EventTrigger>()->triggers().size(), 2u);
  // One tap raises both PointerDown and PointerClick, so each trigger sounds once.
  ASSERT_TRUE(engine::ui::PointerInput::Tap("Canvas/Target"));
  EXPECT_EQ(engine::AudioLog::PlayCount("Click"), 1);
  EXPECT_EQ(engine::AudioLog::PlayCount("Collect"), 1);
  // The default is written back into the component's own trigger, so the choice made on the first
  // event is kept there.
  ASSERT_TRUE(component->triggers[0].clip);
  EXPECT_EQ(component->triggers[0].clip->name(), "Click");
  EXPECT_EQ(component->triggers[0].clipType, ClipType::Fx);
}

TEST_F(SoundTriggerTest, ARandomSoundTriggerDrawsFromItsListOrTakesTheDefault) {
  MakeAll();
  auto* component = Target<GameCore::Audio::EventTriggerRandomSound>([](auto* c) {
    SoundListTrigger empty;
    empty.triggerType = EventTriggerType::PointerDown;
    c->triggers.push_back(empty);
    SoundListTrigger listed;
    listed.triggerType = EventTriggerType::PointerClick;
    listed.clips = {engine::Resources::Load<engine::AudioClip>("Audio/Hotel/Reward"),
                    engine::Resources::Load<engine::AudioClip>("Audio/Hotel/Collect")};
    c->triggers.push_back(listed);
  });
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(engine::ui::PointerInput::Tap("Canvas/Target"));
    // Each tap starts two effects, so eight taps in a row would ask for sixteen sources against
    // the limit of six. The pause lets earlier sources go back to the pool.
    engine::Engine::RunFor(0.6);
  }
  EXPECT_EQ(engine::AudioLog::PlayCount("Tab"), 8);
  // The empty list received the default on the first tap. A size of 1 after eight taps shows that
  // later taps reused it and did not append it again.
  EXPECT_EQ(component->triggers[0].clips.size(), 1u) << "the default is appended once";
  // Which of the two clips is drawn is random, so just their sum is fixed: one for each tap.
  EXPECT_EQ(engine::AudioLog::PlayCount("Reward") + engine::AudioLog::PlayCount("Collect"), 8);
}

TEST_F(SoundTriggerTest, APointerClickTriggerPlaysOnlyWhileEnabled) {
  MakeAll();
  auto* component = Target<GameCore::Audio::PointerClickTrigger>([](auto* c) {
    // A value is stored first because the next line reaches into it through the arrow operator.
    c->trigger = SoundTrigger();
    c->trigger->triggerType = EventTriggerType::PointerClick;
  });
  ASSERT_TRUE(engine::ui::PointerInput::Tap("Canvas/Target"));
  EXPECT_EQ(engine::AudioLog::PlayCount("Click"), 1);
  component->SetEnabled(false);
  // The result of this tap is not checked; what matters is that the count stays at 1.
  engine::ui::PointerInput::Tap("Canvas/Target");
  EXPECT_EQ(engine::AudioLog::PlayCount("Click"), 1);
}

TEST_F(SoundTriggerTest, ASoundButtonPlaysItsClipOnEveryClick) {
  MakeAll();
  Target<engine::ui::Button>();
  engine::GameObject::Find("Canvas/Target")->AddComponent<GameCore::Audio::SoundButton>();
  // Added after the build: set the clip before the first click.
  auto* button = engine::GameObject::Find("Canvas/Target")->GetComponent<GameCore::Audio::SoundButton>();
  button->audioClip = engine::Resources::Load<engine::AudioClip>("Audio/Hotel/Upgrade");
  engine::ui::PointerInput::Tap("Canvas/Target");
  engine::ui::PointerInput::Tap("Canvas/Target");
  EXPECT_EQ(engine::AudioLog::PlayCount("Upgrade"), 2);
}

TEST_F(SoundTriggerTest, BackgroundMusicStartsTheDefaultTrackAFrameAfterItStarts) {
  AudioManager* audio = MakeAll();
  engine::Build([] {
    auto* go = engine::GameObject::Create("Music");
    go->AddComponent<GameCore::Audio::BackgroundMusic>();
    return go;
  });
  engine::Engine::Step();  // starts
  // A count of zero here pins down the delay: the track begins on the step after the one that
  // starts the component.
  EXPECT_EQ(engine::AudioLog::PlayCount("Hotel"), 0);
  engine::Engine::Step();
  EXPECT_EQ(engine::AudioLog::PlayCount("Hotel"), 1);
  ASSERT_NE(audio->Background(), nullptr);
}

TEST_F(SoundTriggerTest, WithoutAnAudioManagerTriggersAndMusicPlayNothing) {
  // SetUp has registered the bus, but there is no pool and no manager, so the components have to
  // cope with a failed lookup.
  Target<GameCore::Audio::EventTriggerSingleSound>([](auto* c) {
    c->triggers.push_back(SoundTrigger());
  });
  engine::Build([] {
    auto* go = engine::GameObject::Create("Music");
    go->AddComponent<GameCore::Audio::BackgroundMusic>();
    return go;
  });
  engine::ui::PointerInput::Tap("Canvas/Target");
  // Three frames are more than the two that the music needs when a manager is present. Checking
  // for an empty log also covers clips of any name.
  engine::Engine::RunFrames(3);
  EXPECT_TRUE(engine::AudioLog::entries().empty());
}

}  // namespace
}  // namespace audio_test
