/*
 * Follows a context from start to end through one shared event log. Views, mediators, modules,
 * commands and the initializer each add lines to it, and most checks compare the whole log with an
 * expected order. Views made before a start are held in ContextViews and get their mediators
 * during Start; later ones get them at once. Other tests let views outlive the context, make a
 * start fail and start a context from a scene component. One context at a time may run, so each
 * test has to leave none active.
 */
#include "framework/context/LoomContext.h"

#include "engine/scene/SceneObject.h"
#include "framework/context/ContextModule.h"
#include "framework/context/LoomContextView.h"
#include "framework/context/LoomMediator.h"
#include "framework/context/LoomView.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace Loomkit::Context;

namespace {

// One log for the whole process: SetUp clears it, and tests clear it again to leave out the lines
// of their own preparation.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

class SharedSignal : public LoomSignal<int> {};

struct Model {
    int value = 0;
};

class TestView : public LoomView {
public:
    explicit TestView(std::string name) : name(std::move(name)) {}

    std::string name;
    Model* model = nullptr;
    // Filled when a context registers the view, not when the view is made, so model stays null
    // while the view waits.
    void Inject(Injector& inject) override { inject(model); }
    // Logged at registration, after injection, whereas ViewAwake logs at creation. A view made
    // under a running context therefore gives "awake late" and then "view late".
    void PostConstruct() override { Events().push_back("view " + name); }

protected:
    void ViewAwake() override { Events().push_back("awake " + name); }
    void ViewDestroyed() override { Events().push_back("destroyed " + name); }
};

// The scene owns the object; the reference is good until Loom::Destroy is called on its
// GameObject.
TestView& MakeView(const std::string& name) {
    return Loom::SceneObject::Create(name).AddComponent<TestView>(name);
}

// The number makes separate types of one body, so two mediators can be bound to the same view and
// told apart in the log.
template <int N> class NumberedMediator : public LoomMediator<TestView> {
public:
    SharedSignal* signal = nullptr;
    SignalConnection connection;
    void Inject(Injector& inject) override { inject(signal); }
    void OnRegister() override {
        Events().push_back("mediator " + std::to_string(N) + " of " + view->name);
        // Kept as a member because the listener captures this: when the mediator goes, the
        // connection removes the listener with it.
        connection = SignalConnection(*signal, [this](int v) {
            Events().push_back(view->name + " " + std::to_string(N) + " hears " + std::to_string(v));
        });
    }
    void OnRemove() override { Events().push_back("remove " + std::to_string(N) + " of " + view->name); }
};

template <char Name> class NamedCommand : public LoomCommand {
public:
    int value = 0;
    Model* model = nullptr;
    void Inject(Injector& inject) override { inject(value)(model); }
    void Execute() override {
        // Both commands add to the one Model singleton, so each dispatch raises it by twice its
        // argument.
        model->value += value;
        Events().push_back(std::string("command ") + Name + " " + std::to_string(value));
    }
};

class ModuleA : public ContextModule {
public:
    void MapBindings() override {
        Events().push_back("A maps");
        // The views and ModuleB's command need this Model too, so ModuleB does not work without
        // ModuleA.
        injectionBinder->BindSingleton<Model>();
        BindSignalToCommand<SharedSignal, NamedCommand<'A'>>();
        mediationBinder->Bind<TestView>().To<NumberedMediator<1>>().To<NumberedMediator<2>>();
    }
    void Initialize() override { Events().push_back("A initializes"); }
};

class ModuleB : public ContextModule {
public:
    void MapBindings() override {
        Events().push_back("B maps");
        // The same signal as in ModuleA: this command is appended after 'A', and both run.
        BindSignalToCommand<SharedSignal, NamedCommand<'B'>>();
    }
    void Initialize() override {
        // Still 0 at this point, as the first dispatch comes only from the initializer.
        Events().push_back("B initializes, model " + std::to_string(GetInstance<Model>().value));
    }
};

class TestInitializer : public IContextInitializer {
public:
    SharedSignal* signal = nullptr;
    void Inject(Injector& inject) { inject(signal); }
    void InitializeContext() override {
        Events().push_back("initializer");
        // Comes last in the start, when mediators already listen and both modules have bound their
        // commands, so all of them receive the 5.
        signal->Dispatch(5);
    }
};

class TestContext : public LoomContext<TestInitializer> {
protected:
    void AddModules() override {
        Add<ModuleA>();
        Add<ModuleB>();
    }
    void MapBindings() override { Events().push_back("context maps"); }
    void PostBindings() override { Events().push_back("post bindings"); }
};

class LoomContextTest : public Loom::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Events().clear();
    }
};

TEST_F(LoomContextTest, StartUpRunsInItsFixedOrder) {
    MakeView("early");
    TestView& gone = MakeView("gone");
    MakeView("second");
    Loom::Destroy(gone.GameObject()); // destroyed before the start: never registered
    // Three views were made and one destroyed, so two wait.
    EXPECT_EQ(ContextViews::PendingCount(), 2u);
    Events().clear();

    TestContext context;
    EXPECT_TRUE(Events().empty()) << "construction binds nothing and runs nothing";
    context.Start();

    EXPECT_EQ(Events(), (std::vector<std::string>{
                            "A maps",
                            "B maps",
                            "context maps", // mapping
                            "A initializes",
                            "B initializes, model 0", // initialization
                            "view early",
                            "mediator 1 of early",
                            "mediator 2 of early", // held views,
                            "view second",
                            "mediator 1 of second",
                            "mediator 2 of second", // in creation order
                            "post bindings",
                            "initializer", //
                            "early 1 hears 5",
                            "early 2 hears 5",
                            "second 1 hears 5",
                            "second 2 hears 5",
                            "command A 5",
                            "command B 5", // listeners first, then both modules' commands
                        }));
    // Commands A and B each added 5 to a model that began at 0.
    EXPECT_EQ(context.injectionBinder->GetInstance<Model>().value, 10);
    EXPECT_EQ(ContextViews::PendingCount(), 0u);
    EXPECT_EQ(context.ModuleCount(), 2u);
    // A context starts once; a second Start is an error, not a restart.
    EXPECT_THROW(context.Start(), ContextSetupError);
}

TEST_F(LoomContextTest, ViewsMadeAfterTheStartRegisterAtOnceAndLoseTheirMediatorsWhenDestroyed) {
    TestContext context;
    context.Start();
    Events().clear();
    TestView& late = MakeView("late");
    EXPECT_EQ(context.mediationBinder->MediatorCount(late), 2u);
    context.injectionBinder->GetInstance<SharedSignal>().Dispatch(1);
    // Mediators are removed before the view reports its own end, so OnRemove can still read
    // view->name. Dispatch(2) then reaches the two commands and no listener.
    Loom::Destroy(late.GameObject());
    context.injectionBinder->GetInstance<SharedSignal>().Dispatch(2);
    EXPECT_EQ(Events(), (std::vector<std::string>{"awake late", "view late", "mediator 1 of late", "mediator 2 of late",
                                                  "late 1 hears 1", "late 2 hears 1", "command A 1", "command B 1",
                                                  "remove 1 of late", "remove 2 of late", "destroyed late",
                                                  "command A 2", "command B 2"}));
}

TEST_F(LoomContextTest, TheContextRemovesMediatorsOfViewsThatOutliveIt) {
    MakeView("survivor");
    {
        TestContext context;
        context.Start();
        // The refused context is a temporary and is destroyed here. That must not end the running
        // one, whose mediators are still there to be removed when the block closes.
        EXPECT_THROW(TestContext().Start(), ContextSetupError) << "only one context runs";
        Events().clear();
    }
    // No "destroyed survivor" follows: the context takes its mediators away but leaves the view in
    // the scene.
    EXPECT_EQ(Events(), (std::vector<std::string>{"remove 1 of survivor", "remove 2 of survivor"}));
    EXPECT_FALSE(ContextViews::IsActive());
}

TEST_F(LoomContextTest, AMissingBindingStopsStartUpNamingBothTypes) {
    struct Unbound {};
    struct NeedsUnbound : IContextInitializer {
        Unbound* unbound = nullptr;
        void Inject(Injector& inject) { inject(unbound); }
        void InitializeContext() override {}
    };
    // With no modules, nothing binds Unbound, so injecting the initializer is the step that fails.
    struct BrokenContext : LoomContext<NeedsUnbound> {};
    BrokenContext context;
    try {
        context.Start();
        FAIL() << "expected a setup error";
    } catch (const ContextSetupError& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("Unbound"), std::string::npos) << text;
        EXPECT_NE(text.find("NeedsUnbound"), std::string::npos) << text;
    }
}

// A start that fails while the waiting views get their mediators leaves no context behind: the
// views that outlive it must not reach its freed binder when they go.
TEST_F(LoomContextTest, AStartThatFailsWhileViewsRegisterLeavesNoActiveContext) {
    struct Unbound {};
    class NeedyMediator : public LoomMediator<TestView> {
    public:
        Unbound* unbound = nullptr;
        void Inject(Injector& inject) override { inject(unbound); }
    };
    struct NeedyModule : ContextModule {
        void MapBindings() override {
            // TestView itself needs Model. Binding it lets the view's own injection succeed, so
            // the start fails at the mediator, which is the point this test is after.
            injectionBinder->BindSingleton<Model>();
            mediationBinder->Bind<TestView>().To<NeedyMediator>();
        }
    };
    struct NeedyContext : LoomContext<TestInitializer> {
        void AddModules() override { Add<NeedyModule>(); }
        // TestInitializer needs this signal; with it bound, Unbound is the one thing missing.
        void MapBindings() override { injectionBinder->BindSingleton<SharedSignal>(); }
    };
    TestView& early = MakeView("early");
    {
        NeedyContext context;
        EXPECT_THROW(context.Start(), ContextSetupError);
    }
    EXPECT_FALSE(ContextViews::IsActive());
    // The view goes after its context has been destroyed, so its removal must find no active
    // context to report to.
    Loom::Destroy(early.GameObject()); // reached the freed binder before
    TestContext next;
    EXPECT_NO_THROW(next.Start()) << "a later context may start";
}

TEST_F(LoomContextTest, AMediatorBoundToAnotherViewClassIsASetupError) {
    class OtherView : public LoomView {};
    TestContext context;
    context.Start();
    // The mismatch passes here and is raised when a view of that class registers:
    // NumberedMediator<1> is written for TestView.
    context.mediationBinder->Bind<OtherView>().To<NumberedMediator<1>>();
    auto& object = Loom::SceneObject::Create("other");
    EXPECT_THROW(object.AddComponent<OtherView>(), ContextSetupError);
}

class TestContextView : public LoomContextView<TestContext> {};

TEST_F(LoomContextTest, TheContextViewMakesItsContextAndStartsItInItsStartStep) {
    auto& host = Loom::SceneObject::Create("context");
    auto& view = host.AddComponent<TestContextView>();
    ASSERT_NE(view.Context(), nullptr);
    // Adding the component makes the context but does not start it. That leaves room to add views
    // or change autoStartContext before the next Step.
    EXPECT_FALSE(view.Context()->IsStarted());
    // Made after the context view but before the frame runs, so it waits like any early view and
    // is registered by that start.
    MakeView("same frame");
    Step();
    EXPECT_TRUE(view.Context()->IsStarted());
    EXPECT_NE(std::find(Events().begin(), Events().end(), "mediator 2 of same frame"), Events().end());

    auto& idle = Loom::SceneObject::Create("idle").AddComponent<TestContextView>();
    // Set before the Step in which the context would start. Otherwise this second context would
    // try to start while the first is still running.
    idle.autoStartContext = false;
    Step();
    EXPECT_FALSE(idle.Context()->IsStarted());
}

} // namespace
