#include "engine/sdl/SdlPlatform.h"

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/base/Log.h"
#include "engine/sdl/FontLocator.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <stdexcept>

namespace Loom {

namespace {

// SDL keeps only its latest message, so build this before another failing SDL call can replace it.
std::runtime_error SdlError(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

// Gives the diagonal density of the display the window is on, or of display 0 when there is no
// window. An unknown display or density gives nullopt, so callers never receive the 0 that ddpi
// starts with as if it were measured.
std::optional<float> DisplayDpi(SDL_Window* window) {
    float ddpi = 0.0f;
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0)
        return std::nullopt;
    return ddpi;
}

} // namespace

// C++ does not run the destructor of an object whose constructor threw, so the catch block must do
// the teardown itself before passing the original exception on.
SdlPlatform::SdlPlatform(const PlatformOptions& options) : headless(options.headless) {
    try {
        Start(options);
    } catch (...) {
        // A platform that failed half-way gives back what it had already taken.
        Shutdown();
        throw;
    }
}

void SdlPlatform::Start(const PlatformOptions& options) {
    if (options.width <= 0 || options.height <= 0)
        throw std::invalid_argument("SdlPlatform: the window size must be positive");
    // Resolve the font first: a missing font is the most likely set-up error and needs no SDL.
    const std::string fontFile = FontLocator::Find(options.fontFamily, options.fontPackage);

    if (headless) {
        // The dummy video driver needs no display; the software renderer draws into our own surface.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw SdlError("SDL_Init");
    sdlStarted = true;
    if (TTF_Init() != 0)
        throw std::runtime_error(std::string("TTF_Init: ") + TTF_GetError());
    ttfStarted = true;
    fonts = std::make_unique<SdlFontEngine>();
    FontEngine::SetCurrent(fonts.get());
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        throw std::runtime_error(std::string("IMG_Init: ") + IMG_GetError());
    imageStarted = true;
    vectorImages = std::make_unique<SdlVectorImages>();
    VectorImages::SetCurrent(vectorImages.get());

    if (!headless) {
        // Without a display SDL may still start a driver that shows nothing; that is no window.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (driver == "offscreen" || driver == "dummy" || driver == "evdev")
            throw std::runtime_error("SDL_Init: no display available (SDL video driver '" + driver +
                                     "'); use --headless");
    }
    if (headless) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface == nullptr)
            throw SdlError("SDL_CreateRGBSurfaceWithFormat");
        renderer = SDL_CreateSoftwareRenderer(surface);
        if (renderer == nullptr)
            throw SdlError("SDL_CreateSoftwareRenderer");
        Screen::SetDpi(std::nullopt);
    } else {
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, SDL_WINDOW_RESIZABLE);
        if (window == nullptr)
            throw SdlError("SDL_CreateWindow");
        // The vsync hint, when set, overrides the flags: it is set to this window's choice, so an
        // earlier platform of the same process without vsync cannot take it from a later one.
        SDL_SetHint(SDL_HINT_RENDER_VSYNC, options.vsync ? "1" : "0");
        renderer = SDL_CreateRenderer(window, -1,
                                      SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                                          (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
        if (renderer == nullptr) {
            Log::Warning(std::string("[Render] No accelerated renderer, using software: ") + SDL_GetError());
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        }
        if (renderer == nullptr)
            throw SdlError("SDL_CreateRenderer");
        SDL_RendererInfo info;
        if (SDL_GetRendererInfo(renderer, &info) == 0) {
            vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
            Log::Info(std::string("[Render] Window on video driver ") + SDL_GetCurrentVideoDriver() + ", renderer " +
                      info.name + (vsync ? " with vsync" : " without vsync"));
        }
        Screen::SetDpi(DisplayDpi(window));
        Application::SetUrlOpener([](std::string_view url) {
            if (SDL_OpenURL(std::string(url).c_str()) != 0)
                Log::Warning(std::string("[Application] OpenURL failed: ") + SDL_GetError());
        });
    }
    device = std::make_unique<SdlRenderDevice>(renderer, fontFile, surface);
    Screen::SetSize(device->ScreenWidth(), device->ScreenHeight());
}

SdlPlatform::~SdlPlatform() {
    Shutdown();
}

// Each step tests a pointer or a flag, so this works from whatever point Start reached.
void SdlPlatform::Shutdown() {
    if (!headless)
        Application::SetUrlOpener(nullptr);
    // The device destroys textures and closes fonts, so it must go while the renderer and SDL_ttf
    // are still alive.
    device.reset();
    // Withdrawn only if still ours, so an engine that someone else has made current stays in
    // place.
    if (FontEngine::Current() == fonts.get())
        FontEngine::SetCurrent(nullptr);
    if (VectorImages::Current() == vectorImages.get())
        VectorImages::SetCurrent(nullptr);
    fonts.reset();
    vectorImages.reset();
    // The renderer goes before the surface or window it draws to.
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (surface)
        SDL_FreeSurface(surface);
    if (window)
        SDL_DestroyWindow(window);
    renderer = nullptr;
    surface = nullptr;
    window = nullptr;
    // The libraries quit after their users are gone and in reverse order of starting, with SDL
    // itself last.
    if (imageStarted)
        IMG_Quit();
    if (ttfStarted)
        TTF_Quit();
    imageStarted = ttfStarted = false;
    if (sdlStarted)
        SDL_Quit();
    sdlStarted = false;
}

std::vector<PlatformEvent> SdlPlatform::PollEvents() {
    using Kind = PlatformEvent::Kind;
    std::vector<PlatformEvent> events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            events.push_back(PlatformEvent::Of(Kind::Quit));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID)
                break;
            // Left, right and middle are buttons 0, 1 and 2; one button at a time makes the mouse pointer.
            const int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                               : e.button.button == SDL_BUTTON_RIGHT  ? 1
                               : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (button < 0 || (down && mouseDown) || (!down && (!mouseDown || button != mouseButton)))
                break;
            mouseDown = down;
            mouseButton = button;
            events.push_back(PlatformEvent::Pointer(down ? Kind::PointerDown : Kind::PointerUp,
                                                    {static_cast<float>(e.button.x), static_cast<float>(e.button.y)},
                                                    0, button));
            break;
        }
        case SDL_MOUSEMOTION:
            // Like a finger, the mouse is a pointer only while pressed.
            if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown)
                events.push_back(PlatformEvent::Pointer(
                    Kind::PointerMove, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}, 0,
                    mouseButton));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Kind kind = e.type == SDL_FINGERDOWN ? Kind::PointerDown
                              : e.type == SDL_FINGERUP ? Kind::PointerUp
                                                       : Kind::PointerMove;
            events.push_back(PlatformEvent::Pointer(
                kind,
                {e.tfinger.x * static_cast<float>(Screen::Width()), e.tfinger.y * static_cast<float>(Screen::Height())},
                static_cast<int>(e.tfinger.fingerId % 1000000) + 1));
            break;
        }
        case SDL_MOUSEWHEEL:
            events.push_back(PlatformEvent::WheelBy(e.wheel.preciseY));
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = e.key.keysym.sym;
            if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK)
                events.push_back(PlatformEvent::Of(Kind::Back));
            else if (key >= SDLK_0 && key <= SDLK_9)
                events.push_back(PlatformEvent::Number(static_cast<int>(key - SDLK_0)));
            else if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
                events.push_back(PlatformEvent::Number(static_cast<int>(key - SDLK_KP_1) + 1));
            else if (key == SDLK_KP_0)
                events.push_back(PlatformEvent::Number(0));
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                const bool gained = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                Application::SetFocused(gained);
                events.push_back(PlatformEvent::Of(gained ? Kind::FocusGained : Kind::FocusLost));
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                const int w = device->ScreenWidth(), h = device->ScreenHeight();
                Screen::SetSize(w, h);
                events.push_back(
                    PlatformEvent::Pointer(Kind::Resized, {static_cast<float>(w), static_cast<float>(h)}, 0));
            } else if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                Screen::SetDpi(DisplayDpi(window));
            }
            break;
        default:
            break;
        }
    }
    return events;
}

void SdlPlatform::Present() {
    if (!headless)
        SDL_RenderPresent(renderer);
}

// Leaves the screen as the current target, so a caller drawing into a texture must set that target
// again. In a window, read before Present, because SDL leaves the back buffer undefined
// afterwards.
PixelImage SdlPlatform::ReadScreen() {
    device->SetTarget(0);
    return device->ReadPixels();
}

} // namespace Loom
