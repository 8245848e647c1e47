#include "UiFixture.h"

#include "engine/app/FrameLoop.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiParticles.h"

using namespace Loom;
using Loom::Testing::UiFixture;

namespace {

// One particle flying straight up at 100 canvas units a second for a second, 20 units wide.
ParticleEmitterSettings OneUp() {
    ParticleEmitterSettings settings;
    settings.looping = false;
    settings.rate = 0.0f;
    settings.burst = 1;
    settings.lifetimeMin = settings.lifetimeMax = 1.0f;
    settings.speedMin = settings.speedMax = 100.0f;
    settings.directionDegrees = 90.0f;
    settings.spreadDegrees = 0.0f;
    settings.startSize = settings.endSize = 20.0f;
    settings.startColor = settings.endColor = Color::White();
    return settings;
}

TEST_F(UiFixture, InterfaceParticlesRiseFromTheElementsCentreUpTheScreenAndEndWithTheirLives) {
    canvas->SetReferenceResolution({270.0f, 480.0f}); // two screen pixels a canvas unit
    SceneObject& burst = Box("Burst", {135, 240, 50, 50});
    burst.GetComponent<Image>()->SetEnabled(false);
    auto& particles = burst.AddComponent<UiParticles>(OneUp());
    EXPECT_FALSE(particles.raycastTarget);
    particles.SetColor(Color(1.0f, 0.5f, 0.0f, 1.0f));
    burst.AddComponent<CanvasGroup>().alpha = 0.5f;
    canvas->BuildMesh(device);
    EXPECT_EQ(canvas->Mesh().QuadCount(), 0u) << "nothing before it plays";

    particles.Play();
    FrameLoop::Main().Run(5, 0.1f); // the burst, then half a second of flight: 50 units up
    canvas->BuildMesh(device);
    ASSERT_EQ(canvas->Mesh().QuadCount(), 1u);
    const auto& v = canvas->Mesh().Vertices();
    // Centre (270, 480) on the screen, 100 pixels higher, 40 pixels wide.
    EXPECT_NEAR(v[0].position.x, 250.0f, 0.5f);
    EXPECT_NEAR(v[2].position.x, 290.0f, 0.5f);
    EXPECT_NEAR((v[0].position.y + v[2].position.y) * 0.5f, 380.0f, 10.0f);
    EXPECT_LT((v[0].position.y + v[2].position.y) * 0.5f, 480.0f - 80.0f) << "up the screen";
    EXPECT_FLOAT_EQ(v[0].color.g, 0.5f) << "tinted";
    EXPECT_FLOAT_EQ(v[0].color.a, 0.5f) << "faded with its group";

    FrameLoop::Main().Run(6, 0.1f); // past its second of life
    canvas->BuildMesh(device);
    EXPECT_EQ(canvas->Mesh().QuadCount(), 0u);
    EXPECT_FALSE(particles.IsAlive());
}

} // namespace
