#include "engine/ui/ScrollRect.h"

#include "UiFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectMask.h"

#include <cmath>

using namespace Loom;
using Loom::Testing::UiFixture;

namespace {

// A 100 x 100 viewport (screen x 220..320, y 430..530) over a 100 x 400 content pinned to its top.
class ScrollTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        SceneObject& view = Box("View", {270, 480, 100, 100});
        view.AddComponent<RectMask>();
        SceneObject& contentObject = SceneObject::Create("Content", &view);
        content = &contentObject.AddComponent<RectTransform>();
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 400});
        item = Box("Item", {50, 50, 100, 20}, &contentObject).GetComponent<RectTransform>(); // 40..60 above the bottom
        scroll = &view.AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
    }
    float Y() const { return content->GetAnchoredPosition().y; }
    PointerEventData Pointer(Vector2 at) {
        PointerEventData data;
        data.position = at;
        return data;
    }

    RectTransform* content = nullptr;
    RectTransform* item = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, InertiaGlidesAndSlowsByTheDecelerationRate) {
    content->SetAnchoredPosition({0, 100});
    scroll->SetVelocity({0, 600});
    scroll->Step(0.1f);
    const float v1 = 600.0f * std::pow(0.135f, 0.1f);
    EXPECT_NEAR(scroll->GetVelocity().y, v1, 1e-3f);
    EXPECT_NEAR(Y(), 100 + v1 * 0.1f, 1e-3f);
    // A glide that would pass the bottom end is held there elastically and springs back.
    for (int i = 0; i < 120; ++i)
        scroll->Step(1.0f / 60.0f);
    EXPECT_NEAR(Y(), 300.0f, 0.01f) << "content bottom at the view's bottom";
    EXPECT_EQ(scroll->GetVelocity().y, 0.0f);
}

TEST_F(ScrollTest, ElasticEndsSpringBackWithoutOvershootAndClampWhenNotElastic) {
    content->SetAnchoredPosition({0, -50}); // pulled 50 below the top end
    EXPECT_EQ(scroll->OutOfBounds(), (Vector2{0, 50}));
    float previous = Y();
    for (int i = 0; i < 30; ++i) { // half a second, five times the elasticity
        scroll->Step(1.0f / 60.0f);
        EXPECT_GE(Y(), previous) << "moves only towards the end";
        EXPECT_LE(Y(), 0.0f) << "never past it";
        previous = Y();
    }
    EXPECT_NEAR(Y(), 0.0f, 0.05f);

    scroll->elastic = false;
    content->SetAnchoredPosition({0, 320}); // 20 beyond the bottom end
    scroll->Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Y(), 300.0f);
}

TEST_F(ScrollTest, DraggingBeyondAnEndMovesTheContentLessAndLess) {
    scroll->OnBeginDrag(Pointer({270, 480}));
    scroll->OnDrag(Pointer({270, 420})); // 60 up: within the ends, followed exactly
    EXPECT_FLOAT_EQ(Y(), 60.0f);
    scroll->OnDrag(Pointer({270, 580})); // 100 down from the start: 100 beyond the top end
    EXPECT_NEAR(Y(), -(1.0f - 1.0f / (100 * 0.55f / 100 + 1)) * 100, 1e-3f);
    scroll->OnDrag(Pointer({270, 680}));
    EXPECT_GT(Y(), -100.0f) << "never as far as the view's size";
    scroll->OnEndDrag(Pointer({270, 680}));
    for (int i = 0; i < 60; ++i)
        scroll->Step(1.0f / 60.0f);
    EXPECT_NEAR(Y(), 0.0f, 0.05f);
}

TEST_F(ScrollTest, NormalizedPositionWheelAndScrollTo) {
    EXPECT_FLOAT_EQ(scroll->GetNormalizedPosition().y, 1.0f) << "at the top";
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_FLOAT_EQ(Y(), 300.0f);
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_FLOAT_EQ(Y(), 150.0f);

    scroll->wheelStep = 60;
    scroll->Scroll(1); // away from the user: towards the top
    EXPECT_FLOAT_EQ(Y(), 90.0f);
    scroll->Scroll(5);
    EXPECT_FLOAT_EQ(Y(), 0.0f) << "not past the top end";

    // The item near the content's bottom comes just into view at the view's bottom edge.
    scroll->ScrollTo(*item);
    const Rect view = scroll->GameObject().GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_FLOAT_EQ(item->GetScreenRect().y + item->GetScreenRect().height, view.y + view.height);
    EXPECT_FLOAT_EQ(Y(), 260.0f);
}

// The wheel moves the scroll view enabled last, and the earlier one again once that one is disabled.
TEST_F(ScrollTest, TheWheelMovesTheScrollViewEnabledLast) {
    SceneObject& otherView = Box("OtherView", {100, 200, 100, 100});
    otherView.AddComponent<RectMask>();
    auto& otherContent = SceneObject::Create("Content", &otherView).AddComponent<RectTransform>();
    otherContent.SetAnchors({0, 1}, {1, 1});
    otherContent.SetPivot({0.5f, 1});
    otherContent.SetSizeDelta({0, 400});
    auto& other = otherView.AddComponent<ScrollRect>();
    other.content = &otherContent;
    other.horizontal = false;
    for (ScrollRect* each : {scroll, &other}) {
        each->wheelStep = 60;
        each->SetNormalizedPosition({0, 0});
    }
    InputSystem::Main().WheelMoved.Dispatch(1.0f);
    EXPECT_FLOAT_EQ(otherContent.GetAnchoredPosition().y, 240.0f) << "the newest view moves";
    EXPECT_FLOAT_EQ(Y(), 300.0f) << "the earlier one stays";
    otherView.SetActive(false);
    InputSystem::Main().WheelMoved.Dispatch(1.0f);
    EXPECT_FLOAT_EQ(Y(), 240.0f) << "with the newest one disabled, the earlier one moves again";
    EXPECT_FLOAT_EQ(otherContent.GetAnchoredPosition().y, 240.0f);
}

} // namespace
