// The HTTP client of a build with no network (the headless game under node): every
// request fails, from Poll() only, exactly once, and a cancelled one never answers.
#include "platform/web/no_network_http_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"
#include "support/log_capture.h"

namespace platform {
namespace {

TEST(NoNetworkHttpClientTest, EveryRequestFailsAtTheNextPollOnceAndTheLogSaysWhyOnce) {
  platform_test::LogCapture log;
  NoNetworkHttpClient http;
  std::vector<std::string> answers;
  for (const char* name : {"a", "b"}) {
    http.Get("http://127.0.0.1:9/lb/secret-code/pipe", [&answers, name](bool ok, std::string body) {
      answers.push_back(std::string(name) + (ok ? " ok " : " failed ") + body);
    });
  }
  EXPECT_TRUE(answers.empty());  // never from inside Get
  EXPECT_EQ(http.InFlight(), 2);
  http.Poll();
  EXPECT_EQ(answers, (std::vector<std::string>{"a failed ", "b failed "}));
  EXPECT_EQ(http.InFlight(), 0);
  http.Poll();
  EXPECT_EQ(answers.size(), 2u);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
  // The address carries the leaderboard's code: it is not written out.
  EXPECT_EQ(log.lines()[0].message.find("secret-code"), std::string::npos);
}

TEST(NoNetworkHttpClientTest, CancelledRequestsNeverAnswerAndCallbacksMaySendAgain) {
  NoNetworkHttpClient http;
  std::vector<std::string> answers;
  IHttpClient::RequestId second = 0;
  const IHttpClient::RequestId cancelled =
      http.Get("u", [&answers](bool, std::string) { answers.push_back("cancelled"); });
  http.Cancel(cancelled);
  http.Cancel(12345);  // unknown: ignored
  http.Get("u", [&](bool, std::string) {
    answers.push_back("first");
    http.Cancel(second);  // answered in this same Poll: skipped
    http.Get("u", [&answers](bool, std::string) { answers.push_back("sent from a callback"); });
  });
  second = http.Get("u", [&answers](bool, std::string) { answers.push_back("second"); });
  http.Poll();
  EXPECT_EQ(answers, (std::vector<std::string>{"first"}));
  EXPECT_EQ(http.InFlight(), 1);
  http.Poll();
  EXPECT_EQ(answers, (std::vector<std::string>{"first", "sent from a callback"}));
}

}  // namespace
}  // namespace platform
