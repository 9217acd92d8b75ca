/*
 * Searches the configuration tables from front to back, with one shared helper and a different
 * test per table. The results point into the caller's vector, so they must not be used after that
 * vector is changed or destroyed.
 */
#include "game/data/configuration_lookup.h"

#include <algorithm>

namespace Brisvane {

namespace {
template <typename T, typename Pred>
const T* FindFirst(const std::vector<T>& list, Pred pred) {
  const auto it = std::find_if(list.begin(), list.end(), pred);
  // &*it turns the iterator into a plain pointer; end() must not be dereferenced, hence the test
  // first.
  return it == list.end() ? nullptr : &*it;
}
}  // namespace

const LevelConfiguration* FindLevelConfiguration(const std::vector<LevelConfiguration>& list,
                                                 int level) {
  return FindFirst(list, [level](const LevelConfiguration& c) { return c.Covers(level); });
}

const BossStateConfiguration* FindBossStateConfiguration(
    const std::vector<BossStateConfiguration>& list, int level, int passedBossState) {
  // With initLevel 10, level 11 matches while passedBossState is 9 and no longer once it is 10.
  return FindFirst(
      list, [=](const BossStateConfiguration& c) { return c.IsPlayedAt(level, passedBossState); });
}

const LetterObjectConfiguration* FindLetterObjectConfiguration(
    const std::vector<LetterObjectConfiguration>& list, LetterType letterType) {
  return FindFirst(list, [letterType](const LetterObjectConfiguration& c) {
    return c.LetterType() == letterType;
  });
}

const PlatformTypeConfiguration* FindPlatformTypeConfiguration(
    const std::vector<PlatformTypeConfiguration>& list, PlatformType platformType) {
  return FindFirst(list, [platformType](const PlatformTypeConfiguration& c) {
    return c.PlatformType() == platformType;
  });
}

}  // namespace Brisvane
