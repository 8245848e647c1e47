/*
 * Checks two ways of turning keys such as IDS_TITLE into the current language's words. The
 * component replaces the string inside its text when it refreshes, while the installed lookup
 * leaves the key in the element and changes only what is shown and drawn. Both read the same
 * model, which the fixture wires to a provider and two small tables. To switch language in
 * mid-test, the provider is changed first and the model is then told through ChangedLanguage.
 */
#include "framework/localization/TextLocalization.h"

#include "engine/base/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInspector.h"
#include "framework/localization/ILanguageProvider.h"
#include "framework/localization/KeyTexts.h"
#include "framework/localization/LocalizationModel.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Loom;
using namespace Loomkit::Localization;

namespace {

// The language is a plain field, so changing it notifies nobody; the test itself has to call
// ChangedLanguage afterwards.
struct FixedProvider : ILanguageProvider {
    Language current = Language::EN;
    Language GetCurrentLanguage() override { return current; }
};

class TextLocalizationTest : public Loom::Testing::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        config.Parse(Language::EN, "IDS_TITLE,Star Pack\nIDS_PLAY,Play", "en.csv");
        config.Parse(Language::FromCode("de"), "IDS_TITLE,Sternenpaket\nIDS_PLAY,Spielen", "de.csv");
        model.languageProvider = &provider;
        model.config = &config;
        keys.localizationModel = &model;
    }
    void TearDown() override {
        // Runs after every test, so it must also be harmless when the lookup was never installed
        // or is already uninstalled.
        keys.Uninstall();
        UiFixture::TearDown();
    }
    Text& Label(const std::string& text) {
        SceneObject& label = SceneObject::Create("Title", root);
        label.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {500, 60});
        auto& t = label.AddComponent<Text>(text, UiFont::Display, 40.0f);
        // One unwrapped line at size 40 keeps the drawn width a plain product: characters times 20
        // pixels.
        t.SetWrap(false);
        return t;
    }
    // The width of the canvas's one text quad as drawn.
    float DrawnWidth() {
        canvas->BuildMesh(device);
        const auto& v = canvas->Mesh().Vertices();
        // Vertices 0 and 2 serve as opposite corners of the quad. Any other vertex count, such as
        // an empty mesh, gives -1, which matches no expected width.
        return v.size() == 4 ? v[2].position.x - v[0].position.x : -1.0f;
    }

    // The members below point at those above them, so destruction in reverse order never leaves a
    // pointer to a dead member.
    LocalizationConfig config;
    FixedProvider provider;
    LocalizationModel model;
    KeyTexts keys;
};

TEST_F(TextLocalizationTest, AComponentTranslatesTheKeyPutIntoItsTextInTheNextRefresh) {
    Text& text = Label("");
    auto& localization = text.GameObject().AddComponent<TextLocalization>();
    localization.localizationModel = &model;
    // Called by hand once the model is set, since no injector runs here.
    localization.PostConstruct();

    text.SetText("IDS_TITLE");
    EXPECT_EQ(text.GetText(), "IDS_TITLE") << "not before the refresh";
    localization.Refresh();
    EXPECT_EQ(text.GetText(), "Star Pack");
    EXPECT_EQ(localization.lastHandledText, "Star Pack");

    // A text that is no key stays, after one warning.
    {
        Log::Capture log;
        localization.Text("12/30");
        localization.Refresh();
        localization.Refresh();
        EXPECT_EQ(text.GetText(), "12/30");
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 1u);
    }

    // With useKey whatever is written shows the key's translation again.
    localization.useKey = true;
    localization.key = "IDS_PLAY";
    text.SetText("anything");
    localization.Refresh();
    EXPECT_EQ(text.GetText(), "Play");

    // Another language: the next refresh translates the key again.
    provider.current = Language::FromCode("de-AT");
    // The provider now says de-AT while only a table for de was parsed, so the next translation
    // also relies on the fallback from region to language.
    model.ChangedLanguage();
    localization.Refresh();
    EXPECT_EQ(text.GetText(), "Spielen");
}

TEST_F(TextLocalizationTest, ATextHoldingAKeyDrawsItsTranslationAndRedrawsOnAChangeOfLanguage) {
    Text& early = Label("IDS_TITLE");
    keys.Install();
    EXPECT_EQ(early.Shown(), "Star Pack") << "a text made before the lookup was installed";
    EXPECT_EQ(early.GetText(), "IDS_TITLE") << "the element keeps the key";
    // 20 pixels a character at size 40: the four of "Play", not the key's eight.
    early.SetText("IDS_PLAY");
    EXPECT_FLOAT_EQ(DrawnWidth(), 4 * 20.0f);
    EXPECT_NE(UiInspector::DumpJson(0).find("\"text\": \"Play\""), std::string::npos) << "the dump shows the screen";

    provider.current = Language::FromCode("de");
    model.ChangedLanguage();
    EXPECT_EQ(early.Shown(), "Spielen");
    EXPECT_FLOAT_EQ(DrawnWidth(), 7 * 20.0f) << "drawn again in the same frame";

    // Near misses stay as written: the bare prefix, lower case, a trailing space, ordinary words,
    // and a well-formed key that neither table holds.
    for (const char* plain : {"IDS_", "ids_play", "IDS_PLAY ", "First Threads", "IDS_MISSING"}) {
        early.SetText(plain);
        EXPECT_EQ(early.Shown(), plain) << "'" << plain << "'";
    }
    keys.Uninstall();
    early.SetText("IDS_PLAY");
    EXPECT_EQ(early.Shown(), "IDS_PLAY");
}

TEST_F(TextLocalizationTest, ShapedArabicIsDrawnAsGivenAndStartsOnTheRight) {
    config.Parse(Language::AR, "IDS_PLAY,\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA8", "ar.csv");
    provider.current = Language::AR;
    keys.Install();
    Text& text = Label("IDS_PLAY");
    // Start follows the direction of what is shown: right for the Arabic translation, left for the
    // plain word set below.
    text.SetAlignment(Text::HAlign::Start, Text::VAlign::Middle);
    EXPECT_EQ(text.ShownDirection(), TextDirection::VisualRightToLeft);
    EXPECT_EQ(text.ShownHAlign(), Text::HAlign::Right);
    text.SetText("Level");
    EXPECT_EQ(text.ShownDirection(), TextDirection::Auto);
    EXPECT_EQ(text.ShownHAlign(), Text::HAlign::Left);
}

} // namespace
