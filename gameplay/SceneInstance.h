#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/SceneManager.h"

// The one live component of type T in the loaded scenes (a scene singleton), or null. The
// answer is cached until that component is destroyed.
template <typename T> T* SceneInstance() {
    static Loom::Weak<T> cached;
    if (T* alive = cached.Get())
        return alive;
    T* found = Loom::FindObjectOfType<T>(true);
    cached = Loom::Weak<T>(found);
    return found;
}
