/*
 * Checks how an install origin is settled and kept, and how a launch link's origin is reported.
 * Model() wires a new model to two signals whose listeners append to `settled` and `called`; a
 * test initializes it, dispatches an origin or runs frames, then reads both lists. The shared
 * store lives as long as the fixture, so a second model in one test acts as a later start of the
 * program. The launch link tests work without a model.
 */
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "services/deeplinks/DeepLinksModel.h"
#include "services/deeplinks/LaunchLinkDeepLinksService.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Loomkit::DeepLinks;

namespace {

// A provider the test makes report links.
class FakeService : public IDeepLinksService {
public:
    void Initialize() override { ++initialized; }
    int initialized = 0;
};

class DeepLinksTest : public Loom::Testing::EngineFixture {
protected:
    Loom::ScopedSharedStore store{std::make_unique<Loom::MemoryStore>()};
    DeepLinkInitializedSignal initializedSignal;
    DeepLinkCalledSignal calledSignal;
    std::vector<std::string> settled;
    std::vector<std::string> called;
    // Declared last and so destroyed first, before the signals and the vectors that the listeners
    // write to.
    std::vector<Loom::Connection> connections;

    void SetUp() override {
        EngineFixture::SetUp();
        connections.push_back(initializedSignal.AddListener([this](std::string origin) { settled.push_back(origin); }));
        connections.push_back(calledSignal.AddListener([this](std::string origin) { called.push_back(origin); }));
    }

    std::unique_ptr<DeepLinksModel> Model() {
        auto model = std::make_unique<DeepLinksModel>();
        model->deepLinkInitialized = &initializedSignal;
        model->deepLinkCalled = &calledSignal;
        return model;
    }
};

TEST_F(DeepLinksTest, WithoutALinkTheOriginBecomesDefaultExactlyTenSecondsAfterStartAndStaysSo) {
    // The second pass finds "default" already stored, yet settles again after its own 10 s, so
    // `settled` grows by one per start: 0 then 1, 1 then 2.
    for (int start = 0; start < 2; ++start) {
        auto model = Model();
        model->Initialize();
        // 9.9 s: nothing settled yet; the frame that reaches 10 s settles it.
        Run(99, 0.1f);
        EXPECT_EQ(settled.size(), static_cast<std::size_t>(start));
        Step(0.1f);
        ASSERT_EQ(settled.size(), static_cast<std::size_t>(start + 1));
        EXPECT_EQ(settled.back(), "default");
        EXPECT_EQ(model->installOrigin.Value(), "default");
    }
    EXPECT_TRUE(called.empty());
}

TEST_F(DeepLinksTest, TheFirstReportedOriginIsKeptForGoodAndEveryLinkIsAnnounced) {
    FakeService service;
    {
        auto model = Model();
        model->AddService(service);
        model->Initialize();
        EXPECT_EQ(service.initialized, 1);
        Run(30, 0.1f);
        service.DeeplinkCallback.Dispatch("promo");
        // With the 3 s before the link this makes 13 s, past the 10 s mark, where "default" must
        // neither replace "promo" nor be announced.
        Run(100, 0.1f);
    }
    EXPECT_EQ(called, (std::vector<std::string>{"promo"}));
    EXPECT_EQ(settled, (std::vector<std::string>{"promo"}));
    // A later start: the new link is announced, the stored origin stays.
    auto model = Model();
    model->AddService(service);
    model->Initialize();
    service.DeeplinkCallback.Dispatch("mail");
    Run(101, 0.1f);
    EXPECT_EQ(called, (std::vector<std::string>{"promo", "mail"}));
    EXPECT_EQ(settled, (std::vector<std::string>{"promo", "promo"}));
    // An empty stored origin counts as none.
    model->installOrigin = std::string();
    model->TrySaveInstallOrigin("ad");
    EXPECT_EQ(model->installOrigin.Value(), "ad");
}

TEST_F(DeepLinksTest, AModelGoneBeforeItsServiceHearsNothingMore) {
    // Outlives the model, so the dispatch below would still find a listener if the model had not
    // dropped its own on destruction.
    FakeService service;
    {
        auto model = Model();
        model->AddService(service);
        model->Initialize();
    }
    service.DeeplinkCallback.Dispatch("late");
    // 12 s, enough for the 10 s fallback to fire if it were still running.
    Run(120, 0.1f);
    EXPECT_TRUE(called.empty());
    EXPECT_TRUE(settled.empty()) << "the settling routine stops with its model";
}

TEST(LaunchLinkDeepLinksService, TheOriginIsTheLinksOriginQueryValue) {
    // The key must match whole ("xorigin" does not count), may stand anywhere in the query, and
    // its value ends at "&" or "#". A missing key and an empty value both give an empty string.
    const std::pair<std::string, std::string> cases[] = {
        {"loom://open?origin=promo", "promo"},
        {"loom://open?campaign=x&origin=mail", "mail"},
        {"loom://open?origin=mail&campaign=x", "mail"},
        {"loom://open?origin=promo#top", "promo"},
        {"loom://open?xorigin=promo", ""},
        {"loom://open", ""},
        {"loom://open?", ""},
        {"loom://open?origin=", ""},
    };
    for (const auto& [link, origin] : cases)
        EXPECT_EQ(LaunchLinkDeepLinksService::OriginOf(link), origin) << link;
}

TEST_F(DeepLinksTest, TheLaunchLinksOriginIsReportedOnceInTheFrameAfterTheServiceStarts) {
    LaunchLinkDeepLinksService service;
    std::vector<std::string> reported;
    const auto connection =
        service.DeeplinkCallback.Add([&reported](const std::string& origin) { reported.push_back(origin); });
    Loom::Application::SetLaunchLink("loom://open?origin=promo");
    service.Initialize();
    EXPECT_TRUE(reported.empty()) << "not while the modules still start";
    Run(2);
    EXPECT_EQ(reported, (std::vector<std::string>{"promo"}));
    Loom::Application::SetLaunchLink("loom://open");
    {
        // The capture closes before another frame runs, so the warning about a link without an
        // origin has to come from within Initialize itself.
        Loom::Log::Capture capture;
        service.Initialize();
        EXPECT_EQ(capture.Texts(Loom::LogLevel::Warning).size(), 1u);
    }
    Loom::Application::SetLaunchLink("");
    service.Initialize();
    // Gives reports held back by the last two Initialize calls time to arrive; the list must still
    // hold just the first one.
    Run(3);
    EXPECT_EQ(reported, (std::vector<std::string>{"promo"}));
}

} // namespace
