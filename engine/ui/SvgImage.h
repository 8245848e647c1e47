#pragma once

#include "engine/ui/Graphic.h"

#include <cstddef>
#include <string>

namespace Loom {

class VectorImages;

// A vector picture (an SVG file, such as the icons in content/icons/) filling its element's
// rectangle, keeping its aspect, tinted by the colour (icons are drawn white to take any tint).
// It is rasterised at the size it has on the screen, again when that changes (a new window size or
// density), so it stays crisp; transient element scales stretch the last picture instead.
// Images showing the same file at the same size share one picture (a list of 150 locked levels
// rasterises its lock once and holds one texture), released with the last of them.
// A file that cannot be read logs an error once and draws nothing.
class SvgImage : public Graphic {
public:
    explicit SvgImage(std::string path = {}, Color tint = Color::White());
    ~SvgImage() override;

    const std::string& GetPath() const { return path; }
    void SetPath(std::string value);

    void Populate(UiMesh& mesh, const GraphicDrawState& state) override;

    // Pictures held by images now (each shared by every image of that file and size), for tests.
    static std::size_t SharedPictureCount();

protected:
    void OnDestroy() override;

private:
    void Release();

    std::string path;
    // The shared picture held: its texture, device, rasteriser and size (width × height).
    TextureId texture = 0;
    std::uint64_t textureDevice = 0;
    const VectorImages* textureImages = nullptr;
    int width = 0, height = 0;
    bool failed = false;
};

} // namespace Loom
