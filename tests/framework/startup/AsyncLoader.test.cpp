/*
 * Checks how the loading indicator opens and closes. The fixture builds a window layer holding the
 * indicator's template and starts a context. Each test then dispatches the show and hide signals
 * and counts the indicators left in the window model. One close, by timer or by the hide signal,
 * takes every open indicator.
 */
#include "framework/startup/AsyncLoader.h"

#include "tests/framework/windows/WindowTestScene.h"

#include <gtest/gtest.h>

using namespace Loomkit::Startup;
using namespace Loomkit::Windows;
using namespace Loomkit::Windows::Testing;

namespace {

class AsyncLoaderTest : public Loom::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        BuildWindowLayer({TemplateOf<AsyncLoaderWindow>("AsyncLoaderWindow")});
        context.Start();
        model = &context.injectionBinder->GetInstance<WindowModel>();
    }
    int Open() const {
        int count = 0;
        for (Window* window : model->windows)
            count += dynamic_cast<AsyncLoaderWindow*>(window) != nullptr;
        return count;
    }
    void Show() { context.injectionBinder->GetInstance<ShowAsyncLoaderSignal>().Dispatch(); }

    TestContext<WindowModule, AsyncLoaderModule> context;
    WindowModel* model = nullptr;
};

TEST_F(AsyncLoaderTest, TwoIndicatorsCloseTogetherOnTheFirstTimer) {
    Show();
    Run(8, 0.125f); // 1 s
    Show();
    EXPECT_EQ(Open(), 2);
    // 8 + 15 steps of 0.125 s make 2.875 s. The step is exact in binary, so the sum carries no
    // rounding.
    Run(15, 0.125f); // 2.875 s after the first
    EXPECT_EQ(Open(), 2);
    Step(0.125f); // exactly 3 s
    EXPECT_EQ(Open(), 0);
    // The second timer finds nothing left to close, and the commands are gone once released.
    Run(8, 0.125f);
    Step();
    EXPECT_EQ(context.commandBinder->RetainedCount(), 0u);
}

TEST_F(AsyncLoaderTest, AnEarlyHideClosesEveryIndicator) {
    Show();
    Show();
    context.injectionBinder->GetInstance<HideAsyncLoaderSignal>().Dispatch();
    EXPECT_EQ(Open(), 0);
}

} // namespace
