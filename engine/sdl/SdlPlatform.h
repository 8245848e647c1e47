#pragma once

#include "engine/sdl/PlatformEvent.h"
#include "engine/sdl/SdlFontEngine.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/sdl/SdlVectorImages.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace Loom {

struct PlatformOptions {
    // Headless: SDL's software renderer into an in-memory surface; no display and no audio device needed.
    bool headless = false;
    int width = 540;
    int height = 960;
    // A window's presenting waits for the display's refresh when the driver grants it.
    bool vsync = true;
    std::string title = "Loom";
    std::string fontFamily = "DejaVu Sans";
    std::string fontPackage = "fonts-dejavu-core";
};

// Owns SDL for one run: the window (or the headless surface), the renderer and the render device.
// It keeps Screen (size, density) and Application (focus, URL opener) up to date.
class SdlPlatform {
public:
    // Throws std::runtime_error with a clear message when SDL, the font or the renderer cannot start.
    explicit SdlPlatform(const PlatformOptions& options);
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool Headless() const { return headless; }
    // Whether presenting waits for the display's refresh (windowed, when the driver grants it).
    bool HasVsync() const { return vsync; }
    SdlRenderDevice& Device() { return *device; }

    // Translates every pending SDL event. Screen size and focus are updated here too.
    std::vector<PlatformEvent> PollEvents();
    // Shows the frame drawn to the screen (windowed; nothing to do headless).
    void Present();
    // The screen as drawn so far this frame.
    PixelImage ReadScreen();

private:
    void Start(const PlatformOptions& options);
    void Shutdown();

    bool headless;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderDevice> device;
    // The interface's text and vector-picture backends, current while the platform lives.
    std::unique_ptr<SdlFontEngine> fonts;
    std::unique_ptr<SdlVectorImages> vectorImages;
    bool sdlStarted = false;
    bool ttfStarted = false;
    bool imageStarted = false;
    bool mouseDown = false;
    // The mouse button that made the press (0 left, 1 right, 2 middle).
    int mouseButton = 0;
    bool vsync = false;
};

} // namespace Loom
