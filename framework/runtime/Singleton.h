#pragma once

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/runtime/DontDestroyOnLoad.h"
#include "framework/runtime/SingletonName.h"

#include <stdexcept>
#include <type_traits>
#include <vector>

namespace Loomkit::Runtime {

// Base of scene components of which one instance is expected (derive as
// `class AudioController : public Singleton<AudioController>`). `Instance()` finds the one in
// the loaded scenes, or makes one that lives across scene loads. A scene singleton destroyed
// with its scene is found again in the next scene. Two live instances are an error of the scene:
// it is logged and the first is used. A class that cannot be made on its own (abstract, or
// needing constructor arguments) is never made: `Instance()` then answers null when none is live.
template <typename T> class Singleton : public Loom::Component {
public:
    static T* Instance() {
        if (T* found = Find())
            return found;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            if (IsQuitting())
                return nullptr;
            Loom::SceneObject& object = Loom::SceneObject::Create(FullClassName<T>());
            T& created = object.AddComponent<T>();
            instance = &created;
            object.AddComponent<DontDestroyOnLoad>();
            return &created;
        } else {
            return nullptr;
        }
    }

    // The live instance, never creating one: for the scene singletons that the scene builder
    // places (a stray board controller made on demand would start a level of its own), and for
    // code that only wants to talk to the singleton if it is there (unsubscribing while a scene
    // is torn down). Reports two instances like Instance().
    static T* InstanceIfExists() { return Find(); }
    // Like InstanceIfExists(), for callers that cannot go on without it: throws
    // std::logic_error("<class> not found in the scene") when none is live.
    static T& RequireInstance() {
        if (T* found = Find())
            return *found;
        throw std::logic_error(ClassName<T>() + " not found in the scene");
    }

    // Set once the application has been asked to quit: from then on nothing is created.
    static bool IsQuitting() { return Loom::Application::IsQuitRequested(); }

private:
    static T* Find() {
        if (T* stored = instance.Get())
            return stored;
        const std::vector<T*> found = Loom::FindObjectsOfType<T>(true);
        if (found.size() == 1) {
            instance = found.front();
            return found.front();
        }
        if (found.size() > 1) {
            Loom::Log::Error("More than 1 instance of singleton class!");
            return found.front();
        }
        return nullptr;
    }

    static inline Loom::Weak<T> instance;
};

// Like Singleton, but never creates one: the instance is placed in a scene or assigned.
template <typename T> class ProtectedSingleton : public Loom::Component {
public:
    static T* GetInstance() {
        if (T* stored = mInstance.Get())
            return stored;
        if (T* first = Loom::FindObjectOfType<T>(true))
            return first;
        Loom::Log::Error("Instance of " + ClassName<T>() + " not found!");
        return nullptr;
    }
    static void SetInstance(T* value) { mInstance = value; }

private:
    static inline Loom::Weak<T> mInstance;
};

} // namespace Loomkit::Runtime
