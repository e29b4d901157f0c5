// Renders the application icon (an SVG) to a square PNG of the size asked for, for the
// icon theme's fixed-size folders:
//   quorvex-render-icon icon.svg SIZE out.png
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ICON.svg SIZE OUT.png\n", argv[0]);
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 1 || size > 4096) {
        std::fprintf(stderr, "%s: '%s' is not a size from 1 to 4096\n", argv[0], argv[2]);
        return 2;
    }
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* icon = in ? IMG_LoadSizedSVG_RW(in, size, size) : nullptr;
    if (in) SDL_RWclose(in);
    if (!icon) {
        std::fprintf(stderr, "%s: cannot render %s: %s\n", argv[0], argv[1], SDL_GetError());
        return 1;
    }
    const bool ok = IMG_SavePNG(icon, argv[3]) == 0;
    if (!ok) std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], argv[3], SDL_GetError());
    SDL_FreeSurface(icon);
    return ok ? 0 : 1;
}
