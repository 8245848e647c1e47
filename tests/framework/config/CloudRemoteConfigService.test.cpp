/*
 * Fetches remote configuration documents from files and from a local HTTP server and applies their
 * values to configs. StartFetch begins a fetch, and DeliverFetched is then polled until nothing is
 * in flight, reporting whether new values became active. TryApplyRemote copies the active values
 * stored under a config's id into it, and a counter on OnChanged shows which fetches took effect.
 * The last test covers the check for whether remote services are available, whose result is static
 * and has to be reset around each case.
 */
#include "framework/config/CloudRemoteConfigService.h"

#include "ConfigTestSupport.h"
#include "LoopbackServer.h"
#include "engine/base/Log.h"
#include "framework/config/RemoteSettings.h"
#include "framework/config/ServiceDependencies.h"

#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <thread>

using namespace Loomkit::Config;
using namespace ConfigTest;
using ::testing::HasSubstr;

namespace {

// Polls every 2 milliseconds and gives up with false after 10 seconds, so a fetch that never ends
// fails the test instead of hanging it. The condition may have side effects: it is not called
// again once it has returned true.
template <typename Predicate> bool WaitUntil(Predicate done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class CloudRemoteConfigTest : public ::testing::Test {
protected:
    ContentFolder folder;
    CloudRemoteConfigService service;
    int changes = 0;
    std::vector<Loom::Connection> connections;
    void SetUp() override {
        connections.push_back(service.OnChanged.Add([this] { ++changes; }));
    }

    // One fetch, taken the way the per-frame delivery takes it; reports whether it activated.
    bool FetchOnce() {
        // The result is overwritten on each poll, so what is returned comes from the last one.
        // This relies on the fetch ceasing to be in flight in the same DeliverFetched call that
        // activates it. If StartFetch refuses, the first poll ends the wait.
        service.StartFetch();
        bool activated = false;
        EXPECT_TRUE(WaitUntil([&] {
            activated = service.DeliverFetched();
            return !service.FetchInFlight();
        }));
        return activated;
    }
    // The URL stays valid when the file is rewritten, so a test can change the document between
    // two fetches.
    std::string FileUrl(const std::string& name, const std::string& text) {
        folder.Write(name, text);
        return "file://" + (folder.root / name).string();
    }
};

TEST_F(CloudRemoteConfigTest, AFileDocumentAppliesPartialValuesToRemoteConfigsOnly) {
    service.url = FileUrl("remote.json", R"({"HintsConfig":{"startHints":8},"Other":{"x":1}})");
    Loom::Log::Capture log;
    EXPECT_TRUE(FetchOnce());
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(log.Contains(Loom::LogLevel::Info, "[Config] Remote configs fetched."));

    HintsConfig remote, local;
    // Only this config is marked remote. The other has the same id and must keep its 3, and null
    // is accepted without effect, so the three calls below give one notification. The title is
    // absent from the document and stays as shipped.
    remote.isRemote = true;
    remote.configID = local.configID = "HintsConfig";
    remote.title = "shipped";
    int notified = 0;
    const auto connection = remote.OnChanged.Add([&](AbstractConfig&) { ++notified; });
    service.TryApplyRemote(&remote);
    service.TryApplyRemote(&local);
    service.TryApplyRemote(nullptr);
    EXPECT_EQ(remote.startHints, 8);
    EXPECT_EQ(remote.title, "shipped");
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(local.startHints, 3);

    HintsConfig unknown;
    unknown.isRemote = true;
    // Marked remote, but the document has no entry under this id, so the default remains.
    unknown.configID = "NoSuchKey";
    service.TryApplyRemote(&unknown);
    EXPECT_EQ(unknown.startHints, 3);
}

TEST_F(CloudRemoteConfigTest, TheSameDocumentAgainActivatesNothing) {
    service.url = FileUrl("remote.json", R"({"HintsConfig":{"startHints":8}})");
    EXPECT_TRUE(FetchOnce());
    // The fetch itself works, but its document equals the active one, so it counts as no change.
    // The rewritten file below activates again and brings the counter to 2.
    EXPECT_FALSE(FetchOnce());
    EXPECT_EQ(changes, 1);
    folder.Write("remote.json", R"({"HintsConfig":{"startHints":9}})");
    EXPECT_TRUE(FetchOnce());
    EXPECT_EQ(changes, 2);
}

TEST_F(CloudRemoteConfigTest, FetchesCloserThanTheMinimumIntervalAreSkipped) {
    service.url = FileUrl("remote.json", R"({"HintsConfig":{"startHints":8}})");
    // An hour between fetches. It does not hold back the very first one, and setting it to zero
    // below lifts the limit at once.
    service.minimumFetchInterval = 3600.0f;
    EXPECT_TRUE(FetchOnce());
    EXPECT_FALSE(service.StartFetch()); // the first fetch is done, but the interval has not passed
    EXPECT_FALSE(service.FetchInFlight());
    service.minimumFetchInterval = 0.0f;
    EXPECT_TRUE(service.StartFetch());
    // The second fetch is waited for although its result does not matter, so that none is still in
    // flight when the service is destroyed.
    EXPECT_TRUE(WaitUntil([&] {
        service.DeliverFetched();
        return !service.FetchInFlight();
    }));
}

TEST_F(CloudRemoteConfigTest, AValueThatDoesNotFitIsAWarningAndChangesNothing) {
    service.url =
        FileUrl("remote.json", R"({"HintsConfig":{"startHints":1,"rewards":"oops"},"AsText":"{\"startHints\":4}"})");
    ASSERT_TRUE(FetchOnce());
    HintsConfig config;
    config.isRemote = true;
    config.configID = "HintsConfig";
    Loom::Log::Capture log;
    service.TryApplyRemote(&config);
    // The document offers startHints 1, which fits, next to rewards, which do not. Nothing of it
    // is kept, so the value is still 3 and not 1.
    EXPECT_EQ(config.startHints, 3);
    ASSERT_EQ(log.Texts(Loom::LogLevel::Warning).size(), 1u);
    EXPECT_THAT(log.Texts(Loom::LogLevel::Warning)[0], HasSubstr("$.rewards: expected an array"));

    config.configID = "AsText"; // JSON text inside a string is applied as well
    service.TryApplyRemote(&config);
    EXPECT_EQ(config.startHints, 4);
}

TEST_F(CloudRemoteConfigTest, LoopbackHttpServerServesTheDocument) {
    LoopbackServer server(200, R"({"HintsConfig":{"title":"from http"}})");
    service.url = server.Url();
    EXPECT_TRUE(FetchOnce());
    // One fetch makes exactly one request.
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_EQ(service.ActiveValues()["HintsConfig"]["title"], "from http");
}

TEST_F(CloudRemoteConfigTest, FailedFetchesInvokeNothing) {
    // Four ways to fail: an HTTP error status, a good status with a body that is not JSON, a file
    // that does not exist, and valid JSON whose top level is an array. Each must log a single
    // warning and leave both the change counter and the active values untouched.
    LoopbackServer failing(500, "{}");
    LoopbackServer notJson(200, "<html>");
    const std::string urls[] = {failing.Url(), notJson.Url(), "file://" + (folder.root / "missing.json").string(),
                                FileUrl("array.json", "[1,2]")};
    for (const std::string& url : urls) {
        service.url = url;
        Loom::Log::Capture log;
        EXPECT_FALSE(FetchOnce()) << url;
        EXPECT_EQ(log.Texts(Loom::LogLevel::Warning).size(), 1u) << url;
    }
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(service.ActiveValues().empty());
}

TEST(ServiceDependencies, ReportsAvailableUntilTheCheckCompletesThenItsResult) {
    struct Case {
        std::optional<std::string> url;
        bool available;
        const char* status;
        std::size_t errors; // no URL is the normal case, not an error
        bool atOnce;        // no URL: nothing to look at, settled by the first check without a thread
    };
    // The last two rows expect available although the test creates no such file and starts no
    // server, so the result speaks of the kind of URL and not of whether anything answers there.
    const Case cases[] = {{"", false, "unavailable: no remote configuration URL", 0, true},
                          {"ftp://example.invalid/x", false, "unavailable: unsupported remote configuration URL", 1, false},
                          {"file:///tmp/remote.json", true, "available", 0, false},
                          {"http://127.0.0.1:1/remote.json", true, "available", 0, false}};
    for (const Case& c : cases) {
        RemoteSettings::SetUrl(c.url);
        // The result is kept between calls, so the one from the previous row has to be dropped
        // after the URL changes.
        ServiceDependencies::Reset();
        Loom::Log::Capture log;
        const bool first = ServiceDependencies::Check();
        const std::string line = std::string("[Config] Remote service dependencies: ") + c.status;
        if (c.atOnce) {
            EXPECT_TRUE(ServiceDependencies::Initialized());
            EXPECT_EQ(log.Texts(Loom::LogLevel::Info), std::vector<std::string>{line});
            // The next Check logs the status line again, and the comparison below allows it just
            // once, so the line from the first call is removed here.
            log.Clear();
        } else {
            EXPECT_TRUE(log.Lines().empty()) << "nothing known before the check completes: " << *c.url;
        }
        ASSERT_TRUE(WaitUntil([] { return ServiceDependencies::Initialized(); }));
        // Before the check completes the answer is true. A row that ends up unavailable may say
        // either, because the one settled at once already answers false on the first call.
        EXPECT_TRUE(first || !c.available);
        EXPECT_EQ(ServiceDependencies::Check(), c.available) << *c.url;
        EXPECT_EQ(log.Texts(Loom::LogLevel::Info), std::vector<std::string>{line});
        EXPECT_EQ(log.Texts(Loom::LogLevel::Error).size(), c.errors) << *c.url;
        // A third call must not log the error again: the count stays at 1 for the unsupported URL
        // and at 0 for the others.
        ServiceDependencies::Check();
        EXPECT_EQ(log.Texts(Loom::LogLevel::Error).size(), c.errors) << "reported once";
    }
    // The URL and the result are static, so both are put back for the tests that run after this
    // one.
    RemoteSettings::SetUrl(std::nullopt);
    ServiceDependencies::Reset();
}

} // namespace
