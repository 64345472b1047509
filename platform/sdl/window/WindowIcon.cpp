/*
 * Gives the window its icon: the program's PNG decoded as RGBA by stb_image where there is one and
 * it decodes, else the form's picture, with magenta made transparent.
 */
#include "platform/sdl/window/WindowIcon.h"

#include <SDL.h>
#include <stb/stb_image.h>

#include "platform/core/Picture.h"

void SetWindowIcon(SDL_Window* window, std::span<const std::uint8_t> png,
                   const TPicture& formIcon) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* rgba = png.empty()
                        ? nullptr
                        : stbi_load_from_memory(png.data(), int(png.size()), &w, &h, &channels, 4);
    SDL_Surface* icon = nullptr;
    if (rgba) {
        // The surface borrows the decoded pixels, so they are freed only after the surface is.
        icon = SDL_CreateRGBSurfaceWithFormatFrom(rgba, w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    } else {
        // The masks read the form's pixels as 0x00RRGGBB with no alpha.
        icon = SDL_CreateRGBSurfaceFrom(const_cast<std::uint32_t*>(formIcon.Pixels().data()),
                                        formIcon.Width(), formIcon.Height(), 32,
                                        formIcon.Width() * 4, 0xFF0000, 0xFF00, 0xFF, 0);
        if (icon) SDL_SetColorKey(icon, SDL_TRUE, 0xFF00FF); // the form's icon is on magenta
    }
    if (icon) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
    stbi_image_free(rgba);
}
