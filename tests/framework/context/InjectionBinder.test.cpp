/*
 * Checks how the binder makes, fills, shares and destroys objects registered by type. A singleton
 * is created on first request, its Inject() names the pointers to fill, and those are looked up in
 * the same binder, which may create further objects. PostConstruct() runs after that. Existing
 * objects can be bound as values or filled without being bound, and a lookup that fails raises an
 * error naming the types involved.
 */
#include "framework/context/InjectionBinder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Loomkit::Context;
using ::testing::HasSubstr;

namespace {

struct Counter {
    // Counts constructions across all tests, so it is set to 0 before it is relied on.
    static inline int made = 0;
    Counter() { ++made; }
};

struct Model {
    Counter* counter = nullptr;
    int postConstructs = 0;
    bool filledBeforePostConstruct = false;
    void Inject(Injector& inject) { inject(counter); }
    void PostConstruct() {
        ++postConstructs;
        // Records whether Inject() had already run, which is the order PostConstruct() depends on.
        filledBeforePostConstruct = counter != nullptr;
    }
};

struct IService {
    virtual ~IService() = default;
    virtual int Answer() const = 0;
};
struct RealService : IService {
    int Answer() const override { return 42; }
};

struct NeedsService {
    IService* service = nullptr;
    void Inject(Injector& inject) { inject(service); }
};

// Two shared instances that refer to each other.
struct Egg;
struct Hen {
    Egg* egg = nullptr;
    // Only declared here because Egg is still incomplete; the body follows once Egg is defined.
    void Inject(Injector& inject);
};
struct Egg {
    Hen* hen = nullptr;
    void Inject(Injector& inject) { inject(hen); }
};
void Hen::Inject(Injector& inject) {
    inject(egg);
}

TEST(InjectionBinder, SingletonIsMadeOnFirstRequestFilledAndShared) {
    InjectionBinder binder;
    Counter::made = 0;
    binder.BindSingleton<Counter>();
    binder.BindSingleton<Model>();
    EXPECT_EQ(Counter::made, 0) << "binding alone must not create";

    Model& model = binder.GetInstance<Model>();
    EXPECT_EQ(&model, &binder.GetInstance<Model>());
    // Filling the model already created the counter, so this request gets the same one and the
    // construction count stays at 1.
    EXPECT_EQ(model.counter, &binder.GetInstance<Counter>());
    EXPECT_EQ(Counter::made, 1);
    EXPECT_EQ(model.postConstructs, 1);
    EXPECT_TRUE(model.filledBeforePostConstruct);
}

TEST(InjectionBinder, InterfaceToImplementationAndRebinding) {
    InjectionBinder binder;
    binder.BindSingleton<IService, RealService>();
    EXPECT_EQ(binder.GetInstance<IService>().Answer(), 42);
    EXPECT_NE(dynamic_cast<RealService*>(&binder.GetInstance<IService>()), nullptr);

    struct OtherService : IService {
        int Answer() const override { return 7; }
    } other;
    // A later binding for the same type replaces the earlier one, so the interface now leads to
    // this local object.
    binder.BindValue<IService>(other);
    NeedsService needs;
    // Fills an object that has no binding of its own.
    binder.InjectInto(needs);
    EXPECT_EQ(needs.service, &other);
}

TEST(InjectionBinder, RunTimeTypeBindsTheMostDerivedObject) {
    struct Base {
        virtual ~Base() = default;
        int base = 1;
    };
    struct Padding {
        virtual ~Padding() = default;
        long pad[3] = {};
    };
    // Padding comes first so that the Base part does not sit at the start of the object, and a
    // Base pointer therefore holds a different address from the Derived one.
    struct Derived : Padding, Base {
        int own = 5;
    };
    Derived derived;
    Base* asBase = &derived;
    InjectionBinder binder;
    // typeid on the object gives Derived, and the cast to void* gives the start of the whole
    // object. Passing the Base address under the type Derived would make the lookup read its
    // members from the wrong place.
    binder.BindValue(typeid(*asBase), dynamic_cast<void*>(asBase));
    EXPECT_EQ(&binder.GetInstance<Derived>(), &derived);
    EXPECT_EQ(binder.GetInstance<Derived>().own, 5);
    EXPECT_FALSE(binder.HasBinding<Base>());
}

TEST(InjectionBinder, MutuallyDependentSingletonsResolve) {
    InjectionBinder binder;
    binder.BindSingleton<Hen>();
    binder.BindSingleton<Egg>();
    // Filling the hen asks for the egg, and filling the egg asks for the hen again. This ends only
    // because the hen is already known to the binder before it is filled.
    Hen& hen = binder.GetInstance<Hen>();
    ASSERT_NE(hen.egg, nullptr);
    EXPECT_EQ(hen.egg->hen, &hen);
}

// A model that unsubscribes from a service in its destructor needs the service to outlive it.
TEST(InjectionBinder, InstancesGoBeforeWhatTheyWereFilledWith) {
    // Static because the destructors of local classes cannot use the test's automatic variables.
    static std::vector<std::string> destroyed;
    struct Service {
        ~Service() { destroyed.push_back("service"); }
    };
    struct User {
        Service* service = nullptr;
        void Inject(Injector& inject) { inject(service); }
        ~User() { destroyed.push_back("user"); }
    };
    destroyed.clear();
    {
        InjectionBinder binder;
        // The user is both bound and created first, so plain reverse order of creation would
        // destroy the service before it. The expected order follows the dependency instead.
        binder.BindSingleton<User>();
        binder.BindSingleton<Service>();
        binder.GetInstance<User>(); // the user is made first, its service while filling it
    }
    EXPECT_EQ(destroyed, (std::vector<std::string>{"user", "service"}));
}

TEST(InjectionBinder, MissingBindingsAreSetupErrorsNamingTheTypes) {
    InjectionBinder binder;
    try {
        binder.GetInstance<Model>();
        FAIL() << "expected a setup error";
    } catch (const ContextSetupError& error) {
        EXPECT_THAT(error.what(), HasSubstr("No binding for (anonymous namespace)::Model"));
    }
    // Here the missing type is wanted by another object, so the message names both the type and
    // its receiver.
    NeedsService needs;
    try {
        binder.InjectInto(needs);
        FAIL() << "expected a setup error";
    } catch (const ContextSetupError& error) {
        EXPECT_STREQ(error.what(), "[Context] No binding for (anonymous namespace)::IService, injected into "
                                   "(anonymous namespace)::NeedsService");
    }
    binder.BindSingleton<Counter>();
    binder.Unbind<Counter>();
    // The Try form reports a missing binding as null instead of throwing.
    EXPECT_EQ(binder.TryGetInstance<Counter>(), nullptr);
    // A null value is refused when it is bound, with a different exception type from that of a
    // failed lookup.
    EXPECT_THROW(binder.BindValue(typeid(Counter), nullptr), std::invalid_argument);
}

} // namespace
