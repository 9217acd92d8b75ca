#include "platform/recording/recording_audio.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(RecordingAudioTest, MusicMovesBetweenStoppedPlayingAndPaused) {
  RecordingAudio audio;
  EXPECT_EQ(audio.GetMusicState(), MusicState::Stopped);
  audio.ResumeMusic();  // a never-started source resumes nothing
  EXPECT_EQ(audio.GetMusicState(), MusicState::Stopped);

  audio.PlayMusic("background", true);
  EXPECT_TRUE(audio.IsMusicPlaying());
  EXPECT_TRUE(audio.IsMusicLooping());
  audio.PauseMusic();
  EXPECT_EQ(audio.GetMusicState(), MusicState::Paused);
  audio.ResumeMusic();
  EXPECT_EQ(audio.GetMusicState(), MusicState::Playing);
  audio.StopMusic();
  EXPECT_EQ(audio.GetMusicState(), MusicState::Stopped);
  audio.PauseMusic();  // pausing a stopped source keeps it stopped
  EXPECT_EQ(audio.GetMusicState(), MusicState::Stopped);
  EXPECT_EQ(audio.MusicClip(), "background");
  EXPECT_EQ(audio.MusicEvents(), (std::vector<std::string>{"resume", "play background loop",
                                                           "pause", "resume", "stop", "pause"}));
}

TEST(RecordingAudioTest, VolumesClampAndMutingKeepsMusicPlaying) {
  RecordingAudio audio;
  audio.SetMusicVolume(1.7f);
  EXPECT_FLOAT_EQ(audio.MusicVolume(), 1.0f);
  audio.SetMusicVolume(-0.2f);
  EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.0f);
  audio.SetSoundVolume(0.25f);
  EXPECT_FLOAT_EQ(audio.SoundVolume(), 0.25f);
  audio.PlayMusic("theme", false);
  audio.SetMusicMuted(true);
  EXPECT_TRUE(audio.IsMusicMuted());
  EXPECT_TRUE(audio.IsMusicPlaying());
}

TEST(RecordingAudioTest, OneShotsAreRecordedWithTheMuteStateAndCanBeTaken) {
  RecordingAudio audio;
  audio.PlayOneShot("button");
  audio.SetSoundMuted(true);
  audio.PlayOneShot("mergeLetter");
  audio.PlayOneShot("mergeLetter");  // effects overlap: both are kept
  EXPECT_EQ(audio.PlayedClips(),
            (std::vector<std::string>{"button", "mergeLetter", "mergeLetter"}));
  const auto taken = audio.TakeOneShots();
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_FALSE(taken[0].muted);
  EXPECT_TRUE(taken[1].muted);
  EXPECT_TRUE(audio.OneShots().empty());
}

}  // namespace
}  // namespace platform
