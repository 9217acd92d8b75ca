#pragma once
// The HTTP side: a pool of request threads in front of the service.
#include <functional>
#include <memory>
#include <string>

#include "leaderboard_server/service.h"

namespace httplib {
class Server;
}

namespace lbserver {

class HttpServer {
 public:
  HttpServer(const Service& service, int threads);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds `address`:`port` (port 0: a free one). Returns the port, or -1 on failure.
  int Bind(const std::string& address, int port);
  // Serves until Stop(); returns false when serving failed.
  bool Serve();
  void Stop();
  // True while the listening loop runs.
  bool IsRunning() const;

 private:
  const Service& service_;
  std::unique_ptr<httplib::Server> server_;
};

}  // namespace lbserver
