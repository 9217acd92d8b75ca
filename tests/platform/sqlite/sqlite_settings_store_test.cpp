/*
 * Tests the SQLite settings store against real files, mostly by writing through one store and
 * reading through a second one or a raw SQLite connection. Sets are visible to reads at once and
 * reach the file later, so a test calls Save or closes the store before it looks at the file. The
 * rest covers files the store cannot use as they are: damaged or foreign ones are moved aside,
 * while a locked file or a missing folder leaves the settings in memory. LogCapture counts the
 * lines each of these cases may log.
 */
#include "platform/sqlite/sqlite_settings_store.h"

#include "platform/recording/settable_clock.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <thread>

namespace platform {
namespace {

using platform_test::LogCapture;
using platform_test::TempDir;

class SqliteSettingsStoreTest : public testing::Test {
 protected:
  // Must stay declared before path_, whose initializer calls it; members are initialized in the
  // order of their declaration.
  TempDir dir_;
  std::string path_ = dir_.File("settings.sqlite");
};

// Builds a database with raw SQL, as another program might have left it.
void MakeDatabase(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  // A failing ASSERT only returns from this helper, so the calling test carries on after it.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// How many of this process's open file descriptors refer to `path`.
int OpenDescriptorsTo(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The links under /proc/self/fd hold resolved paths, so a temporary folder reached through a
  // symbolic link would not match without this.
  const fs::path target = fs::canonical(path, ec);
  int count = 0;
  // If the directory cannot be opened, the error_code overload yields an end iterator and the
  // count stays 0.
  for (const auto& fd : fs::directory_iterator("/proc/self/fd", ec)) {
    std::error_code linkError;
    if (fs::read_symlink(fd.path(), linkError) == target) ++count;
  }
  return count;
}

TEST_F(SqliteSettingsStoreTest, SettingsSurviveReopening) {
  {
    // No Save is called in this scope, so closing the store has to bring the queued writes to the
    // file.
    SqliteSettingsStore store(path_);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_FALSE(store.HasKey("ORVELLA_TOTAL_COINS"));
    store.SetInt("ORVELLA_TOTAL_COINS", 120);
    store.SetInt("ORVELLA_TOTAL_COINS", 95);  // overwrite
    store.SetString("ORVELLA_SAVED_USERNAME", "Ada");
    store.SetInt("ORVELLA_SOUND", 0);
    // The smallest int, written as a subtraction because 2147483648 does not fit an int and
    // negating it would give a wider type.
    store.SetInt("negative", -2147483647 - 1);
  }
  SqliteSettingsStore store(path_);
  EXPECT_TRUE(store.HasKey("ORVELLA_TOTAL_COINS"));
  EXPECT_EQ(store.GetInt("ORVELLA_TOTAL_COINS", 7), 95);
  EXPECT_EQ(store.GetString("ORVELLA_SAVED_USERNAME"), "Ada");
  EXPECT_EQ(store.GetInt("ORVELLA_SOUND", 1), 0);
  EXPECT_EQ(store.GetInt("negative"), -2147483647 - 1);
  EXPECT_EQ(store.GetInt("ORVELLA_MUSIC", 1), 1);
  // Reading a missing key with a default, as just above, must not create it.
  EXPECT_FALSE(store.HasKey("ORVELLA_MUSIC"));

  const auto entries = store.AllEntries();
  // Five sets but four entries, since the coins were set twice. They come back sorted by key in
  // byte order, which puts the capital letters before "negative".
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].key, "ORVELLA_SAVED_USERNAME");
  EXPECT_FALSE(entries[0].isInt);
  EXPECT_EQ(entries[0].stringValue, "Ada");
  EXPECT_EQ(entries[1].key, "ORVELLA_SOUND");
  EXPECT_EQ(entries[2].key, "ORVELLA_TOTAL_COINS");
  EXPECT_TRUE(entries[2].isInt);
  EXPECT_EQ(entries[2].intValue, 95);
  EXPECT_EQ(entries[3].key, "negative");
}

TEST_F(SqliteSettingsStoreTest, AValueOfTheOtherTypeReadsAsTheDefault) {
  SqliteSettingsStore store(path_);
  // Text that looks like a number is still a string: GetInt gives the default -1, not 12.
  store.SetString("name", "12");
  store.SetInt("level", 3);
  EXPECT_EQ(store.GetInt("name", -1), -1);
  EXPECT_EQ(store.GetString("level", "none"), "none");
  // Writing the other type replaces the entry.
  store.SetInt("name", 4);
  store.Save();
  EXPECT_EQ(SqliteSettingsStore(path_).GetInt("name"), 4);
}

TEST_F(SqliteSettingsStoreTest, EveryWriteIsOnDiskOnceSaveReturns) {
  SqliteSettingsStore writer(path_);
  for (int coins = 100; coins <= 140; ++coins) writer.SetInt("ORVELLA_TOTAL_COINS", coins);
  writer.SetInt("ORVELLA_SAVED_LEVEL", 8);
  writer.SetString("ORVELLA_SAVED_DAY_TIME_OF_LATEST_REWARD", "2024:3:5:7:4:9");
  EXPECT_EQ(writer.GetInt("ORVELLA_TOTAL_COINS"), 140) << "reads see the latest value at once";
  writer.Save();
  EXPECT_EQ(writer.WritesDurable(), writer.WritesQueued());
  // 41 coin values from 100 to 140, plus the level and the reward time, make 43. Each set counts,
  // even when a later one replaces its value.
  EXPECT_EQ(writer.WritesQueued(), 43u);
  // A second connection sees the rows while the first is still open.
  SqliteSettingsStore reader(path_);
  EXPECT_EQ(reader.GetInt("ORVELLA_TOTAL_COINS"), 140);
  EXPECT_EQ(reader.GetInt("ORVELLA_SAVED_LEVEL"), 8);
  EXPECT_EQ(reader.GetString("ORVELLA_SAVED_DAY_TIME_OF_LATEST_REWARD"), "2024:3:5:7:4:9");
}

// The writer thread commits while the game keeps setting: whatever a watcher on another
// thread sees acknowledged is in the file by then, acknowledgements only grow, and the
// last value of a run of sets is the one that stays.
TEST_F(SqliteSettingsStoreTest, AcknowledgedWritesAreInTheFileWhileSetsGoOn) {
  constexpr int kWrites = 400;
  SqliteSettingsStore store(path_);
  std::atomic<bool> done{false};
  // Needs no lock: only the watcher touches it while it runs, and the test reads it after the
  // join.
  std::string watcherProblem;
  std::thread watcher([&] {
    std::uint64_t last = 0;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
      watcherProblem = "cannot open the file to watch it";
      // SQLite usually hands out a handle even when opening fails, and that handle has to be
      // closed too.
      sqlite3_close(db);
      return;
    }
    while (!done.load() && watcherProblem.empty()) {
      // Has to be read before the query. Commits in between can only make the stored value larger,
      // while the opposite order could report a problem that is not there.
      const std::uint64_t durable = store.WritesDurable();
      if (durable < last) watcherProblem = "an acknowledgement went back";
      last = durable;
      // Write n stores n, so the file must hold at least what was acknowledged.
      sqlite3_stmt* st = nullptr;
      sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = 'coins'", -1, &st, nullptr);
      // No row counts as 0, which passes only as long as nothing has been acknowledged.
      const std::uint64_t stored =
          sqlite3_step(st) == SQLITE_ROW ? std::uint64_t(sqlite3_column_int64(st, 0)) : 0;
      sqlite3_finalize(st);
      if (stored < durable)
        watcherProblem = "write " + std::to_string(durable) +
                         " was acknowledged but the file holds " + std::to_string(stored);
      std::this_thread::yield();
    }
    sqlite3_close(db);
  });
  for (int i = 1; i <= kWrites; ++i) {
    store.SetInt("coins", i);
    // The short pauses let the writer thread commit in several batches, so the watcher can see
    // states in between. The Saves at 130, 260 and 390 mix waiting for the file into the run.
    if (i % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (i % 130 == 0) store.Save();
  }
  store.Save();
  done = true;
  // Joining comes before reading watcherProblem and before the store can be destroyed, as the
  // watcher uses both.
  watcher.join();
  EXPECT_EQ(watcherProblem, "");
  EXPECT_EQ(store.WritesDurable(), std::uint64_t(kWrites));
  EXPECT_EQ(SqliteSettingsStore(path_).GetInt("coins"), kWrites);
}

#if defined(ORVELLA_SETTINGS_THREAD) && !ORVELLA_SETTINGS_THREAD
// Built without the writer thread (as for WebAssembly): a Set is on disk when it returns.
TEST_F(SqliteSettingsStoreTest, WithoutTheWriterThreadEverySetIsOnDiskWhenItReturns) {
  SqliteSettingsStore store(path_);
  store.SetInt("ORVELLA_TOTAL_COINS", 7);
  store.SetString("ORVELLA_SAVED_DAY_TIME_OF_LATEST_REWARD", "2024:1:2:3:4:5");
  // Both writes are counted as durable without a call to Save; the separate connection below then
  // confirms the two rows.
  EXPECT_EQ(store.WritesDurable(), 2u);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  sqlite3_stmt* read = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT count(*) FROM settings", -1, &read, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(read, 0), 2);
  sqlite3_finalize(read);
  sqlite3_close(other);
}
#endif

// A write never waits on the file: while another program holds it in a write transaction
// the value is set and read at once, and it lands once the other program lets go.
TEST_F(SqliteSettingsStoreTest, AWriteWhileAnotherProgramHoldsTheFileLandsAfterIt) {
  SqliteSettingsStore store(path_);
  store.SetInt("ORVELLA_TOTAL_COINS", 95);
  store.Save();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once. The update assigns each value to itself, so the
  // other program holds a real write without changing any setting.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE settings SET value = value;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(other);
  LogCapture log;
  store.SetInt("ORVELLA_TOTAL_COINS", 120);
  // The store answers 120 from memory while the file still holds 95.
  EXPECT_EQ(store.GetInt("ORVELLA_TOTAL_COINS"), 120);
  EXPECT_LT(store.WritesDurable(), store.WritesQueued()) << "not on disk while the file is held";
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));  // past the writer's wait
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  store.Save();  // the writer retries; this returns once it has landed
  store.Save();
  EXPECT_EQ(SqliteSettingsStore(path_).GetInt("ORVELLA_TOTAL_COINS"), 120);
  EXPECT_LE(log.lines().size(), 1u) << "a busy file is said once, not on every retry";
}

TEST_F(SqliteSettingsStoreTest, KeysAndValuesWithQuotesAndSqlAreStoredVerbatim) {
  // Covers quotes, an injected statement, wildcards and SQL parameter markers, an embedded NUL,
  // text beyond ASCII and the empty key. The NUL entry passes its length, 3 + 1 + 6 = 10, because
  // a string built from the bare pointer would end after "nul".
  const std::string tricky[] = {
      "it's",
      "say \"hi\"",
      "x'); DROP TABLE settings; --",
      "100% _done_ \\ ?1 :name @v $x",
      std::string("nul\0inside", 10),
      "Zoë 名前 🙂",
      "",
  };
  {
    SqliteSettingsStore store(path_);
    int i = 0;
    for (const std::string& text : tricky) {
      store.SetString(text, text + "|value");
      // The prefix keeps the integer from replacing the string stored under the same text, so
      // seven texts give fourteen entries.
      store.SetInt("int " + text, i++);
    }
  }
  SqliteSettingsStore store(path_);
  EXPECT_EQ(store.AllEntries().size(), 2 * std::size(tricky));
  int i = 0;
  for (const std::string& text : tricky) {
    EXPECT_EQ(store.GetString(text), text + "|value") << text;
    EXPECT_EQ(store.GetInt("int " + text, -1), i++) << text;
  }
}

// One way of spoiling the settings file. The name becomes part of the test name, so it may hold
// only letters and digits, and damage has to create the file itself because the folder starts out
// empty.
struct DamagedCase {
  const char* name;
  std::function<void(const std::string& path)> damage;
  const char* reason;  // part of the warning
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class DamagedSettingsFileTest : public SqliteSettingsStoreTest,
                                public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSettingsFileTest, IsMovedAsideWithOneWarningAndTheStoreStartsFresh) {
  GetParam().damage(path_);
  // Read before the store opens the file, to compare with what is later found under the new name.
  const std::string original = TempDir::Read(path_);
  SettableClock clock(LocalDateTime{2024, 3, 5, 7, 4, 9});
  LogCapture log;

  SqliteSettingsStore store(path_, &clock);

  // The name carries the clock's time padded with zeros: 5 March 2024, 7:04:09 becomes
  // 20240305-070409.
  const std::string aside = path_ + ".damaged-20240305-070409";
  EXPECT_EQ(store.MovedAsidePath(), aside);
  ASSERT_TRUE(std::filesystem::exists(aside));
  // Compared inside EXPECT_TRUE, so a mismatch prints the message and not thousands of binary
  // bytes.
  EXPECT_TRUE(TempDir::Read(aside) == original) << "the damaged file is kept as it was";
  EXPECT_EQ(OpenDescriptorsTo(aside), 0) << "the connection to the damaged file is closed";
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
  EXPECT_NE(log.lines()[0].message.find(path_), std::string::npos) << log.lines()[0].message;
  EXPECT_NE(log.lines()[0].message.find(aside), std::string::npos) << log.lines()[0].message;
  EXPECT_NE(log.lines()[0].message.find(GetParam().reason), std::string::npos)
      << log.lines()[0].message;

  EXPECT_TRUE(store.IsPersistent());
  EXPECT_TRUE(store.AllEntries().empty());
  EXPECT_EQ(store.GetInt("ORVELLA_SOUND", 1), 1);
  // The fresh store has to work under the original path, so a value written now must be found by a
  // second store there.
  store.SetInt("ORVELLA_SOUND", 0);
  store.Save();
  EXPECT_EQ(SqliteSettingsStore(path_).GetInt("ORVELLA_SOUND", 1), 0);
}

void WriteGarbage(const std::string& path) {
  std::string bytes;
  // The formula gives the same bytes on every run, all from 0 to 250. They start with 0 and 138,
  // which is not how a SQLite file begins.
  for (int i = 0; i < 3000; ++i) bytes += char((i * 7919) % 251);
  std::ofstream(path, std::ios::binary) << bytes;
}

void OverwritePage(const std::string& path) {
  // A store of the right layout with rows over several pages, then garbage over page 2.
  MakeDatabase(path,
               "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
               "INSERT INTO settings SELECT 'key' || i, printf('%040d', i) FROM n;");
  // Opening for both reading and writing keeps the existing content; an output-only stream would
  // empty the file first.
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  // With pages of 4096 bytes, page 2 starts at offset 4096. The garbage covers offsets 4112 to
  // 6111, so it stays inside that page, and page 1 with the file header and the schema remains
  // intact. The file therefore still opens, and the damage shows up only in the integrity check.
  file.seekp(4096 + 16);
  file << std::string(2000, '\x5a');
}

// The two middle cases are healthy databases that belong to something else; they are moved aside
// just like broken ones. Each reason must appear in the warning, which shows that the file was
// refused on the intended ground.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSettingsFileTest,
    testing::Values(DamagedCase{"GarbageBytes", WriteGarbage, "not a database"},
                    DamagedCase{"OtherSchema",
                                [](const std::string& p) {
                                  MakeDatabase(p,
                                               "CREATE TABLE scores (name TEXT, level INTEGER);"
                                               "INSERT INTO scores VALUES ('a', 1);");
                                },
                                "no settings table"},
                    DamagedCase{
                        "SettingsTableOfAnotherLayout",
                        [](const std::string& p) {
                          MakeDatabase(
                              p, "CREATE TABLE settings (name TEXT, number INTEGER, text TEXT);");
                        },
                        "another layout"},
                    DamagedCase{"CorruptPage", OverwritePage, "integrity check failed"}),
    [](const testing::TestParamInfo<DamagedCase>& testCase) { return testCase.param.name; });

TEST_F(SqliteSettingsStoreTest, ASecondDamagedFileInTheSameSecondGetsItsOwnName) {
  SettableClock clock(LocalDateTime{2024, 12, 31, 23, 59, 59});
  LogCapture log;
  WriteGarbage(path_);
  { SqliteSettingsStore first(path_, &clock); }
  // The first store left a fresh database at this path, and it is closed by now. The fixed clock
  // gives the second damaged file the same timestamp, so it needs the suffix "-2" to avoid the
  // name already taken.
  WriteGarbage(path_);
  SqliteSettingsStore second(path_, &clock);
  EXPECT_TRUE(std::filesystem::exists(path_ + ".damaged-20241231-235959"));
  EXPECT_EQ(second.MovedAsidePath(), path_ + ".damaged-20241231-235959-2");
  EXPECT_TRUE(std::filesystem::exists(second.MovedAsidePath()));
}

TEST_F(SqliteSettingsStoreTest, AnEmptyFileBecomesANewStore) {
  // SQLite treats a file of zero bytes as an empty database, so nothing is moved aside or logged.
  dir_.Write("settings.sqlite", "");
  LogCapture log;
  SqliteSettingsStore store(path_);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(store.MovedAsidePath().empty());
  store.SetInt("a", 1);
  store.Save();
  EXPECT_EQ(SqliteSettingsStore(path_).GetInt("a"), 1);
}

// Another program (a second copy of the game, a backup tool) holds the file in a write
// transaction for longer than the store waits. The file is healthy: it must not be taken
// for damaged, moved aside or touched, and its settings read back once the lock is gone.
TEST_F(SqliteSettingsStoreTest, AFileLockedByAnotherProgramIsLeftAsItIs) {
  { SqliteSettingsStore(path_).SetInt("ORVELLA_TOTAL_COINS", 95); }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  // The other program keeps a rollback journal: its lock then keeps every reader out.
  ASSERT_EQ(sqlite3_exec(other,
                         "PRAGMA journal_mode = DELETE; BEGIN EXCLUSIVE; "
                         "UPDATE settings SET value = value;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
      << sqlite3_errmsg(other);
  LogCapture log;
  {
    // Opening gives up on the lock and falls back to memory, with one error that names the file
    // and says it is locked.
    SqliteSettingsStore store(path_);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(store.MovedAsidePath().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].message.find(path_), std::string::npos) << log.lines()[0].message;
    EXPECT_NE(log.lines()[0].message.find("locked"), std::string::npos) << log.lines()[0].message;
    store.SetInt("ORVELLA_TOTAL_COINS", 1);  // kept for this run only
    EXPECT_EQ(store.GetInt("ORVELLA_TOTAL_COINS"), 1);
  }
  // Looks through the whole folder, so a file moved aside under any timestamp would be noticed.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    EXPECT_EQ(entry.path().string().find(".damaged"), std::string::npos) << entry.path();
  }
  EXPECT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK)
      << "the other program's transaction is intact";
  sqlite3_close(other);
  // Still 95: the 1 set while the file was locked lived in that store's memory and was not written
  // later, even though the lock is gone.
  EXPECT_EQ(SqliteSettingsStore(path_).GetInt("ORVELLA_TOTAL_COINS"), 95);
}

TEST_F(SqliteSettingsStoreTest, WithNoUsableFolderSettingsLiveInMemoryWithOneError) {
  // Neither parent folder exists, and the store does not create them, as the last check shows.
  const std::string nowhere = dir_.File("missing/folder/settings.sqlite");
  LogCapture log;
  SqliteSettingsStore store(nowhere);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
  EXPECT_NE(log.lines()[0].message.find(nowhere), std::string::npos);
  EXPECT_FALSE(store.IsPersistent());

  store.SetInt("ORVELLA_TOTAL_COINS", 50);
  store.SetString("ORVELLA_SAVED_USERNAME", "Bo");
  // Save has to return even though there is no file to write to, and it must not log a second
  // error.
  store.Save();
  EXPECT_EQ(store.GetInt("ORVELLA_TOTAL_COINS"), 50);
  EXPECT_EQ(store.GetString("ORVELLA_SAVED_USERNAME"), "Bo");
  EXPECT_EQ(store.AllEntries().size(), 2u);
  EXPECT_EQ(log.lines().size(), 1u) << "later writes add no lines";
  EXPECT_FALSE(std::filesystem::exists(nowhere));
}

}  // namespace
}  // namespace platform
