/*
 * Runs a template's builder on a fresh root object and destroys that root again if the builder
 * throws.
 */
#include "engine/scene/Template.h"

#include "engine/scene/SceneManager.h"

#include <stdexcept>

namespace Loom {

Template::Template(std::string name, Builder builder) : name(std::move(name)), builder(std::move(builder)) {}

SceneObject& Template::Instantiate(SceneObject* parent) const {
    if (!builder)
        throw std::logic_error("Template::Instantiate: the template '" + name + "' is empty");
    // Declared before the root exists, so the batch spans creation and builder and ends only on
    // leaving the function.
    SceneManager::AwakeBatch batch;
    SceneObject& root = SceneObject::Create(name, parent);
    try {
        builder(root);
    } catch (...) {
        // No half-built copy is left behind.
        root.Destroy();
        throw;
    }
    return root;
}

} // namespace Loom
