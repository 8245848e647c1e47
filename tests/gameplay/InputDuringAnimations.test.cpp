#include "BoardFixture.h"

#include <gtest/gtest.h>

// Presses and drags that arrive while a teleport jump or a cut is still playing.
namespace {

using Kind = Loom::PointerEvent::Kind;

class InputDuringAnimationsTest : public BoardFixture {
protected:
    Loom::Vector2 TipPixel(int tipID) const {
        const TipView& tip = TipViewOf(tipID);
        const Loom::Transform& centre = tip.rootTransform != nullptr ? *tip.rootTransform : tip.GetTransform();
        return FindGameplayCamera()->WorldToScreen(centre.GetPosition());
    }
    // Drags the pressed pointer towards `to` a few pixels a frame until `done` holds.
    template <typename Done> void DragUntil(Point2D from, Point2D to, Done done) {
        const Loom::Vector2 a = Pixel(from), b = Pixel(to);
        for (int i = 1; i <= 40 && !done(); ++i)
            Pointer(Kind::Move, a + (b - a) * (static_cast<float>(i) / 40.0f));
        ASSERT_TRUE(done());
    }
    // Every recorded move has its strip, enabled and a full cell long.
    void ExpectStripsOfEveryMove() const {
        for (const auto& [tipID, moves] : Rules().moves)
            for (const GameplayEventData& move : moves) {
                const ConnectionView* strip =
                    Movement().levelView->tiles.At(move.source->id)->GetConnection(move.direction);
                ASSERT_NE(strip, nullptr)
                    << "no strip leaves (" << move.source->position.x << ", " << move.source->position.y << ")";
                EXPECT_NEAR(strip->GetLength(), 1.0f, 1e-4f);
                EXPECT_NEAR(strip->spriteRenderer->GetColor().a, 1.0f, 1e-4f);
            }
    }
    void ExpectTipSettledOnItsCell(int tipID) const {
        const TipView& tip = TipViewOf(tipID);
        EXPECT_EQ(tip.GetTransform().GetPosition(), ViewAt(TipCell(tipID)).GetTransform().GetPosition());
        EXPECT_FALSE(tip.isMoving);
        // Back to the idle pulse, between 0.8 and 1.
        EXPECT_GE(tip.spriteTransform->GetLocalScale(), 0.8f - 1e-4f);
        EXPECT_LE(tip.spriteTransform->GetLocalScale(), 1.0f + 1e-4f);
    }
};

// Sample "teleport-star": tip 0 starts at (0, 3); (2, 3) is a teleport whose partner is (2, 1).
// The tip is pressed again and dragged, or a cell of its path pressed, while it is still shrinking away.
TEST_F(InputDuringAnimationsTest, InputDuringATeleportJumpLetsTheJumpFinish) {
    for (const bool cut : {false, true}) {
        SCOPED_TRACE(cut ? "cut" : "drag");
        Load("teleport-star");
        Pointer(Kind::Down, Pixel({0, 3}));
        Slide({0, 3}, {1, 3});
        DragUntil({1, 3}, {2, 3}, [&] { return Movement().currentTipView == nullptr; });
        ASSERT_EQ(TipCell(0), (Point2D{2, 1}));
        Pointer(Kind::Up, Pixel({2, 3}));
        const std::size_t moves = Rules().moves.At(0).size();
        ASSERT_GT(TipViewOf(0).spriteTransform->GetLocalScale(), 0.0f);

        if (cut) {
            Click({1, 3});
        } else {
            const Loom::Vector2 at = TipPixel(0);
            Pointer(Kind::Down, at);
            for (int i = 1; i <= 4; ++i)
                Pointer(Kind::Move, at + Loom::Vector2{0.0f, 6.0f * static_cast<float>(i)});
            Pointer(Kind::Up, at + Loom::Vector2{0.0f, 24.0f});
        }
        Run(40);
        EXPECT_EQ(Rules().moves.At(0).size(), moves);
        EXPECT_EQ(TipCell(0), (Point2D{2, 1}));
        ExpectTipSettledOnItsCell(0);
        ExpectStripsOfEveryMove();
    }
}

// Sample "three-colors": tip 0 (colour 1) starts at (0, 4). The path is cut back to (1, 4) and, while the cut
// still plays, the tip is grabbed and dragged forward again along the strips that are fading out.
TEST_F(InputDuringAnimationsTest, DragRightAfterACutLeavesAWholePath) {
    Load("three-colors");
    Drag({{0, 4}, {1, 4}, {2, 4}, {3, 4}});
    Click({1, 4});
    ASSERT_TRUE(Movement().animating);
    bool grabbedDuringCut = false;
    auto handle = TipViewOf(0).SwipeStart.Add([&](int) { grabbedDuringCut = Movement().animating; });
    // Pressed and moved past the drag threshold in the same frame.
    const Loom::Vector2 at = TipPixel(0);
    Loom::InputSystem::Main().Queue().PushPointer(Kind::Down, at);
    Pointer(Kind::Move, at + Loom::Vector2{12.0f, 0.0f});
    handle.Reset();
    ASSERT_TRUE(grabbedDuringCut);
    Slide({1, 4}, {2, 4});
    Slide({2, 4}, {3, 4});
    EXPECT_EQ(TipCell(0), (Point2D{3, 4}));
    EXPECT_TRUE(TipViewOf(0).isMoving);
    Pointer(Kind::Up, Pixel({3, 4}));
    Run(30);
    EXPECT_EQ(Rules().moves.At(0).size(), 3u);
    ExpectTipSettledOnItsCell(0);
    ExpectStripsOfEveryMove();
}

// A win that arrives while the tip is still jumping (a warp as the winning move) lets it land first;
// the disc then grows and fades at the landing cell.
TEST_F(InputDuringAnimationsTest, AWinDuringAJumpPlaysAfterTheLanding) {
    Load("teleport-star");
    TipView& tip = TipViewOf(0);
    const Loom::Vector3 landing = ViewAt({2, 1}).GetTransform().GetPosition();
    tip.Teleport(landing, 0.3f, 0.0f);
    Step();
    tip.AnimateWin();
    Run(90);
    EXPECT_EQ(tip.GetTransform().GetPosition(), landing);
    EXPECT_NEAR(tip.spriteTransform->GetLocalScale(), 3.0f, 1e-3f);
    EXPECT_NEAR(tip.spriteRenderer->GetColor().a, 0.0f, 1e-3f);
}

} // namespace
