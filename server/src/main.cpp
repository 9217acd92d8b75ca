// orvella-leaderboard: the game's leaderboard server.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "leaderboard_server/http_server.h"
#include "leaderboard_server/options.h"
#include "leaderboard_server/service.h"
#include "leaderboard_server/store.h"

#ifndef ORVELLA_VERSION
#define ORVELLA_VERSION "0.0.0"
#endif

int main(int argc, char** argv) {
  const lbserver::OptionsResult parsed =
      lbserver::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "orvella-leaderboard: %s\nTry 'orvella-leaderboard --help'.\n",
                 parsed.error.c_str());
    return 2;
  }
  const lbserver::Options& options = parsed.options;
  if (options.help) {
    std::fputs(lbserver::OptionsHelp().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("orvella-leaderboard %s\n", ORVELLA_VERSION);
    return 0;
  }

  // SIGINT and SIGTERM end the serving from a thread of their own; the request threads
  // inherit the blocked mask.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  try {
    const std::unique_ptr<lbserver::Store> store =
        lbserver::OpenStore(options.store, options.replica);
    if (const std::string warning = store->DurabilityWarning(); !warning.empty()) {
      std::fprintf(stderr, "orvella-leaderboard: warning: %s\n", warning.c_str());
    }
    std::string announce;
    const lbserver::BoardCodes codes =
        lbserver::SetUpCodes(*store, options.privateCode, options.publicCode, announce);
    const lbserver::Service service(*store, codes,
                                    std::chrono::milliseconds(options.downloadCacheMs));
    lbserver::HttpServer server(service, options.threads);
    const int port = server.Bind(options.bind, options.port);
    if (port < 0) {
      std::fprintf(stderr, "orvella-leaderboard: cannot listen on %s port %d\n",
                   options.bind.c_str(), options.port);
      return 1;
    }
    std::fputs(announce.c_str(), stdout);
    std::printf("orvella-leaderboard: board in %s, listening on http://%s:%d/lb/\n",
                store->Describe().c_str(), options.bind.c_str(), port);
    std::fflush(stdout);

    // A signal that arrives before the listening loop runs would find nothing to stop, so
    // the stopper waits for the loop to run (or to have ended) before it stops it.
    std::atomic<bool> servingOver{false};
    std::thread stopper([&server, &servingOver, stopSignals] {
      int received = 0;
      sigwait(&stopSignals, &received);
      while (!servingOver.load()) {
        if (server.IsRunning()) {
          server.Stop();
          return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    });
    const bool served = server.Serve();
    // Serving ended by itself: wake the stopper so it can be joined.
    servingOver.store(true);
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return served ? 0 : 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvella-leaderboard: %s\n", e.what());
    return 1;
  }
}
