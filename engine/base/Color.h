/*
 * Holds a colour as four floats and converts it from hex text or 8-bit channels and back to bytes.
 * FromHex gathers bytes and passes them to FromRGBA8, so both map 255 to 1.0. The arithmetic does
 * not clamp; ToByte does, at the end.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Loom {

// RGBA colour with float channels in [0, 1] (values outside are allowed while tweening and clamped when drawn).
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // From 8-bit channels.
    static constexpr Color FromRGBA8(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    // Parses "#RRGGBB" or "#RRGGBBAA" (the leading '#' is optional); nullopt when malformed.
    static constexpr std::optional<Color> FromHex(std::string_view text) {
        if (!text.empty() && text.front() == '#') {
            text.remove_prefix(1);
        }
        // Checked after the '#' is gone, so the loop below can read digits in pairs without
        // running past the end.
        if (text.size() != 6 && text.size() != 8) {
            return std::nullopt;
        }
        // Alpha starts at 255, so six digits give an opaque colour.
        std::uint8_t channels[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < text.size(); i += 2) {
            int value = 0;
            for (std::size_t j = i; j < i + 2; ++j) {
                const char c = text[j];
                int digit = 0;
                if (c >= '0' && c <= '9') {
                    digit = c - '0';
                } else if (c >= 'a' && c <= 'f') {
                    digit = c - 'a' + 10;
                } else if (c >= 'A' && c <= 'F') {
                    digit = c - 'A' + 10;
                } else {
                    return std::nullopt;
                }
                // The first digit of a pair is the high one: "80" gives 8 * 16 + 0 = 128.
                value = value * 16 + digit;
            }
            channels[i / 2] = static_cast<std::uint8_t>(value);
        }
        return FromRGBA8(channels[0], channels[1], channels[2], channels[3]);
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // t is not limited to [0, 1]: going from 0 to 1 with t = 1.5 gives 1.5.
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Multiplies channel by channel, alpha included, so white leaves a colour unchanged.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    // 8-bit channel, clamped and rounded.
    static constexpr std::uint8_t ToByte(float channel) {
        // The added half turns the cast's truncation into rounding: 0.5 gives 127.5, then 128,
        // while 1.0 gives 255.5 and stays 255.
        return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
};

} // namespace Loom
