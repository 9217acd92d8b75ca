/*
 * Reads and writes the online board over HTTP. The connection check, the name check and the list
 * request share one download routine and differ in what their callback makes of its result. That
 * routine resolves the endpoint, sends the request and looks at a shared Answer once a frame until
 * it is filled or time runs out. Publishing uses no routine: it takes name and level from the
 * settings store, sends one request and returns.
 */
#include "game/services/leaderboard_manager.h"

#include <memory>
#include <utility>

#include "engine/time.h"
#include "game/data/settings_keys.h"
#include "game/services/leaderboard_board.h"
#include "platform/log.h"
#include "platform/platform.h"

namespace Brisvane {

namespace {

// Owned jointly by the response callback and the waiting routine, so a response that comes after
// the routine has ended still writes into live memory.
struct Answer {
  bool done = false;
  bool ok = false;
  std::string body;
};

// Aborts the request when the routine ends before it answered (timed out, or the
// routine was stopped with its object).
class RequestGuard {
 public:
  RequestGuard(platform::IHttpClient& http, platform::IHttpClient::RequestId id,
               std::shared_ptr<Answer> answer)
      : http_(http), id_(id), answer_(std::move(answer)) {}
  ~RequestGuard() {
    if (!answer_->done) http_.Cancel(id_);
  }
  // A copy would cancel the request on its own destruction, while the routine is still waiting.
  RequestGuard(const RequestGuard&) = delete;
  RequestGuard& operator=(const RequestGuard&) = delete;

 private:
  platform::IHttpClient& http_;
  platform::IHttpClient::RequestId id_;
  std::shared_ptr<Answer> answer_;
};

}  // namespace

// Plain concatenation: the base address must bring its own separator before the code. The callers
// append a path that starts with a slash.
std::string LeaderboardManager::SetLeaderboardDataUrl() const {
  return leaderboardBaseUrl + leaderboardPrivateCode;
}

std::string LeaderboardManager::GetLeaderboardDataUrl() const {
  return leaderboardBaseUrl + leaderboardPublicCode;
}

// Values already set on the object win over the platform's settings. What is filled in here stays,
// so later changes to those settings do not reach a field that is no longer empty.
bool LeaderboardManager::ResolveEndpoint() {
  const platform::LeaderboardEndpoint& settings = platform::Get().leaderboard;
  if (leaderboardBaseUrl.empty()) leaderboardBaseUrl = settings.baseUrl;
  if (leaderboardPrivateCode.empty()) leaderboardPrivateCode = settings.privateCode;
  if (leaderboardPublicCode.empty()) leaderboardPublicCode = settings.publicCode;
  const std::string problem = platform::CheckLeaderboardEndpoint(
      {leaderboardBaseUrl, leaderboardPrivateCode, leaderboardPublicCode});
  if (problem.empty() && platform::Get().http != nullptr) return true;
  if (!endpointProblemLogged_) {
    endpointProblemLogged_ = true;
    platform::LogWarning("leaderboard: not available: " +
                         (problem.empty() ? std::string("no HTTP client") : problem));
  }
  return false;
}

bool LeaderboardManager::IsSetUsername() const {
  return !platform::Settings().GetString(SettingsKeys::PPK_SAVED_USER_NAME).empty();
}

void LeaderboardManager::CheckConnectedToDreamloServices(std::function<void(bool)> callback) {
  StartCoroutine(CRConnectDreamloServices(std::move(callback)));
}

engine::Routine LeaderboardManager::CRConnectDreamloServices(std::function<void(bool)> callback) {
  // The download is made in its own statement: a callback built inside the co_await
  // expression was destroyed twice by the compiler (GCC 12), a crash for any callback
  // holding more than plain references.
  engine::Routine download = CRGetPlayerLeaderboardData([callback](bool ok, std::string) {
    if (callback) callback(ok);
  });
  co_await std::move(download);
}

engine::Routine LeaderboardManager::CRGetPlayerLeaderboardData(
    std::function<void(bool, std::string)> callback) {
  if (!ResolveEndpoint()) {
    if (callback) callback(false, {});
    co_return;
  }
  platform::IHttpClient& http = platform::Http();
  auto answer = std::make_shared<Answer>();
  const platform::IHttpClient::RequestId id =
      http.Get(GetLeaderboardDataUrl() + "/pipe", [answer](bool ok, std::string body) {
        answer->done = true;
        answer->ok = ok;
        answer->body = std::move(body);
      });
  const RequestGuard guard(http, id, answer);
  float waited = 0.f;
  // A response delivered inside Get skips the loop. Otherwise frame times add up to the limit: at
  // 0.5 s a frame, the sixth frame ends the wait.
  while (!answer->done && waited < kWaitSeconds) {
    co_await engine::NextFrame();
    if (!answer->done) waited += engine::Time::Delta();
  }
  if (!answer->done) {
    platform::LogWarning("leaderboard: the board did not answer within 3 s; request aborted");
  } else if (!answer->ok) {
    platform::LogWarning("leaderboard: the board could not be downloaded");
  }
  // After a timeout ok is still false, so the callback gets false and an empty body. The guard
  // aborts the request after this call, when the routine's locals are destroyed.
  if (callback) callback(answer->done && answer->ok, answer->ok ? answer->body : std::string());
}

void LeaderboardManager::CheckUsernameExists(const std::string& username,
                                             std::function<void(bool)> callback) {
  StartCoroutine(CRGetPlayerLeaderboardData([username, callback](bool ok, std::string body) {
    bool exists = true;  // a board that cannot be read counts every name as taken
    if (ok) {
      exists = false;
      const std::string shownName = StripControlCharacters(username);
      for (const std::string_view line : BoardLines(body)) {
        const std::string_view name = FirstField(line);
        platform::LogDebug(StripControlCharacters(name) + " " + shownName);
        // The raw field is compared; the stripped text serves the log alone. The line "Ann|12"
        // gives "Ann", which matches "Ann" but not "ann".
        if (name == username) {
          exists = true;
          break;
        }
      }
    }
    if (callback) callback(exists);
  }));
}

void LeaderboardManager::GetPlayerLeaderboardData(
    std::function<void(std::vector<LeaderboardParams>)> callback) {
  // Read now, so changing maxUserAmount during the download does not affect this request.
  const int limit = maxUserAmount;
  StartCoroutine(CRGetPlayerLeaderboardData([limit, callback](bool ok, std::string body) {
    std::vector<LeaderboardParams> entries;
    if (ok) {
      BoardParse parse = ParseBoard(body);
      if (parse.skippedLines > 0) {
        platform::LogWarning("leaderboard: skipped " + std::to_string(parse.skippedLines) +
                             " board lines without a name and a whole-number level");
      }
      entries = std::move(parse.entries);
      SortAndLimit(entries, limit);
    }
    if (callback) callback(std::move(entries));
  }));
}

void LeaderboardManager::SetPlayerLeaderboardData() {
  // Counted before the checks below, so calls that send nothing are included.
  ++publishRequestCount_;
  platform::ISettingsStore& settings = platform::Settings();
  const std::string name = settings.GetString(SettingsKeys::PPK_SAVED_USER_NAME);
  if (name.empty() || !ResolveEndpoint()) return;
  const int level = settings.GetInt(SettingsKeys::PPK_SAVED_LEVEL, 0);
  // Name "Ann" at level 12 ends the address with "/add-pipe/Ann/12". The response callback
  // captures nothing, so it does not need this object to exist any more.
  platform::Http().Get(
      SetLeaderboardDataUrl() + "/add-pipe/" + platform::EscapeUrl(name) + "/" +
          std::to_string(level),
      [](bool ok, std::string) {
        if (!ok) {
          platform::LogWarning(
              "leaderboard: publishing the level failed; the next completed level publishes "
              "again");
        }
      });
}

}  // namespace Brisvane
