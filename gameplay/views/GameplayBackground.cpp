/*
 * Dresses the backdrop in a colour scheme and keeps it covering the camera's view. Start takes the
 * scheme from the provider if there is one, and Configure can be called again for another scheme.
 * FitToCamera ends each configuration and runs again in every LateUpdate, so sprite and particles
 * follow the camera as it moves or changes size.
 */
#include "gameplay/views/GameplayBackground.h"

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/ColorConfig.h"
#include "gameplay/ColorConfigProvider.h"

void GameplayBackground::Awake() {
    if (spriteRenderer == nullptr)
        spriteRenderer = GetComponent<Loom::SpriteRenderer>();
}

void GameplayBackground::Start() {
    if (const auto* provider = ColorConfigProvider::GetInstance())
        Configure(provider->Scheme());
}

void GameplayBackground::Configure(const ColorConfig& scheme) {
    if (spriteRenderer != nullptr) {
        // The plain colour goes on first and remains if the picture throws. White follows only
        // after SetPicture has succeeded, so that the scheme's colour does not tint the picture.
        spriteRenderer->SetColor(scheme.backgroundColor);
        if (!scheme.backgroundPicture.empty()) {
            try {
                spriteRenderer->SetPicture(scheme.backgroundPicture);
                spriteRenderer->SetColor(Loom::Color::White());
            } catch (const std::exception& error) {
                Loom::Log::Error(std::string("[Gameplay] Background picture of colour scheme \"") + scheme.name +
                                 "\" not shown: " + error.what());
            }
        }
    }
    // Effects of the previous scheme go first; otherwise they would pile up with each call, and
    // FitToCamera would still reach for them.
    for (Loom::SceneObject* old : particles)
        old->Destroy();
    particles.clear();
    for (const std::string& name : scheme.particles) {
        const auto found = particleTemplates.find(name);
        if (found == particleTemplates.end()) {
            // An unknown name costs only its own effect; the names after it are still handled.
            Loom::Log::Warning("[Gameplay] Colour scheme \"" + scheme.name + "\" names the unknown particle effect \"" +
                               name + "\"");
            continue;
        }
        particles.push_back(&found->second.Instantiate(&GameObject()));
    }
    FitToCamera();
}

void GameplayBackground::LateUpdate() {
    FitToCamera();
}

void GameplayBackground::FitToCamera() {
    if (camera == nullptr)
        return;
    // orthographicSize is half the view's height: a size of 5 with an aspect of 0.5 gives a view 5
    // wide and 10 high, and emission half extents of 2.5 by 5.
    const float height = 2.0f * camera->orthographicSize;
    const Loom::Vector2 view{height * camera->Aspect(), height};
    const Loom::Vector3 centre = camera->GetTransform().GetPosition();
    // Only x and y follow the camera; the background keeps its own z and so its depth.
    GetTransform().SetPosition({centre.x, centre.y, GetTransform().GetPosition().z});
    if (spriteRenderer != nullptr)
        spriteRenderer->SetSize(view);
    for (Loom::SceneObject* particle : particles)
        for (auto* effect : particle->GetComponentsInChildren<Loom::ParticleEffect>())
            effect->Simulation().SetEmitHalfExtents(view * 0.5f);
}
