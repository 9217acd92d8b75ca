/*
 * Keeps a small ledger of coin changes that are still being animated. Open adds a record, Advance
 * reports the movement since the last step, and Close removes the record and hands back the
 * remainder, so the parts sum to the amount.
 */
#include "game/services/pending_coin_changes.h"

#include <algorithm>
#include <limits>

namespace Brisvane {

int PendingCoinChanges::Open(int amount) {
  // After the largest int the ids restart at 1, which avoids signed overflow and keeps 0 free.
  lastId_ = lastId_ == 0x7fffffff ? 1 : lastId_ + 1;
  changes_.push_back({lastId_, amount, 0});
  return lastId_;
}

bool PendingCoinChanges::IsOpen(int id) const { return Find(id) != nullptr; }

int PendingCoinChanges::Advance(int id, int shown) {
  Change* change = Find(id);
  if (change == nullptr) return 0;
  // `shown` is a running total, not a step: 30 and then 50 return 30 and 20. Closing a change of
  // 100 after that returns 50.
  const int delta = shown - change->shown;
  change->shown = shown;
  return delta;
}

int PendingCoinChanges::Close(int id) {
  auto it =
      std::find_if(changes_.begin(), changes_.end(), [id](const Change& c) { return c.id == id; });
  if (it == changes_.end()) return 0;
  const int rest = it->amount - it->shown;
  changes_.erase(it);
  return rest;
}

int PendingCoinChanges::CloseAll() {
  const int rest = Unshown();
  changes_.clear();
  return rest;
}

void PendingCoinChanges::DropAll() { changes_.clear(); }

int PendingCoinChanges::Unshown() const {
  long long rest = 0;
  for (const Change& c : changes_) rest += static_cast<long long>(c.amount) - c.shown;
  // Changes that together pass what an int holds land as far as it goes.
  return int(std::clamp<long long>(rest, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()));
}

PendingCoinChanges::Change* PendingCoinChanges::Find(int id) {
  for (Change& c : changes_)
    if (c.id == id) return &c;
  return nullptr;
}

const PendingCoinChanges::Change* PendingCoinChanges::Find(int id) const {
  for (const Change& c : changes_)
    if (c.id == id) return &c;
  return nullptr;
}

}  // namespace Brisvane
