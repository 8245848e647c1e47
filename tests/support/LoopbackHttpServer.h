#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace LoomTest {

// A small HTTP server on 127.0.0.1 with a port of its own, for as long as it lives: each path is
// answered as set with Route (an unknown path with 404), one request at a time. Answers can be slow,
// stop half-way or redirect, so clients can be tried against the ways a real server fails.
class LoopbackHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string contentType = "application/octet-stream";
        std::string body{};
        // Sent as a Location header (a redirect when the status says so).
        std::string location{};
        // How long the answer waits before its first byte (the server stops waiting when it goes).
        std::chrono::milliseconds delay{0};
        // Announces the whole body but sends only its first half, then closes the connection.
        bool dropHalfway = false;
    };

    LoopbackHttpServer() {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        ::listen(listener, 16);
        worker = std::thread([this] { Serve(); });
    }
    ~LoopbackHttpServer() {
        stopping = true;
        ::shutdown(listener, SHUT_RDWR);
        ::close(listener);
        worker.join();
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void Route(const std::string& path, Answer answer) {
        std::lock_guard lock(mutex);
        routes[path] = std::move(answer);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    // While held, a request is read and counted but its answer waits until Release(), so a test
    // can look at the state before any answer could have arrived, however fast the machine is.
    void Hold() { holding = true; }
    void Release() { holding = false; }
    // Requests received for a path so far.
    int Requests(const std::string& path) const {
        std::lock_guard lock(mutex);
        const auto it = counts.find(path);
        return it == counts.end() ? 0 : it->second;
    }

private:
    void Serve() {
        while (!stopping) {
            const int client = ::accept(listener, nullptr, nullptr);
            if (client < 0)
                return;
            std::string request;
            char buffer[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
                if (got <= 0)
                    break;
                request.append(buffer, static_cast<std::size_t>(got));
            }
            // "GET /path HTTP/1.1"
            const std::size_t start = request.find(' ') + 1, end = request.find(' ', start);
            const std::string path = start == 0 || end == std::string::npos ? "" : request.substr(start, end - start);
            Answer answer;
            {
                std::lock_guard lock(mutex);
                ++counts[path];
                const auto it = routes.find(path);
                if (it == routes.end())
                    answer.status = 404;
                else
                    answer = it->second;
            }
            while (holding && !stopping)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const auto until = std::chrono::steady_clock::now() + answer.delay;
            while (!stopping && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            std::string head = "HTTP/1.1 " + std::to_string(answer.status) +
                               " Status\r\nContent-Type: " + answer.contentType +
                               "\r\nContent-Length: " + std::to_string(answer.body.size()) + "\r\n";
            if (!answer.location.empty())
                head += "Location: " + answer.location + "\r\n";
            head += "Connection: close\r\n\r\n";
            const std::string sent =
                head + (answer.dropHalfway ? answer.body.substr(0, answer.body.size() / 2) : answer.body);
            for (std::size_t at = 0; at < sent.size() && !stopping;) {
                const ssize_t put = ::send(client, sent.data() + at, sent.size() - at, MSG_NOSIGNAL);
                if (put <= 0)
                    break;
                at += static_cast<std::size_t>(put);
            }
            ::close(client);
        }
    }

    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<bool> holding{false};
    mutable std::mutex mutex;
    std::map<std::string, Answer> routes;
    std::map<std::string, int> counts;
    std::thread worker;
};

} // namespace LoomTest
