#pragma once
// The board in one SQLite file: WAL journal, synchronous FULL (every answered publish is on
// disk), bound parameters only. One connection per thread at a time, from a small pool.
#include <mutex>
#include <string>
#include <vector>

#include "leaderboard_server/store.h"

struct sqlite3;

namespace lbserver {

class SqliteStore final : public Store {
 public:
  // Creates the file and its tables when missing. Throws StoreError.
  explicit SqliteStore(std::string path);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  void Publish(const std::string& name, int score) override;
  std::string DownloadPipe() override;
  std::optional<BoardCodes> LoadCodes() override;
  BoardCodes KeepCodes(const BoardCodes& codes) override;
  std::string Describe() const override { return "sqlite:" + path_; }

 private:
  class Lease;
  sqlite3* Open();
  sqlite3* Borrow();
  void Return(sqlite3* db);

  std::string path_;
  std::mutex mutex_;  // guards idle_
  std::vector<sqlite3*> idle_;
  std::mutex writeMutex_;
};

}  // namespace lbserver
