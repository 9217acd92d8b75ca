/*
 * Keeps scheduled and shown notifications in memory, mirrors them to a JSON file and hands due
 * ones to the presenter. The constructor loads the file; after that each change ends in Save,
 * which also recomputes nextDue_, the time Poll compares against. An entry enters pending_ through
 * Schedule, is copied to displayed_ when the presenter accepts it, and then leaves pending_ or, if
 * it repeats, stays there with a later fire time. A channel must be registered, or restored from
 * the file, before Schedule accepts notifications for it.
 */
#include "platform/files/file_notifications.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/log.h"

namespace platform {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

json TimeToJson(const LocalDateTime& t) {
  return json::array({t.year, t.month, t.day, t.hour, t.minute, t.second});
}

LocalDateTime TimeFromJson(const json& j) {
  if (!j.is_array() || j.size() != 6) throw std::runtime_error("a fire time must be 6 numbers");
  return {j[0].get<int>(), j[1].get<int>(), j[2].get<int>(),
          j[3].get<int>(), j[4].get<int>(), j[5].get<int>()};
}

json EntryToJson(const ScheduledNotification& e) {
  return {{"id", e.id},
          {"channel", e.channelId},
          {"title", e.notification.title},
          {"text", e.notification.text},
          {"fireTime", TimeToJson(e.notification.fireTime)},
          {"repeatIntervalSeconds", e.notification.repeatIntervalSeconds}};
}

ScheduledNotification EntryFromJson(const json& j) {
  ScheduledNotification e;
  e.id = j.at("id").get<int>();
  e.channelId = j.at("channel").get<std::string>();
  e.notification.title = j.at("title").get<std::string>();
  e.notification.text = j.at("text").get<std::string>();
  e.notification.fireTime = TimeFromJson(j.at("fireTime"));
  // The one optional key: an entry without it is read as a one-time notification, while a missing
  // key above throws and makes Load reject the whole file.
  e.notification.repeatIntervalSeconds = j.value("repeatIntervalSeconds", std::int64_t{0});
  return e;
}

}  // namespace

FileNotifications::FileNotifications(std::string path, const IClock& clock,
                                     std::unique_ptr<INotificationPresenter> presenter)
    : path_(std::move(path)), clock_(clock), presenter_(std::move(presenter)) {
  Load();
}

void FileNotifications::Load() {
  std::error_code ec;
  if (!fs::exists(path_, ec)) return;
  try {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const json j = json::parse(text.str());
    // Everything is read into locals first and moved into the members once the last key has
    // parsed. An exception halfway through therefore leaves the lists empty rather than partly
    // filled.
    std::map<std::string, NotificationChannel> channels;
    for (const json& c : j.at("channels")) {
      NotificationChannel channel(c.at("id").get<std::string>(), c.at("name").get<std::string>(),
                                  c.at("description").get<std::string>());
      channels[channel.id] = channel;
    }
    std::vector<ScheduledNotification> pending, displayed;
    for (const json& e : j.at("pending")) pending.push_back(EntryFromJson(e));
    for (const json& e : j.at("displayed")) displayed.push_back(EntryFromJson(e));
    int nextId = j.at("nextId").get<int>();
    channels_ = std::move(channels);
    pending_ = std::move(pending);
    displayed_ = std::move(displayed);
    // Ids start at 1 because Schedule returns 0 for a dropped notification; a stored 0 or negative
    // value is raised to 1.
    nextId_ = std::max(nextId, 1);
    for (const auto& e : pending_)
      nextDue_ = std::min(nextDue_, clock_.ToUnixSeconds(e.notification.fireTime));
  } catch (const std::exception& e) {
    const std::string aside = path_ + ".broken";
    fs::rename(path_, aside, ec);
    LogWarning("notifications: " + path_ + " cannot be read (" + e.what() + "); moved to " + aside +
               ", starting with no notifications");
  }
}

void FileNotifications::Save() {
  // Recomputed from scratch, since a change may have removed the earliest entry; with nothing
  // pending it stays at INT64_MAX. It comes before the writing so that Poll has the right time
  // even when the file cannot be written.
  nextDue_ = INT64_MAX;
  for (const auto& e : pending_)
    nextDue_ = std::min(nextDue_, clock_.ToUnixSeconds(e.notification.fireTime));
  json channels = json::array(), pending = json::array(), displayed = json::array();
  for (const auto& [id, c] : channels_)
    channels.push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}});
  for (const auto& e : pending_) pending.push_back(EntryToJson(e));
  for (const auto& e : displayed_) displayed.push_back(EntryToJson(e));
  const json j = {
      {"channels", channels}, {"pending", pending}, {"displayed", displayed}, {"nextId", nextId_}};
  // Whole or not at all: a crash while writing leaves the previous file.
  const std::string temporary = path_ + ".tmp";
  {
    // The enclosing block closes the stream before the rename, so the finished file is what takes
    // the place of the old one.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    // With `replace`, invalid UTF-8 in a title or text is written as the replacement character;
    // the default handler would throw out of Save.
    out << j.dump(1, ' ', false, json::error_handler_t::replace) << "\n";
    if (!out.flush()) {
      LogWarning("notifications: cannot write " + temporary + "; the change is kept in memory");
      return;
    }
  }
  std::error_code ec;
  fs::rename(temporary, path_, ec);
  if (ec) LogWarning("notifications: cannot replace " + path_ + ": " + ec.message());
}

void FileNotifications::RegisterChannel(const NotificationChannel& channel) {
  channels_[channel.id] = channel;
  Save();
}

int FileNotifications::Schedule(const std::string& channelId, const Notification& notification) {
  if (channels_.count(channelId) == 0) {
    LogDebug("notifications: no channel " + channelId + "; the notification is dropped");
    return 0;
  }
  const int id = nextId_++;
  pending_.push_back({id, channelId, notification});
  // Lifts the wait left by an earlier failed show, so a new notification that is already due is
  // offered at the next Poll.
  nextTry_ = 0;
  Save();
  return id;
}

void FileNotifications::CancelAllDisplayed() {
  // The presenter is told before the list is cleared, because the ids to close come from that
  // list.
  if (presenter_)
    for (const auto& e : displayed_) presenter_->Close(e.id);
  displayed_.clear();
  Save();
}

void FileNotifications::CancelAllScheduled() {
  pending_.clear();
  Save();
}

void FileNotifications::CancelChannel(const std::string& channelId) {
  const auto onChannel = [&](const ScheduledNotification& e) { return e.channelId == channelId; };
  if (presenter_)
    for (const auto& e : displayed_)
      if (onChannel(e)) presenter_->Close(e.id);
  std::erase_if(pending_, onChannel);
  std::erase_if(displayed_, onChannel);
  Save();
}

void FileNotifications::Poll() {
  if (pending_.empty() || !presenter_) return;
  const std::int64_t now = clock_.UnixSeconds();
  // After a refused show nextDue_ still lies in the past, so nextTry_ is what keeps the presenter
  // from being asked on every call.
  if (now < nextTry_ || now < nextDue_) return;
  bool changed = false;
  for (std::size_t i = 0; i < pending_.size();) {
    ScheduledNotification& e = pending_[i];
    if (clock_.ToUnixSeconds(e.notification.fireTime) > now) {
      ++i;
      continue;
    }
    if (!presenter_->Show(e.id, e.notification)) {
      // The service is not there (no desktop session) or refused: keep it, ask later.
      nextTry_ = now + kRetrySeconds;
      // One refusal ends the round, leaving later due entries for the retry. Entries shown earlier
      // in this round are still saved below.
      break;
    }
    // Copied before the entry is changed or erased: `e` refers into pending_, and displayed_ keeps
    // the fire time that was actually shown.
    displayed_.push_back(e);
    changed = true;
    const std::int64_t interval = e.notification.repeatIntervalSeconds;
    if (interval > 0) {
      std::int64_t next = clock_.ToUnixSeconds(e.notification.fireTime);
      // Jumps to the first repeat strictly after now, so repeats missed while the app was closed
      // give one notification, not a burst. With next 1000, interval 3600 and now 9000, 8000 /
      // 3600 + 1 is 3, and the new time is 11800.
      next += ((now - next) / interval + 1) * interval;
      e.notification.fireTime = clock_.FromUnixSeconds(next);
      ++i;
    } else {
      pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if (changed) Save();
}

}  // namespace platform
