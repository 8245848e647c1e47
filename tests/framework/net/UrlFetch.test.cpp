#include "framework/net/UrlFetch.h"

#include "../../support/LoopbackHttpServer.h"

#include <gtest/gtest.h>
#include <optional>
#include <thread>

using namespace Loomkit::Net;
using LoomTest::LoopbackHttpServer;

TEST(UrlFetch, RefusesDocumentsOverTheLimitOnBothSidesOfIt) {
    LoopbackHttpServer server;
    server.Route("/doc", {.body = std::string(1000, 'x')});
    const FetchResult over = FetchUrl(server.Url("/doc"), 999);
    EXPECT_FALSE(over.ok);
    EXPECT_EQ(over.error, "document larger than 999 bytes");
    EXPECT_TRUE(over.body.empty());
    const FetchResult exact = FetchUrl(server.Url("/doc"), 1000);
    EXPECT_TRUE(exact.ok) << exact.error;
    EXPECT_EQ(exact.body.size(), 1000u);
}

// What a server says about its answer comes back with it; answers that break off, redirect for
// ever, fail or come too late are failures with a reason.
TEST(UrlFetch, ReportsTheContentTypeAndFailsOnBrokenAnswers) {
    LoopbackHttpServer server;
    server.Route("/picture", {.contentType = "image/png", .body = "png bytes"});
    server.Route("/loop", {.status = 302, .location = "/loop"});
    server.Route("/half", {.body = std::string(4000, 'x'), .dropHalfway = true});
    server.Route("/missing", {.status = 404, .body = "no"});
    server.Route("/slow", {.body = "late", .delay = std::chrono::milliseconds(2500)});
    const FetchResult picture = FetchUrl(server.Url("/picture"));
    EXPECT_TRUE(picture.ok);
    EXPECT_EQ(picture.contentType, "image/png");
    EXPECT_EQ(picture.body, "png bytes");

    FetchOptions quick;
    quick.timeoutSeconds = 1;
    for (const char* path : {"/loop", "/half", "/missing", "/slow"}) {
        const FetchResult failed = FetchUrl(server.Url(path), quick);
        EXPECT_FALSE(failed.ok) << path;
        EXPECT_FALSE(failed.error.empty()) << path;
        EXPECT_TRUE(failed.body.empty()) << path;
    }
    EXPECT_EQ(server.Requests("/loop"), 6); // the first and five redirects
}

// A transfer given up from another thread stops without waiting for its time limit.
TEST(UrlFetch, ACancelledTransferStopsAtOnce) {
    LoopbackHttpServer server;
    server.Route("/slow", {.body = "late", .delay = std::chrono::seconds(30)});
    std::atomic<bool> cancel{false};
    FetchOptions options;
    options.cancel = &cancel;
    options.timeoutSeconds = 25;
    std::thread canceller([&] {
        while (server.Requests("/slow") == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        cancel = true;
    });
    const FetchResult result = FetchUrl(server.Url("/slow"), options);
    canceller.join();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "cancelled");
}

// A background fetch from a server that never answers is given up on when asked (and when it
// goes, as the program quits), well before the transfer's own 20 s limit.
TEST(UrlFetch, ABackgroundFetchIsCancelledAtOnce) {
    LoopbackHttpServer server;
    server.Route("/silent", {.body = "never", .delay = std::chrono::seconds(30)});
    {
        BackgroundFetch fetch;
        ASSERT_TRUE(fetch.Start(server.Url("/silent")));
        while (server.Requests("/silent") == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        fetch.Cancel();
        std::optional<FetchResult> result;
        for (int waited = 0; !result && waited < 10000; ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            result = fetch.TakeResult();
        }
        ASSERT_TRUE(result.has_value()) << "still running 10 s after the cancel";
        EXPECT_EQ(result->error, "cancelled");
        // Going with a fetch in flight cancels it too; the next start is not cancelled.
        ASSERT_TRUE(fetch.Start(server.Url("/silent")));
        EXPECT_TRUE(fetch.InFlight());
        while (server.Requests("/silent") < 2)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(UrlFetch, OnlyHttpHttpsAndFileAddressesAreFetched) {
    struct Case {
        const char* url;
        bool supported;
    };
    const Case cases[] = {{"http://127.0.0.1/a", true},
                          {"HTTPS://example.invalid/a", true},
                          {"file:///tmp/a.png", true},
                          {"ftp://127.0.0.1/a", false},
                          {"gopher://127.0.0.1/", false},
                          {"/tmp/a.png", false},
                          {"://x", false},
                          {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(CurlSupportsUrl(c.url), c.supported) << c.url;
}
