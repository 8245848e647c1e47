/*
 * Implements the key-value store on a map whose values are an int, a float or a string. The
 * setters replace whatever the key held, its kind included, and the typed lookups all go through
 * one template that converts nothing.
 */
#pragma once

#include "engine/store/KeyValueStore.h"

#include <map>
#include <string>
#include <variant>

namespace Loom {

// A store that lives in memory only; for tests and for runs that must leave no trace.
class MemoryStore final : public KeyValueStore {
public:
    std::optional<int> FindInt(std::string_view key) const override { return Find<int>(key); }
    std::optional<float> FindFloat(std::string_view key) const override { return Find<float>(key); }
    std::optional<std::string> FindString(std::string_view key) const override { return Find<std::string>(key); }

    std::optional<StoredValue> FindAny(std::string_view key) const override {
        auto found = values.find(key);
        if (found == values.end())
            return std::nullopt;
        if (const int* i = std::get_if<int>(&found->second))
            return StoredValue{"int", std::to_string(*i)};
        // std::to_string writes six decimals, so 0.5 becomes "0.500000" and very small values lose
        // digits.
        if (const float* f = std::get_if<float>(&found->second))
            return StoredValue{"float", std::to_string(*f)};
        return StoredValue{"string", std::get<std::string>(found->second)};
    }

    void SetInt(std::string_view key, int value) override { values[std::string(key)] = value; }
    void SetFloat(std::string_view key, float value) override { values[std::string(key)] = value; }
    void SetString(std::string_view key, std::string_view value) override {
        values[std::string(key)] = std::string(value);
    }

    std::size_t Count() const { return values.size(); }

private:
    // An int 3 asked for as a float gives nothing, just like a key that was never set.
    template <typename T> std::optional<T> Find(std::string_view key) const {
        auto found = values.find(key);
        if (found == values.end())
            return std::nullopt;
        if (const T* value = std::get_if<T>(&found->second))
            return *value;
        return std::nullopt;
    }

    // std::less<> lets find take a string_view directly, without building a std::string for each
    // lookup.
    std::map<std::string, std::variant<int, float, std::string>, std::less<>> values;
};

} // namespace Loom
