#pragma once

#include "engine/base/CallbackList.h"

#include <string>

namespace Loomkit::DeepLinks {

// A provider of the links the game was opened with (a deep link or attribution service). It reports
// each link's origin string through DeeplinkCallback.
class IDeepLinksService {
public:
    virtual ~IDeepLinksService() = default;
    virtual void Initialize() = 0;
    Loom::CallbackList<const std::string&> DeeplinkCallback;
};

} // namespace Loomkit::DeepLinks
