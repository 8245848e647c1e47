#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace Loom {

// A vector picture (an SVG file, such as the icons in content/icons/) filling its element's
// rectangle, keeping its aspect, tinted by the colour (icons are drawn white to take any tint).
// It is rasterised at the size it has on the screen, again when that changes (a new window size or
// density), so it stays crisp; transient element scales stretch the last picture instead.
// A file that cannot be read logs an error once and draws nothing.
class SvgImage : public Graphic {
public:
    explicit SvgImage(std::string path = {}, Color tint = Color::White());
    ~SvgImage() override;

    const std::string& GetPath() const { return path; }
    void SetPath(std::string value);

    void Populate(UiMesh& mesh, const GraphicDrawState& state) override;

protected:
    void OnDestroy() override;

private:
    void Release();

    std::string path;
    TextureId texture = 0;
    std::uint64_t textureDevice = 0;
    int width = 0, height = 0;
    bool failed = false;
};

} // namespace Loom
