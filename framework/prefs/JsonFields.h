#pragma once

#include "engine/base/Color.h"
#include "engine/base/JsonInput.h"

#include <charconv>
#include <concepts>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace Loomkit::Utils::Structures {

using OrderedJson = nlohmann::ordered_json;

// Records and configuration objects list their serialized members once, in declaration order:
//
//     template <typename Fields> void VisitFields(Fields& fields) {
//         fields("packs", packs)("version", version);
//         fields.Required("kind", kind); // authored content that cannot do without it
//     }
//
// Writing produces one JSON object with the members in that order. Reading overwrites only the
// members present in the text: absent ones keep their values, unknown ones are ignored, lists
// are replaced as a whole. A member of the wrong type, or a required member that is absent,
// fails with std::invalid_argument naming its JSON path ("$.packs[2].stars: expected ...").
struct FieldProbe {
    template <typename V> FieldProbe& operator()(const char*, V&) { return *this; }
    template <typename V> FieldProbe& Required(const char*, V&) { return *this; }
};
template <typename T>
concept HasFields = requires(T& record, FieldProbe& probe) {
    record.VisitFields(probe);
};

// A member type that writes and reads its own JSON value (a clip written by its name, say):
//     OrderedJson WriteJsonValue() const;
//     void ReadJsonValue(const OrderedJson& json, const std::string& path); // std::invalid_argument naming path
template <typename T>
concept CustomJsonValue = requires(const T& value, T& target, const OrderedJson& json, const std::string& path) {
    { value.WriteJsonValue() } -> std::same_as<OrderedJson>;
    target.ReadJsonValue(json, path);
};

namespace Detail {
template <typename T> struct IsVector : std::false_type {};
template <typename T, typename A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <typename T> struct IsOptional : std::false_type {};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type {};
template <typename T> struct IsStringMap : std::false_type {};
template <typename V, typename C, typename A> struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};

inline const char* KindOf(const OrderedJson& json) {
    switch (json.type()) {
    case OrderedJson::value_t::null:
        return "null";
    case OrderedJson::value_t::object:
        return "an object";
    case OrderedJson::value_t::array:
        return "an array";
    case OrderedJson::value_t::string:
        return "a string";
    case OrderedJson::value_t::boolean:
        return "a boolean";
    case OrderedJson::value_t::number_float:
        return "a number with a fraction";
    default:
        return "an integer";
    }
}

[[noreturn]] inline void Mismatch(const std::string& path, const char* expected, const OrderedJson& found) {
    throw std::invalid_argument(path + ": expected " + expected + ", found " + KindOf(found));
}

// "#RRGGBB", or "#RRGGBBAA" when the colour is not opaque: the form authors write by hand.
inline std::string ColorToHex(const Loom::Color& color) {
    constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string text = "#";
    const float channels[4] = {color.r, color.g, color.b, color.a};
    const int count = Loom::Color::ToByte(color.a) == 255 ? 3 : 4;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t byte = Loom::Color::ToByte(channels[i]);
        text += DIGITS[byte >> 4];
        text += DIGITS[byte & 15];
    }
    return text;
}
} // namespace Detail

template <typename V> OrderedJson ToJsonValue(const V& value);
template <typename V> void ReadJsonValue(const OrderedJson& json, V& value, const std::string& path);

class JsonWriter {
public:
    template <typename V> JsonWriter& operator()(const char* name, const V& value) {
        object[name] = ToJsonValue(value);
        return *this;
    }
    template <typename V> JsonWriter& Required(const char* name, const V& value) { return (*this)(name, value); }
    OrderedJson object = OrderedJson::object();
};

class JsonReader {
public:
    JsonReader(const OrderedJson& object, std::string path) : object(object), path(std::move(path)) {}
    template <typename V> JsonReader& operator()(const char* name, V& value) {
        auto found = object.find(name);
        if (found != object.end())
            ReadJsonValue(*found, value, path + "." + name);
        return *this;
    }
    template <typename V> JsonReader& Required(const char* name, V& value) {
        if (!object.contains(name))
            throw std::invalid_argument(path + "." + name + ": missing required member");
        return (*this)(name, value);
    }

private:
    const OrderedJson& object;
    std::string path;
};

// The JSON object of a record, members in declaration order.
template <HasFields T> OrderedJson ToJsonObject(const T& record) {
    JsonWriter writer;
    // Visiting does not change the record when writing; VisitFields serves both directions.
    const_cast<T&>(record).VisitFields(writer);
    return std::move(writer.object);
}

// Overwrites the members of `record` that `json` (an object) holds.
template <HasFields T> void ReadJsonObject(const OrderedJson& json, T& record, const std::string& path = "$") {
    if (!json.is_object())
        Detail::Mismatch(path, "an object", json);
    JsonReader reader(json, path);
    record.VisitFields(reader);
}

template <typename V> OrderedJson ToJsonValue(const V& value) {
    if constexpr (CustomJsonValue<V>) {
        return value.WriteJsonValue();
    } else if constexpr (HasFields<V>) {
        return ToJsonObject(value);
    } else if constexpr (std::is_same_v<V, OrderedJson>) {
        return value;
    } else if constexpr (std::is_same_v<V, Loom::Color>) {
        return Detail::ColorToHex(value);
    } else if constexpr (std::is_enum_v<V>) {
        return static_cast<std::underlying_type_t<V>>(value);
    } else if constexpr (Detail::IsOptional<V>::value) {
        return value ? ToJsonValue(*value) : OrderedJson(nullptr);
    } else if constexpr (Detail::IsVector<V>::value) {
        OrderedJson array = OrderedJson::array();
        for (const auto& element : value)
            array.push_back(ToJsonValue(element));
        return array;
    } else if constexpr (Detail::IsStringMap<V>::value) {
        OrderedJson object = OrderedJson::object();
        for (const auto& [key, element] : value)
            object[key] = ToJsonValue(element);
        return object;
    } else if constexpr (std::is_same_v<V, float>) {
        // Through the shortest text of the float, so 0.1f is written "0.1" and reads back exactly.
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        double widened = 0;
        std::from_chars(text, end, widened);
        return widened;
    } else {
        static_assert(std::is_arithmetic_v<V> || std::is_same_v<V, std::string>, "unsupported member type");
        return value;
    }
}

template <typename V> void ReadJsonValue(const OrderedJson& json, V& value, const std::string& path) {
    using Detail::Mismatch;
    if constexpr (CustomJsonValue<V>) {
        value.ReadJsonValue(json, path);
    } else if constexpr (HasFields<V>) {
        ReadJsonObject(json, value, path);
    } else if constexpr (std::is_same_v<V, OrderedJson>) {
        value = json;
    } else if constexpr (std::is_same_v<V, Loom::Color>) {
        const auto color = json.is_string() ? Loom::Color::FromHex(json.get<std::string>()) : std::nullopt;
        if (!color)
            throw std::invalid_argument(path + ": expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        value = *color;
    } else if constexpr (std::is_same_v<V, bool>) {
        if (!json.is_boolean())
            Mismatch(path, "a boolean", json);
        value = json.get<bool>();
    } else if constexpr (std::is_enum_v<V>) {
        std::underlying_type_t<V> raw{};
        ReadJsonValue(json, raw, path);
        value = static_cast<V>(raw);
    } else if constexpr (std::is_integral_v<V>) {
        if (!json.is_number_integer())
            Mismatch(path, "an integer", json);
        bool inRange;
        if (json.is_number_unsigned()) {
            const auto raw = json.get<unsigned long long>();
            inRange = raw <= static_cast<unsigned long long>(std::numeric_limits<V>::max());
            value = static_cast<V>(raw);
        } else {
            const auto raw = json.get<long long>();
            inRange = raw >= static_cast<long long>(std::numeric_limits<V>::min()) &&
                      (raw < 0 || static_cast<unsigned long long>(raw) <=
                                      static_cast<unsigned long long>(std::numeric_limits<V>::max()));
            if (inRange)
                value = static_cast<V>(raw);
        }
        if (!inRange)
            throw std::invalid_argument(path + ": integer out of range");
    } else if constexpr (std::is_floating_point_v<V>) {
        if (!json.is_number())
            Mismatch(path, "a number", json);
        value = json.get<V>();
    } else if constexpr (std::is_same_v<V, std::string>) {
        if (!json.is_string())
            Mismatch(path, "a string", json);
        value = json.get<std::string>();
    } else if constexpr (Detail::IsOptional<V>::value) {
        if (json.is_null()) {
            value.reset();
        } else {
            typename V::value_type inner = value.value_or(typename V::value_type{});
            ReadJsonValue(json, inner, path);
            value = std::move(inner);
        }
    } else if constexpr (Detail::IsVector<V>::value) {
        if (!json.is_array())
            Mismatch(path, "an array", json);
        V read;
        read.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename V::value_type element{};
            ReadJsonValue(json[i], element, path + "[" + std::to_string(i) + "]");
            read.push_back(std::move(element));
        }
        value = std::move(read);
    } else if constexpr (Detail::IsStringMap<V>::value) {
        if (!json.is_object())
            Mismatch(path, "an object", json);
        V read;
        for (auto it = json.begin(); it != json.end(); ++it)
            ReadJsonValue(it.value(), read[it.key()], path + "." + it.key());
        value = std::move(read);
    } else {
        static_assert(sizeof(V) == 0, "unsupported member type");
    }
}

// Compact JSON text (no white space) of a record.
template <HasFields T> std::string ToJsonText(const T& record) {
    return ToJsonObject(record).dump();
}

// Stored records: a player's progress over thousands of levels stays far below this.
inline constexpr std::uintmax_t MAX_RECORD_TEXT_BYTES = 16u << 20;

// Overwrites `record` from JSON text; text the checked JSON entry refuses (not JSON, too large,
// too deep, a repeated key) fails with std::invalid_argument naming `sourceName`.
template <HasFields T> void ReadJsonText(std::string_view text, T& record, const std::string& sourceName = "record") {
    OrderedJson parsed;
    try {
        parsed = Loom::JsonInput::Parse(text, sourceName, MAX_RECORD_TEXT_BYTES);
    } catch (const Loom::JsonInputError& error) {
        throw std::invalid_argument(error.what());
    }
    ReadJsonObject(parsed, record);
}

} // namespace Loomkit::Utils::Structures
