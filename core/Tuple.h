#pragma once

#include <sstream>
#include <string>

namespace Loomkit::Utils::Structures {

// A pair of values. Where a tuple may be absent the callers use std::optional<Tuple<...>>
// (an empty optional is the "no tuple" answer, e.g. LevelModel::FindTwoNearbyTilesID).
template <typename A, typename B> struct Tuple {
    A first{};
    B second{};

    constexpr Tuple() = default;
    constexpr Tuple(A first, B second) : first(std::move(first)), second(std::move(second)) {}

    constexpr bool operator==(const Tuple& other) const { return first == other.first && second == other.second; }
    constexpr bool operator!=(const Tuple& other) const { return !(*this == other); }
    bool Equals(const Tuple& other) const { return *this == other; }

    // "(first, second)".
    std::string ToString() const {
        std::ostringstream out;
        out << '(' << Text(first) << ", " << Text(second) << ')';
        return out.str();
    }

private:
    template <typename T> static std::string Text(const T& value) {
        if constexpr (requires { value.ToString(); }) {
            return value.ToString();
        } else {
            std::ostringstream out;
            out << value;
            return out.str();
        }
    }
};

} // namespace Loomkit::Utils::Structures
