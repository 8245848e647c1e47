#include "BoardFixture.h"
#include "gameplay/views/HintView.h"
#include "gameplay/views/TileViewKinds.h"

#include <gtest/gtest.h>

// What the player sees and hears while moving: sounds in order, the hint following the moves,
// and which layer of a crossing a path takes.
namespace {

bool Same(Loom::Color a, Loom::Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a) < 1e-3f;
}

using Kind = Loom::PointerEvent::Kind;
using Sound = GameplaySound;

class MovementFeedbackTest : public BoardFixture {
protected:
    HintView& Hint() const { return *Movement().levelView->hintView; }
    bool HintAt(Point2D cell) const {
        const Loom::Vector3 at = Hint().GetTransform().GetPosition(), centre = ViewAt(cell).CentrePosition();
        return std::abs(at.x - centre.x) < 1e-3f && std::abs(at.y - centre.y) < 1e-3f;
    }
    bool ArrowShown() const {
        return Hint().forwardArrowRenderer->IsEnabled() && (Hint().animatingForward || Hint().animatingBackward);
    }
    bool OutlineShown() const { return Hint().outlineRenderer->IsEnabled(); }
};

// Sample "three-colors": three rows to draw; the last move wins the level.
TEST_F(MovementFeedbackTest, SoundsFollowThePathAndTheWinComesBeforeTheLastDestination) {
    Load("three-colors");
    Drag({{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}});
    EXPECT_EQ(Feedback().sounds, (std::vector<Sound>{Sound::Move, Sound::Move, Sound::Move, Sound::Destination}));

    Drag({{0, 3}, {0, 2}, {0, 1}, {0, 0}, {1, 0}, {2, 0}, {3, 0}}, false);
    Slide({3, 0}, {2, 0}); // one step back
    Pointer(Kind::Up, Pixel({2, 0}));
    Run(10);
    Drag({{2, 0}, {3, 0}, {4, 0}});
    Feedback().sounds.clear();
    Drag({{1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {4, 2}, {4, 1}, {3, 1}, {2, 1}, {2, 2}, {3, 2}});
    std::vector<Sound> expected(10, Sound::Move);
    expected.push_back(Sound::Win);
    expected.push_back(Sound::Destination);
    EXPECT_EQ(Feedback().sounds, expected);
    EXPECT_TRUE(Movement().movementBlocked);
}

// "three-colors" is a tutorial, so it starts with hints on: the arrow moves on with each step, a
// wrong step turns it into an outline on the cell to press, and undoing brings the arrow back.
TEST_F(MovementFeedbackTest, TheHintFollowsMovesUndoAndCutsAndRestartsOnlyWhenItChanges) {
    Load("three-colors");
    ASSERT_TRUE(Movement().hintsEnabled);
    EXPECT_TRUE(ArrowShown());
    EXPECT_TRUE(HintAt({0, 4}));
    Loomkit::Api::LoomApi::HintsDeactivated.Dispatch();
    EXPECT_FALSE(ArrowShown());
    Loomkit::Api::LoomApi::HintsActivated.Dispatch();
    EXPECT_TRUE(ArrowShown());
    EXPECT_TRUE(HintAt({0, 4}));

    Drag({{0, 4}, {1, 4}}, false);
    EXPECT_TRUE(HintAt({1, 4}));
    EXPECT_TRUE(ArrowShown());

    // Off the hinted path: the cell to press is (1, 4); a further wrong step keeps the same hint running.
    Slide({1, 4}, {1, 3});
    EXPECT_TRUE(OutlineShown());
    EXPECT_FALSE(ArrowShown());
    EXPECT_TRUE(HintAt({1, 4}));
    const Loom::Sequence pulse = Hint().hintSequence;
    Slide({1, 3}, {1, 2});
    EXPECT_TRUE(Hint().hintSequence == pulse);
    EXPECT_TRUE(Hint().hintSequence.IsActive());

    // Dragging back over both wrong steps.
    Slide({1, 2}, {1, 3});
    Slide({1, 3}, {1, 4});
    EXPECT_TRUE(ArrowShown());
    EXPECT_FALSE(OutlineShown());
    EXPECT_TRUE(HintAt({1, 4}));
    Pointer(Kind::Up, Pixel({1, 4}));
    Run(10);

    // A cut back to the source also recomputes it.
    Drag({{1, 4}, {2, 4}});
    Click({0, 4});
    Run(20);
    EXPECT_TRUE(HintAt({0, 4}));
    EXPECT_TRUE(ArrowShown());

    Loomkit::Api::LoomApi::HintsDeactivated.Dispatch();
    EXPECT_FALSE(ArrowShown());
    EXPECT_FALSE(OutlineShown());
    Drag({{0, 4}, {1, 4}});
    EXPECT_FALSE(ArrowShown());
}

// Sample "crossing": (2, 2) is a two-layer cell; path 0 crosses it left to right, path 1 top to bottom.
TEST_F(MovementFeedbackTest, EachPathTakesItsOwnLayerOfACrossingAndGivesItBack) {
    Load("crossing");
    auto& crossing = dynamic_cast<MultilayerTileView&>(ViewAt({2, 2}));
    const Loom::Color foreground = crossing.spriteRenderer1->GetColor();
    ASSERT_TRUE(Same(crossing.spriteRenderer2->GetColor(), foreground));
    const auto settle = [&] { Run(30); };

    // Left to right: the layer that runs across (the second drawing) takes path 0's colour.
    Drag({{0, 4}, {0, 3}, {0, 2}, {1, 2}, {2, 2}, {3, 2}});
    settle();
    const Loom::Color across = crossing.spriteRenderer2->GetColor();
    EXPECT_FALSE(Same(across, foreground));
    EXPECT_TRUE(Same(crossing.spriteRenderer1->GetColor(), foreground));

    // Top to bottom: the other layer takes path 1's colour; the first stays.
    Drag({{2, 4}, {2, 3}, {2, 2}, {2, 1}});
    settle();
    EXPECT_FALSE(Same(crossing.spriteRenderer1->GetColor(), foreground));
    EXPECT_FALSE(Same(crossing.spriteRenderer1->GetColor(), across));
    EXPECT_TRUE(Same(crossing.spriteRenderer2->GetColor(), across));

    // Path 1 steps back off the crossing, then out of it: only its layer is given back.
    Drag({{2, 1}, {2, 2}, {2, 3}});
    settle();
    EXPECT_TRUE(Same(crossing.spriteRenderer1->GetColor(), foreground));
    EXPECT_TRUE(Same(crossing.spriteRenderer2->GetColor(), across));

    // Cutting path 0 back before the crossing gives back the other.
    Click({1, 2});
    settle();
    EXPECT_TRUE(Same(crossing.spriteRenderer2->GetColor(), foreground));
}

} // namespace
