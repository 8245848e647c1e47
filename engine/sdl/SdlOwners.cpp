#include "engine/sdl/SdlOwners.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <stdexcept>
#include <string>

namespace Loom {

void SdlTextureDeleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}
void SdlSurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}
// After SDL_ttf has stopped, its fonts went with it: closing one then would read freed memory.
void TtfFontDeleter::operator()(TTF_Font* font) const {
    if (TTF_WasInit())
        TTF_CloseFont(font);
}

SdlRenderTargetScope::SdlRenderTargetScope(SDL_Renderer* renderer, SDL_Texture* target, const SDL_Rect* clip)
    : renderer(renderer), previous(SDL_GetRenderTarget(renderer)) {
    if (SDL_SetRenderTarget(renderer, target) != 0)
        throw std::runtime_error(std::string("SDL_SetRenderTarget: ") + SDL_GetError());
    if (clip != nullptr)
        SDL_RenderSetClipRect(renderer, clip);
}

SdlRenderTargetScope::~SdlRenderTargetScope() {
    if (restored)
        return;
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderTarget(renderer, previous);
}

void SdlRenderTargetScope::Restore() {
    if (restored)
        return;
    restored = true;
    SDL_RenderSetClipRect(renderer, nullptr);
    if (SDL_SetRenderTarget(renderer, previous) != 0)
        throw std::runtime_error(std::string("SDL_SetRenderTarget: ") + SDL_GetError());
}

} // namespace Loom
