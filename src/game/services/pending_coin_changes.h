#pragma once
// The animated changes of one coin count that have been asked for and are not yet shown
// in full. Each change knows its amount and how much of it the count already holds; the
// wallet moves the count by the differences this class hands back, so overlapping changes
// add up and each one lands exactly once, whatever their order.
#include <vector>

namespace Brisvane {

class PendingCoinChanges {
 public:
  // Registers a change of `amount` coins, none of it shown yet; returns its id (never 0).
  int Open(int amount);
  bool IsOpen(int id) const;
  // The change now shows `shown` coins of its amount: returns how far the count must move.
  // 0 for a change that is no longer open.
  int Advance(int id, int shown);
  // Forgets the change and returns the part of it the count does not hold yet.
  int Close(int id);
  // Closes every open change; returns the sum of their unshown parts.
  int CloseAll();
  // Forgets every open change without applying the rest of it.
  void DropAll();
  // The coins still to come: the count plus this is the value once every change is done.
  int Unshown() const;
  bool Empty() const { return changes_.empty(); }

 private:
  struct Change {
    int id = 0;
    int amount = 0;
    int shown = 0;
  };
  Change* Find(int id);
  const Change* Find(int id) const;

  std::vector<Change> changes_;
  int lastId_ = 0;
};

}  // namespace Brisvane
