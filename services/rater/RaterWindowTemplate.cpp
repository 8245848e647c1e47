/*
 * Builds the rating prompt from kit pieces: a row of stars, a title, a note and two buttons. The
 * template holds no click logic: the rate button carries the component that RaterModule binds to
 * its mediator, and the later button carries the general close component.
 */
#include "services/rater/RaterWindowTemplate.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/ui/Kit.h"
#include "framework/windows/CloseWindowButton.h"
#include "services/rater/RaterWindow.h"

namespace Loomkit::Rater {

using namespace Loom;
namespace Kit = UI::Kit;

Template RaterWindowTemplate() {
    return Template("RaterWindow", [](SceneObject& root) {
        Kit::Window(root, {460.0f, 540.0f});
        root.AddComponent<RaterWindow>().hideOnFadeClick = true;
        SceneObject& stars = Kit::Child(root, "Stars", Kit::TOP, {300.0f, 60.0f}, {0.0f, -50.0f});
        Kit::Row(stars, "starRow", ChildAlignment::MiddleCenter);
        // Names run from Star1 to Star5; no offset is passed, as the row places its children.
        for (int i = 0; i < 5; ++i)
            Kit::Icon(Kit::Child(stars, "Star" + std::to_string(i + 1), Kit::CENTER, {48.0f, 48.0f}), "star", "accent");
        Kit::Label(Kit::Child(root, "Title", Kit::TOP, {400.0f, 64.0f}, {0.0f, -130.0f}), "IDS_RATER_TITLE",
                   "windowTitle", "text");
        Kit::Label(Kit::Child(root, "Note", Kit::TOP, {400.0f, 90.0f}, {0.0f, -206.0f}), "IDS_RATER_NOTE", "windowNote",
                   "mutedText");
        Kit::Button(root, "RateButton", "IDS_RATER_RATE", {"confirm", "darkText"}, Kit::BOTTOM, {320.0f, 80.0f},
                    {0.0f, 140.0f})
            .AddComponent<RateButton>();
        // The offsets 140 and 48 lie 92 apart, more than either button's height (80 and 68), so
        // the two do not overlap.
        Kit::Button(root, "LaterButton", "IDS_RATER_LATER", {"bar", "text"}, Kit::BOTTOM, {320.0f, 68.0f},
                    {0.0f, 48.0f})
            .AddComponent<Windows::CloseWindowButton>();
    });
}

} // namespace Loomkit::Rater
