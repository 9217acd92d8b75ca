/*
 * Exercises the recording audio service: the music states, the volume limits, muting, and the
 * record of calls with its bound. Music calls are recorded even when they change nothing, so
 * MusicEvents tells what was asked for, while GetMusicState tells what came of it.
 */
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
  // Stopping keeps the name of the last clip.
  EXPECT_EQ(audio.MusicClip(), "background");
  // The first "resume" and the last "pause" had no effect on the state, yet both are listed.
  EXPECT_EQ(audio.MusicEvents(), (std::vector<std::string>{"resume", "play background loop",
                                                           "pause", "resume", "stop", "pause"}));
}

TEST(RecordingAudioTest, VolumesClampAndMutingKeepsMusicPlaying) {
  RecordingAudio audio;
  // Volumes are held between 0 and 1: 1.7 becomes 1 and -0.2 becomes 0.
  audio.SetMusicVolume(1.7f);
  EXPECT_FLOAT_EQ(audio.MusicVolume(), 1.0f);
  audio.SetMusicVolume(-0.2f);
  EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.0f);
  audio.SetSoundVolume(0.25f);
  EXPECT_FLOAT_EQ(audio.SoundVolume(), 0.25f);
  audio.PlayMusic("theme", false);
  // Muting is separate from the music state, so the clip counts as playing throughout.
  audio.SetMusicMuted(true);
  EXPECT_TRUE(audio.IsMusicMuted());
  EXPECT_TRUE(audio.IsMusicPlaying());
}

TEST(RecordingAudioTest, OneShotsAreRecordedWithTheMuteStateAndCanBeTaken) {
  RecordingAudio audio;
  audio.PlayOneShot("button");
  // Each one-shot stores the mute state at the time of its call, so the button played before this
  // stays unmuted in the record.
  audio.SetSoundMuted(true);
  audio.PlayOneShot("mergeLetter");
  audio.PlayOneShot("mergeLetter");  // effects overlap: both are kept
  EXPECT_EQ(audio.PlayedClips(),
            (std::vector<std::string>{"button", "mergeLetter", "mergeLetter"}));
  // Hands the recorded one-shots to the caller and leaves the record empty.
  const auto taken = audio.TakeOneShots();
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_FALSE(taken[0].muted);
  EXPECT_TRUE(taken[1].muted);
  EXPECT_TRUE(audio.OneShots().empty());
}

// A headless run of hours plays a one-shot every few seconds and music calls on every
// level; nothing takes them without a trace, so the record must keep only the latest.
TEST(RecordingAudioTest, ALongRunKeepsABoundedRecordOfTheLatestCalls) {
  RecordingAudio audio;
  constexpr int kCalls = 100000;
  for (int i = 0; i < kCalls; ++i) {
    audio.PlayOneShot("clip" + std::to_string(i));
    audio.PlayMusic("level" + std::to_string(i), true);
  }
  EXPECT_LE(audio.OneShots().size(), RecordingAudio::kMaxKept);
  // The size may lie anywhere from half of kMaxKept up to the full limit, so old entries may be
  // dropped in blocks.
  EXPECT_GE(audio.OneShots().size(), RecordingAudio::kMaxKept / 2);
  // The newest entry must survive: the last index is 99999, so the clip is "clip99999".
  EXPECT_EQ(audio.OneShots().back().clip, "clip" + std::to_string(kCalls - 1));
  EXPECT_LE(audio.MusicEvents().size(), RecordingAudio::kMaxKept);
  EXPECT_EQ(audio.MusicEvents().back(), "play level" + std::to_string(kCalls - 1) + " loop");
}

}  // namespace
}  // namespace platform
