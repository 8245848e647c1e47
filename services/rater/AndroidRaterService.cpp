/*
 * Shows the rating prompt as a window and, once the player agrees to rate, opens the store page
 * for the configured bundle id and hides that window.
 */
#include "services/rater/AndroidRaterService.h"

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "framework/ui/StoreURL.h"
#include "services/rater/RaterWindow.h"

namespace Loomkit::Rater {

void AndroidRaterService::ShowRater() {
    // A factory found by the search is not kept in the field, so the next call searches again.
    Windows::WindowFactory* factory =
        windowFactory != nullptr ? windowFactory : Loom::SceneManager::FindObjectOfType<Windows::WindowFactory>(true);
    if (factory == nullptr) {
        Loom::Log::Warning("[Rater] No window factory: the rating prompt is not shown");
        return;
    }
    factory->CreateWindow<RaterWindow>().Show();
}

void AndroidRaterService::RateClicked() {
    Loom::Application::OpenURL(Utils::Store::StoreURL::GetStoreURL(raterConfig->googlePlayBundleID));
    windowModel->Hide<RaterWindow>();
}

} // namespace Loomkit::Rater
