#pragma once

namespace Loomkit::Api {

// What the gameplay scene reports to the gameplay flow of the framework. The flow's model
// (Loomkit::Gameplay::GameplayModel) implements it and its module binds it under this interface.
class IGameplayFlow {
public:
    virtual ~IGameplayFlow() = default;
    virtual void StarsChanged(int stars, int totalStars) = 0;
    virtual void GameplayWon(int stars, int totalStars) = 0;
};

} // namespace Loomkit::Api
