#include "platform/sqlite/sqlite_settings_store.h"

#include "platform/log.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>
#include <variant>

namespace platform {
namespace fs = std::filesystem;

namespace {

// A build without threads (WebAssembly) commits each Set before it returns: the same
// transactions, on the caller's thread.
#if defined(ORVELLA_SETTINGS_THREAD) && !ORVELLA_SETTINGS_THREAD
constexpr bool kWriterThread = false;
#else
constexpr bool kWriterThread = true;
#endif

constexpr const char* kCreateTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  if (text == nullptr) return {};
  return std::string(text, std::size_t(sqlite3_column_bytes(stmt, column)));
}

// Runs a statement that returns no rows the caller needs.
bool Exec(sqlite3* db, const char* sql, std::string& problem) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  problem = message != nullptr ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

// A prepared statement that finalises itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    ok_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK;
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return ok_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  bool ok_ = false;
};

// A file that is not a database, or whose pages are broken, is damaged. A lock held by
// another program, a denied permission or a full disk is not: such a file is healthy and
// must be left as it is.
bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

LocalDateTime SystemLocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(std::string path, const IClock* clock)
    : path_(std::move(path)), clock_(clock) {
  Open();
  persistent_ = db_ != nullptr;
  // From here on only the writer thread touches the connection.
  if (persistent_ && kWriterThread) writer_ = std::thread([this] { WriterLoop(); });
}

SqliteSettingsStore::~SqliteSettingsStore() {
  if (persistent_ && !kWriterThread) {
    std::unique_lock lock(mutex_);
    stop_ = true;
    CommitQueued(lock);
  }
  if (writer_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    writer_.join();
  }
  Close();
}

void SqliteSettingsStore::Close() {
  sqlite3_finalize(upsert_);
  upsert_ = nullptr;
  // _v2: a failed open closes while a statement of its checks is still alive; the
  // connection (and its file) then goes as soon as that statement is finalized, where
  // plain sqlite3_close would refuse and leave both open for good.
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqliteSettingsStore::Open() {
  std::string problem;
  bool damaged = false;
  if (TryOpen(problem, damaged)) return;
  Close();

  std::error_code ec;
  const bool exists = fs::symlink_status(path_, ec).type() != fs::file_type::not_found && !ec;
  if (!exists) {
    LogError("cannot create the settings file '" + path_ + "' (" + problem +
             "); settings are kept in memory for this run");
    return;
  }
  if (!damaged) {
    LogError("cannot open the settings file '" + path_ + "' (" + problem +
             "); it is left as it is and settings are kept in memory for this run");
    return;
  }
  std::string aside;
  std::string moveProblem;
  if (!MoveAside(aside, moveProblem)) {
    LogError("the settings file '" + path_ + "' cannot be used (" + problem +
             ") nor moved aside (" + moveProblem + "); settings are kept in memory for this run");
    return;
  }
  movedAsidePath_ = aside;
  std::string freshProblem;
  bool freshDamaged = false;
  if (!TryOpen(freshProblem, freshDamaged)) {
    Close();
    LogError("the settings file '" + path_ + "' was damaged (" + problem + ") and moved to '" +
             aside + "', but a new one cannot be created (" + freshProblem +
             "); settings are kept in memory for this run");
    return;
  }
  LogWarning("the settings file '" + path_ + "' was damaged (" + problem + "); moved it to '" +
             aside + "' and started on default settings");
}

bool SqliteSettingsStore::TryOpen(std::string& problem, bool& damaged) {
  Close();
  values_.Clear();
  damaged = false;
  // The caller closes the connection once this returns: by then every statement below has
  // been finalised, which sqlite3_close needs to let the file go.
  auto fail = [&](std::string why, bool isDamage) {
    problem = std::move(why);
    damaged = isDamage;
    values_.Clear();
    return false;
  };
  // The last SQLite call failed: its message, and whether its code says the file is broken.
  auto failSqlite = [&](std::string why) {
    return fail(std::move(why), db_ != nullptr && IsDamage(sqlite3_errcode(db_)));
  };

  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    return failSqlite(db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory");
  }
  sqlite3_busy_timeout(db_, 2000);

  // A full sync: a commit is on disk when it returns. With the write-ahead log (switched on
  // below) a commit takes one or two syncs instead of a rollback journal's four.
  std::string why;
  if (!Exec(db_, "PRAGMA synchronous = FULL", why)) return failSqlite(why);

  {
    Statement check(db_, "PRAGMA integrity_check");
    if (!check.ok()) return failSqlite(sqlite3_errmsg(db_));
    const int rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return failSqlite(sqlite3_errmsg(db_));
    std::string verdict = ColumnText(check.get(), 0);
    if (verdict != "ok" || sqlite3_step(check.get()) != SQLITE_DONE) {
      // The first finding is enough to say why; the check may list dozens.
      verdict = verdict.substr(0, verdict.find('\n'));
      return fail("integrity check failed: " + verdict, true);
    }
  }

  int objects = 0;
  bool haveTable = false;
  {
    Statement list(db_, "SELECT type, name FROM sqlite_master");
    if (!list.ok()) return failSqlite(sqlite3_errmsg(db_));
    int rc;
    while ((rc = sqlite3_step(list.get())) == SQLITE_ROW) {
      ++objects;
      if (ColumnText(list.get(), 0) == "table" && ColumnText(list.get(), 1) == "settings")
        haveTable = true;
    }
    if (rc != SQLITE_DONE) return failSqlite(sqlite3_errmsg(db_));
  }

  if (objects == 0) {
    // A new (or empty) file: on the log from the start, so that making its schema is one
    // synced commit to the log rather than a journal's round of syncs and a switch after.
    if (!Exec(db_, "PRAGMA journal_mode = WAL", why) &&
        (sqlite3_errcode(db_) & 0xff) != SQLITE_READONLY) {
      return failSqlite(why);
    }
    if (!Exec(db_, kCreateTable, why)) return failSqlite(why);
  } else {
    if (!haveTable) return fail("it holds no settings table", true);
    Statement columns(db_, "PRAGMA table_info(settings)");
    if (!columns.ok()) return failSqlite(sqlite3_errmsg(db_));
    std::vector<std::string> shape;
    while (sqlite3_step(columns.get()) == SQLITE_ROW) {
      // name, declared type, primary-key position
      shape.push_back(ColumnText(columns.get(), 1) + ":" + Lower(ColumnText(columns.get(), 2)) +
                      ":" + std::to_string(sqlite3_column_int(columns.get(), 5)));
    }
    if (shape != std::vector<std::string>{"key:text:1", "value::0"}) {
      return fail("its settings table has another layout", true);
    }
  }

  {
    Statement rows(db_, "SELECT key, value FROM settings");
    if (!rows.ok()) return failSqlite(sqlite3_errmsg(db_));
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
      const std::string key = ColumnText(rows.get(), 0);
      switch (sqlite3_column_type(rows.get(), 1)) {
        case SQLITE_INTEGER: {
          const sqlite3_int64 v = sqlite3_column_int64(rows.get(), 1);
          if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            values_.Set(key, int(v));
          }
          break;
        }
        case SQLITE_TEXT:
          values_.Set(key, ColumnText(rows.get(), 1));
          break;
        default:
          // Not written by this game; left in the file untouched.
          break;
      }
    }
    if (rc != SQLITE_DONE) return failSqlite(sqlite3_errmsg(db_));
  }

  // Only a file found to be ours is switched to the log: a damaged one is kept as it was.
  if (!Exec(db_, "PRAGMA journal_mode = WAL", why) &&
      (sqlite3_errcode(db_) & 0xff) != SQLITE_READONLY) {
    return failSqlite(why);
  }

  if (sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr) != SQLITE_OK) {
    return failSqlite(sqlite3_errmsg(db_));
  }

  if (sqlite3_db_readonly(db_, "main") == 1) {
    // The settings are good but cannot be written: keep them, in memory only.
    Close();
    LogError("the settings file '" + path_ + "' is read-only; changes are kept for this run only");
  }
  return true;
}

bool SqliteSettingsStore::MoveAside(std::string& asidePath, std::string& problem) const {
  const LocalDateTime t = clock_ != nullptr ? clock_->Now() : SystemLocalNow();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  const std::string base = path_ + ".damaged-" + stamp;
  asidePath = base;
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(asidePath, ec)); ++n) {
    asidePath = base + "-" + std::to_string(n);
  }
  fs::rename(path_, asidePath, ec);
  if (ec) {
    problem = ec.message();
    return false;
  }
  // SQLite replays or drops a journal when it opens the file; one still left beside the
  // damaged file belongs to it, and a new file must not replay it.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const std::string companion = path_ + suffix;
    if (!fs::exists(fs::symlink_status(companion, ec))) continue;
    fs::rename(companion, asidePath + suffix, ec);
    if (ec) fs::remove(companion, ec);
  }
  return true;
}

void SqliteSettingsStore::Write(const std::string& key, const Value& value) {
  values_.Set(key, value);
  if (!persistent_) return;
  {
    std::unique_lock lock(mutex_);
    auto it = std::find_if(queue_.begin(), queue_.end(),
                           [&key](const auto& entry) { return entry.first == key; });
    if (it != queue_.end())
      it->second = value;
    else
      queue_.emplace_back(key, value);
    ++queued_;
    if (!kWriterThread) {
      CommitQueued(lock);
      return;
    }
  }
  wake_.notify_one();
}

void SqliteSettingsStore::WriterLoop() {
  constexpr auto kRetryAfter = std::chrono::milliseconds(500);
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (queue_.empty()) return;  // asked to stop, and everything is written
    if (CommitQueued(lock)) continue;
    if (stop_) return;  // closing, and the last try has failed: what is left is given up
    wake_.wait_for(lock, kRetryAfter, [this] { return stop_; });
  }
}

bool SqliteSettingsStore::CommitQueued(std::unique_lock<std::mutex>& lock) {
  if (queue_.empty()) return true;
  Batch batch;
  batch.swap(queue_);
  const std::uint64_t through = queued_;
  const std::uint64_t attempt = ++attempts_;
  // The writer thread lets Sets go on during the commit; without it, the caller waits.
  if (kWriterThread) lock.unlock();
  std::string problem;
  const bool ok = Commit(batch, problem);
  if (kWriterThread) lock.lock();

  if (ok) {
    durable_ = through;
    writeFailing_ = false;
    settled_.notify_all();
    return true;
  }
  // Keep the values for the next try; a key set again meanwhile keeps its newer value.
  for (auto& entry : batch) {
    const bool newer = std::any_of(queue_.begin(), queue_.end(),
                                   [&entry](const auto& q) { return q.first == entry.first; });
    if (!newer) queue_.push_back(std::move(entry));
  }
  lastFailed_ = attempt;
  settled_.notify_all();
  if (!writeFailing_ || stop_) {
    LogError("cannot save the settings to '" + path_ + "' (" + problem + ")" +
             (stop_ ? "; the last changes are lost" : "; they are kept and retried"));
    writeFailing_ = true;
  }
  if (stop_) queue_.clear();
  return false;
}

bool SqliteSettingsStore::Commit(const Batch& batch, std::string& problem) {
  if (!Exec(db_, "BEGIN IMMEDIATE", problem)) return false;
  for (const auto& [key, value] : batch) {
    sqlite3_bind_text(upsert_, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    if (const int* i = std::get_if<int>(&value)) {
      sqlite3_bind_int(upsert_, 2, *i);
    } else {
      const std::string& text = std::get<std::string>(value);
      sqlite3_bind_text(upsert_, 2, text.data(), int(text.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc != SQLITE_DONE) {
      problem = sqlite3_errmsg(db_);
      std::string ignored;
      Exec(db_, "ROLLBACK", ignored);
      return false;
    }
  }
  if (!Exec(db_, "COMMIT", problem)) {
    std::string ignored;
    Exec(db_, "ROLLBACK", ignored);
    return false;
  }
  return true;
}

std::uint64_t SqliteSettingsStore::WritesQueued() const {
  std::lock_guard lock(mutex_);
  return queued_;
}

std::uint64_t SqliteSettingsStore::WritesDurable() const {
  std::lock_guard lock(mutex_);
  return durable_;
}

bool SqliteSettingsStore::HasKey(const std::string& key) const { return values_.Has(key); }

int SqliteSettingsStore::GetInt(const std::string& key, int defaultValue) const {
  return values_.GetInt(key, defaultValue);
}

std::string SqliteSettingsStore::GetString(const std::string& key,
                                           const std::string& defaultValue) const {
  return values_.GetString(key, defaultValue);
}

void SqliteSettingsStore::SetInt(const std::string& key, int value) { Write(key, value); }

void SqliteSettingsStore::SetString(const std::string& key, const std::string& value) {
  Write(key, value);
}

void SqliteSettingsStore::Save() {
  if (!persistent_) return;
  std::unique_lock lock(mutex_);
  if (!kWriterThread) {
    // Without the writer, a value that failed to commit is retried here.
    CommitQueued(lock);
    return;
  }
  const std::uint64_t target = queued_;
  const std::uint64_t begun = attempts_;
  settled_.wait(lock, [this, target, begun] { return durable_ >= target || lastFailed_ > begun; });
}

std::vector<ISettingsStore::Entry> SqliteSettingsStore::AllEntries() const {
  return values_.Entries();
}

}  // namespace platform
