/*
 * Runs scripted answers through the recording HTTP client: a test queues answers, issues Gets,
 * then calls Poll, and the callbacks fire there. Each callback appends a line to a shared Answers
 * list, so comparing the whole list checks order, success flag and body together.
 */
#include "platform/recording/recording_http_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

struct Answers {
  std::vector<std::string> got;
  // The callback keeps a pointer to this object, so the Answers must still be alive whenever a
  // request made with it is polled.
  IHttpClient::Callback For(const std::string& name) {
    return [this, name](bool ok, std::string body) {
      got.push_back(name + (ok ? " ok " : " failed ") + body);
    };
  }
};

TEST(RecordingHttpClientTest, AnswersOnPollInRequestOrderWithMatchingScriptedAnswers) {
  RecordingHttpClient http;
  Answers answers;
  // Queued first, yet the publish passes it over, because "/abc/add-pipe/ada/12" does not contain
  // "/pipe".
  http.QueueAnswerFor("/pipe", true, "ada|12\nbo|7\n");
  http.QueueAnswer(true, "");
  http.Get("http://lb/abc/add-pipe/ada/12", answers.For("publish"));
  http.Get("http://lb/def/pipe", answers.For("download"));
  http.Get("http://lb/def/pipe", answers.For("again"));
  EXPECT_TRUE(answers.got.empty()) << "never answered inside Get";
  EXPECT_EQ(http.InFlight(), 3);

  http.Poll();
  // The publish takes the first answer that fits it (the one for any URL); the download
  // takes the one queued for "/pipe"; nothing is left for the third, which fails.
  EXPECT_EQ(answers.got, (std::vector<std::string>{"publish ok ", "download ok ada|12\nbo|7\n",
                                                   "again failed "}));
  EXPECT_EQ(http.InFlight(), 0);
  EXPECT_EQ(http.Requests().size(), 3u);
}

TEST(RecordingHttpClientTest, HeldRequestsStayInFlightAndFollowUpsWaitForTheNextPoll) {
  RecordingHttpClient http;
  Answers answers;
  http.SetDefaultAnswer(true, "board");
  http.Get("u1", [&](bool ok, std::string body) {
    answers.got.push_back("first " + body + (ok ? "" : "!"));
    // Issued while Poll is running the first callback, so the client takes a new request in the
    // middle of its pass.
    http.Get("u2", answers.For("second"));
  });
  http.SetHold(true);
  http.Poll();
  EXPECT_TRUE(answers.got.empty());
  EXPECT_EQ(http.InFlight(), 1);

  http.SetHold(false);
  http.Poll();
  EXPECT_EQ(answers.got, std::vector<std::string>{"first board"});
  http.Poll();
  EXPECT_EQ(answers.got, (std::vector<std::string>{"first board", "second ok board"}));
}

TEST(RecordingHttpClientTest, AFailedAnswerCarriesNoBody) {
  RecordingHttpClient http;
  Answers answers;
  // The scripted body must be dropped, so the expected line ends right after "failed ".
  http.QueueAnswer(false, "<html>502</html>");
  http.Get("u", answers.For("r"));
  http.Poll();
  EXPECT_EQ(answers.got, std::vector<std::string>{"r failed "});
}

}  // namespace
}  // namespace platform
