#include "BoardFixture.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/scene/GameplayTemplates.h"
#include "gameplay/views/GameplayBackground.h"
#include "gameplay/views/GameplaySafeArea.h"
#include "gameplay/views/HintView.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <utility>

namespace {

using Loomkit::Api::GameplaySafeArea;

class BoardViewsTest : public BoardFixture {};

TEST_F(BoardViewsTest, StripPoolGrowsOnlyWhenEveryStripIsInUse) {
    Load("three-colors");
    auto& pool = ConnectionFactory::RequireInstance();
    ASSERT_TRUE(pool.connectionViewPool.empty());
    TileView& parent = ViewAt({2, 2});
    std::vector<ConnectionView*> used;
    for (int i = 0; i < 8; ++i) {
        ConnectionView* strip = ConnectionFactory::GetConnectionView();
        strip->Enable(Loom::Color::White(), {1, 0}, &parent, Loom::Color::White());
        parent.AddConnection(strip);
        used.push_back(strip);
    }
    EXPECT_EQ(pool.connectionViewPool.size(), 8u);
    ConnectionView* ninth = ConnectionFactory::GetConnectionView();
    EXPECT_EQ(std::count(used.begin(), used.end(), ninth), 0);
    EXPECT_EQ(pool.connectionViewPool.size(), 9u);
    used[3]->Disable();
    EXPECT_EQ(std::count(parent.connectionViews.begin(), parent.connectionViews.end(), used[3]), 0);
    // The ninth copy was never enabled, so it is the first free strip; once it is in use, the disabled one comes back.
    ninth->Enable(Loom::Color::White(), {0, 1}, &parent, Loom::Color::White());
    parent.AddConnection(ninth);
    EXPECT_EQ(ConnectionFactory::GetConnectionView(), used[3]);
    EXPECT_EQ(pool.connectionViewPool.size(), 9u);
    EXPECT_EQ(parent.GetConnection({0, 1}), ninth);
    EXPECT_EQ(parent.GetConnection({-1, 0}), nullptr);
}

TEST_F(BoardViewsTest, StepHintGrowsThenWipesAndLoops) {
    Load("three-colors"); // the tutorial starts with the hint display on
    HintView& hint = *Movement().levelView->hintView;
    ASSERT_TRUE(hint.forwardArrowRenderer->IsEnabled());
    const auto next = Movement().hintsModel->GetNextHint();
    ASSERT_TRUE(next && next->direction != Point2D::zero);
    EXPECT_EQ(hint.GetTransform().GetPosition(), Movement().levelView->tiles.At(next->targetTileID)->CentrePosition());
    EXPECT_FLOAT_EQ(hint.GetTransform().GetLocalRotation(), next->direction.ToDegrees());

    // Restart the cycle at a known frame.
    hint.AnimateForward(hint.GetTransform().GetPosition(), Loom::Color::White(), next->direction, 2.5f);
    std::vector<std::pair<float, float>> samples; // (length, wipe) after each frame
    for (int frame = 0; frame < 64; ++frame) {
        Step();
        samples.emplace_back(hint.forwardArrowRenderer->GetLength(), hint.Fill());
    }
    EXPECT_NEAR(samples[14].first, 2.5f * 15.0f / 30.0f, 0.05f); // growing for 0.5 s
    EXPECT_FLOAT_EQ(samples[29].first, 2.5f);
    EXPECT_FLOAT_EQ(samples[29].second, 0.0f);
    EXPECT_NEAR(samples[44].second, 0.5f, 0.05f); // wiping for 0.5 s
    EXPECT_FLOAT_EQ(samples[44].first, 2.5f);
    EXPECT_FLOAT_EQ(samples[59].first, 0.0f); // wiped away: growing again
    EXPECT_GT(samples[63].first, 0.0f);

    // No hint leaves the drawing as it is; stopping hides it.
    Movement().levelView->AnimateHints(std::nullopt);
    EXPECT_TRUE(hint.forwardArrowRenderer->IsEnabled());
    Movement().OnTurnOffHints();
    EXPECT_FALSE(hint.forwardArrowRenderer->IsEnabled());
    EXPECT_FALSE(hint.animatingForward || hint.animatingBackward);
}

TEST_F(BoardViewsTest, CutHintPulsesTheOutlineUntilStopped) {
    Load("teleport-star");
    HintView& hint = *Movement().levelView->hintView;
    const Loom::Vector3 cell = ViewAt({1, 3}).CentrePosition();
    hint.AnimatePoint(cell, Loom::Color::White());
    EXPECT_TRUE(hint.outlineRenderer->IsEnabled());
    EXPECT_EQ(hint.GetTransform().GetPosition(), cell);
    std::vector<float> scales;
    for (int frame = 0; frame < 160; ++frame) {
        Step();
        scales.push_back(hint.outlineTransform->GetLocalScale());
    }
    // Down to 0.75 over 0.65 s and back to 1 over 0.65 s, forever.
    EXPECT_NEAR(*std::min_element(scales.begin(), scales.begin() + 78), 0.75f, 0.01f);
    EXPECT_NEAR(scales[38], 0.75f, 0.03f);
    EXPECT_NEAR(scales[77], 1.0f, 0.03f);
    EXPECT_NEAR(scales[116], 0.75f, 0.03f);
    hint.StopAnimation();
    Run(5);
    EXPECT_FALSE(hint.outlineRenderer->IsEnabled());
    EXPECT_FALSE(hint.hintSequence.IsActive());
}

TEST_F(BoardViewsTest, BoardIsCentredInTheSafeAreaAndPreFilledCellsShowWithoutSound) {
    Load("three-colors");
    // Sources carry their colour from the start, drawn at once and silently.
    EXPECT_TRUE(Feedback().sounds.empty());
    const Loom::Vector3 centre = (ViewAt({0, 0}).CentrePosition() + ViewAt({4, 4}).CentrePosition()) * 0.5f;
    EXPECT_NEAR(centre.x, 0.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Movement().referenceDistance, 1.0f);
    EXPECT_FLOAT_EQ(Movement().levelView->GetTransform().GetScale(), 1.0f);
}

TEST_F(BoardViewsTest, BoardSitsInTheCentreOfTheSafeAreaAndShrinksToFitIt) {
    struct Case {
        Loom::Rect notch; // top-left origin, as the screen reports it
        float centrePixelY;
        float scale;
    };
    // 5 x 5 cells at 960 / 11.2 pixels per cell: 428.6 pixels of board at scale 1; the board keeps
    // a margin inside the safe area.
    const float margin = GameplaySafeArea::MARGIN_SHARE * 540.0f;
    const Case cases[] = {{{0, 120, 540, 600}, 420.0f, 1.0f},
                          {{0, 600, 540, 300}, 750.0f, (300.0f - 2 * margin) / (5 * 960 / 11.2f)}};
    for (const Case& c : cases) {
        Loom::Screen::SetSafeAreaOverride(c.notch);
        Load("three-colors");
        const Loom::Vector3 centre = (ViewAt({0, 0}).CentrePosition() + ViewAt({4, 4}).CentrePosition()) * 0.5f;
        EXPECT_NEAR(FindGameplayCamera()->WorldToScreen(centre).y, c.centrePixelY, 0.5f);
        EXPECT_NEAR(Movement().levelView->GetTransform().GetScale(), c.scale, 1e-4f);
        EXPECT_NEAR(Movement().referenceDistance, c.scale, 1e-4f);
    }
    Loom::Screen::SetSafeAreaOverride(std::nullopt);
}

// A board 8 cells wide is wider than the screen at scale 1: it shrinks to the margin, not to the edge.
TEST_F(BoardViewsTest, AWideBoardKeepsItsMarginFromTheScreenEdges) {
    Load(4, 36); // a baked board of the 8-column warp set
    const float margin = GameplaySafeArea::MARGIN_SHARE * 540.0f;
    float left = 1e9f, right = -1e9f;
    for (const auto& [id, view] : Movement().levelView->tiles) {
        const float x = FindGameplayCamera()->WorldToScreen(view->CentrePosition()).x;
        left = std::min(left, x), right = std::max(right, x);
    }
    const float cell = (right - left) / 7.0f; // 8 columns
    ASSERT_GT(cell, 0.0f);
    EXPECT_NEAR(left - cell * 0.5f, margin, 0.5f);
    EXPECT_NEAR(right + cell * 0.5f, 540.0f - margin, 0.5f);
}

// The backdrop reaches every screen edge, portrait or landscape, also after the window is resized
// while the board is shown; the ambient particles start anywhere in that view.
TEST_F(BoardViewsTest, BackgroundCoversTheWholeViewAtAnyAspect) {
    Load("three-colors");
    auto& background = GameplayBackground::RequireInstance();
    ASSERT_FALSE(background.particles.empty());
    for (const auto& [width, height] : {std::pair{540, 960}, std::pair{960, 540}, std::pair{1200, 500}}) {
        Loom::Screen::SetSize(width, height);
        Step();
        const Loom::Vector2 half = background.spriteRenderer->GetSize() * 0.5f;
        const Loom::Vector3 centre = background.GetTransform().GetPosition();
        const Loom::Vector2 topLeft = FindGameplayCamera()->WorldToScreen(centre + Loom::Vector3{-half.x, half.y});
        const Loom::Vector2 bottomRight = FindGameplayCamera()->WorldToScreen(centre + Loom::Vector3{half.x, -half.y});
        EXPECT_NEAR(topLeft.x, 0.0f, 0.5f) << width << "x" << height;
        EXPECT_NEAR(topLeft.y, 0.0f, 0.5f) << width << "x" << height;
        EXPECT_NEAR(bottomRight.x, static_cast<float>(width), 0.5f) << width << "x" << height;
        EXPECT_NEAR(bottomRight.y, static_cast<float>(height), 0.5f) << width << "x" << height;
        for (Loom::SceneObject* particle : background.particles) {
            auto* effect = particle->GetComponentInChildren<Loom::ParticleEffect>();
            ASSERT_NE(effect, nullptr);
            EXPECT_NEAR(effect->Simulation().Settings().emitHalfExtents.x, half.x, 1e-4f);
        }
    }
}

TEST(GameplaySafeAreaInset, KeepsAPixelWhenTheAreaIsNarrowerThanTwoMargins) {
    EXPECT_EQ(GameplaySafeArea::Inset({10, 20, 100, 200}, 5), (Loom::Rect{15, 25, 90, 190}));
    EXPECT_EQ(GameplaySafeArea::Inset({10, 20, 8, 200}, 5), (Loom::Rect{13.5f, 25, 1, 190}));
}

} // namespace
