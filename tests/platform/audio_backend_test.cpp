// The state both audio backends share, on a test double that records the calls a library
// would get: what reaches the source and what the game reads back, without any device.
#include "platform/audio_backend.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "support/log_capture.h"

namespace {

using platform::MusicState;

class BackendDouble : public platform::AudioBackend {
 public:
  using AudioBackend::WarnOnce;

  void PlayOneShot(const std::string& clip) override { calls.push_back("effect " + clip); }

  std::vector<std::string> calls;  // music source calls in order
  // The last gain each source was given; the volume hooks are const, as a library's state
  // lies outside the object.
  mutable std::optional<float> soundGain, musicGain;
  bool sourceEnded = false;  // what the library says of the music source

 private:
  void ApplySoundVolume() const override { soundGain = IsSoundMuted() ? 0.0f : SoundVolume(); }
  void ApplyMusicVolume() const override { musicGain = IsMusicMuted() ? 0.0f : MusicVolume(); }
  void PlayMusicSource(const std::string& clip, bool loop) override {
    calls.push_back("play " + clip + (loop ? " loop" : ""));
  }
  void StopMusicSource() override { calls.push_back("stop"); }
  void PauseMusicSource() override { calls.push_back("pause"); }
  void ResumeMusicSource() override { calls.push_back("resume"); }
  bool MusicSourceEnded() const override { return sourceEnded; }
};

using Calls = std::vector<std::string>;

TEST(AudioBackend, MusicCallsReachTheSourceOnlyWhereTheyApply) {
  BackendDouble audio;
  audio.PauseMusic();   // nothing plays
  audio.ResumeMusic();  // a stopped source is not resumed
  EXPECT_EQ(audio.GetMusicState(), MusicState::Stopped);
  EXPECT_EQ(audio.MusicClip(), "");
  EXPECT_EQ(audio.calls, Calls{});

  audio.PlayMusic("theme", true);
  EXPECT_EQ(audio.GetMusicState(), MusicState::Playing);
  audio.PauseMusic();
  audio.PauseMusic();
  EXPECT_EQ(audio.GetMusicState(), MusicState::Paused);
  audio.ResumeMusic();
  audio.ResumeMusic();
  EXPECT_EQ(audio.GetMusicState(), MusicState::Playing);
  audio.PauseMusic();
  audio.StopMusic();
  audio.ResumeMusic();
  EXPECT_EQ(audio.GetMusicState(), MusicState::Stopped);
  EXPECT_EQ(audio.MusicClip(), "theme");  // the clip stays assigned

  audio.PlayMusic("boss", false);  // from stopped or paused alike, a new clip plays
  EXPECT_EQ(audio.GetMusicState(), MusicState::Playing);
  EXPECT_EQ(audio.MusicClip(), "boss");
  EXPECT_EQ(audio.calls,
            (Calls{"play theme loop", "pause", "resume", "pause", "stop", "play boss"}));
}

TEST(AudioBackend, OnlyAPlayingClipWithoutLoopEndsByItself) {
  BackendDouble audio;
  audio.PlayMusic("jingle", false);
  audio.sourceEnded = true;
  EXPECT_EQ(audio.GetMusicState(), MusicState::Stopped);
  EXPECT_FALSE(audio.IsMusicPlaying());
  audio.PauseMusic();  // an ended clip is neither paused nor resumed
  audio.ResumeMusic();
  EXPECT_EQ(audio.GetMusicState(), MusicState::Stopped);
  EXPECT_EQ(audio.calls, Calls{"play jingle"});

  // A loop goes round, whatever the source reads between rounds.
  audio.PlayMusic("theme", true);
  EXPECT_EQ(audio.GetMusicState(), MusicState::Playing);

  // A paused clip stays paused.
  audio.sourceEnded = false;
  audio.PlayMusic("jingle", false);
  audio.PauseMusic();
  audio.sourceEnded = true;
  EXPECT_EQ(audio.GetMusicState(), MusicState::Paused);
}

TEST(AudioBackend, VolumesAreClampedAndAMuteKeepsThemForLater) {
  struct Case {
    float requested;
    float kept;
  };
  const Case cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f},
                        {0.3f, 0.3f},  {1.0f, 1.0f},
                        {2.5f, 1.0f},  {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  BackendDouble audio;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.requested);
    audio.SetSoundVolume(c.requested);
    audio.SetMusicVolume(c.requested);
    EXPECT_FLOAT_EQ(audio.SoundVolume(), c.kept);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), c.kept);
    EXPECT_EQ(audio.soundGain, c.kept);
    EXPECT_EQ(audio.musicGain, c.kept);
  }

  audio.SetSoundVolume(0.5f);
  audio.SetMusicVolume(0.4f);
  audio.SetSoundMuted(true);
  audio.SetMusicMuted(true);
  EXPECT_EQ(audio.soundGain, 0.0f);
  EXPECT_EQ(audio.musicGain, 0.0f);
  audio.SetSoundVolume(0.25f);  // the fades write on while muted
  audio.SetMusicVolume(0.2f);
  EXPECT_EQ(audio.soundGain, 0.0f);
  EXPECT_EQ(audio.musicGain, 0.0f);
  EXPECT_TRUE(audio.IsSoundMuted());
  EXPECT_TRUE(audio.IsMusicMuted());
  audio.SetSoundMuted(false);
  audio.SetMusicMuted(false);
  EXPECT_EQ(audio.soundGain, 0.25f);
  EXPECT_EQ(audio.musicGain, 0.2f);
}

TEST(AudioBackend, WarnsOncePerClipName) {
  BackendDouble audio;
  platform_test::LogCapture log;
  audio.WarnOnce("missing", "first");
  audio.WarnOnce("missing", "again");
  audio.WarnOnce("broken", "other clip");
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[0].message, "first");
  EXPECT_EQ(log.lines()[1].message, "other clip");
  EXPECT_EQ(log.lines()[0].level, platform::LogLevel::Warning);
}

}  // namespace
