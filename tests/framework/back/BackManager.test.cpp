/*
 * Sends presses of the back key through the input system and checks which button's handler
 * answers. The fixture puts a test backend behind the shared input system and builds buttons with
 * handlers under one canvas, each adding its name to a common list when clicked. A test arranges
 * the buttons, presses back, which includes one frame, and compares that list. Disabled,
 * unpressable and destroyed handlers are covered as well.
 */
#include "framework/back/BackManager.h"

#include "engine/input/InputSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/back/BackHandler.h"
#include "framework/ui/LoomButton.h"
#include "tests/engine/support/EngineFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace Loomkit::Back;

namespace {

class BackManagerTest : public Loom::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Loom::InputSystem::Main().SetBackend(&input);
        canvas = &Loom::SceneObject::Create("UI");
        canvas->AddComponent<Loom::Canvas>();
    }
    void TearDown() override {
        // The shared input system holds a pointer to the fixture's own backend, so it is detached
        // before that member is destroyed.
        Loom::InputSystem::Main().SetBackend(nullptr);
        EngineFixture::TearDown();
    }

    // A button with a back handler; later siblings are drawn in front of earlier ones.
    Loomkit::UI::LoomButton& Button(const std::string& name) {
        Loom::SceneObject& object = Loom::SceneObject::Create(name, canvas);
        object.AddComponent<Loom::RectTransform>();
        auto& button = object.AddComponent<Loomkit::UI::LoomButton>();
        // The name is captured by value, because the parameter is gone by the time a click
        // arrives.
        connections.push_back(button.OnClick.Add([this, name] { clicks.push_back(name); }));
        object.AddComponent<BackHandler>();
        return button;
    }
    void PressBack() {
        // The press is only queued here; the Step that follows lets it be handled.
        input.Pending().PushKeyPress(Loom::Key::Back);
        Step();
    }

    Loom::TestInputBackend input;
    Loom::SceneObject* canvas = nullptr;
    std::vector<std::string> clicks;
    std::vector<Loom::Connection> connections;
};

TEST_F(BackManagerTest, OnlyTheFrontmostHandlerGetsThePress) {
    PressBack(); // no handler: nothing
    Button("Behind");
    Loomkit::UI::LoomButton& front = Button("Front");
    Step();
    PressBack();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front"}));

    // Disabled, it leaves back navigation; the one behind takes over.
    front.GameObject().GetComponent<BackHandler>()->SetEnabled(false);
    PressBack();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Front", "Behind"}));
}

TEST_F(BackManagerTest, AHandlerOnAButtonThatCannotBePressedConsumesThePress) {
    Button("Behind");
    Loomkit::UI::LoomButton& front = Button("Front");
    front.GameObject().AddComponent<Loom::CanvasGroup>();
    // The front handler itself stays enabled and so still receives the press. Nothing is clicked,
    // not even Behind: a blocked front button must not let the press fall through.
    front.SetInteractable(false);
    Step();
    PressBack();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(BackManagerTest, EnablingAHandlerTwiceRegistersItOnceAndADestroyedOneLeaves) {
    Loomkit::UI::LoomButton& button = Button("Only");
    auto* handler = button.GameObject().GetComponent<BackHandler>();
    Step();
    // The handler is already registered through being enabled, so this is its second registration.
    // The list must still hold it once.
    BackManager::RegisterHandler(*handler);
    EXPECT_EQ(std::count(BackManager::Handlers().begin(), BackManager::Handlers().end(), handler), 1);
    PressBack();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Only"}));
    button.GameObject().Destroy();
    Step();
    // The component has been destroyed by now, so the pointer serves only as an address to search
    // for and must not be dereferenced.
    EXPECT_EQ(std::count(BackManager::Handlers().begin(), BackManager::Handlers().end(), handler), 0);
    PressBack();
    EXPECT_EQ(clicks.size(), 1u);
}

} // namespace
