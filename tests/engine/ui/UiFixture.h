#pragma once

#include "../render/RecordingDevice.h"
#include "engine/app/Screen.h"
#include "engine/input/PointerDispatcher.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "FixedFontEngine.h"

#include <gtest/gtest.h>
#include <string>

namespace Loom::Testing {

// A 540 x 960 screen (one pixel per canvas unit), a canvas with its own dispatcher, and helpers to
// make elements on it.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Reset();
        Screen::SetSize(540, 960);
        Screen::SetSafeAreaOverride(std::nullopt);
        device.width = 540;
        device.height = 960;
        root = &SceneObject::Create("UI");
        canvas = &root->AddComponent<Canvas>();
        raycaster = &root->AddComponent<GraphicRaycaster>(GraphicRaycaster::DEFAULT_PRIORITY, &dispatcher);
    }
    void TearDown() override {
        SceneManager::Reset();
        Screen::SetSize(540, 960);
        Screen::SetSafeAreaOverride(std::nullopt);
    }

    // A fixed-size element with a plain image, its pivot at its centre, placed by the centre's
    // position from the parent's lower-left corner.
    SceneObject& Box(const std::string& name, Rect centreAndSize, SceneObject* parent = nullptr) {
        SceneObject& object = SceneObject::Create(name, parent ? parent : root);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetSizeDelta({centreAndSize.width, centreAndSize.height});
        rect.SetAnchoredPosition({centreAndSize.x, centreAndSize.y});
        object.AddComponent<Image>();
        return object;
    }
    SceneObject* Hit(Vector2 screen) { return dispatcher.HitTest(screen); }
    std::string HitName(Vector2 screen) {
        SceneObject* hit = Hit(screen);
        return hit ? hit->GetName() : "";
    }

    RecordingDevice device;
    FixedFontEngine fonts;
    PointerDispatcher dispatcher;
    SceneObject* root = nullptr;
    Canvas* canvas = nullptr;
    GraphicRaycaster* raycaster = nullptr;
};

} // namespace Loom::Testing
