/*
 * Serves canned answers over loopback: one acceptor thread polls the listening socket and starts a
 * worker for each connection, which reads the request head, asks the handler for an answer, sends
 * it and closes. The handler runs on those workers, so it may be called concurrently. The stopping
 * flag is polled in the waiting loops, and the mutex guards the worker and target lists.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

LocalHttpServer::LocalHttpServer(Handler handler) : handler(std::move(handler))
{
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which is read back below for Url.
    address.sin_port = 0;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 16) != 0) {
        throw std::runtime_error("local HTTP server could not listen");
    }
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    // Started last, since the thread uses the listening socket straight away.
    acceptor = std::thread([this] { Accept(); });
}

LocalHttpServer::~LocalHttpServer()
{
    stopping = true;
    acceptor.join();
    ::close(listener);
    std::lock_guard lock(mutex);
    for (auto& w : workers) {
        w.join();
    }
}

std::string LocalHttpServer::Url(const std::string& target) const
{
    return "http://127.0.0.1:" + std::to_string(port) + target;
}

std::vector<std::string> LocalHttpServer::Targets()
{
    std::lock_guard lock(mutex);
    return targets;
}

void LocalHttpServer::Accept()
{
    while (!stopping) {
        pollfd p{listener, POLLIN, 0};
        // The 20 ms timeout bounds how long a stop request goes unnoticed.
        if (::poll(&p, 1, 20) <= 0) {
            continue;
        }
        int socket = ::accept(listener, nullptr, nullptr);
        if (socket < 0) {
            continue;
        }
        std::lock_guard lock(mutex);
        workers.emplace_back([this, socket] { Serve(socket); });
    }
}

void LocalHttpServer::Serve(int socket)
{
    std::string request;
    char buffer[2048];
    // Reads up to the blank line that ends the headers, or about 16 KB; a request body is not
    // waited for.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
        pollfd p{socket, POLLIN, 0};
        if (stopping || ::poll(&p, 1, 50) < 0) {
            break;
        }
        if ((p.revents & POLLIN) == 0) {
            continue;
        }
        ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0) {
            break;
        }
        request.append(buffer, static_cast<size_t>(n));
    }
    size_t first = request.find(' ');
    size_t second = first == std::string::npos ? first : request.find(' ', first + 1);
    // "GET /a?x=1 HTTP/1.1" has spaces at 3 and 10, which gives the 6 characters "/a?x=1". A
    // malformed request yields an empty target that is still recorded and answered.
    std::string target = second == std::string::npos ? "" : request.substr(first + 1, second - first - 1);
    {
        std::lock_guard lock(mutex);
        targets.push_back(target);
    }
    LocalHttpAnswer answer = handler(target);
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(answer.delaySeconds);
    while (!stopping && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::string reply = "HTTP/1.0 " + std::to_string(answer.status) + " X\r\nConnection: close\r\n";
    if (!answer.noLength) {
        reply += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
    }
    for (const auto& h : answer.headers) {
        reply += h + "\r\n";
    }
    reply += "\r\n" + answer.body;
    size_t sent = 0;
    while (sent < reply.size() && !stopping) {
        // May send only part, hence the loop. MSG_NOSIGNAL turns a client that hung up into an
        // error return instead of a SIGPIPE that ends the process.
        ssize_t n = ::send(socket, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            break;
        }
        sent += static_cast<size_t>(n);
    }
    ::close(socket);
}
