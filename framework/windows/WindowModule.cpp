/*
 * Registers the window system's objects with the context, then starts the model. Initialize()
 * fetches the model through the bindings, so MapBindings() has to run first.
 */
#include "framework/windows/WindowModule.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"

#include "framework/windows/CloseWindowButton.h"
#include "framework/windows/WindowFactory.h"
#include "framework/windows/WindowModel.h"

namespace Loomkit::Windows {

void WindowModule::MapBindings() {
    injectionBinder->BindSingleton<WindowModel>();
    // The factory already exists in the scene, so that instance is bound; without one an error is
    // logged and the other bindings are still made.
    if (WindowFactory* factory = Loom::SceneManager::FindObjectOfType<WindowFactory>(true))
        injectionBinder->BindValue(*factory);
    else
        Loom::Log::Error("[Windows] No WindowFactory in the loaded scenes: windows cannot be made");
    injectionBinder->BindSingleton<WindowShownSignal>();
    injectionBinder->BindSingleton<WindowHiddenSignal>();
    mediationBinder->Bind<CloseWindowButton>().To<CloseWindowButtonMediator>();

}

void WindowModule::Initialize() {
    GetInstance<WindowModel>().Init();
}

} // namespace Loomkit::Windows
