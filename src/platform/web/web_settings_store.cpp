/*
 * Loads the prefixed localStorage entries into values_ once, in the constructor, and answers reads
 * from there. Both setters go through Write, which changes values_ first and the browser's entry
 * second. A refused value waits in unwritten_ until some later write succeeds; writeFailing_ stays
 * true from the first refusal until that backlog is empty.
 */
#include "platform/web/web_settings_store.h"

#include <cstdio>
#include <optional>

#include "platform/log.h"
#include "platform/web/local_storage.h"
#include "platform/web/settings_entry_codec.h"

namespace platform {

namespace {

// Fixed widths with leading zeros make the names sort by time: 1 June 2024, 9:05:07 gives
// "20240601-090507".
std::string Stamp(const LocalDateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

}  // namespace

WebSettingsStore::WebSettingsStore(const IClock& clock) : clock_(clock) {
  persistent_ = local_storage::Available();
  if (!persistent_) {
    LogError("the browser gives this page no storage; settings are kept for this visit only");
    return;
  }
  const std::string prefix = kPrefix;
  for (const std::string& entry : local_storage::KeysWithPrefix(prefix)) {
    // Cuts the prefix off, so "orvella.settings.volume" is held under "volume", the name callers
    // use.
    const std::string key = entry.substr(prefix.size());
    const std::optional<std::string> text = local_storage::Get(entry);
    if (!text) continue;
    if (auto value = settings_entry::Decode(*text)) {
      values_.Set(key, std::move(*value));
      continue;
    }
    // Set aside under a dated name (numbered when that is taken), so nothing is lost.
    std::string aside = std::string(kDamagedPrefix) + key + "." + Stamp(clock_.Now());
    // Counts up until a name is free: if "orvella.damaged.volume.20240601-090507" exists, the next
    // candidate ends in "-2", then "-3". The clock is read again for each candidate.
    for (int n = 2; local_storage::Get(aside); ++n)
      aside =
          std::string(kDamagedPrefix) + key + "." + Stamp(clock_.Now()) + "-" + std::to_string(n);
    if (local_storage::Set(aside, *text)) {
      // The original goes only after its copy has been stored. If that write is refused, the entry
      // stays where it is and is met again at the next start.
      local_storage::Remove(entry);
      setAside_.push_back(aside);
      LogWarning("the stored setting '" + key + "' was damaged; it is kept as '" + aside +
                 "' and the setting starts on its default");
    } else {
      LogWarning("the stored setting '" + key +
                 "' is damaged and cannot be set aside; it reads as unset");
    }
  }
}

bool WebSettingsStore::HasKey(const std::string& key) const { return values_.Has(key); }

int WebSettingsStore::GetInt(const std::string& key, int defaultValue) const {
  return values_.GetInt(key, defaultValue);
}

std::string WebSettingsStore::GetString(const std::string& key,
                                        const std::string& defaultValue) const {
  return values_.GetString(key, defaultValue);
}

void WebSettingsStore::SetInt(const std::string& key, int value) { Write(key, value); }

void WebSettingsStore::SetString(const std::string& key, const std::string& value) {
  Write(key, value);
}

void WebSettingsStore::Write(const std::string& key, const SettingsValues::Value& value) {
  // Memory comes first, so a read after this call gives the new value whether or not the browser
  // takes it.
  values_.Set(key, value);
  if (!persistent_) return;
  if (local_storage::Set(kPrefix + key, settings_entry::Encode(value))) {
    // This write replaces any older refused value of the same key. Left in the map, that older
    // value would be written over the new one by the loop below.
    unwritten_.erase(key);
    if (!writeFailing_) return;
    // There is room again: the values refused earlier follow.
    for (auto it = unwritten_.begin(); it != unwritten_.end();) {
      // Another refusal ends the retry with writeFailing_ still true. This value and those after
      // it stay in the map for the next write that succeeds.
      if (!local_storage::Set(kPrefix + it->first, settings_entry::Encode(it->second))) return;
      it = unwritten_.erase(it);
    }
    writeFailing_ = false;
    LogInfo("settings are stored again");
    return;
  }
  // Only the latest refused value of a key is kept, so a retry never brings back an earlier one.
  unwritten_[key] = value;
  // Reported once while it keeps failing; the value stays in memory.
  if (!writeFailing_)
    LogError("the browser refused to store the setting '" + key +
             "' (storage full?); it is kept for this visit");
  writeFailing_ = true;
}

std::vector<ISettingsStore::Entry> WebSettingsStore::AllEntries() const {
  return values_.Entries();
}

}  // namespace platform
