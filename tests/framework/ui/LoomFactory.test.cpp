/*
 * Tests a component factory that hands out Item components, either new on each call or from a pool
 * of waiting copies. MakeFactory builds each factory from a template, and the items number
 * themselves through the shared counter made, so names and counts tell a new copy from a reused
 * one. Items leave through GetInstance and come back through ReleaseInstance; WaitingCount and
 * Prewarm show what the pool holds in between.
 */
#include "framework/ui/LoomFactory.h"

#include "engine/scene/Template.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <string>

using namespace Loom;
using Loomkit::UI::LoomFactory;

namespace {

class Item : public Component {};

class LoomFactoryTest : public Testing::EngineFixture {
protected:
    // The factory's fields are set while its object is built, as a scene would; the prewarm runs after.
    LoomFactory<Item>& MakeFactory(bool pooled, int prewarmCount = 0, bool deactivateOnRelease = true,
                                   bool prewarmLater = false) {
        // The fields are set inside the recipe because the prewarm reads them when the built
        // object wakes; set on the returned reference they would come too late for it.
        Template factoryTemplate("Factory", [=, this](SceneObject& root) {
            auto& factory = root.AddComponent<LoomFactory<Item>>();
            factory.template_ = itemTemplate;
            factory.pooled = pooled;
            factory.prewarmCount = prewarmCount;
            factory.deactivateOnRelease = deactivateOnRelease;
            factory.prewarmLater = prewarmLater;
        });
        return Instantiate<LoomFactory<Item>>(factoryTemplate);
    }

    int made = 0;
    // The number is taken as each copy is built, so names follow the order of creation, from "Item
    // 0" on, across all factories of one test.
    Template itemTemplate{"Item", [this](SceneObject& root) {
                              root.SetName("Item " + std::to_string(made++));
                              root.AddComponent<Item>();
                          }};
    // Made after the fixture has emptied the world (a member initialiser would run before that).
    SceneObject& Elsewhere() {
        if (elsewhere == nullptr)
            elsewhere = &SceneObject::Create("Elsewhere");
        return *elsewhere;
    }
    // Null until Elsewhere is first called; later calls return the same object.
    SceneObject* elsewhere = nullptr;
};

TEST_F(LoomFactoryTest, WithoutPoolingEveryInstanceIsNewAndReleasingDestroysIt) {
    auto& factory = MakeFactory(false, 3);
    EXPECT_EQ(made, 0) << "no prewarm without pooling";
    Item& first = factory.GetInstance();
    Item& second = factory.GetInstance();
    EXPECT_NE(&first, &second);
    EXPECT_EQ(first.GameObject().GetParent(), &factory.GameObject());
    // Taken before the release, because the reference itself must not be used once the item is
    // destroyed.
    Weak<Item> weakFirst(first);
    factory.ReleaseInstance(first);
    EXPECT_FALSE(weakFirst);
    EXPECT_EQ(factory.WaitingCount(), 0u);
    // Two items were made before, so the third is numbered 2.
    SceneObject& third = factory.GetInstance().GameObject();
    EXPECT_EQ(third.GetName(), "Item 2");
}

TEST_F(LoomFactoryTest, ALaterPrewarmMakesTheMissingCopiesAFewAtATime) {
    auto& factory = MakeFactory(true, 5, true, true);
    EXPECT_EQ(made, 0) << "nothing made at creation";
    // True means copies are still to be made: here 2 of 5 exist.
    EXPECT_TRUE(factory.Prewarm(2));
    EXPECT_EQ(made, 2);
    EXPECT_EQ(factory.WaitingCount(), 2u);
    // A copy handed out meanwhile counts: two waiting, one taken, two still to make.
    factory.GetInstance();
    factory.GetInstance();
    factory.GetInstance();
    EXPECT_EQ(made, 3);
    // The three calls above took both waiting copies and made a third. This makes the fourth,
    // which leaves one, and the next call makes just that one although it asks for 10.
    EXPECT_TRUE(factory.Prewarm(1));
    EXPECT_FALSE(factory.Prewarm(10)) << "the last one made";
    EXPECT_EQ(made, 5);
    // Five made less three handed out.
    EXPECT_EQ(factory.WaitingCount(), 2u);
    EXPECT_FALSE(factory.Prewarm(1));
    EXPECT_EQ(made, 5) << "no more than prewarmCount";
    EXPECT_THROW(factory.Prewarm(-1), std::invalid_argument);

    // The counter is shared with the first factory, so it has to stay at 5.
    auto& unpooled = MakeFactory(false, 3, true, true);
    EXPECT_FALSE(unpooled.Prewarm(3));
    EXPECT_EQ(made, 5) << "an unpooled factory makes none ahead";
}

TEST_F(LoomFactoryTest, PrewarmedInstancesWaitHiddenAndComeBackInReleaseOrder) {
    auto& factory = MakeFactory(true, 2);
    ASSERT_EQ(made, 2);
    ASSERT_EQ(factory.WaitingCount(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_FALSE(factory.GameObject().GetChild(i).IsActiveSelf());

    Item& a = factory.GetInstance();
    Item& b = factory.GetInstance();
    EXPECT_EQ(a.GameObject().GetName(), "Item 0");
    EXPECT_EQ(b.GameObject().GetName(), "Item 1");
    EXPECT_TRUE(a.GameObject().IsActiveSelf());
    Item& c = factory.GetInstance();
    EXPECT_EQ(c.GameObject().GetName(), "Item 2") << "an empty queue makes a new instance";

    // Moved away first, so that the parent check below proves that the release brings an item
    // back.
    for (Item* item : {&a, &b, &c})
        item->GameObject().SetParent(&Elsewhere());
    // This order differs from the order of creation, and a stack would return b first, so only a
    // first-in, first-out queue passes.
    factory.ReleaseInstance(c);
    factory.ReleaseInstance(a);
    factory.ReleaseInstance(b);
    EXPECT_EQ(c.GameObject().GetParent(), &factory.GameObject()) << "released instances wait under the factory";
    EXPECT_FALSE(c.GameObject().IsActiveSelf());
    EXPECT_EQ(&factory.GetInstance(), &c);
    EXPECT_EQ(&factory.GetInstance(), &a);
    EXPECT_EQ(&factory.GetInstance(), &b);
    EXPECT_EQ(made, 3);
}

TEST_F(LoomFactoryTest, PooledInstancesStayShownWithoutDeactivateOnRelease) {
    auto& factory = MakeFactory(true, 1, false);
    EXPECT_TRUE(factory.GameObject().GetChild(0).IsActiveSelf());
    Item& item = factory.GetInstance();
    factory.ReleaseInstance(item);
    EXPECT_TRUE(item.GameObject().IsActiveSelf());
    EXPECT_EQ(&factory.GetInstance(), &item);
}

TEST_F(LoomFactoryTest, ReleasingTwiceIsRefusedAndAWaitingInstanceDestroyedElsewhereIsSkipped) {
    auto& factory = MakeFactory(true, 2);
    Item& a = factory.GetInstance();
    // Item 1 was never taken, so a now waits behind it.
    factory.ReleaseInstance(a);
    EXPECT_THROW(factory.ReleaseInstance(a), std::invalid_argument);
    // The refused release must not queue the item a second time, or two callers could be given the
    // same one.
    EXPECT_EQ(factory.WaitingCount(), 2u);

    factory.GameObject().FindChild("Item 1")->Destroy(); // the oldest waiting one
    EXPECT_EQ(factory.WaitingCount(), 1u);
    EXPECT_EQ(&factory.GetInstance(), &a);
    // The queue is empty again, so a third item is made.
    EXPECT_EQ(factory.GetInstance().GameObject().GetName(), "Item 2");
}

} // namespace
