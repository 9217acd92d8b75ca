// The SDL2_mixer backend on SDL's dummy audio driver (a device that mixes in real time and
// throws the sound away), and without any device at all.
#include "platform/desktop/audio/sdl_mixer_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <thread>

#include "platform/desktop/audio/desktop_audio.h"
#include "platform/desktop_audio/wav_data.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using desktop_audio_test::WavData;
using platform::MusicState;
using platform::SdlMixerAudio;
using platform_test::LogCapture;
using platform_test::TempDir;

constexpr const char* kDummyDriver = "dummy";
// A name that matches no SDL driver, so opening the device fails and the backend has to run
// without one.
constexpr const char* kNoDriver = "orvella-no-such-driver";

// Chooses SDL's audio driver for as long as it lives; SDL reads it when audio starts.
class AudioDriver {
 public:
  // The old value is copied into a string, because the pointer from getenv may not outlive the
  // setenv that follows.
  explicit AudioDriver(const char* name) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    // An empty optional means the variable was not set before, which differs from set but empty,
    // so it is removed and not written back as "".
    if (old_)
      setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::optional<std::string> old_;
};

// Polls `done` until it holds or `limit` passes; the dummy device mixes in real time.
bool WaitFor(const std::function<bool()>& done,
             std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
  // The steady clock does not jump when the system time is changed, so the limit holds.
  const auto end = std::chrono::steady_clock::now() + limit;
  // The condition is tested before the deadline, so one that already holds returns true without
  // sleeping.
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

int Warnings(const LogCapture& log) {
  int n = 0;
  // The comparison adds 1 for a warning and 0 for another level.
  for (const auto& line : log.lines()) n += line.level == platform::LogLevel::Warning;
  return n;
}

// A sound folder of test tones, and the backend reading it on the chosen driver.
class AudioFixture {
 public:
  explicit AudioFixture(const char* driver) : driver_(driver) {
    dir_.Write("long.wav", WavData::Tone(3.0));
    dir_.Write("short.wav", WavData::Tone(0.15));
    dir_.Write("mono.wav", WavData::Tone(0.5, 1));
    dir_.Write("broken.wav", "RIFF\x10\0\0\0WAVEjunk that is no sound");
    // Built last, in the constructor body: by now the driver is chosen, the log is capturing and
    // the files are on disk. The optional is what lets construction wait until after the writes.
    audio_.emplace(dir_.path().string());
  }
  SdlMixerAudio& audio() { return *audio_; }
  LogCapture& log() { return log_; }

 private:
  // Declaration order matters here. Members are destroyed in reverse, so the backend goes first,
  // while its folder, the log capture and the chosen driver still exist, and the environment is
  // restored last.
  AudioDriver driver_;
  LogCapture log_;
  TempDir dir_;
  std::optional<SdlMixerAudio> audio_;
};

class SdlMixerAudioTest : public ::testing::Test {
 protected:
  AudioFixture fixture_{kDummyDriver};
  // Refers into fixture_, so it has to be declared after it.
  SdlMixerAudio& audio_ = fixture_.audio();
};

TEST_F(SdlMixerAudioTest, OpensTheDeviceWithoutWarnings) {
  EXPECT_TRUE(audio_.HasDevice());
  EXPECT_EQ(Warnings(fixture_.log()), 0);
  EXPECT_EQ(audio_.GetMusicState(), MusicState::Stopped);
  EXPECT_EQ(audio_.MusicClip(), "");
}

TEST_F(SdlMixerAudioTest, OneShotsOverlapAndTheOldestGivesWayWhenAllChannelsAreBusy) {
  audio_.PlayOneShot("long");
  audio_.PlayOneShot("long");
  audio_.PlayOneShot("mono");
  // The clips last 3 s and 0.5 s, so all three are still sounding when they are counted.
  EXPECT_EQ(audio_.PlayingEffects(), 3);

  // With the three above, this asks for seven more clips than there are channels. The count stays
  // at the channel limit, and running out of channels is not worth a warning.
  for (int i = 0; i < SdlMixerAudio::kEffectChannels + 4; ++i) audio_.PlayOneShot("long");
  EXPECT_EQ(audio_.PlayingEffects(), SdlMixerAudio::kEffectChannels);
  EXPECT_EQ(Warnings(fixture_.log()), 0);
}

TEST_F(SdlMixerAudioTest, SoundMuteSilencesTheChannelsAndKeepsTheVolume) {
  audio_.SetSoundVolume(0.5f);
  audio_.PlayOneShot("long");
  // A volume of -1 only reads the channel's volume. MIX_MAX_VOLUME is 128, so 0.5 reads as 64.
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);

  audio_.SetSoundMuted(true);
  EXPECT_TRUE(audio_.IsSoundMuted());
  EXPECT_EQ(Mix_Volume(0, -1), 0);
  EXPECT_FLOAT_EQ(audio_.SoundVolume(), 0.5f);
  audio_.PlayOneShot("long");  // still plays, silently, as on a muted source
  // The first clip still runs, so the silent one makes two.
  EXPECT_EQ(audio_.PlayingEffects(), 2);

  audio_.SetSoundVolume(0.25f);  // a change while muted is kept for later
  EXPECT_EQ(Mix_Volume(0, -1), 0);
  audio_.SetSoundMuted(false);
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 4);
}

TEST_F(SdlMixerAudioTest, VolumesAreClampedToZeroToOne) {
  struct Case {
    float requested;
    float kept;
  };
  const Case cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f},
                        {0.3f, 0.3f},  {1.0f, 1.0f},
                        {2.5f, 1.0f},  {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    audio_.SetMusicVolume(c.requested);
    audio_.SetSoundVolume(c.requested);
    EXPECT_FLOAT_EQ(audio_.MusicVolume(), c.kept);
    EXPECT_FLOAT_EQ(audio_.SoundVolume(), c.kept);
    // The mixer takes whole steps, so the gain is rounded: 0.3 * 128 = 38.4 reads back as 38.
    EXPECT_EQ(Mix_VolumeMusic(-1), std::lround(c.kept * MIX_MAX_VOLUME));
    EXPECT_EQ(Mix_Volume(0, -1), std::lround(c.kept * MIX_MAX_VOLUME));
  }
}

TEST_F(SdlMixerAudioTest, PauseKeepsThePositionResumeGoesOnStopLosesIt) {
  audio_.PlayMusic("long", true);
  EXPECT_EQ(audio_.GetMusicState(), MusicState::Playing);
  EXPECT_EQ(audio_.MusicClip(), "long");
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  // Waiting past 0.2 s gives a paused position well above zero; the restart check at the end
  // compares against it.
  ASSERT_TRUE(WaitFor([&] { return audio_.MusicPosition() > 0.2; }));

  audio_.PauseMusic();
  EXPECT_EQ(audio_.GetMusicState(), MusicState::Paused);
  EXPECT_EQ(Mix_PausedMusic(), 1);
  const double paused = audio_.MusicPosition();
  // Longer than one mixing block of the dummy device, so a position that still ran on would show.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_DOUBLE_EQ(audio_.MusicPosition(), paused);

  audio_.ResumeMusic();
  EXPECT_EQ(audio_.GetMusicState(), MusicState::Playing);
  EXPECT_EQ(Mix_PausedMusic(), 0);
  ASSERT_TRUE(WaitFor([&] { return audio_.MusicPosition() > paused + 0.05; }));

  audio_.StopMusic();
  EXPECT_EQ(audio_.GetMusicState(), MusicState::Stopped);
  EXPECT_EQ(Mix_PlayingMusic(), 0);
  EXPECT_EQ(audio_.MusicPosition(), 0.0);
  EXPECT_EQ(audio_.MusicClip(), "long");  // the clip stays assigned

  // Playing again starts from the beginning.
  audio_.PlayMusic("long", true);
  // The paused position was above 0.2 s, so a lower reading shows that playback did not go on from
  // there.
  EXPECT_LT(audio_.MusicPosition(), paused);
  EXPECT_EQ(Warnings(fixture_.log()), 0);
}

TEST_F(SdlMixerAudioTest, MutedMusicPlaysOnSilentlyAndKeepsItsVolume) {
  audio_.PlayMusic("long", true);
  audio_.SetMusicVolume(0.3f);
  EXPECT_EQ(Mix_VolumeMusic(-1), std::lround(0.3 * MIX_MAX_VOLUME));

  audio_.SetMusicMuted(true);
  EXPECT_TRUE(audio_.IsMusicMuted());
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  EXPECT_FLOAT_EQ(audio_.MusicVolume(), 0.3f);
  EXPECT_TRUE(audio_.IsMusicPlaying());
  const double muted = audio_.MusicPosition();
  // The position has to move on while muted: a mute that paused the source would pass the volume
  // checks but fail here.
  EXPECT_TRUE(WaitFor([&] { return audio_.MusicPosition() > muted + 0.05; }));

  audio_.SetMusicVolume(0.15f);  // the fades keep writing while muted
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  audio_.SetMusicMuted(false);
  // The value written during the mute comes back, not the 0.3 from before it: 0.15 * 128 = 19.2,
  // read as 19.
  EXPECT_EQ(Mix_VolumeMusic(-1), std::lround(0.15 * MIX_MAX_VOLUME));

  // A clip started while muted starts silent too.
  audio_.SetMusicMuted(true);
  audio_.PlayMusic("short", true);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
}

TEST_F(SdlMixerAudioTest, MusicWithoutLoopStopsAtItsEndAndALoopGoesRound) {
  audio_.PlayMusic("short", false);
  // The clip lasts 0.15 s, far within the default limit of 5 s. The state is polled because
  // nothing reports the end to the test.
  EXPECT_TRUE(WaitFor([&] { return audio_.GetMusicState() == MusicState::Stopped; }));
  audio_.ResumeMusic();  // an ended clip is not paused: nothing to resume
  EXPECT_EQ(audio_.GetMusicState(), MusicState::Stopped);

  // The dummy device mixes in blocks of about 0.1 s: a half-second loop shows the wrap.
  audio_.PlayMusic("mono", true);
  // This wait has to come first. The position starts below 0.2, so the next wait alone would
  // succeed before the loop had gone round.
  ASSERT_TRUE(WaitFor([&] { return audio_.MusicPosition() > 0.3; }));
  ASSERT_TRUE(WaitFor([&] { return audio_.MusicPosition() < 0.2; }));  // round again
  EXPECT_EQ(audio_.GetMusicState(), MusicState::Playing);
  EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(SdlMixerAudioTest, AClipThatCannotPlayWarnsOnceAndPlaysNothing) {
  // Missing, damaged, and names that are no file names (they never reach the disk).
  for (const std::string clip : {"missing", "broken", "../long", "sub/long", ""}) {
    SCOPED_TRACE(clip);
    // A new capture for each name, so the count below covers this clip alone.
    LogCapture log;
    audio_.PlayOneShot(clip);
    audio_.PlayOneShot(clip);
    // Effects and music share the one warning per clip: four calls, two of each kind, leave a
    // single line in the log.
    audio_.PlayMusic(clip, true);
    audio_.PlayMusic(clip, true);
    EXPECT_EQ(audio_.PlayingEffects(), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // The source still reads as playing that clip: the game's state does not depend on
    // whether a file was there.
    EXPECT_EQ(audio_.GetMusicState(), MusicState::Playing);
    EXPECT_EQ(audio_.MusicClip(), clip);
    // An ASSERT, since the lines below index the first entry.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, platform::LogLevel::Warning);
    // The name is looked for behind its opening quote, so for the empty name this checks just that
    // a quote is there.
    EXPECT_NE(log.lines()[0].message.find("'" + clip), std::string::npos) << log.lines()[0].message;
  }
  // A good clip still plays afterwards.
  audio_.PlayOneShot("long");
  EXPECT_EQ(audio_.PlayingEffects(), 1);
}

// The music state machine is the same with a device and without one.
class MusicStateTest : public ::testing::TestWithParam<const char*> {
 protected:
  // GoogleTest sets the parameter before it constructs the fixture, so a member initialiser may
  // read it.
  AudioFixture fixture_{GetParam()};
  SdlMixerAudio& audio_ = fixture_.audio();
};

TEST_P(MusicStateTest, PauseAndResumeActOnlyWhereTheyApply) {
  audio_.PauseMusic();  // nothing is playing
  EXPECT_EQ(audio_.GetMusicState(), MusicState::Stopped);
  audio_.ResumeMusic();  // a stopped source is not resumed
  EXPECT_EQ(audio_.GetMusicState(), MusicState::Stopped);

  audio_.PlayMusic("long", true);
  audio_.PauseMusic();
  audio_.PauseMusic();
  EXPECT_EQ(audio_.GetMusicState(), MusicState::Paused);
  audio_.ResumeMusic();
  audio_.ResumeMusic();
  EXPECT_EQ(audio_.GetMusicState(), MusicState::Playing);

  audio_.PauseMusic();
  audio_.StopMusic();
  EXPECT_EQ(audio_.GetMusicState(), MusicState::Stopped);
  audio_.ResumeMusic();
  EXPECT_EQ(audio_.GetMusicState(), MusicState::Stopped);

  // A new clip while paused plays, from its start.
  audio_.PlayMusic("long", true);
  audio_.PauseMusic();
  // No resume comes between: playing a new clip has to clear the pause by itself, both in the kept
  // state and, with a device, in the mixer.
  audio_.PlayMusic("short", true);
  EXPECT_EQ(audio_.GetMusicState(), MusicState::Playing);
  EXPECT_EQ(audio_.MusicClip(), "short");
  // The mixer's own state is asked only when a device is open; the checks above hold in both runs.
  if (audio_.HasDevice()) {
    EXPECT_EQ(Mix_PausedMusic(), 0);
  }
}

TEST_P(MusicStateTest, MutesAndVolumesAreKept) {
  audio_.SetMusicVolume(0.3f);
  audio_.SetMusicMuted(true);
  audio_.SetSoundVolume(0.7f);
  audio_.SetSoundMuted(true);
  // Volumes and mutes are set before anything plays, so starting a clip must not reset them.
  audio_.PlayMusic("long", true);
  audio_.PlayOneShot("long");
  EXPECT_TRUE(audio_.IsMusicMuted());
  EXPECT_TRUE(audio_.IsSoundMuted());
  EXPECT_FLOAT_EQ(audio_.MusicVolume(), 0.3f);
  EXPECT_FLOAT_EQ(audio_.SoundVolume(), 0.7f);
  EXPECT_TRUE(audio_.IsMusicPlaying());
}

// Runs each MusicStateTest once per driver. The names are spelled out because GoogleTest does not
// allow the hyphens of the second driver's name in a test name. The comparison goes through
// std::string so that it compares text, not pointers.
INSTANTIATE_TEST_SUITE_P(Devices, MusicStateTest, ::testing::Values(kDummyDriver, kNoDriver),
                         [](const auto& testCase) {
                           return std::string(testCase.param) == kDummyDriver ? "DummyDevice"
                                                                              : "NoDevice";
                         });

TEST(SdlMixerAudioWithoutDevice, WarnsOnceAndPlaysSilently) {
  AudioFixture fixture(kNoDriver);
  SdlMixerAudio& audio = fixture.audio();
  EXPECT_FALSE(audio.HasDevice());
  // The missing device is reported while the fixture builds the backend, before any clip is asked
  // for.
  ASSERT_EQ(fixture.log().lines().size(), 1u);
  EXPECT_EQ(fixture.log().lines()[0].level, platform::LogLevel::Warning);
  EXPECT_NE(fixture.log().lines()[0].message.find("no audio device"), std::string::npos);

  audio.PlayOneShot("long");
  audio.PlayOneShot("missing");
  audio.PlayMusic("long", false);
  EXPECT_EQ(audio.PlayingEffects(), 0);
  EXPECT_EQ(audio.MusicPosition(), 0.0);
  EXPECT_EQ(audio.GetMusicState(), MusicState::Playing);  // a silent clip never ends
  // Still the one line from opening: without a device, even the missing clip adds no warning of
  // its own.
  EXPECT_EQ(fixture.log().lines().size(), 1u);
}

TEST(DesktopAudio, SoundsComeFromTheAssetsFolderWhenItHasThemElseFromTheBuild) {
  TempDir assets;
  // The assets folder is still empty here, so the choice falls to the build's sounds; creating
  // Sounds in it is enough to change the answer.
  EXPECT_EQ(platform::DesktopSoundDir(assets.path().string()), ORVELLA_GENERATED_SOUNDS);
  std::filesystem::create_directories(assets.path() / "Sounds");
  EXPECT_EQ(platform::DesktopSoundDir(assets.path().string()), (assets.path() / "Sounds").string());
}

TEST(DesktopAudio, EveryGeneratedClipLoadsInTheMixer) {
  // Has to stand before the backend is created, which is when SDL reads the variable. Being
  // declared first, it also outlives the backend.
  AudioDriver driver(kDummyDriver);
  LogCapture log;
  const std::unique_ptr<platform::IAudio> audio =
      platform::CreateDesktopAudio(ORVELLA_GENERATED_SOUNDS);
  int clips = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ORVELLA_GENERATED_SOUNDS)) {
    if (entry.path().extension() != ".wav") continue;
    const std::string clip = entry.path().stem().string();
    SCOPED_TRACE(clip);
    ++clips;
    // Each clip takes the place of the one before as music, and is then played as an effect too,
    // so both ways of loading it are tried.
    audio->PlayMusic(clip, false);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio->PlayOneShot(clip);
  }
  // Without this, a folder with no clips would pass, as the loop would have checked nothing.
  EXPECT_GT(clips, 17);
  // The message is evaluated only when the check fails, and then there is at least one line, so
  // front() is not called on an empty list.
  EXPECT_EQ(log.lines().size(), 0u) << log.lines().front().message;
}

}  // namespace
