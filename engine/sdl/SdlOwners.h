#pragma once

#include <memory>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;
typedef struct _TTF_Font TTF_Font;

namespace Loom {

// Owners of SDL objects: each frees its object when it goes, so a map of them frees everything it
// holds and an early return or an exception leaks nothing.
struct SdlTextureDeleter {
    void operator()(SDL_Texture* texture) const;
};
struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
struct TtfFontDeleter {
    void operator()(TTF_Font* font) const;
};
using SdlTexturePtr = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;
using TtfFontPtr = std::unique_ptr<TTF_Font, TtfFontDeleter>;

// Draws into `target` (nullptr: the screen) with `clip` (nullptr: none) for as long as it lives, then
// gives the renderer back the target it had and no clip, also when drawing in between throws.
class SdlRenderTargetScope {
public:
    // Throws std::runtime_error when SDL cannot draw into `target`; nothing is changed then.
    SdlRenderTargetScope(SDL_Renderer* renderer, SDL_Texture* target, const SDL_Rect* clip = nullptr);
    ~SdlRenderTargetScope();
    SdlRenderTargetScope(const SdlRenderTargetScope&) = delete;
    SdlRenderTargetScope& operator=(const SdlRenderTargetScope&) = delete;

    // Restores the target now; throws std::runtime_error when SDL cannot (the destructor only tries).
    void Restore();

private:
    SDL_Renderer* renderer;
    SDL_Texture* previous;
    bool restored = false;
};

} // namespace Loom
