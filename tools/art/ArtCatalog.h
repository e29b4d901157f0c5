// The art catalog: every sprite under <assets>/art and every skeleton under
// <assets>/skeletons, by resource path, grouped by folder, with the authoring hints an
// SVG carries on its root element. The contact sheets and the art content test both
// walk it, so "what art exists" is decided in one place.
//
// What must stay true: resource paths are the ones templates use ("art/ships/ship0_hull_lv1",
// "skeletons/ships/ship0"), forward slashes, no extension; lists are sorted, so sheets and
// reports come out in the same order on every run.
#pragma once

#include <string>
#include <vector>

#include "engine/render/SpriteAtlas.h"

namespace artsheet {

/// One SVG or PNG sprite file.
struct SpriteEntry {
    /// Resource path, e.g. "art/ships/ship0_hull_lv1".
    std::string path;
    /// Folder below art/, e.g. "ships" (the sheet it goes on).
    std::string group;
    /// File name without the extension.
    std::string name;
    /// The file on disk.
    std::string file;
    /// `data-blend="additive"` on the root element: meant to be drawn additively.
    bool additive = false;
    /// The SVG opens with an XML comment saying what it is (PNGs: always false).
    bool hasComment = false;
};

/// One skeleton file.
struct SkeletonEntry {
    /// Resource path, e.g. "skeletons/ships/ship0".
    std::string path;
    std::string file;
};

/// Sprites under `<assetsDir>/art` (every sub-folder), sorted by resource path.
/// Folders listed in `skipGroups` (e.g. "ui") are left out.
std::vector<SpriteEntry> ListSprites(const std::string& assetsDir, const std::vector<std::string>& skipGroups = {});
/// Skeletons (`*.skel.json`) under `<assetsDir>/skeletons`, sorted by resource path.
std::vector<SkeletonEntry> ListSkeletons(const std::string& assetsDir);
/// Distinct groups of `sprites`, in order of first appearance.
std::vector<std::string> Groups(const std::vector<SpriteEntry>& sprites);

/// Reads `name="..."` from the root <svg> element of an SVG text; false when absent.
using engine::SvgRootAttribute;

}  // namespace artsheet
