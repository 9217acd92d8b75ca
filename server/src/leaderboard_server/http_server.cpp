#include "leaderboard_server/http_server.h"

#include <httplib.h>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace lbserver {

HttpServer::HttpServer(const Service& service, int threads)
    : service_(service), server_(std::make_unique<httplib::Server>()) {
  const int count = threads > 0 ? threads : std::max(8, int(std::thread::hardware_concurrency()));
  server_->new_task_queue = [count] { return new httplib::ThreadPool(std::size_t(count)); };
  // Headers and body go out in two writes; without this the second waits for the
  // client's delayed acknowledgement (about 40 ms a request).
  server_->set_tcp_nodelay(true);
  server_->set_payload_max_length(1024);
  server_->set_read_timeout(5, 0);
  server_->set_write_timeout(5, 0);
  // An idle kept-alive connection holds its thread: let it go after a second.
  server_->set_keep_alive_max_count(1000);
  server_->set_keep_alive_timeout(1);
  server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    Response answer = service_.Handle(req.method, req.target);
    res.status = answer.status;
    res.set_content(std::move(answer.body), "text/plain; charset=utf-8");
    // Refusals and store failures go to the log by kind and reason; the target never
    // does, since a publish carries the private code.
    if (answer.status >= 500) {
      std::fprintf(stderr, "orvella-leaderboard: %d %s\n", answer.status, answer.note.c_str());
    }
    return httplib::Server::HandlerResponse::Handled;
  });
}

HttpServer::~HttpServer() = default;

int HttpServer::Bind(const std::string& address, int port) {
  if (port == 0) return server_->bind_to_any_port(address);
  return server_->bind_to_port(address, port) ? port : -1;
}

bool HttpServer::Serve() { return server_->listen_after_bind(); }

void HttpServer::Stop() { server_->stop(); }

bool HttpServer::IsRunning() const { return server_->is_running(); }

}  // namespace lbserver
