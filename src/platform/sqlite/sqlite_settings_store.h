#pragma once
// The settings store on an SQLite file: one row per key, the value an INTEGER or a TEXT.
//
// Reads come from a copy held in memory and see every Set at once. Writes go behind: a Set
// updates the copy and queues the key's new value for a writer thread, which owns the
// connection and commits what is queued in one transaction (write-ahead log, full sync).
// A Set never waits on the disk; values set while a commit is under way are coalesced,
// latest value per key, into the next one. A build without threads (ORVELLA_SETTINGS_THREAD
// off) commits each Set before it returns instead.
//
// Acknowledged: a value is durable once the commit that holds it has returned; Save()
// waits for every value set before it, and the destructor writes everything queued before
// it returns. A process killed at any moment leaves, for every key, a value that was set
// at some point and no older than the last acknowledged one, never a torn file.
#include "platform/clock.h"
#include "platform/settings_store.h"
#include "platform/settings_values.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteSettingsStore : public ISettingsStore {
 public:
  // Opens `path`, creating it when missing. A file that is not a settings database (not
  // SQLite, another schema, failing its integrity check) is moved aside to
  // "<path>.damaged-YYYYMMDD-HHMMSS" with one warning, and a fresh store starts on the
  // defaults. When no file can be used at all (read-only folder), or the file is healthy
  // but cannot be opened now (another program holds it locked), the file is left as it is
  // and the settings live in memory for this run, with one error line. The constructor
  // never throws for a bad file. `clock` dates the name of a moved file (local time);
  // null uses the system time.
  explicit SqliteSettingsStore(std::string path, const IClock* clock = nullptr);
  // Writes what is still queued (giving up with an error line on a file that keeps
  // failing), then closes the file.
  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  bool HasKey(const std::string& key) const override;
  int GetInt(const std::string& key, int defaultValue = 0) const override;
  std::string GetString(const std::string& key,
                        const std::string& defaultValue = {}) const override;
  void SetInt(const std::string& key, int value) override;
  void SetString(const std::string& key, const std::string& value) override;
  // Waits until every value set before the call is on disk, or until a commit begun after
  // the call has failed (the values stay queued and are retried).
  void Save() override;
  std::vector<Entry> AllEntries() const override;

  // False when the settings are kept in memory only (no usable file).
  bool IsPersistent() const { return persistent_; }
  const std::string& Path() const { return path_; }
  // Where a damaged file was moved at opening; empty when none was.
  const std::string& MovedAsidePath() const { return movedAsidePath_; }

  // Every Set counts one write. WritesQueued() is the count so far; WritesDurable() the
  // count of the first writes that are on disk (a value of write n is acknowledged once
  // WritesDurable() >= n). Both may be read from any thread.
  std::uint64_t WritesQueued() const;
  std::uint64_t WritesDurable() const;

 private:
  using Value = SettingsValues::Value;
  using Batch = std::vector<std::pair<std::string, Value>>;

  void Open();
  // False with `problem` said and `damaged` set when the file itself is broken. The
  // caller closes the connection after a failure.
  bool TryOpen(std::string& problem, bool& damaged);
  void Close();
  bool MoveAside(std::string& asidePath, std::string& problem) const;
  void Write(const std::string& key, const Value& value);

  // The writer thread: commits what is queued until asked to stop with nothing left.
  void WriterLoop();
  // Commits everything queued in one transaction, with `lock` held on entry and on return;
  // false when it failed (the values stay queued, unless closing).
  bool CommitQueued(std::unique_lock<std::mutex>& lock);
  // One transaction with every entry of `batch`; false with `problem` set when it failed.
  bool Commit(const Batch& batch, std::string& problem);

  std::string path_;
  const IClock* clock_;
  sqlite3* db_ = nullptr;  // the writer thread's once it runs
  sqlite3_stmt* upsert_ = nullptr;
  SettingsValues values_;  // the main thread's copy
  std::string movedAsidePath_;
  bool persistent_ = false;

  mutable std::mutex mutex_;         // guards everything below
  std::condition_variable wake_;     // the writer: something is queued, or stop
  std::condition_variable settled_;  // Save(): a commit has ended
  Batch queue_;                      // latest value per key, not yet taken by the writer
  std::uint64_t queued_ = 0;         // writes set so far
  std::uint64_t durable_ = 0;        // writes on disk
  std::uint64_t attempts_ = 0;       // commits the writer has begun
  std::uint64_t lastFailed_ = 0;     // the number of the last commit that failed
  bool stop_ = false;
  bool writeFailing_ = false;  // a failed write was reported; quiet until one succeeds
  std::thread writer_;
};

}  // namespace platform
