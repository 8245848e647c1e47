#pragma once

#include "engine/base/CallbackList.h"
#include "framework/prefs/JsonFields.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Loomkit::Config {

using Loomkit::Utils::Structures::OrderedJson;

// Base of every configuration class: an authored object loaded from the content folder, one
// chosen per class and injected by its class. Derive through JsonConfig<Derived>.
class AbstractConfig {
public:
    AbstractConfig() = default;
    AbstractConfig(const AbstractConfig&) = delete;
    AbstractConfig& operator=(const AbstractConfig&) = delete;
    virtual ~AbstractConfig() = default;

    // A stand-by value that any non-placeholder of the same class replaces.
    bool isPlaceholder = false;
    // The remote service may overwrite it.
    bool isRemote = false;
    // The key of its remote value; the class name when the asset leaves it empty.
    std::string configID;
    // Invoked after remote values were applied to it.
    Loom::CallbackList<AbstractConfig&> OnChanged;

    // Remote values of one config are small objects.
    static constexpr std::uintmax_t MAX_JSON_BYTES = 1u << 20;

    // Overwrites the members present in the JSON text, then invokes OnChanged. Empty text does
    // nothing. Text the checked JSON entry refuses (not JSON, too large, too deep, a repeated key)
    // or that does not fit fails with std::invalid_argument and leaves the config exactly as it was.
    void ApplyJson(std::string_view json);

    // The name the class was registered under ("EconomyConfig").
    const std::string& ClassName() const { return className; }

    // Every serialized member (the three above first), in declaration order.
    virtual OrderedJson ToJson() const = 0;
    // Overwrites the members present in `json`; `path` names it in errors.
    virtual void ReadJson(const OrderedJson& json, const std::string& path) = 0;

private:
    friend class ConfigClasses;
    std::string className;
};

// The base a configuration class derives from; it lists its own members in VisitFields:
//     class EconomyConfig : public JsonConfig<EconomyConfig> {
//     public:
//         int startHints = 3;
//         template <typename Fields> void VisitFields(Fields& fields) { fields("startHints", startHints); }
//     };
template <typename Derived> class JsonConfig : public AbstractConfig {
public:
    OrderedJson ToJson() const override {
        Utils::Structures::JsonWriter writer;
        const_cast<JsonConfig*>(this)->VisitAll(writer);
        return std::move(writer.object);
    }
    void ReadJson(const OrderedJson& json, const std::string& path) override {
        if (!json.is_object())
            Utils::Structures::Detail::Mismatch(path, "an object", json);
        Utils::Structures::JsonReader reader(json, path);
        VisitAll(reader);
    }

private:
    template <typename Fields> void VisitAll(Fields& fields) {
        fields("isPlaceholder", isPlaceholder)("isRemote", isRemote)("configID", configID);
        static_cast<Derived*>(this)->VisitFields(fields);
    }
};

} // namespace Loomkit::Config
