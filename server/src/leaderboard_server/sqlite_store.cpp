/*
 * Keeps the board and its codes in an SQLite file, reached through a pool of connections. Each
 * operation takes a Lease, which borrows an idle connection or opens a new one, and runs a
 * Statement on it. The Lease must be declared before the Statement: locals are destroyed in
 * reverse order, so the statement is finalized before another thread can get the connection.
 * Publishes also queue on a mutex of their own, while reads do not wait for it.
 */
#include "leaderboard_server/sqlite_store.h"

#include <sqlite3.h>

#include "leaderboard_server/pipe_text.h"

namespace lbserver {

namespace {

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
  throw StoreError("sqlite: " + what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

void Exec(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    // Copied first, because the message is freed before the exception is built.
    const std::string text = message ? message : "unknown error";
    sqlite3_free(message);
    throw StoreError(std::string("sqlite: ") + text);
  }
}

// A prepared statement that finalizes itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    // When this throws, the destructor does not run. SQLite leaves the statement null on a failed
    // prepare, so nothing is left to finalize.
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) Fail(db, "prepare");
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void Bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the argument need not live until Step.
    // Parameter indexes start at 1.
    if (sqlite3_bind_text(stmt_, index, text.data(), int(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
      Fail(db_, "bind");
  }
  void Bind(int index, int value) {
    if (sqlite3_bind_int(stmt_, index, value) != SQLITE_OK) Fail(db_, "bind");
  }
  // True while a row is ready.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(db_, "step");
  }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  // The text is fetched before its length, so the byte count is that of the UTF-8 form. A NULL
  // column becomes an empty string.
  const auto* text = sqlite3_column_text(stmt, column);
  return text ? std::string(reinterpret_cast<const char*>(text),
                            std::size_t(sqlite3_column_bytes(stmt, column)))
              : std::string();
}

}  // namespace

// Hands a pooled connection to one caller and takes it back afterwards.
class SqliteStore::Lease {
 public:
  // If Borrow throws, the destructor does not run, so no connection is handed back.
  explicit Lease(SqliteStore& store) : store_(store), db_(store.Borrow()) {}
  ~Lease() { store_.Return(db_); }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  sqlite3* get() const { return db_; }

 private:
  SqliteStore& store_;
  sqlite3* db_;
};

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {
  sqlite3* db = Open();
  try {
    // Safe to repeat on an existing file, which keeps its rows. The index has the order
    // DownloadPipe asks for, and the check on `id` limits board_codes to one row.
    Exec(db,
         "CREATE TABLE IF NOT EXISTS entries ("
         "  name TEXT PRIMARY KEY NOT NULL,"
         "  score INTEGER NOT NULL) WITHOUT ROWID;"
         "CREATE INDEX IF NOT EXISTS entries_by_score ON entries (score DESC, name);"
         "CREATE TABLE IF NOT EXISTS board_codes ("
         "  id INTEGER PRIMARY KEY CHECK (id = 1),"
         "  public_code TEXT NOT NULL,"
         "  private_code_sha256 TEXT NOT NULL);");
  } catch (...) {
    // A constructor that throws gets no destructor call, so the connection is closed here.
    sqlite3_close(db);
    throw;
  }
  Return(db);
}

SqliteStore::~SqliteStore() {
  // Only idle connections are closed, so every operation must have ended before the store is
  // destroyed.
  for (sqlite3* db : idle_) sqlite3_close(db);
}

sqlite3* SqliteStore::Open() {
  sqlite3* db = nullptr;
  // NOMUTEX drops SQLite's own lock on the connection. That is allowed because a Lease gives it to
  // one thread at a time.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path_.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle. Its message must be read before the handle is
    // closed.
    const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw StoreError("sqlite: cannot open '" + path_ + "': " + message);
  }
  try {
    sqlite3_busy_timeout(db, 10000);
    Exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;");
  } catch (...) {
    sqlite3_close(db);
    throw;
  }
  return db;
}

sqlite3* SqliteStore::Borrow() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!idle_.empty()) {
      sqlite3* db = idle_.back();
      idle_.pop_back();
      return db;
    }
  }
  // Opened outside the lock, so a slow open does not hold up the others. The pool grows to the
  // largest number of connections in use at once.
  return Open();
}

void SqliteStore::Return(sqlite3* db) {
  std::lock_guard<std::mutex> lock(mutex_);
  idle_.push_back(db);
}

void SqliteStore::Publish(const std::string& name, int score) {
  // One writer at a time: SQLite takes one anyway, and waiting here is a plain queue
  // where its busy handler would sleep and retry.
  std::lock_guard<std::mutex> writing(writeMutex_);
  // Leased after the write lock is taken, so a queued publisher does not tie up a connection.
  Lease db(*this);
  Statement insert(db.get(),
                   "INSERT INTO entries (name, score) VALUES (?1, ?2) "
                   "ON CONFLICT (name) DO UPDATE SET score = excluded.score");
  insert.Bind(1, name);
  insert.Bind(2, score);
  // With no BEGIN, the insert is a transaction of its own and is committed when Step returns. A
  // lower score replaces too: 50 and then 30 leaves 30.
  insert.Step();
}

std::string SqliteStore::DownloadPipe() {
  Lease db(*this);
  Statement select(db.get(), "SELECT name, score FROM entries ORDER BY score DESC, name");
  std::string body;
  while (select.Step()) {
    // This pointer holds only until the next Step, so the line is built within the same turn.
    const auto* name = sqlite3_column_text(select.get(), 0);
    const int bytes = sqlite3_column_bytes(select.get(), 0);
    AppendPipeLine(body, std::string_view(reinterpret_cast<const char*>(name), std::size_t(bytes)),
                   sqlite3_column_int64(select.get(), 1));
  }
  return body;
}

std::optional<BoardCodes> SqliteStore::LoadCodes() {
  Lease db(*this);
  Statement select(db.get(), "SELECT public_code, private_code_sha256 FROM board_codes");
  if (!select.Step()) return std::nullopt;
  return BoardCodes{ColumnText(select.get(), 0), ColumnText(select.get(), 1)};
}

BoardCodes SqliteStore::KeepCodes(const BoardCodes& codes) {
  {
    Lease db(*this);
    Statement insert(db.get(),
                     "INSERT OR IGNORE INTO board_codes (id, public_code, private_code_sha256) "
                     "VALUES (1, ?1, ?2)");
    insert.Bind(1, codes.publicCode);
    insert.Bind(2, codes.privateCodeSha256);
    // When row 1 exists the insert is ignored, without an error. Reading the row back shows whose
    // codes were kept.
    insert.Step();
  }
  if (std::optional<BoardCodes> kept = LoadCodes()) return *kept;
  throw StoreError("sqlite: the board codes were not kept");
}

}  // namespace lbserver
