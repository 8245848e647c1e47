#pragma once

#include "framework/context/LoomSignal.h"

#include <string>

namespace Loomkit::DeepLinks {

// The install origin is settled (it carries the stored origin).
class DeepLinkInitializedSignal : public Context::LoomSignal<std::string> {};
// A link was reported (it carries the link's origin).
class DeepLinkCalledSignal : public Context::LoomSignal<std::string> {};

} // namespace Loomkit::DeepLinks
