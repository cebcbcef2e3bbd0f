/*
 * Checks audio sources, clips, mixers and the log of what was played. The fixture makes one source
 * and two clips of known length; tests start, pause and stop the source, let engine time pass and
 * read back its state and play time. Sound advances in real time multiplied by pitch, whatever the
 * game's time scale. Calls on a source also leave entries in the static AudioLog, which the later
 * tests use to see one-shots and settings.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::AudioClip;
using engine::AudioLog;
using engine::AudioLogEntry;
using engine::AudioSource;
using engine::Engine;

// Slack for the checks around a clip's end, which is noticed at a frame and not between two.
constexpr double Frame = Engine::DefaultFrameSeconds;

class AudioTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    twoSeconds = std::make_shared<AudioClip>("Two", 2.0f);
    half = std::make_shared<AudioClip>("Half", 0.5f);
    source = engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
  }

  // Sources are given raw pointers, so the fixture keeps the clips alive for the whole test.
  std::shared_ptr<AudioClip> twoSeconds, half;
  AudioSource* source = nullptr;
};

TEST_F(AudioTest, ClipsAndMixersComeFromTheTable) {
  AudioClip* click = engine::Resources::Load<AudioClip>("Audio/UI/Click");
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->name(), "Click");
  EXPECT_FLOAT_EQ(click->length(), 0.15f);
  // A second load returns the same object, so a clip or mixer from the table is shared by whoever
  // loads it.
  EXPECT_EQ(engine::Resources::Load<AudioClip>("Audio/UI/Click"), click);
  EXPECT_EQ(engine::Resources::Load<AudioClip>("Audio/UI/Nothing"), nullptr);
  EXPECT_NE(engine::Resources::Load<AudioClip>("Audio/Music/Hotel"), nullptr);

  auto* mixer = engine::Resources::Load<engine::AudioMixer>("Audio/Mixers/Fx");
  ASSERT_NE(mixer, nullptr);
  EXPECT_EQ(mixer->name(), "Fx");
  ASSERT_NE(mixer->outputAudioMixerGroup(), nullptr);
  EXPECT_EQ(mixer->outputAudioMixerGroup()->name(), "Master");
  EXPECT_EQ(mixer->outputAudioMixerGroup()->audioMixer(), mixer);
  EXPECT_EQ(mixer->FindMatchingGroups("Master").size(), 1u);
  EXPECT_TRUE(mixer->FindMatchingGroups("Voices").empty());
  // Starts at 1, a value neither read below should give, so a GetFloat that writes nothing would
  // be caught.
  float volume = 1;
  EXPECT_TRUE(mixer->SetFloat("Volume", -80));
  EXPECT_TRUE(mixer->GetFloat("Volume", volume));
  EXPECT_FLOAT_EQ(volume, -80);
  // Clearing puts the parameter back to its default, 0. A name the mixer does not know, such as
  // "Pitch" here, is refused with false.
  EXPECT_TRUE(mixer->ClearFloat("Volume"));
  EXPECT_TRUE(mixer->GetFloat("Volume", volume));
  EXPECT_FLOAT_EQ(volume, 0);
  EXPECT_FALSE(mixer->SetFloat("Pitch", 1));
  EXPECT_NE(engine::Resources::Load<engine::AudioMixer>("Audio/Mixers/Background"), nullptr);
}

TEST_F(AudioTest, ClipStopsAtItsEnd) {
  source->SetClip(twoSeconds.get());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Engine::RunFor(2.0 - 2 * Frame);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 2.0f - 2 * Frame, 0.001f);
  Engine::RunFrames(3);
  EXPECT_FALSE(source->isPlaying());
  // A clip that ran out is rewound to 0 rather than left standing at its end.
  EXPECT_FLOAT_EQ(source->time(), 0);
}

TEST_F(AudioTest, LoopingStartsOverAndTimeIsRealTimeTimesPitch) {
  source->SetClip(half.get());
  source->SetLoop(true);
  source->Play();
  engine::Time::SetTimeScale(0);  // sound plays in real time
  // 1.2 s over a 0.5 s clip are two full rounds and 0.2 s of a third.
  Engine::RunFor(1.2);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.2f, 2 * Frame);

  source->Stop();
  source->SetLoop(false);
  source->SetPitch(2);
  source->Play();
  // At pitch 2 the 0.5 s clip is over after 0.25 s.
  Engine::RunFor(0.25 + 2 * Frame);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PauseResumeAndStop) {
  source->SetClip(twoSeconds.get());
  source->Play();
  Engine::RunFor(0.5);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  // Longer than the 1.5 s left of the clip, so a pause that let time through would show.
  Engine::RunFor(5);
  EXPECT_NEAR(source->time(), 0.5f, 0.001f);
  source->Play();  // resumes a paused source
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5f, 0.001f);
  source->Pause();
  source->UnPause();
  Engine::RunFor(0.5);
  EXPECT_NEAR(source->time(), 1.0f, 0.001f);
  source->Play();  // a playing source restarts
  EXPECT_FLOAT_EQ(source->time(), 0);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(source->isPaused());
  // Stop has also ended the pause, so there is nothing for UnPause to resume.
  source->UnPause();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, OneShotsPlayOverTheClipWithoutReplacingIt) {
  source->SetClip(twoSeconds.get());
  source->PlayOneShot(half.get());
  source->PlayOneShot(half.get(), 0.5f);
  EXPECT_EQ(source->clip(), twoSeconds.get());
  // One-shots alone make the source count as playing. Its own clip was never started, which is why
  // the source is silent once the half second is over.
  EXPECT_TRUE(source->isPlaying());
  Engine::RunFor(0.5 + 2 * Frame);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(AudioLog::PlayCount("Half"), 2);
  // New entries go to the back, so this is the second one-shot with its own volume.
  EXPECT_FLOAT_EQ(AudioLog::entries().back().volume, 0.5f);
}

TEST_F(AudioTest, DisabledSourcesAreSilent) {
  source->SetClip(twoSeconds.get());
  source->Play();
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  // Play on an inactive source leaves a log message and does nothing else; the call is not
  // remembered for later.
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log.Contains("Can not play a disabled audio source"));
  // playOnAwake is on unless switched off, and it acts at each activation, not just the first.
  source->gameObject()->SetActive(true);  // playOnAwake
  EXPECT_TRUE(source->isPlaying());
  source->SetPlayOnAwake(false);
  source->SetEnabled(false);
  source->SetEnabled(true);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, TheLogTellsWhatPlayedWhereAndHow) {
  auto* mixer = engine::Resources::Load<engine::AudioMixer>("Audio/Mixers/Background");
  source->SetOutputAudioMixerGroup(mixer->outputAudioMixerGroup());
  source->SetClip(half.get());
  source->SetLoop(true);
  source->SetVolume(1.5f);
  // Volume is clamped to 1 when it is set.
  EXPECT_FLOAT_EQ(source->volume(), 1.0f);
  source->SetMute(true);
  int heard = 0;
  AudioLog::SetListener([&](const AudioLogEntry&) { ++heard; });
  // Each of the four calls changes the state and so adds one entry and one call of the listener.
  // Muting does not keep them out of the log.
  source->Play();
  source->Pause();
  source->UnPause();
  source->Stop();
  ASSERT_EQ(AudioLog::entries().size(), 4u);
  EXPECT_EQ(heard, 4);
  const AudioLogEntry& play = AudioLog::entries().front();
  EXPECT_EQ(play.kind, AudioLogEntry::Kind::Play);
  EXPECT_EQ(play.source, "Speaker");
  EXPECT_EQ(play.clip, "Half");
  EXPECT_EQ(play.group, "Master");
  EXPECT_TRUE(play.mute);
  EXPECT_TRUE(play.loop);
  EXPECT_EQ(AudioLog::entries()[1].kind, AudioLogEntry::Kind::Pause);
  EXPECT_EQ(AudioLog::entries()[2].kind, AudioLogEntry::Kind::UnPause);
  EXPECT_EQ(AudioLog::entries()[3].kind, AudioLogEntry::Kind::Stop);
  source->Stop();  // nothing to stop
  EXPECT_EQ(AudioLog::entries().size(), 4u);

  // More entries than fit, on top of the 4 already there: the log stays at Capacity and does not
  // grow further.
  for (size_t i = 0; i < AudioLog::Capacity + 10; ++i) source->PlayOneShot(half.get());
  EXPECT_EQ(AudioLog::entries().size(), AudioLog::Capacity);
}

}  // namespace
