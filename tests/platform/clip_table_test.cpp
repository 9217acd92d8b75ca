// The clip table every audio backend keeps, on plain numbers for handles: no audio library.
#include "platform/clip_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using platform::ClipTable;

TEST(ClipTable, LoadsEachClipOnceAndKeepsWhatCouldNotBeLoaded) {
  ClipTable<unsigned> table;
  int loads = 0;
  const auto loadsTo = [&loads](unsigned handle) {
    return [&loads, handle] {
      ++loads;
      return handle;
    };
  };
  EXPECT_EQ(table.Get("button", loadsTo(7)), 7u);
  EXPECT_EQ(table.Get("button", loadsTo(8)), 7u);  // kept: not loaded again
  EXPECT_EQ(table.Get("missing", loadsTo(0)), 0u);
  EXPECT_EQ(table.Get("missing", loadsTo(0)), 0u);  // a failure is not retried either
  EXPECT_EQ(loads, 2);

  // Looking up without loading: a miss and a failed clip both read as null.
  EXPECT_EQ(table.Find("button"), 7u);
  EXPECT_EQ(table.Find("missing"), 0u);
  EXPECT_EQ(table.Find("never_asked"), 0u);
  EXPECT_TRUE(table.Contains("missing"));
  EXPECT_FALSE(table.Contains("never_asked"));

  // A load that finishes later is kept as it arrives.
  table.Keep("fetched", 9);
  EXPECT_EQ(table.Find("fetched"), 9u);
  EXPECT_EQ(table.Get("fetched", loadsTo(10)), 9u);
  EXPECT_EQ(loads, 2);

  // Only loaded clips are handed out to be freed.
  std::vector<unsigned> released;
  table.ForEachLoaded([&released](unsigned handle) { released.push_back(handle); });
  std::sort(released.begin(), released.end());
  EXPECT_EQ(released, (std::vector<unsigned>{7, 9}));
}

TEST(ClipName, OnlyPlainFileNamesWithoutExtensionAreClipNames) {
  struct Case {
    std::string clip;
    bool valid;
  };
  const Case cases[] = {{"button", true},
                        {"background_music", true},
                        {"Boss-2", true},
                        {"", false},
                        {"button.wav", false},
                        {"../button", false},
                        {"sub/button", false},
                        {"a\\b", false},
                        {"x?y=1", false},
                        {"with space", false},
                        {std::string("a\0b", 3), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    EXPECT_EQ(platform::IsClipName(c.clip), c.valid);
  }
}

}  // namespace
