#include "engine/render/ArtCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine {

namespace {

constexpr char MAGIC[4] = {'Q', 'V', 'A', '1'};

// FNV-1a, 64 bits: a key, not a checksum against tampering.
uint64_t Hash(std::string_view text, uint64_t h = 14695981039346656037ull) {
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

std::string ArtCache::EntryPath(std::string_view svgText, int width, int height) {
    // The rasteriser's version is part of the key: a newer one may draw differently.
    const SDL_version* image = IMG_Linked_Version();
    const std::string salt = std::to_string(image->major) + "." + std::to_string(image->minor) + "." +
                             std::to_string(image->patch) + "/" + std::to_string(width) + "x" + std::to_string(height);
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.raw", static_cast<unsigned long long>(Hash(svgText, Hash(salt))),
                  width, height);
    return (std::filesystem::path(s_folder) / name).string();
}

SDL_Surface* ArtCache::Load(std::string_view svgText, int width, int height) {
    if (s_folder.empty()) return nullptr;
    std::FILE* f = std::fopen(EntryPath(svgText, width, height).c_str(), "rb");
    if (!f) return nullptr;
    char magic[4] = {};
    int32_t size[2] = {};
    SDL_Surface* s = nullptr;
    if (std::fread(magic, 1, 4, f) == 4 && std::memcmp(magic, MAGIC, 4) == 0 && std::fread(size, 4, 2, f) == 2 &&
        size[0] == width && size[1] == height) {
        s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        const size_t row = static_cast<size_t>(width) * 4;
        for (int y = 0; s && y < height; ++y) {
            if (std::fread(static_cast<char*>(s->pixels) + static_cast<size_t>(y) * s->pitch, 1, row, f) != row) {
                SDL_FreeSurface(s);  // cut short: a miss
                s = nullptr;
            }
        }
        if (s && std::fgetc(f) != EOF) {  // longer than it says: not an entry of ours
            SDL_FreeSurface(s);
            s = nullptr;
        }
    }
    std::fclose(f);
    return s;
}

void ArtCache::Store(std::string_view svgText, int width, int height, SDL_Surface* surface) {
    if (s_folder.empty() || !surface || surface->w != width || surface->h != height) return;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
    std::error_code ec;
    std::filesystem::create_directories(s_folder, ec);
    const std::string path = EntryPath(svgText, width, height);
    // Written beside and renamed over: a reader never sees half an entry.
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    bool ok = false;
    if (std::FILE* f = std::fopen(temp.c_str(), "wb")) {
        const int32_t size[2] = {width, height};
        ok = std::fwrite(MAGIC, 1, 4, f) == 4 && std::fwrite(size, 4, 2, f) == 2;
        const size_t row = static_cast<size_t>(width) * 4;
        for (int y = 0; ok && y < height; ++y)
            ok = std::fwrite(static_cast<const char*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch, 1, row,
                             f) == row;
        ok = std::fclose(f) == 0 && ok;
    }
    SDL_FreeSurface(argb);
    if (ok) std::filesystem::rename(temp, path, ec);
    if (!ok || ec) std::filesystem::remove(temp, ec);
}

}  // namespace engine
