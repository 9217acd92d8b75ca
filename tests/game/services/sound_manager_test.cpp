// The sound manager: the stored choices at start, the toggles, and the music fades, frame
// by frame at 60 frames per second.
#include "game/services/sound_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "game/data/settings_keys.h"
#include "game/services/services_test_support.h"

namespace {

using Brisvane::SettingsKeys;
using Brisvane::SoundManager;
using platform::MusicState;
using services_test::ServicesTest;

constexpr float kFull = SoundManager::kMusicFullVolume;

class SoundManagerTest : public ServicesTest {
 protected:
  // The component is added but no frame is run, so its Start has not happened yet; tests that need
  // the stored choices applied run a frame first.
  SoundManager& Make() { return engine::CreateGameObject("Sound")->AddComponent<SoundManager>(); }
  // A started sound manager playing "bg" at full volume.
  SoundManager& MakePlaying() {
    SoundManager& sound = Make();
    Frames(1);
    sound.PlayMusic("bg", 0.5f);
    // A 0.5 s fade takes 30 steps at 60 frames per second, so 40 frames leave it finished and the
    // volume at rest at kFull.
    Frames(40);
    return sound;
  }

  struct Step {
    float volume;
    MusicState state;
  };
  Step Now() const { return {audio.MusicVolume(), audio.GetMusicState()}; }
  // The state after the call that started a fade (its first step) and after each of
  // `frames` frames.
  std::vector<Step> Record(int frames) {
    // The entry taken before the loop makes the result one longer than `frames`: Record(35) gives
    // 36 entries. As a fade takes its first step inside the call that starts it, steps[i] is the
    // state after i + 1 fade steps.
    std::vector<Step> steps{Now()};
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      steps.push_back(Now());
    }
    return steps;
  }
  static size_t FirstSilent(const std::vector<Step>& steps) {
    // With no silent step the result is steps.size(), which is not a valid index, so callers check
    // it before they read steps[silent] or the entry after it.
    for (size_t i = 0; i < steps.size(); ++i)
      if (steps[i].volume == 0.f) return i;
    return steps.size();
  }
};

struct StartCase {
  std::optional<int> storedSound, storedMusic;
  int soundAfter, musicAfter;
  bool soundMuted, musicMuted;
};

// GoogleTest finds this function by the argument's type and uses it to describe the case when a
// test fails; without it the struct would be shown as raw bytes.
void PrintTo(const StartCase& c, std::ostream* os) {
  *os << "sound " << (c.storedSound ? std::to_string(*c.storedSound) : "absent") << ", music "
      << (c.storedMusic ? std::to_string(*c.storedMusic) : "absent");
}

class SoundManagerStartTest : public SoundManagerTest,
                              public ::testing::WithParamInterface<StartCase> {};

TEST_P(SoundManagerStartTest, StoresMissingChoicesAndMutesTheSourcesThatAreOff) {
  const StartCase& c = GetParam();
  if (c.storedSound) settings.SetInt(SettingsKeys::PPK_SOUND, *c.storedSound);
  if (c.storedMusic) settings.SetInt(SettingsKeys::PPK_MUSIC, *c.storedMusic);
  // The sources start in the opposite state, so that only Start can put them right.
  audio.SetSoundMuted(!c.soundMuted);
  audio.SetMusicMuted(!c.musicMuted);

  Make();
  EXPECT_EQ(settings.HasKey(SettingsKeys::PPK_SOUND), c.storedSound.has_value())
      << "nothing is stored before the first frame";
  Frames(1);

  // The fallback of -1 is neither on nor off, so a key that was left unwritten cannot pass for a
  // stored choice.
  EXPECT_EQ(settings.GetInt(SettingsKeys::PPK_SOUND, -1), c.soundAfter);
  EXPECT_EQ(settings.GetInt(SettingsKeys::PPK_MUSIC, -1), c.musicAfter);
  EXPECT_EQ(audio.IsSoundMuted(), c.soundMuted);
  EXPECT_EQ(audio.IsMusicMuted(), c.musicMuted);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, SoundManagerStartTest,
    ::testing::Values(StartCase{std::nullopt, std::nullopt, 1, 1, false, false},  // fresh install
                      StartCase{0, std::nullopt, 0, 1, true, false},
                      StartCase{std::nullopt, 0, 1, 0, false, true},
                      StartCase{0, 0, 0, 0, true, true}, StartCase{1, 1, 1, 1, false, false}));

TEST_F(SoundManagerTest, TogglesFlipTheChoiceAndTheMuteButNeverTheMusic) {
  SoundManager& sound = MakePlaying();

  sound.ToggleMusic();
  EXPECT_TRUE(sound.IsMusicOff());
  EXPECT_EQ(settings.GetInt(SettingsKeys::PPK_MUSIC, -1), 0);
  EXPECT_TRUE(audio.IsMusicMuted());
  EXPECT_EQ(audio.GetMusicState(), MusicState::Playing) << "muted music keeps playing";
  sound.ToggleMusic();
  EXPECT_FALSE(sound.IsMusicOff());
  EXPECT_EQ(settings.GetInt(SettingsKeys::PPK_MUSIC, -1), 1);
  EXPECT_FALSE(audio.IsMusicMuted());

  sound.ToggleSound();
  EXPECT_TRUE(sound.IsSoundOff());
  EXPECT_EQ(settings.GetInt(SettingsKeys::PPK_SOUND, -1), 0);
  sound.PlaySound("button");  // still played, on a muted source
  sound.ToggleSound();
  EXPECT_FALSE(sound.IsSoundOff());
  EXPECT_EQ(settings.GetInt(SettingsKeys::PPK_SOUND, -1), 1);
  sound.PlaySound("button");

  ASSERT_EQ(audio.OneShots().size(), 2u);
  EXPECT_TRUE(audio.OneShots()[0].muted);
  EXPECT_FALSE(audio.OneShots()[1].muted);
  EXPECT_EQ(audio.MusicEvents(), std::vector<std::string>{"play bg loop"});
}

TEST_F(SoundManagerTest, PlayMusicWithMusicOffDoesNothingUntilCalledAgainWithMusicOn) {
  settings.SetInt(SettingsKeys::PPK_MUSIC, 0);
  SoundManager& sound = Make();
  Frames(1);
  const float volumeBefore = audio.MusicVolume();

  sound.PlayMusic("bg", 0.5f);
  Frames(40);
  EXPECT_TRUE(audio.MusicEvents().empty());
  EXPECT_EQ(audio.MusicClip(), "") << "nothing is assigned";
  EXPECT_EQ(audio.MusicVolume(), volumeBefore) << "no fade ran";

  sound.ToggleMusic();
  Frames(40);
  EXPECT_EQ(audio.GetMusicState(), MusicState::Stopped) << "switching music on starts nothing";

  sound.PlayMusic("bg", 0.5f);
  EXPECT_EQ(audio.MusicEvents(), std::vector<std::string>{"play bg loop"});
  EXPECT_TRUE(audio.IsMusicLooping());
  EXPECT_EQ(audio.GetMusicState(), MusicState::Playing);
}

TEST_F(SoundManagerTest, PlayMusicFadesInFromSilenceToFullVolume) {
  SoundManager& sound = Make();
  Frames(1);
  sound.PlayMusic("bg", 0.5f);
  // The write of 0 and the first fade step both happen inside PlayMusic, so Now() can no longer
  // see the silence; the log of volume writes still has it.
  ASSERT_FALSE(audio.volumeWrites.empty());
  EXPECT_EQ(audio.volumeWrites.front().volume, 0.f) << "the fade starts from silence";

  const auto steps = Record(35);
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_GE(steps[i].volume, steps[i - 1].volume);
  EXPECT_NEAR(steps[0].volume, kFull / 30, 1e-5);
  // steps[14] comes after 15 of the 30 steps, hence half the volume. The last entry is compared
  // exactly, because the fade must end on kFull itself and not on a sum of rounded steps.
  EXPECT_NEAR(steps[14].volume, kFull / 2, 1e-5);
  EXPECT_EQ(steps.back().volume, kFull);
}

TEST_F(SoundManagerTest, StopMusicFallsLinearlyToSilenceAndStopsOnTheFollowingFrame) {
  SoundManager& sound = MakePlaying();
  ASSERT_EQ(audio.MusicVolume(), kFull);

  sound.StopMusic(0.5f);
  const auto steps = Record(35);

  // 0.5 s at 1/60 s is 30 steps; the last may land a hair short of 0.5 s in single precision.
  const size_t silent = FirstSilent(steps);
  // Index 29 is the state after 30 steps. If the added frame times fall just under 0.5 s, one more
  // step is needed and silence comes at index 30.
  ASSERT_TRUE(silent == 29 || silent == 30) << silent;
  for (size_t i = 0; i < silent; ++i) {
    // After i + 1 steps that many thirtieths of the volume are gone: at i = 0, 29/30 of kFull is
    // left, at i = 14 half of it.
    EXPECT_NEAR(steps[i].volume, kFull * (1.f - float(i + 1) / 30.f), 1e-5) << "step " << i;
    EXPECT_EQ(steps[i].state, MusicState::Playing);
  }
  EXPECT_EQ(steps[silent].state, MusicState::Playing) << "still playing when it reaches 0";
  EXPECT_EQ(steps[silent + 1].state, MusicState::Stopped);
  EXPECT_EQ(audio.MusicEvents(), (std::vector<std::string>{"play bg loop", "stop"}));
}

TEST_F(SoundManagerTest, PauseThenResumeContinuesTheSameMusicRisingFromSilence) {
  SoundManager& sound = MakePlaying();

  sound.PauseMusic(0.5f);
  const auto fadeOut = Record(35);
  const size_t silent = FirstSilent(fadeOut);
  ASSERT_LT(silent + 1, fadeOut.size());
  EXPECT_EQ(fadeOut[silent].state, MusicState::Playing);
  EXPECT_EQ(fadeOut[silent + 1].state, MusicState::Paused);
  EXPECT_EQ(fadeOut[silent + 1].volume, kFull) << "the volume is put back once paused";

  sound.ResumeMusic(0.5f);
  const auto fadeIn = Record(35);
  EXPECT_EQ(fadeIn[0].state, MusicState::Playing);
  EXPECT_NEAR(fadeIn[0].volume, kFull / 30, 1e-5) << "rises from 0, not from the kept volume";
  for (size_t i = 1; i < fadeIn.size(); ++i) EXPECT_GE(fadeIn[i].volume, fadeIn[i - 1].volume);
  EXPECT_EQ(fadeIn.back().volume, kFull);
  // Resumed, not restarted: the clip was played once.
  EXPECT_EQ(audio.MusicEvents(), (std::vector<std::string>{"play bg loop", "pause", "resume"}));
}

TEST_F(SoundManagerTest, OverlappingFadesBothWriteEveryFrameUntilEachEnds) {
  SoundManager& sound = MakePlaying();
  sound.PauseMusic(0.5f);
  Frames(10);
  sound.ResumeMusic(0.5f);  // while the pause is still fading
  // The pause has taken 11 steps by now, one in its call and one in each of the 10 frames, so
  // about 19 are left. The 15 frames looked at below therefore end before the pause fade does.
  // They begin one frame after this one, because the resume call made its own first write in this
  // frame.
  const long long resumedAt = engine::Time::FrameCount();
  Frames(40);

  // In the frames both run, the pause fade writes a falling volume, then the resume fade
  // (started later) a rising one.
  for (long long frame = resumedAt + 1; frame <= resumedAt + 15; ++frame) {
    std::vector<float> writes;
    for (const auto& w : audio.volumeWrites)
      if (w.frame == frame) writes.push_back(w.volume);
    // The writes come in the order the fades were started, so writes[0] belongs to the pause. At
    // resumedAt + 1 it has taken 12 steps, which leaves 18/30 of kFull, already under the limit of
    // 2/3.
    ASSERT_EQ(writes.size(), 2u) << "frame " << frame;
    EXPECT_LT(writes[0], kFull * 2 / 3) << "pause fade, a third of the way down or more";
    EXPECT_GT(writes[1], 0.f) << "resume fade";
  }
  // Neither was cancelled: the pause fade, ending last, paused the source.
  EXPECT_EQ(audio.MusicEvents(), (std::vector<std::string>{"play bg loop", "resume", "pause"}));
  // The resume acts on the source inside its call, while the pause acts only when its fade has run
  // out about 20 frames later; the pause therefore has the last word.
  EXPECT_EQ(audio.GetMusicState(), MusicState::Paused);
  EXPECT_EQ(audio.MusicVolume(), kFull);
}

TEST_F(SoundManagerTest, AnAppPauseHoldsPlayingMusicAtOnceAndLetsItGoOnAfter) {
  MakePlaying();
  world.engine().SetApplicationPaused(true);  // a full-screen ad covers the game
  EXPECT_EQ(audio.GetMusicState(), MusicState::Paused) << "at once: no fade runs while paused";
  EXPECT_EQ(audio.MusicVolume(), kFull);
  world.engine().SetApplicationPaused(false);
  EXPECT_EQ(audio.GetMusicState(), MusicState::Playing);
  EXPECT_EQ(audio.MusicVolume(), kFull);
  Frames(5);
  EXPECT_EQ(audio.MusicEvents(), (std::vector<std::string>{"play bg loop", "pause", "resume"}))
      << "the same music goes on, not started again";
}

TEST_F(SoundManagerTest, AnAppPauseLeavesMusicTheGameHeldOrSwitchedOffAsItWas) {
  {
    SCOPED_TRACE("paused by the game (the revive offer), then an ad");
    // Each block makes its own manager, but they share one recording `audio` whose event list
    // keeps growing; that is why only the first block checks the whole list.
    SoundManager& sound = MakePlaying();
    sound.PauseMusic(0.5f);
    Frames(40);
    ASSERT_EQ(audio.GetMusicState(), MusicState::Paused);
    world.engine().SetApplicationPaused(true);
    world.engine().SetApplicationPaused(false);
    EXPECT_EQ(audio.GetMusicState(), MusicState::Paused) << "the game resumes it itself";
    EXPECT_EQ(audio.MusicEvents(), (std::vector<std::string>{"play bg loop", "pause"}));
    // The old manager is destroyed and a frame run before the next block makes its own, so that
    // two do not answer the same app pause.
    engine::Destroy(&sound.gameObject());
    Frames(1);
  }
  {
    SCOPED_TRACE("stopped while the app was paused");
    SoundManager& sound = MakePlaying();
    world.engine().SetApplicationPaused(true);
    // Stopped on the source directly, since StopMusic works through a fade and no fade runs while
    // the app is paused. On the return the manager must leave the stopped source alone, although
    // it was the one that had paused it.
    sound.musicSource.Stop();
    world.engine().SetApplicationPaused(false);
    EXPECT_EQ(audio.GetMusicState(), MusicState::Stopped);
    engine::Destroy(&sound.gameObject());
    Frames(1);
  }
  {
    SCOPED_TRACE("music switched off while playing: muted, it keeps its place silently");
    SoundManager& sound = MakePlaying();
    sound.ToggleMusic();
    world.engine().SetApplicationPaused(true);
    EXPECT_EQ(audio.GetMusicState(), MusicState::Paused);
    world.engine().SetApplicationPaused(false);
    // Playing and muted are separate: music that is switched off still runs, so the app pause
    // holds it and lets it go on like audible music.
    EXPECT_EQ(audio.GetMusicState(), MusicState::Playing);
    EXPECT_TRUE(audio.IsMusicMuted()) << "the pause does not undo the switch";
  }
}

}  // namespace
