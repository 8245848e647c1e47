#include "engine/sdl/SdlOwners.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Loom;

// The scope draws into its target with its clip and gives the renderer back the target it had, with
// no clip: when it ends, when drawing in between throws, and at once through Restore. A texture that
// cannot be drawn into is refused before anything changes.
TEST(SdlOwners, TheTargetScopeGivesTheTargetBackAlsoWhenDrawingThrows) {
    const SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_NE(surface, nullptr);
    const std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(SDL_CreateSoftwareRenderer(surface.get()),
                                                                          SDL_DestroyRenderer);
    ASSERT_NE(renderer, nullptr);
    const auto target = [&] {
        return SdlTexturePtr(
            SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 4, 4));
    };
    const SdlTexturePtr before = target(), inside = target();
    const SdlTexturePtr fixed(
        SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 4, 4));
    ASSERT_EQ(SDL_SetRenderTarget(renderer.get(), before.get()), 0);

    const SDL_Rect clip{1, 1, 2, 2};
    EXPECT_THROW(
        {
            SdlRenderTargetScope scope(renderer.get(), inside.get(), &clip);
            EXPECT_EQ(SDL_GetRenderTarget(renderer.get()), inside.get());
            EXPECT_TRUE(SDL_RenderIsClipEnabled(renderer.get()));
            throw std::runtime_error("drawing failed");
        },
        std::runtime_error);
    EXPECT_EQ(SDL_GetRenderTarget(renderer.get()), before.get());
    EXPECT_FALSE(SDL_RenderIsClipEnabled(renderer.get()));

    {
        SdlRenderTargetScope scope(renderer.get(), nullptr);
        EXPECT_EQ(SDL_GetRenderTarget(renderer.get()), nullptr);
        scope.Restore();
        EXPECT_EQ(SDL_GetRenderTarget(renderer.get()), before.get());
        ASSERT_EQ(SDL_SetRenderTarget(renderer.get(), inside.get()), 0); // the scope's end changes nothing more
    }
    EXPECT_EQ(SDL_GetRenderTarget(renderer.get()), inside.get());

    EXPECT_THROW(SdlRenderTargetScope(renderer.get(), fixed.get(), &clip), std::runtime_error);
    EXPECT_EQ(SDL_GetRenderTarget(renderer.get()), inside.get());
    EXPECT_FALSE(SDL_RenderIsClipEnabled(renderer.get()));
}
