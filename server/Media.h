// Media: the pictures the server hands out — country flags, rasterised from Debian's
// ISO flag SVGs (iso-flags-svg) to PNG on first request and kept, and avatars, a
// small pattern drawn from the account's id, the same for the same id everywhere.
//
// What must stay true: a flag is served only for a code of two lower-case letters
// whose SVG exists (the code never reaches the file system otherwise); a size is
// one of FLAG_SIZES; the cache holds at most one image per code and size.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace server {

/// Pixel widths a flag is rasterised at (the game asks for 64).
constexpr int FLAG_SIZES[] = {16, 24, 32, 48, 64};
/// Folder of Debian's flag SVGs.
constexpr const char* DEFAULT_FLAG_DIR = "/usr/share/iso-flags-svg/country-4x3";
/// Side of an avatar, in pixels.
constexpr int AVATAR_SIZE = 96;

class FlagImages {
public:
    explicit FlagImages(std::string folder = DEFAULT_FLAG_DIR) : _folder(std::move(folder)) {}
    /// The PNG of `code`'s flag, `width` pixels wide (4:3), or nothing.
    std::optional<std::string> Png(const std::string& code, int width);

private:
    std::string _folder;
    std::mutex _mutex;
    std::map<std::pair<std::string, int>, std::string> _cache;
};

/// The PNG avatar of a public id.
std::string AvatarPng(const std::string& publicId);
/// Rasterises SVG text to a PNG `width` × `height` pixels; nothing when it does not parse.
std::optional<std::string> RasteriseSvg(const std::string& svg, int width, int height);

}  // namespace server
