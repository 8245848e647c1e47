#include "services/rater/RaterWindowTemplate.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SvgImage.h"
#include "framework/ui/ShellUi.h"
#include "framework/windows/CloseWindowButton.h"
#include "services/rater/RaterWindow.h"

namespace Loomkit::Rater {

using namespace Loom;
using namespace Loom::ShellUi;

Template RaterWindowTemplate() {
    return Template("RaterWindow", [](SceneObject& root) {
        RectOf(root).Place({0.5f, 0.5f}, {460.0f, 540.0f});
        root.AddComponent<CanvasGroup>();
        Fill(root, PANEL, 36.0f);
        root.AddComponent<RaterWindow>().hideOnFadeClick = true;
        SceneObject& stars = Element("Stars", root);
        RectOf(stars).Place({0.5f, 1.0f}, {300.0f, 60.0f}, {0.0f, -50.0f});
        auto& row = stars.AddComponent<HorizontalLayoutGroup>();
        row.spacing = 10.0f;
        row.childAlignment = ChildAlignment::MiddleCenter;
        for (int i = 0; i < 5; ++i) {
            SceneObject& star = Element("Star" + std::to_string(i + 1), stars);
            RectOf(star).Place({0.5f, 0.5f}, {48.0f, 48.0f});
            StarIcon(star, ACCENT);
        }
        SceneObject& title = Element("Title", root);
        RectOf(title).Place({0.5f, 1.0f}, {400.0f, 64.0f}, {0.0f, -130.0f});
        Label(title, "IDS_RATER_TITLE", UiFont::DisplayBold, 42.0f, TEXT);
        SceneObject& note = Element("Note", root);
        RectOf(note).Place({0.5f, 1.0f}, {400.0f, 90.0f}, {0.0f, -206.0f});
        Label(note, "IDS_RATER_NOTE", UiFont::Body, 26.0f, MUTED_TEXT);
        ButtonShape("RateButton", root, "IDS_RATER_RATE", CONFIRM, DARK_TEXT, {320.0f, 80.0f}, {0.5f, 0.0f},
                    {0.0f, 140.0f})
            .AddComponent<RateButton>();
        ButtonShape("LaterButton", root, "IDS_RATER_LATER", BAR, TEXT, {320.0f, 68.0f}, {0.5f, 0.0f}, {0.0f, 48.0f})
            .AddComponent<Windows::CloseWindowButton>();
    });
}

} // namespace Loomkit::Rater
