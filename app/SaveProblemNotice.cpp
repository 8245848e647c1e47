/*
 * Watches the shared store and shows one banner when it first reports that it cannot write. Build
 * puts a watcher object in the given scene, and its Update asks for the write state each frame
 * until there is a failure. BuildBanner then makes a separate canvas in the same scene, with the
 * text TextKey picks for that failure. After that Update only counts game time and hides the
 * banner.
 */
#include "app/SaveProblemNotice.h"

#include "engine/app/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/Kit.h"

namespace Loom {

namespace Kit = Loomkit::UI::Kit;

namespace {
// Above every screen and window of the game.
constexpr int NOTICE_SORTING_ORDER = 1000;
} // namespace

const char* SaveProblemNotice::TextKey(WriteFailure failure) {
    switch (failure) {
    case WriteFailure::ReadOnly:
        return "IDS_SAVE_PROBLEM_READ_ONLY";
    case WriteFailure::DiskFull:
        return "IDS_SAVE_PROBLEM_DISK_FULL";
    case WriteFailure::InUse:
        return "IDS_SAVE_PROBLEM_IN_USE";
    case WriteFailure::Foreign:
        return "IDS_SAVE_PROBLEM_FOREIGN";
    case WriteFailure::Damaged:
        return "IDS_SAVE_PROBLEM_DAMAGED";
    case WriteFailure::None:
    case WriteFailure::Other:
        break;
    }
    // Also the answer for None, which Update filters out before it builds a banner.
    return "IDS_SAVE_PROBLEM_OTHER";
}

SceneObject& SaveProblemNotice::Build(Scene& scene) {
    SceneObject& watcher = SceneObject::Create("SaveNoticeWatcher", scene);
    // BuildBanner dereferences this pointer, so it has to be set before an Update finds a failure.
    watcher.AddComponent<SaveProblemNotice>().scene = &scene;
    return watcher;
}

// The banner's canvas is made only when there is something to tell, so no other run shows it.
SceneObject& SaveProblemNotice::BuildBanner(WriteFailure failure) {
    SceneObject& root = SceneObject::Create("SaveNotice", *scene);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetExpand(true);
    canvas.sortingOrder = NOTICE_SORTING_ORDER;
    SceneObject& shown = Kit::Child(Kit::SafeFrame(root), "SaveProblem", Kit::TOP, {500.0f, 120.0f}, {0.0f, -16.0f});
    Kit::Decoration(shown, "danger", "notice");
    Kit::Label(Kit::Inset(shown, "Note", 20.0f, 12.0f, 20.0f, 12.0f), TextKey(failure), "caption", "darkText");
    return root;
}

void SaveProblemNotice::Update() {
    // The pointer doubles as the mark that the player was told. The banner is hidden rather than
    // destroyed, so the pointer stays set and a later failure, even of another kind, builds no
    // second one.
    if (banner) {
        shownFor += FrameLoop::Main().DeltaTime();
        if (banner->IsActiveSelf() && shownFor >= NOTICE_SECONDS)
            banner->SetActive(false);
        return;
    }
    if (!KeyValueStore::HasShared())
        return;
    const WriteFailure failure = KeyValueStore::Shared().WriteState();
    if (failure != WriteFailure::None)
        banner = &BuildBanner(failure);
}

} // namespace Loom
