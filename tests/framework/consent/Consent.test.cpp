/*
 * Checks that a first run stays on the consent window until the accept button is clicked, and that
 * a later run goes straight to the splash scene. The consent scene is built from a window with a
 * button under it, while the splash scene merely counts its loads. Consent itself lives in the
 * shared key-value store, and scene changes show up only as frames are stepped.
 */
#include "framework/consent/GDPRAcceptButton.h"
#include "framework/consent/GDPRWindow.h"

#include "engine/scene/SceneObject.h"
#include "engine/store/MemoryStore.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Loomkit::GDPR;

namespace {

class ConsentTest : public Loom::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The builder runs when the scene is loaded, so button stays null until
        // LoadScene("Consent").
        Loom::SceneManager::RegisterScene("Consent", [this](Loom::Scene&) {
            Loom::SceneObject& window = Loom::SceneObject::Create("GDPRWindow");
            window.AddComponent<GDPRWindow>();
            button = &Loom::SceneObject::Create("Accept", &window).AddComponent<GDPRAcceptButton>();
        });
        Loom::SceneManager::RegisterScene(SPLASH_SCENE, [this](Loom::Scene&) { ++splashLoads; });
    }

    // Puts an in-memory store behind KeyValueStore::Shared() for the life of the fixture, so each
    // test starts without stored consent.
    Loom::ScopedSharedStore store{std::make_unique<Loom::MemoryStore>()};
    GDPRAcceptButton* button = nullptr;
    int splashLoads = 0;
};

TEST_F(ConsentTest, AFirstRunWaitsForTheAcceptButtonThenStoresConsentOnce) {
    Loom::SceneManager::LoadScene("Consent");
    Run(30);
    EXPECT_EQ(splashLoads, 0);
    ASSERT_NE(Loom::SceneManager::FindObjectOfType<GDPRWindow>(), nullptr); // shown

    button->OnPointerDown({});
    Run(3); // 0.05 s
    EXPECT_FLOAT_EQ(button->GetTransform().GetLocalScale(), GDPRAcceptButton::PRESSED_SCALE);
    button->OnPointerUp({});
    button->OnPointerClick({});
    button->OnPointerClick({}); // a second click while the load is pending
    // Consent is already stored here, before the frame that loads the splash scene.
    EXPECT_TRUE(Loom::KeyValueStore::Shared().GetInt(IS_ACCEPTED_KEY, 0) > 0);
    Step();
    EXPECT_EQ(splashLoads, 1);
    // Further frames would reveal a late second load caused by the second click.
    Run(5);
    EXPECT_EQ(splashLoads, 1);
}

TEST_F(ConsentTest, ALaterRunSkipsTheWindowAndLoadsTheSplashWithoutInput) {
    // Written before the scene loads, because the window decides during loading whether to stay.
    Loom::KeyValueStore::Shared().SetInt(IS_ACCEPTED_KEY, 1);
    Loom::SceneManager::LoadScene("Consent");
    EXPECT_EQ(Loom::SceneManager::FindObjectOfType<GDPRWindow>(), nullptr); // hidden at once
    Step();
    EXPECT_EQ(splashLoads, 1);
}

} // namespace
