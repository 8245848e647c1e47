#pragma once

#include "framework/config/AbstractConfig.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <typeindex>

namespace Loomkit::Config {

// The configuration classes the game knows, by the name their content files use
// ("content/config/EconomyConfig.json" holds EconomyConfig objects). Each feature module
// registers its classes while mapping, before the configuration module loads anything.
class ConfigClasses {
public:
    // A required class's content must hold at least one object of it: without one the game
    // cannot start, and the content is refused before the first screen, naming the file.
    enum class Need { Required, Optional };

    template <typename T> void Register(std::string name, Need need = Need::Required) {
        static_assert(std::is_base_of_v<AbstractConfig, T>, "configuration classes derive from JsonConfig");
        names.insert_or_assign(std::type_index(typeid(T)), name);
        if (need == Need::Required)
            required.insert(name);
        else
            required.erase(name);
        makers.insert_or_assign(std::move(name), [](const std::string& className) {
            std::unique_ptr<AbstractConfig> config = std::make_unique<T>();
            config->className = className;
            return config;
        });
    }

    bool Contains(const std::string& name) const { return makers.contains(name); }
    // A new object of the named class with its constructor's values; nullptr for an unknown name.
    std::unique_ptr<AbstractConfig> Make(const std::string& name) const {
        auto found = makers.find(name);
        return found == makers.end() ? nullptr : found->second(name);
    }
    // The registered name of a class, or nullptr.
    const std::string* NameOf(std::type_index type) const {
        auto found = names.find(type);
        return found == names.end() ? nullptr : &found->second;
    }

    const std::set<std::string>& Required() const { return required; }

private:
    std::map<std::string, std::unique_ptr<AbstractConfig> (*)(const std::string&)> makers;
    std::set<std::string> required;
    std::map<std::type_index, std::string> names;
};

} // namespace Loomkit::Config
