#pragma once

#include "engine/store/KeyValueStore.h"

#include <optional>
#include <string>

namespace Loomkit::Prefs {

// A single typed preference read from and written to the key-value store on every access;
// there is no cached copy, so two holders of one key always agree. Without a store of its own
// it uses the shared store of the moment, so it never holds on to a store that was replaced.
template <typename T> class CustomPP {
public:
    CustomPP(std::string key, T defaultValue) : Key(std::move(key)), DefaultValue(std::move(defaultValue)) {}
    CustomPP(std::string key, T defaultValue, Loom::KeyValueStore& store)
        : Key(std::move(key)), DefaultValue(std::move(defaultValue)), store(&store) {}
    virtual ~CustomPP() = default;

    const std::string Key;
    const T DefaultValue;

    virtual T Value() const = 0;
    virtual void Value(const T& value) = 0;
    operator T() const { return Value(); }
    // Whatever the store holds under the key, of any kind.
    std::optional<Loom::StoredValue> Stored() const { return Store().FindAny(Key); }

protected:
    Loom::KeyValueStore& Store() const { return store ? *store : Loom::KeyValueStore::Shared(); }

private:
    Loom::KeyValueStore* store = nullptr;
};

// Stored as an integer, 1 for true and 0 for false; any stored integer above 0 reads as true.
class BoolPP final : public CustomPP<bool> {
public:
    using CustomPP::CustomPP;
    using CustomPP::Value;
    bool Value() const override { return Store().GetInt(Key, DefaultValue ? 1 : 0) > 0; }
    void Value(const bool& value) override { Store().SetInt(Key, value ? 1 : 0); }
    BoolPP& operator=(bool value) {
        Value(value);
        return *this;
    }
};

class IntPP final : public CustomPP<int> {
public:
    using CustomPP::CustomPP;
    using CustomPP::Value;
    int Value() const override { return Store().GetInt(Key, DefaultValue); }
    void Value(const int& value) override { Store().SetInt(Key, value); }
    IntPP& operator=(int value) {
        Value(value);
        return *this;
    }
};

class FloatPP final : public CustomPP<float> {
public:
    using CustomPP::CustomPP;
    using CustomPP::Value;
    float Value() const override { return Store().GetFloat(Key, DefaultValue); }
    void Value(const float& value) override { Store().SetFloat(Key, value); }
    FloatPP& operator=(float value) {
        Value(value);
        return *this;
    }
};

// A string preference whose default may be none: a key never written then reads as none.
class StringPP final : public CustomPP<std::optional<std::string>> {
public:
    explicit StringPP(std::string key, std::optional<std::string> defaultValue = std::nullopt)
        : CustomPP(std::move(key), std::move(defaultValue)) {}
    StringPP(std::string key, std::optional<std::string> defaultValue, Loom::KeyValueStore& store)
        : CustomPP(std::move(key), std::move(defaultValue), store) {}
    using CustomPP::Value;
    std::optional<std::string> Value() const override {
        auto stored = Store().FindString(Key);
        return stored ? stored : DefaultValue;
    }
    void Value(const std::optional<std::string>& value) override { Store().SetString(Key, value.value_or("")); }
    StringPP& operator=(std::string value) {
        Value(std::optional<std::string>(std::move(value)));
        return *this;
    }
};

} // namespace Loomkit::Prefs
