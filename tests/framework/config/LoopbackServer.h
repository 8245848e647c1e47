#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace ConfigTest {

// A tiny HTTP server on 127.0.0.1 with a port of its own, answering every request with one
// status and body, for as long as it lives.
class LoopbackServer {
public:
    LoopbackServer(int status, std::string body) : status(status), body(std::move(body)) {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        ::listen(listener, 8);
        worker = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        stopping = true;
        ::shutdown(listener, SHUT_RDWR);
        ::close(listener);
        worker.join();
    }

    std::string Url(const std::string& path = "/remote.json") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }
    int Requests() const { return requests.load(); }
    // While held, a request is read and counted but its answer waits until Release(), so a test
    // can look at the state before any document could have arrived, however fast the machine is.
    void Hold() { holding = true; }
    void Release() { holding = false; }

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
            ++requests;
            while (holding && !stopping)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const std::string response = "HTTP/1.1 " + std::to_string(status) +
                                         " Status\r\nContent-Type: "
                                         "application/json\r\nContent-Length: " +
                                         std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
            ::send(client, response.data(), response.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    int status;
    std::string body;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<bool> holding{false};
    std::atomic<int> requests{0};
    std::thread worker;
};

} // namespace ConfigTest
