// The parts of the web backend that need no browser: the pointer from touches and the
// mouse, the settings entries of the browser's storage, and the WAV reader of the audio.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input.h"
#include "platform/web/pointer_tracker.h"
#include "platform/web/settings_entry_codec.h"
#include "platform/web/wav_pcm.h"

namespace {

using engine::Input;
using engine::Vec2;

class PointerTrackerTest : public ::testing::Test {
 protected:
  void SetUp() override { tracker.SetScale({3.f, 3.f}); }
  // What the engine saw of the pointer since the last call.
  void ExpectFrame(bool down, bool held, bool up, Vec2 at) {
    EXPECT_EQ(Input::PointerDown(), down);
    EXPECT_EQ(Input::PointerHeld(), held);
    EXPECT_EQ(Input::PointerUp(), up);
    EXPECT_FLOAT_EQ(Input::PointerPosition().x, at.x);
    EXPECT_FLOAT_EQ(Input::PointerPosition().y, at.y);
    Input::EndFrame();
  }
  engine::Engine engine{1};
  platform::PointerTracker tracker;
};

TEST_F(PointerTrackerTest, TheFirstFingerHoldsThePointerInPixelsAndASecondOneIsIgnored) {
  tracker.TouchStart(7, {10.f, 20.f});
  ExpectFrame(true, true, false, {30.f, 60.f});
  tracker.TouchStart(8, {100.f, 100.f});  // a second finger lands
  tracker.TouchMove(8, {110.f, 100.f});
  tracker.MouseDown({50.f, 50.f});  // and the mouse the browser may make up
  tracker.MouseMove({55.f, 50.f});
  ExpectFrame(false, true, false, {30.f, 60.f});
  tracker.TouchMove(7, {12.f, 25.f});
  tracker.TouchEnd(8, {110.f, 100.f});  // the second finger lifts: the drag goes on
  ExpectFrame(false, true, false, {36.f, 75.f});
  tracker.TouchEnd(7, {14.f, 30.f});
  ExpectFrame(false, false, true, {42.f, 90.f});
  EXPECT_FALSE(tracker.held());
  // Now the other finger may take it.
  tracker.TouchStart(8, {1.f, 1.f});
  ExpectFrame(true, true, false, {3.f, 3.f});
}

TEST_F(PointerTrackerTest, TheMouseDragsWhenNoFingerIsDownAndAReleaseLetsGoWhereItWas) {
  tracker.MouseMove({5.f, 5.f});  // hovering moves the pointer, not pressed
  ExpectFrame(false, false, false, {15.f, 15.f});
  tracker.MouseDown({5.f, 5.f});
  tracker.TouchStart(1, {50.f, 50.f});  // a touch while the mouse holds it
  tracker.MouseMove({6.f, 7.f});
  ExpectFrame(true, true, false, {18.f, 21.f});
  tracker.TouchEnd(1, {50.f, 50.f});
  // The page is hidden mid-drag: the pointer is let go at its last spot, once.
  tracker.Release();
  ExpectFrame(false, false, true, {18.f, 21.f});
  tracker.MouseUp({9.f, 9.f});
  ExpectFrame(false, false, false, {18.f, 21.f});
}

TEST(SettingsEntryTest, IntsAndStringsGoThereAndBack) {
  using platform::SettingsValues;
  for (const SettingsValues::Value& value :
       {SettingsValues::Value(0), SettingsValues::Value(-2147483647 - 1),
        SettingsValues::Value(2147483647), SettingsValues::Value(std::string()),
        SettingsValues::Value(std::string("Ann \"the\" \xc3\xa9\n{}")),
        SettingsValues::Value(std::string("{\"i\":1}"))}) {
    const std::string text = platform::settings_entry::Encode(value);
    const auto back = platform::settings_entry::Decode(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(*back, value) << text;
  }
  EXPECT_EQ(platform::settings_entry::Encode(7), "{\"i\":7}");
  EXPECT_EQ(platform::settings_entry::Encode(std::string("x")), "{\"s\":\"x\"}");
}

TEST(SettingsEntryTest, DamagedEntriesDoNotDecode) {
  for (const char* text : {"", "{\"i\":", "7", "\"x\"", "null", "{}", "{\"i\":1,\"s\":\"a\"}",
                           "{\"i\":1.5}", "{\"i\":\"1\"}", "{\"s\":3}", "{\"i\":2147483648}",
                           "{\"i\":-2147483649}", "{\"x\":1}", "[{\"i\":1}]"})
    EXPECT_FALSE(platform::settings_entry::Decode(text).has_value()) << text;
}

// A WAV file as the sound generator writes it, with an extra chunk before the data.
std::vector<unsigned char> Wav(int channels, int bits, std::vector<std::int16_t> samples,
                               bool withList = true) {
  std::vector<unsigned char> b;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto u16 = [&](unsigned v) {
    b.push_back(static_cast<unsigned char>(v));
    b.push_back(static_cast<unsigned char>(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(t[i]));
  };
  tag("RIFF");
  u32(0);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(unsigned(channels));
  u32(44100);
  u32(44100u * unsigned(channels) * 2u);
  u16(unsigned(channels) * 2u);
  u16(unsigned(bits));
  if (withList) {
    tag("LIST");
    u32(3);  // odd: padded to 4
    for (unsigned char c : {'a', 'b', 'c', '\0'}) b.push_back(c);
  }
  tag("data");
  u32(std::uint32_t(samples.size() * 2));
  for (std::int16_t s : samples) u16(static_cast<std::uint16_t>(s));
  return b;
}

TEST(WavPcmTest, ReadsSixteenBitPcmPastOtherChunks) {
  platform::WavPcm pcm;
  std::string error;
  ASSERT_TRUE(platform::ReadWavPcm(Wav(2, 16, {1, -1, 32767, -32768}), pcm, error)) << error;
  EXPECT_EQ(pcm.channels, 2);
  EXPECT_EQ(pcm.sampleRate, 44100);
  EXPECT_EQ(pcm.samples, (std::vector<std::int16_t>{1, -1, 32767, -32768}));
}

TEST(WavPcmTest, RefusesWhatItCannotPlayWithoutReadingPastTheEnd) {
  platform::WavPcm pcm;
  std::string error;
  EXPECT_FALSE(platform::ReadWavPcm({'R', 'I', 'F', 'F'}, pcm, error));
  EXPECT_FALSE(platform::ReadWavPcm(Wav(1, 8, {1, 2}), pcm, error));
  EXPECT_FALSE(platform::ReadWavPcm(Wav(3, 16, {1, 2, 3}), pcm, error));
  std::vector<unsigned char> cut = Wav(1, 16, {1, 2, 3, 4});
  cut.resize(cut.size() - 3);  // the data chunk claims more than is there
  EXPECT_FALSE(platform::ReadWavPcm(cut, pcm, error));
  EXPECT_EQ(error, "the file is cut short");
  std::vector<unsigned char> noData = Wav(1, 16, {}, false);
  noData.resize(noData.size() - 8);
  EXPECT_FALSE(platform::ReadWavPcm(noData, pcm, error));
  EXPECT_EQ(error, "it has no sample data");
}

}  // namespace
