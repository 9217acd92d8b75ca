#pragma once
// The settings store on an SQLite file: one row per key, the value an INTEGER or a TEXT.
// Reads come from a copy held in memory; each Set is one autocommit statement with
// synchronous=FULL, so the write is on disk when the call returns.
#include "platform/clock.h"
#include "platform/settings_store.h"
#include "platform/settings_values.h"

#include <string>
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
  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  bool HasKey(const std::string& key) const override;
  int GetInt(const std::string& key, int defaultValue = 0) const override;
  std::string GetString(const std::string& key,
                        const std::string& defaultValue = {}) const override;
  void SetInt(const std::string& key, int value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void Save() override;
  std::vector<Entry> AllEntries() const override;

  // False when the settings are kept in memory only (no usable file).
  bool IsPersistent() const { return db_ != nullptr; }
  const std::string& Path() const { return path_; }
  // Where a damaged file was moved at opening; empty when none was.
  const std::string& MovedAsidePath() const { return movedAsidePath_; }

 private:
  using Value = SettingsValues::Value;

  void Open();
  // False with `problem` said and `damaged` set when the file itself is broken.
  bool TryOpen(std::string& problem, bool& damaged);
  void Close();
  bool MoveAside(std::string& asidePath, std::string& problem) const;
  void Write(const std::string& key, const Value& value);

  std::string path_;
  const IClock* clock_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  SettingsValues values_;
  std::string movedAsidePath_;
  bool writeFailing_ = false;  // a failed write was reported; quiet until one succeeds
};

}  // namespace platform
