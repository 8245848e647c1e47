#pragma once

#include "core/Directions.h"
#include "engine/base/Log.h"

#include <cstdint>
#include <type_traits>

namespace Loomkit::Utils::Extensions {

// Number of named members of an enumeration; specialised beside each enum that needs it.
template <typename T> struct EnumMemberCount;

template <> struct EnumMemberCount<Math::DirectionTetra> : std::integral_constant<std::int32_t, 4> {};
template <> struct EnumMemberCount<Math::DirectionCornerTetra> : std::integral_constant<std::int32_t, 4> {};
template <> struct EnumMemberCount<Math::DirectionHex> : std::integral_constant<std::int32_t, 6> {};
template <> struct EnumMemberCount<Math::DirectionCornerHex> : std::integral_constant<std::int32_t, 6> {};

class EnumExtensions {
public:
    // The number of named members of the enum T; for a type that is not an enum it logs
    // an error and returns 0.
    template <typename T> static std::int32_t NumItems() {
        if constexpr (std::is_enum_v<T>) {
            return EnumMemberCount<T>::value;
        } else {
            Loom::Log::Error("Cannot call this method on non-enum!");
            return 0;
        }
    }
};

} // namespace Loomkit::Utils::Extensions
