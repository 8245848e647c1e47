#include "framework/localization/BuiltInTexts.h"

#include "engine/ui/Text.h"
#include "engine/ui/UiInspector.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Loom;
using Loomkit::Localization::BuiltInTexts;

namespace {

class BuiltInTextsTest : public Loom::Testing::UiFixture {
protected:
    void TearDown() override {
        BuiltInTexts::Uninstall();
        UiFixture::TearDown();
    }
    // The width of the text's one quad as drawn.
    float DrawnWidth() {
        canvas->BuildMesh(device);
        const auto& v = canvas->Mesh().Vertices();
        return v.size() == 4 ? v[2].position.x - v[0].position.x : -1.0f;
    }
};

TEST_F(BuiltInTextsTest, AKnownKeyIsDrawnAsItsEnglishTextWhileTheElementKeepsTheKey) {
    ASSERT_NE(BuiltInTexts::Find("IDS_LEVEL_PACK_STAR"), nullptr);
    EXPECT_EQ(*BuiltInTexts::Find("IDS_LEVEL_PACK_STAR"), "Star Pack");
    for (const char* unknown : {"IDS_LEVEL_PACK_STA", "ids_level_pack_star", "IDS_LEVEL_PACK_STAR ", ""})
        EXPECT_EQ(BuiltInTexts::Find(unknown), nullptr) << "'" << unknown << "'";

    BuiltInTexts::Install();
    SceneObject& label = SceneObject::Create("Title", root);
    label.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {500, 60});
    auto& text = label.AddComponent<Text>("IDS_LEVEL_PACK_STAR", UiFont::Display, 40.0f);
    text.SetWrap(false);
    EXPECT_EQ(text.GetText(), "IDS_LEVEL_PACK_STAR") << "the later localization looks the key up";
    EXPECT_EQ(text.Shown(), "Star Pack");
    // 20 pixels a character at size 40: the nine characters of the English text, not the key's 19.
    EXPECT_FLOAT_EQ(DrawnWidth(), 9 * 20.0f);
    EXPECT_FLOAT_EQ(text.GetPreferredSize().x, 9 * 20.0f);
    EXPECT_NE(UiInspector::DumpJson(0).find("\"text\": \"Star Pack\""), std::string::npos) << "the dump shows the screen";

    // A text that is no key is drawn as it is, also after a key.
    text.SetText("First Threads");
    EXPECT_EQ(text.Shown(), "First Threads");
    EXPECT_FLOAT_EQ(DrawnWidth(), 13 * 20.0f);
    text.SetText("IDS_LEVEL_PACK_STAR");
    EXPECT_FLOAT_EQ(DrawnWidth(), 9 * 20.0f);

    // Without the table the key itself shows, as it would for a key the table lacks.
    BuiltInTexts::Uninstall();
    text.SetText("IDS_LEVEL_PACK_STAR x");
    text.SetText("IDS_LEVEL_PACK_STAR");
    EXPECT_EQ(text.Shown(), "IDS_LEVEL_PACK_STAR");
}

} // namespace
