/*
 * Drives the in-memory settings store through writes, typed reads and a save, then compares what
 * it holds with its log of writes.
 */
#include "platform/recording/memory_settings_store.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(MemorySettingsStoreTest, ReadsLikeTheFileStoreAndRecordsWritesAndSaves) {
  MemorySettingsStore store;
  store.SetInt("ORVELLA_TOTAL_COINS", 10);
  store.SetString("ORVELLA_SAVED_USERNAME", "Ada");
  store.SetInt("ORVELLA_TOTAL_COINS", 12);
  store.Save();
  EXPECT_EQ(store.GetInt("ORVELLA_TOTAL_COINS"), 12);
  // A value of the other type is not converted; the caller's default comes back.
  EXPECT_EQ(store.GetInt("ORVELLA_SAVED_USERNAME", -1), -1);
  EXPECT_EQ(store.GetString("ORVELLA_TOTAL_COINS", "d"), "d");
  EXPECT_FALSE(store.HasKey("ORVELLA_SOUND"));
  const auto entries = store.AllEntries();
  ASSERT_EQ(entries.size(), 2u);
  // Entries are not in the order of writing: the coins were set first.
  EXPECT_EQ(entries[0].key, "ORVELLA_SAVED_USERNAME");
  EXPECT_EQ(entries[1].intValue, 12);
  // The log keeps the overwritten 10, while the entries hold only 12.
  EXPECT_EQ(store.WriteLog(),
            (std::vector<std::string>{"ORVELLA_TOTAL_COINS=10", "ORVELLA_SAVED_USERNAME=\"Ada\"",
                                      "ORVELLA_TOTAL_COINS=12"}));
  EXPECT_EQ(store.SaveCount(), 1);
}

}  // namespace
}  // namespace platform
