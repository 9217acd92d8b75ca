/*
 * Answers requests against the store and settles the board's codes at startup. Handle parses the
 * target, compares the code with the one its request kind needs, and only then touches the store;
 * a StoreError becomes a 503. Downloads may come from a cached body that all calling threads share
 * under a mutex. SetUpCodes has to run first, because a Service is built from the codes it
 * returns.
 */
#include "leaderboard_server/service.h"

#include "leaderboard_server/request.h"

namespace lbserver {

Response Service::Handle(std::string_view method, std::string_view target) const {
  if (method != "GET" && method != "HEAD") return {405, "only GET is served\n", "not GET"};
  const ParseResult parsed = ParseTarget(target);
  if (!parsed.ok) return {parsed.status, parsed.reason + "\n", parsed.reason};
  const Request& request = parsed.request;
  try {
    if (request.kind == Request::Kind::Download) {
      // Both kinds answer a bad code with the same body; only the log note tells them apart.
      if (request.code != codes_.publicCode) return {403, "unknown board\n", "download: bad code"};
      return {200, Download(), "download"};
    }
    if (!PrivateCodeMatches(request.code, codes_.privateCodeSha256)) {
      return {403, "unknown board\n", "publish: bad code"};
    }
    store_.Publish(request.name, request.score);
    return {200, "OK\n", "publish"};
  } catch (const StoreError& e) {
    return {503, "the board is not available\n", e.what()};
  }
}

std::string Service::Download() const {
  if (cacheFor_.count() <= 0) return store_.DownloadPipe();
  // The time is taken before the store is read, so the cached body's age also covers the read
  // itself.
  const auto now = std::chrono::steady_clock::now();
  {
    // The lock is let go before the store is read, so a slow read does not block other callers.
    // Requests that miss together each read the store.
    std::lock_guard<std::mutex> lock(cacheMutex_);
    if (cached_ && now - cachedAt_ < cacheFor_) return *cached_;
  }
  auto body = std::make_shared<const std::string>(store_.DownloadPipe());
  std::lock_guard<std::mutex> lock(cacheMutex_);
  cached_ = body;
  cachedAt_ = now;
  return *body;
}

BoardCodes SetUpCodes(Store& store, const std::string& privateOption,
                      const std::string& publicOption, std::string& announce) {
  for (const auto& [name, value] :
       {std::pair{"--private-code", &privateOption}, std::pair{"--public-code", &publicOption}}) {
    if (value->empty()) continue;
    if (std::string why = CheckCodeOption(*value); !why.empty()) {
      throw StoreError(std::string(name) + " " + why);
    }
  }
  // One shared code would pass both checks in Handle, so anyone able to download could also
  // publish.
  if (!privateOption.empty() && privateOption == publicOption) {
    throw StoreError("--private-code and --public-code must differ");
  }
  // Stored codes win. The options only have to agree with them, and an option left empty is not
  // compared.
  if (std::optional<BoardCodes> stored = store.LoadCodes()) {
    if (!privateOption.empty() && !PrivateCodeMatches(privateOption, stored->privateCodeSha256)) {
      throw StoreError("--private-code differs from the private code this board was made with");
    }
    if (!publicOption.empty() && publicOption != stored->publicCode) {
      throw StoreError("--public-code differs from the public code this board was made with");
    }
    return *stored;
  }
  const std::string privateCode = privateOption.empty() ? GeneratePrivateCode() : privateOption;
  const BoardCodes proposed{publicOption.empty() ? GeneratePublicCode() : publicOption,
                            Sha256Hex(privateCode)};
  const BoardCodes kept = store.KeepCodes(proposed);
  // KeepCodes returns what the store holds. If another instance was first with other codes, the
  // private code made here would not match the stored digest, so it must not be announced.
  if (kept.privateCodeSha256 != proposed.privateCodeSha256 ||
      kept.publicCode != proposed.publicCode) {
    throw StoreError(
        "another server instance set up this board's codes at the same moment; start again to "
        "use them");
  }
  announce =
      "New board codes. The private code is shown only now: the store keeps a digest "
      "of it.\n";
  if (privateOption.empty()) announce += "  private code: " + privateCode + "\n";
  announce += "  public code:  " + kept.publicCode + "\n";
  return kept;
}

}  // namespace lbserver
