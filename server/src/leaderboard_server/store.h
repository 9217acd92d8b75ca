#pragma once
// Where the board lives. Publish returns only once the entry is durable, so an answered
// publish survives the server (and, with the settings the docs give, the store) being
// killed. Implementations are safe to call from many threads at once.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "leaderboard_server/codes.h"

namespace lbserver {

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Store {
 public:
  virtual ~Store() = default;
  // Sets the name's score, adding the name when it is new. Throws StoreError.
  virtual void Publish(const std::string& name, int score) = 0;
  // The whole board as "name|score\n" lines, best score first. Throws StoreError.
  virtual std::string DownloadPipe() = 0;
  // The codes kept in the store, if any. Throws StoreError.
  virtual std::optional<BoardCodes> LoadCodes() = 0;
  // Keeps `codes` unless the store holds codes already; returns the ones it holds after
  // the call (another instance may have been first). Throws StoreError.
  virtual BoardCodes KeepCodes(const BoardCodes& codes) = 0;
  // Empty when an acknowledged publish survives the store being killed; else a warning
  // naming the setting to change.
  virtual std::string DurabilityWarning() { return {}; }
  // "sqlite:PATH" or "redis://HOST:PORT", for messages.
  virtual std::string Describe() const = 0;
};

// Opens "sqlite:PATH" or "redis://HOST:PORT"; a non-empty `replicaOption`
// ("redis://HOST:PORT", with a Redis store only) is the replica downloads read from.
// Throws StoreError with a clear message.
std::unique_ptr<Store> OpenStore(const std::string& storeOption,
                                 const std::string& replicaOption = "");

}  // namespace lbserver
