/*
 * Plays clips through an audio manager and reads the outcome from the audio log, the manager's
 * lists of sources in use and the message log. A one-shot takes a source from the pool, lists it
 * under its clip type and gives it back once the clip's length has passed, so the cases run the
 * engine to just before or just after that moment. Mute changes arrive as signals on the bus and
 * are stored in the player preferences. The pool is made before the manager plays anything,
 * because that is where the music source has to come from.
 */
#include <gtest/gtest.h>

#include "framework/audio/AudioManager.h"
#include "framework/signals/catalogue/FrameworkSignals.h"
#include "tests/framework/audio/AudioTestBase.h"

namespace audio_test {
namespace {

using GameCore::Audio::ClipTypeExtensions;
using GameCore::Audio::MuteBackgroundMusicSignal;
using GameCore::Audio::MuteFxMusicSignal;

// The audio log counts plays by the last segment of these paths, such as "ChestOpen" for the first
// one. The clip lengths set how long the cases run the engine.
constexpr const char* LongFx = "Audio/Hotel/ChestOpen";  // 1.0 s
constexpr const char* ShortFx = "Audio/UI/Click";        // 0.15 s
constexpr const char* Music = "Audio/Music/Hotel";
constexpr const char* OtherMusic = "Audio/Music/Slots/Egypt";

using AudioManagerTest = AudioTest;

TEST_F(AudioManagerTest, ClipTypesHaveTheirPoolKeys) {
  // Sources are stored in the pool under these exact strings, and later cases pass the same text
  // to Contains and Pop.
  EXPECT_EQ(ClipTypeExtensions::PoolKey(ClipType::Fx), "AudioSource_Fx");
  EXPECT_EQ(ClipTypeExtensions::PoolKey(ClipType::Background), "AudioSource_Background");
}

TEST_F(AudioManagerTest, RegistersWhenItWakesSurvivesSceneLoadsAndLeavesTheRegistryWhenDestroyed) {
  AudioManager* audio = MakeAll();
  GameCore::Audio::IAudioManager* found = nullptr;
  ASSERT_TRUE(GameCore::ManagersHolder::TryGetManager(found));
  EXPECT_EQ(found, audio);
  engine::SceneManager::RegisterScene("Other", [] {});
  engine::SceneManager::LoadScene("Other");
  engine::Engine::Step();
  engine::Engine::Step();
  // The raw pointer would stay non-null even if the object were gone, so the Ref is what makes
  // this a check that it is still alive.
  engine::Ref<AudioManager> alive(audio);
  ASSERT_TRUE(alive) << "kept across the scene load";
  engine::Object::Destroy(audio->gameObject());
  engine::Engine::Step();
  EXPECT_FALSE(GameCore::ManagersHolder::TryGetManager(found));
}

TEST_F(AudioManagerTest, SixEffectsPlayAtOnceAndTheSeventhIsDroppedWithTheCount) {
  AudioManager* audio = MakeAll();
  const auto* clip = Clip(LongFx);
  // No engine time passes between the calls, so all six sources are still listed when the seventh
  // is asked for. The missing warning before that call shows that six is within the limit.
  for (int i = 0; i < 6; ++i) audio->PlayOneShot(clip, ClipType::Fx);
  EXPECT_EQ(engine::AudioLog::PlayCount("ChestOpen"), 6);
  EXPECT_EQ(audio->Listed(ClipType::Fx).size(), 6u);
  EXPECT_FALSE(log.Contains("[PlayOneShot] CurrentFxClipsCount = 6"));
  audio->PlayOneShot(clip, ClipType::Fx);
  EXPECT_EQ(engine::AudioLog::PlayCount("ChestOpen"), 6);
  EXPECT_TRUE(log.Contains("[PlayOneShot] CurrentFxClipsCount = 6"));

  // Music-type one-shots have no limit.
  audio->PlayOneShot(clip, ClipType::Background);
  EXPECT_EQ(engine::AudioLog::PlayCount("ChestOpen"), 7);
}

TEST_F(AudioManagerTest, AOneShotSourceReturnsToThePoolAfterTheClipsLength) {
  AudioManager* audio = MakeAll();
  audio->PlayOneShot(Clip(LongFx), ClipType::Fx);
  ASSERT_EQ(audio->Listed(ClipType::Fx).size(), 1u);
  AudioSourcePoolObject* source = audio->Listed(ClipType::Fx).front();
  EXPECT_TRUE(source->gameObject()->activeSelf());
  EXPECT_TRUE(source->AudioSource()->isPlaying());
  EXPECT_NE(source->AudioSource()->outputAudioMixerGroup(), nullptr) << "routed to the effect mixer";
  // 0.9 s and then 1.1 s lie on either side of the clip's 1.0 s length, so the source must still
  // be out at the first check and back at the second.
  engine::Engine::RunFor(0.9);
  EXPECT_TRUE(source->gameObject()->activeSelf());
  engine::Engine::RunFor(0.2);
  EXPECT_FALSE(source->gameObject()->activeSelf()) << "back in the pool";
  EXPECT_TRUE(audio->Listed(ClipType::Fx).empty());
  // Returning a source clears its mixer and puts its volume back to 1, so the next sound does not
  // inherit the settings of the last one.
  EXPECT_EQ(source->AudioSource()->outputAudioMixerGroup(), nullptr);
  EXPECT_FLOAT_EQ(source->AudioSource()->volume(), 1);

  // The limit counts only what is listed: after the returns, six fit again.
  for (int i = 0; i < 6; ++i) audio->PlayOneShot(Clip(ShortFx), ClipType::Fx);
  EXPECT_EQ(engine::AudioLog::PlayCount("Click"), 6);
  // 0.3 s is twice the length of the short clip, enough for all six sources to go back.
  engine::Engine::RunFor(0.3);
  EXPECT_TRUE(audio->Listed(ClipType::Fx).empty());
  EXPECT_TRUE(pool->Contains("AudioSource_Fx"));
}

TEST_F(AudioManagerTest, AnEmptyEffectPoolMakesNewSources) {
  // With no effect sources prepared, both calls have to create one. Two different pointers show
  // that the second call does not take over the source that is still playing.
  AudioManager* audio = MakeAll(/*fxCount=*/0);
  audio->PlayOneShot(Clip(ShortFx), ClipType::Fx);
  audio->PlayOneShot(Clip(ShortFx), ClipType::Fx);
  auto listed = audio->Listed(ClipType::Fx);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_NE(listed[0], listed[1]);
  EXPECT_EQ(listed[0]->name(), "AudioSource_Fx") << "named like the template";
  engine::Engine::RunFor(0.3);
  EXPECT_TRUE(audio->Listed(ClipType::Fx).empty());
}

TEST_F(AudioManagerTest, MutingEffectsReturnsTheirSourcesSavesTheFlagAndSilencesEveryOneShot) {
  AudioManager* audio = MakeAll();
  audio->PlayOneShot(Clip(LongFx), ClipType::Fx);
  audio->PlayOneShot(Clip(LongFx), ClipType::Fx);
  // This is a copy made before the mute, because muting empties the manager's list and the sources
  // still have to be looked at afterwards.
  auto sources = audio->Listed(ClipType::Fx);
  bus->Fire(MuteFxMusicSignal(true));
  EXPECT_TRUE(audio->FxMute());
  EXPECT_TRUE(audio->Listed(ClipType::Fx).empty());
  for (auto* source : sources) {
    EXPECT_FALSE(source->gameObject()->activeSelf());
    EXPECT_FALSE(source->AudioSource()->isPlaying());
  }
  engine::PlayerPrefs::Reset();  // read back from the data folder: saved at once
  // The fallback of -1 is neither of the stored values, so a key that was not written cannot pass
  // for a flag of 0 or 1.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FxMute", -1), 1);

  engine::AudioLog::Clear();
  audio->PlayOneShot(Clip(ShortFx), ClipType::Fx);
  // One-shots follow the effect mute whatever their clip type, so the Background call has to stay
  // silent as well.
  audio->PlayOneShot(Clip(ShortFx), ClipType::Background);
  EXPECT_EQ(engine::AudioLog::PlayCount("Click"), 0);

  bus->Fire(MuteFxMusicSignal(false));
  engine::PlayerPrefs::Reset();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("FxMute", -1), 0);
  EXPECT_TRUE(audio->Listed(ClipType::Fx).empty()) << "unmuting restarts nothing";
  audio->PlayOneShot(Clip(ShortFx), ClipType::Fx);
  EXPECT_EQ(engine::AudioLog::PlayCount("Click"), 1);
}

TEST_F(AudioManagerTest, ASourceReturnedEarlyIsNotReturnedAgainByItsPendingCall) {
  // A pool of one makes the manager use the same source twice. The first clip starts at 0 s and is
  // returned early at 0.3 s; the second starts at 0.5 s. The checks at 1.2 s are past the first
  // clip's end but before the second's at 1.5 s, and those at 1.6 s are past both.
  AudioManager* audio = MakeAll(/*fxCount=*/1);
  audio->PlayOneShot(Clip(LongFx), ClipType::Fx);
  AudioSourcePoolObject* source = audio->Listed(ClipType::Fx).front();
  int pushes = 0;
  source->OnPushEvent += [&] { ++pushes; };
  engine::Engine::RunFor(0.3);
  bus->Fire(MuteFxMusicSignal(true));
  EXPECT_EQ(pushes, 1);
  bus->Fire(MuteFxMusicSignal(false));

  // The same source plays the next effect; the first clip's return (due at
  // 1.0 s) must not cut it short.
  engine::Engine::RunFor(0.2);
  audio->PlayOneShot(Clip(LongFx), ClipType::Fx);
  ASSERT_EQ(audio->Listed(ClipType::Fx).size(), 1u);
  EXPECT_EQ(audio->Listed(ClipType::Fx).front(), source);
  engine::Engine::RunFor(0.7);  // past the first clip's end
  EXPECT_EQ(pushes, 1);
  EXPECT_TRUE(source->gameObject()->activeSelf());
  EXPECT_EQ(audio->Listed(ClipType::Fx).size(), 1u);
  engine::Engine::RunFor(0.4);
  EXPECT_EQ(pushes, 2);
  EXPECT_TRUE(audio->Listed(ClipType::Fx).empty());
  // The first Pop takes the source out, so a null from the second proves that it was not stored
  // twice.
  EXPECT_EQ(pool->Container().Pop<AudioSourcePoolObject>("AudioSource_Fx"), source);
  EXPECT_EQ(pool->Container().Pop<AudioSourcePoolObject>("AudioSource_Fx"), nullptr) << "in the pool once";
}

TEST_F(AudioManagerTest, TheMusicSourceIsKeptAndPausedAndResumedByTheMusicMute) {
  AudioManager* audio = MakeAll();
  audio->PlayBackground(Clip(Music));
  AudioSourcePoolObject* music = audio->Background();
  ASSERT_NE(music, nullptr);
  engine::AudioSource* source = music->AudioSource();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->loop());
  EXPECT_EQ(source->clip()->name(), "Hotel");
  engine::Engine::RunFor(2);
  EXPECT_TRUE(music->gameObject()->activeSelf()) << "the music never returns to the pool";

  // Switching tracks keeps the source and changes its clip. The list still grows to 2, so its size
  // counts calls to PlayBackground, not separate sources.
  audio->PlayBackground(Clip(OtherMusic));
  EXPECT_EQ(audio->Background(), music);
  EXPECT_EQ(source->clip()->name(), "Egypt");
  EXPECT_LT(source->time(), 0.1f) << "the new track starts from its beginning";
  EXPECT_EQ(audio->Listed(ClipType::Background).size(), 2u) << "listed again by every call";

  engine::Engine::RunFor(1);
  bus->Fire(MuteBackgroundMusicSignal(true));
  EXPECT_TRUE(source->isPaused());
  engine::PlayerPrefs::Reset();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("BgMusicMute", -1), 1);
  const float pausedAt = source->time();
  engine::Engine::RunFor(1);
  EXPECT_FLOAT_EQ(source->time(), pausedAt);

  audio->PlayBackground(Clip(Music));
  EXPECT_EQ(source->clip()->name(), "Hotel");
  EXPECT_TRUE(source->isPaused()) << "a track switched while muted stays paused";
  // Time spent paused must not count: the new track stays at 0 through this half second and then
  // plays for 0.5 s after the unmute. A reading near 1.0 would mean that it had run while muted.
  engine::Engine::RunFor(0.5);
  bus->Fire(MuteBackgroundMusicSignal(false));
  EXPECT_TRUE(source->isPlaying());
  engine::Engine::RunFor(0.5);
  EXPECT_NEAR(source->time(), 0.5f, 0.05f) << "resumed, not restarted by the repeated listing";
  engine::PlayerPrefs::Reset();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("BgMusicMute", -1), 0);
}

TEST_F(AudioManagerTest, PreferencesDecideTheMuteFlagsAtStart) {
  {
    AudioManager* audio = MakeAll();
    EXPECT_FALSE(audio->FxMute()) << "a fresh install mutes nothing";
    EXPECT_FALSE(audio->BgMusicMute());
    // The first manager is removed so that a second one can be started with other preferences. The
    // pool stays in the scene, which is why the second half calls MakeAudio and not MakeAll.
    engine::Object::Destroy(audio->gameObject());
    engine::Engine::Step();
  }
  // The flags are read when the manager starts, so both keys have to be set before it is made.
  engine::PlayerPrefs::SetInt("FxMute", 1);
  engine::PlayerPrefs::SetInt("BgMusicMute", 1);
  AudioManager* audio = MakeAudio();
  EXPECT_TRUE(audio->FxMute());
  EXPECT_TRUE(audio->BgMusicMute());
  audio->PlayBackground(Clip(Music));
  EXPECT_TRUE(audio->Background()->AudioSource()->isPaused());
}

TEST_F(AudioManagerTest, WithoutAPooledMusicSourceMusicIsSkippedWithAWarning) {
  // Music differs from effects here: when the pool has no background source, none is created.
  // Background() stays null and the log names the missing pool key.
  AudioManager* audio = MakeAll(/*fxCount=*/1, /*backgroundCount=*/0);
  audio->PlayBackground(Clip(Music));
  EXPECT_EQ(audio->Background(), nullptr);
  EXPECT_TRUE(log.ContainsFragment("AudioSource_Background"));
  EXPECT_EQ(engine::AudioLog::PlayCount("Hotel"), 0);
  audio->PlayLoop(Clip(Music), ClipType::Background);
  EXPECT_TRUE(audio->Listed(ClipType::Background).empty());
  // Nothing is checked after these two signals; they show that muting and unmuting get through
  // with no music source to pause or resume.
  bus->Fire(MuteBackgroundMusicSignal(true));
  bus->Fire(MuteBackgroundMusicSignal(false));
}

TEST_F(AudioManagerTest, SetVolumeReachesTheMusicAndEveryListedSourceAndSkipsMissingMusic) {
  AudioManager* audio = MakeAll();
  audio->PlayOneShot(Clip(LongFx), ClipType::Fx);
  // The music source does not exist yet, so this call has just the listed effect to change.
  audio->SetVolume(0);  // no music yet
  AudioSourcePoolObject* fx = audio->Listed(ClipType::Fx).front();
  EXPECT_FLOAT_EQ(fx->AudioSource()->volume(), 0);
  audio->PlayBackground(Clip(Music));
  audio->SetVolume(0.5f);
  EXPECT_FLOAT_EQ(audio->Background()->AudioSource()->volume(), 0.5f);
  EXPECT_FLOAT_EQ(fx->AudioSource()->volume(), 0.5f);
  // 1.1 s takes the effect past its 1.0 s length, and its return replaces the 0.5 set above with
  // 1.
  engine::Engine::RunFor(1.1);
  EXPECT_FLOAT_EQ(fx->AudioSource()->volume(), 1) << "a returned source gets its volume back";
}

TEST_F(AudioManagerTest, PlayLoopTakesAPooledSourceAndFollowsTheMusicMute) {
  AudioManager* audio = MakeAll(/*fxCount=*/1);
  // The mute comes first so that the loop has to begin paused. Using the effect type separates the
  // source's clip type from the flag that governs loops.
  bus->Fire(MuteBackgroundMusicSignal(true));
  audio->PlayLoop(Clip(LongFx), ClipType::Fx);
  ASSERT_EQ(audio->Listed(ClipType::Fx).size(), 1u);
  engine::AudioSource* source = audio->Listed(ClipType::Fx).front()->AudioSource();
  EXPECT_TRUE(source->loop());
  EXPECT_TRUE(source->isPaused()) << "the music mute decides, whatever the type";
}

TEST_F(AudioManagerTest, MixersDefaultToTheDefaultResources) {
  AudioManager* audio = MakeAll();
  ASSERT_NE(audio->GetMixer(ClipType::Fx), nullptr);
  EXPECT_EQ(audio->GetMixer(ClipType::Fx)->name(), "Fx");
  EXPECT_EQ(audio->GetMixer(ClipType::Background)->name(), "Background");
  // The manager is handed a raw pointer, and this shared pointer keeps the mixer alive while the
  // manager uses it.
  auto own = std::make_shared<engine::AudioMixer>("Own", std::vector<std::string>{"Master"});
  audio->_fxMixer = own.get();
  EXPECT_EQ(audio->GetMixer(ClipType::Fx), own.get());
}

}  // namespace
}  // namespace audio_test
