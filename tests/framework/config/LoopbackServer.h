#pragma once

#include "tests/support/LoopbackHttpServer.h"

#include <string>

namespace ConfigTest {

// The remote document on a loopback server: "/remote.json" answered with one status and body, for
// as long as it lives.
class LoopbackServer {
public:
    LoopbackServer(int status, std::string body) {
        server.Route(PATH, {.status = status, .contentType = "application/json", .body = std::move(body)});
    }
    std::string Url() const { return server.Url(PATH); }
    int Requests() const { return server.Requests(PATH); }
    void Hold() { server.Hold(); }
    void Release() { server.Release(); }

private:
    static constexpr const char* PATH = "/remote.json";
    LoomTest::LoopbackHttpServer server;
};

} // namespace ConfigTest
