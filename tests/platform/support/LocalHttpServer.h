#pragma once
// A tiny HTTP/1.0 server on 127.0.0.1 for the HTTP client's tests: one thread per connection,
// answers chosen by path.

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct LocalHttpAnswer {
    int status = 200;
    std::string body;
    std::vector<std::string> headers;
    // Seconds to wait before answering (cut short when the server stops).
    double delaySeconds = 0.0;
    // Leave out Content-Length (the body ends with the connection).
    bool noLength = false;
};

class LocalHttpServer {
public:
    using Handler = std::function<LocalHttpAnswer(const std::string& target)>;

    explicit LocalHttpServer(Handler handler);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return port; }
    std::string Url(const std::string& target) const;
    // Request targets (path and query) in arrival order.
    std::vector<std::string> Targets();

private:
    Handler handler;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::thread acceptor;
    std::mutex mutex;
    std::vector<std::thread> workers;
    std::vector<std::string> targets;

    void Accept();
    void Serve(int socket);
};
