#pragma once

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/runtime/DontDestroyOnLoad.h"
#include "framework/runtime/SingletonName.h"

#include <vector>

namespace Loomkit::Runtime {

// Base of scene components of which one instance is expected (derive as
// `class AudioController : public Singleton<AudioController>`). `Instance()` finds the one in
// the loaded scenes, or makes one that lives across scene loads. A scene singleton destroyed
// with its scene is found again in the next scene.
template <typename T> class Singleton : public Loom::Component {
public:
    static T* Instance() {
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
        if (IsQuitting())
            return nullptr;
        Loom::SceneObject& object = Loom::SceneObject::Create(FullClassName<T>());
        T& created = object.AddComponent<T>();
        instance = &created;
        object.AddComponent<DontDestroyOnLoad>();
        return &created;
    }

    // The stored or the first live instance, never creating one: for code that only wants to
    // talk to the singleton if it is there (e.g. unsubscribing while a scene is torn down).
    static T* InstanceIfExists() {
        if (T* stored = instance.Get())
            return stored;
        return Loom::FindObjectOfType<T>(true);
    }

    // Set once the application has been asked to quit: from then on nothing is created.
    static bool IsQuitting() { return Loom::Application::IsQuitRequested(); }

private:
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
