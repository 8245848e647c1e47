#pragma once

#include "engine/base/CallbackList.h"

namespace Loomkit::Utils::Extensions {

// How the game invokes its callback lists: the list runs when it holds callbacks, and the
// caller learns whether anything ran (to fall back to a default when nobody listened).
class CallbackExtensions {
public:
    template <typename... Args, typename... Values>
    static bool Dispatch(Loom::CallbackList<Args...>& callbacks, Values&&... values) {
        return callbacks.Dispatch(std::forward<Values>(values)...);
    }
};

class DelegateExtensions {
public:
    // The list holds at least one callback.
    template <typename... Args> static bool IsValid(const Loom::CallbackList<Args...>& callbacks) {
        return !callbacks.Empty();
    }
};

} // namespace Loomkit::Utils::Extensions
