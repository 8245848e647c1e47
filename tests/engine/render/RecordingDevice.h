/*
 * Lets render tests inspect output without a graphics device. Creation calls hand out ids through
 * Make, which stores the size under the id. SetTarget sets the current target, and Clear and
 * DrawGeometry stamp it on their records, so it must be set before them. The logs are public and
 * grow until a test empties them, usually between two frames.
 */
#pragma once

#include "engine/render/RenderDevice.h"

#include <map>
#include <stdexcept>
#include <vector>

namespace Loom::Testing {

// A render device that only records what it was asked to do.
class RecordingDevice final : public RenderDevice {
public:
    struct Draw {
        TextureId target;
        TextureId texture;
        std::vector<RenderVertex> vertices;
        std::vector<int> indices;
    };
    struct ClearCall {
        TextureId target;
        Color color;
    };

    int width = 100, height = 100;
    std::map<TextureId, Vector2> sizes;
    std::vector<TextureId> targetsCreated;
    std::vector<Draw> draws;
    std::vector<ClearCall> clears;
    std::vector<TextureId> destroyed;
    TextureId current = 0;

    int ScreenWidth() const override { return width; }
    int ScreenHeight() const override { return height; }
    TextureId CreateTexture(const PixelImage& image) override { return Make(image.width, image.height); }
    TextureId LoadPicture(const std::string& path) override {
        if (path.find("missing") != std::string::npos)
            throw std::runtime_error("Cannot load picture '" + path + "'");
        return Make(8, 4);
    }
    TextImage RenderText(std::string_view text, int pixelHeight) override {
        // Invented metrics of half the height per byte: "Hi" at 15 px gives 2 * 15 / 2 = 15 px.
        // Multiplying first keeps odd heights from losing their half early.
        const int w = static_cast<int>(text.size()) * pixelHeight / 2;
        return {Make(w, pixelHeight), w, pixelHeight};
    }
    TextureId CreateTarget(int w, int h) override {
        const TextureId id = Make(w, h);
        targetsCreated.push_back(id);
        return id;
    }
    void DestroyTexture(TextureId id) override {
        // Logs only ids that still had a size, so destroying an id twice leaves one entry.
        if (sizes.erase(id))
            destroyed.push_back(id);
    }
    Vector2 TextureSize(TextureId id) const override { return sizes.at(id); }
    void SetTarget(TextureId id) override { current = id; }
    void Clear(Color c) override { clears.push_back({current, c}); }
    void DrawGeometry(TextureId texture, std::span<const RenderVertex> v, std::span<const int> i) override {
        // The spans are only views, so the contents are copied to stay readable after the caller
        // reuses its buffers.
        draws.push_back({current, texture, {v.begin(), v.end()}, {i.begin(), i.end()}});
    }
    PixelImage ReadPixels() override { return PixelImage(width, height); }

    // Colours of every quad drawn, in order (one per four vertices).
    std::vector<Color> QuadColors() const {
        std::vector<Color> colors;
        for (const auto& d : draws)
            for (std::size_t i = 0; i < d.vertices.size(); i += 4)
                colors.push_back(d.vertices[i].color);
        return colors;
    }

private:
    TextureId Make(int w, int h) {
        const TextureId id = next++;
        sizes[id] = {static_cast<float>(w), static_cast<float>(h)};
        return id;
    }
    // Starts at 1 because 0 stands for the screen as a target.
    TextureId next = 1;
};

} // namespace Loom::Testing
