// The server's contract, run against the real binary on each store: the two requests, one
// entry per name, refusals with 4xx that store nothing, many clients at once, and the
// board codes made once and kept.
#include <algorithm>
#include <chrono>
#include <set>
#include <sstream>
#include <thread>

#include "server_fixture.h"

namespace {

using lbtest::kPrivate;
using lbtest::kPublic;
using lbtest::ServerTest;
using lbtest::StoreKind;

// Splits a downloaded board into its lines without their line breaks, so a test can look for one
// entry wherever it ranks. Equal lines collapse into one in the set, and an empty body gives an
// empty set.
std::set<std::string> Lines(const std::string& body) {
  std::set<std::string> lines;
  std::istringstream in(body);
  for (std::string line; std::getline(in, line);) lines.insert(line);
  return lines;
}

TEST_P(ServerTest, PublishesReplaceTheScoreAndTheBoardComesBestFirst) {
  StartServer();
  EXPECT_EQ(Board(), "") << "a new board is empty";
  EXPECT_EQ(Publish("Ann", "5"), 200);
  EXPECT_EQ(Publish("Bo+Lee", "12"), 200);
  EXPECT_EQ(Publish("Cy", "7"), 200);
  EXPECT_EQ(Board(), "Bo Lee|12\nCy|7\nAnn|5\n");

  // Ann goes from 5 to 30 and moves from last to first, while Cy drops from 7 to 1 and becomes
  // last. Each name still has a single line.
  EXPECT_EQ(Publish("Ann", "30"), 200);
  EXPECT_EQ(Publish("Cy", "1"), 200) << "a later publish replaces, even a lower score";
  EXPECT_EQ(Board(), "Ann|30\nBo Lee|12\nCy|1\n");
  EXPECT_EQ(Publish("ann", "2"), 200) << "names are case-sensitive";
  EXPECT_EQ(Lines(Board()).count("ann|2"), 1u);
  // The client sends the path as it stands, so the name is escaped by hand here. The board must
  // give back the decoded bytes: %C3%89 comes back as the two bytes C3 89.
  EXPECT_EQ(Publish("%C3%89lo%C3%AFse", "4"), 200) << "UTF-8 names are kept";
  EXPECT_EQ(Lines(Board()).count("\xC3\x89lo\xC3\xAFse|4"), 1u);
}

// Comparing the whole board before and after catches a request that is answered with an error but
// still changes an entry.
TEST_P(ServerTest, BadRequestsAreRefusedWith4xxAndStoreNothing) {
  StartServer();
  ASSERT_EQ(Publish("Keep", "3"), 200);
  const std::string before = Board();
  const std::string longName(65, 'a');
  struct Case {
    std::string path;
    int status;
  };
  // A wrong code gives 403, a bad name or score 400, and a path of the wrong shape 404. %7C is the
  // bar that separates name and score on a board line, and %0D%0A is a line break, so either one
  // inside a name could pass for another entry. %FF%FE is not UTF-8, and 2147483648 is one more
  // than a signed 32-bit integer holds.
  const std::vector<Case> cases = {
      {std::string("/lb/WrongCode123/add-pipe/Eve/9"), 403},
      {std::string("/lb/") + kPublic + "/add-pipe/Eve/9", 403},  // the read code cannot write
      {std::string("/lb/") + kPrivate + "/pipe", 403},           // nor the write code read
      {std::string("/lb/") + kPrivate + "/add-pipe/Ann%7C9999/9", 400},
      {std::string("/lb/") + kPrivate + "/add-pipe/Eve%0D%0AX/9", 400},
      {std::string("/lb/") + kPrivate + "/add-pipe/%FF%FE/9", 400},
      {std::string("/lb/") + kPrivate + "/add-pipe/Eve%2/9", 400},
      {std::string("/lb/") + kPrivate + "/add-pipe//9", 400},
      {std::string("/lb/") + kPrivate + "/add-pipe/" + longName + "/9", 400},
      {std::string("/lb/") + kPrivate + "/add-pipe/Eve/-1", 400},
      {std::string("/lb/") + kPrivate + "/add-pipe/Eve/2147483648", 400},
      {std::string("/lb/") + kPrivate + "/add-pipe/Eve/9x", 400},
      {std::string("/lb/") + kPrivate + "/add-pipe/Eve", 404},
      {std::string("/lb/") + kPrivate + "/add-pipe/Eve/9/extra", 404},
      {std::string("/elsewhere"), 404},
      {std::string("/lb/") + kPrivate + "/add-pipe/" + std::string(2000, 'a') + "/9", 414},
  };
  // The assertion on the result comes first because without an answer there is no status to read.
  // Cutting the path to 80 characters keeps the 2000-letter case out of the messages.
  for (const Case& c : cases) {
    auto res = Get(c.path);
    ASSERT_TRUE(res) << c.path.substr(0, 80);
    EXPECT_EQ(res->status, c.status) << c.path.substr(0, 80);
  }
  EXPECT_EQ(Board(), before);
  EXPECT_EQ(Publish("Eve", "2147483647"), 200) << "the largest level is kept";
  EXPECT_EQ(Lines(Board()).count("Eve|2147483647"), 1u);
}

// 16 clients with 25 names each make 400 different entries. No publish replaces another, so a lost
// one shows as a missing line.
TEST_P(ServerTest, ManyClientsAtOnceAllLand) {
  StartServer();
  constexpr int kClients = 16, kEach = 25;
  std::vector<std::thread> threads;
  // Each thread writes only its own element and the vector never grows, so the counters need no
  // lock.
  std::vector<int> failures(kClients, 0);
  for (int c = 0; c < kClients; ++c) {
    // The client number is captured by value because the loop changes it while threads run. The
    // rest is captured by reference and must outlive them, which the joins below ensure.
    threads.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", server_->Port());
      client.set_url_encode(false);
      for (int i = 0; i < kEach; ++i) {
        // The x between the two numbers keeps names apart: client 1 with entry 11 gives p1x11,
        // client 11 with entry 1 gives p11x1.
        const std::string path = std::string("/lb/") + kPrivate + "/add-pipe/p" +
                                 std::to_string(c) + "x" + std::to_string(i) + "/" +
                                 std::to_string(c * 100 + i);
        auto res = client.Get(path.c_str());
        if (!res || res->status != 200) ++failures[std::size_t(c)];
        // Downloads at entries 0, 5, 10, 15 and 20 mix reads into the stream of writes.
        if (i % 5 == 0) {
          auto board = client.Get((std::string("/lb/") + kPublic + "/pipe").c_str());
          if (!board || board->status != 200) ++failures[std::size_t(c)];
        }
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(std::count(failures.begin(), failures.end(), 0), kClients);
  const std::set<std::string> lines = Lines(Board());
  EXPECT_EQ(lines.size(), std::size_t(kClients * kEach));
  // The last entry of the last client: 15 * 100 + 24 = 1524.
  EXPECT_EQ(lines.count("p15x24|1524"), 1u);
}

// No codes are passed at first, so the server has to make them. The servers are held in local
// variables, and requests are built by hand because the fixture's helpers use the fixed test
// codes.
TEST_P(ServerTest, CodesAreMadeOnFirstStartPrintedOnceAndKept) {
  std::string error;
  auto first = Launch({}, error);
  ASSERT_TRUE(first) << error;
  const std::string& out = first->Output();
  const std::size_t privateAt = out.find("private code: ");
  const std::size_t publicAt = out.find("public code:  ");
  ASSERT_NE(privateAt, std::string::npos) << out;
  ASSERT_NE(publicAt, std::string::npos) << out;
  // Both labels are 14 characters long, the public one through its second space. If the output
  // ended early the code would be shorter and the character counts below would fail.
  const std::string privateCode = out.substr(privateAt + 14, 44);
  const std::string publicCode = out.substr(publicAt + 14, 24);
  EXPECT_EQ(std::count_if(privateCode.begin(), privateCode.end(), ::isalnum), 44);
  EXPECT_EQ(std::count_if(publicCode.begin(), publicCode.end(),
                          [](char c) { return std::isxdigit(c) && !std::isupper(c); }),
            24);
  httplib::Client client("127.0.0.1", first->Port());
  client.set_url_encode(false);
  auto res = client.Get(("/lb/" + privateCode + "/add-pipe/Ann/3").c_str());
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  // The output reference above points into this object and must not be used from here on. The two
  // codes are copies and stay valid.
  first.reset();

  auto second = Launch({}, error);
  ASSERT_TRUE(second) << error;
  EXPECT_EQ(second->Output().find(privateCode), std::string::npos) << "printed only once";
  httplib::Client again("127.0.0.1", second->Port());
  again.set_url_encode(false);
  auto board = again.Get(("/lb/" + publicCode + "/pipe").c_str());
  ASSERT_TRUE(board);
  EXPECT_EQ(board->body, "Ann|3\n") << "the codes and the board were kept";
  second.reset();

  EXPECT_FALSE(Launch({"--private-code", "SomeOtherCode123"}, error))
      << "a private code other than the board's is refused at start";
  EXPECT_FALSE(Launch({"--public-code", "abcdef0123456789"}, error));
  EXPECT_TRUE(Launch({"--private-code", privateCode, "--public-code", publicCode}, error)) << error;
}

TEST_P(ServerTest, ACachedBoardIsServedUntilItsTimeIsUp) {
  std::string error;
  // Started by hand because StartServer sets no cache time. It is kept in the fixture's member so
  // that Publish and Board reach it.
  server_ = Launch(
      {"--private-code", kPrivate, "--public-code", kPublic, "--download-cache-ms", "400"}, error);
  ASSERT_TRUE(server_) << error;
  ASSERT_EQ(Publish("Ann", "5"), 200);
  EXPECT_EQ(Board(), "Ann|5\n");
  ASSERT_EQ(Publish("Bo", "9"), 200);
  EXPECT_EQ(Board(), "Ann|5\n") << "within the cache time";
  // The wait is 50 ms longer than the cache time and starts after the cached download, so the next
  // one must read the store again.
  std::this_thread::sleep_for(std::chrono::milliseconds(450));
  EXPECT_EQ(Board(), "Bo|9\nAnn|5\n");
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerTest, testing::Values(StoreKind::Sqlite, StoreKind::Redis),
                         lbtest::StoreName);

}  // namespace
