#pragma once

#include <string>

namespace Loom {

class SceneObject;

// "Root/Panel/Button": the names from the object's root down to it, for messages, dumps and
// `tap NAME` in input scripts.
std::string UiNamePath(const SceneObject& object);

} // namespace Loom
