// Contact sheets: every sprite of the catalog and every skeleton in each of its skins
// at a few times of each animation, drawn by the engine itself (the software renderer,
// the same rasteriser and atlas the game uses) on the game's deep-space colour and
// written to PNG pages, so a person can look at the whole art set at once.
//
// Pages are 9:16 like the game view. Sprites are drawn at their real size (100
// reference pixels per world unit) unless they are wider than a page, then shrunk
// (the label says by how much); each cell shows the sprite's bounds as a faint panel
// and its pivot as a small cross. Sprites whose SVG says data-blend="additive" are
// drawn additively, as the game draws them. The backgrounds group also gets one page
// per look with its layers composed full screen, once as authored and once scrolled
// half a tile, so a seam in a vertical band shows in the middle of the page. Each
// skeleton folder gets an overview (every skeleton and skin at one scale; bosses with
// their parts on), each boss skeleton a page at play size (alive and wrecked over the
// deep field, the player's ship for scale), and a last page, mock_match.png, composes
// the art as a busy moment of play.
#pragma once

#include <string>
#include <vector>

namespace artsheet {

struct SheetOptions {
    /// The content root (the folder holding art/ and skeletons/).
    std::string assetsDir;
    /// Where the PNG pages go (created if missing).
    std::string outDir;
    /// Page height in pixels; the width is 9/16 of it. 2560 rasterises the art at twice
    /// the reference size.
    int pageHeight = 2560;
    /// Only these sprite groups or skeleton paths (prefix match on "art/<group>" or
    /// "skeletons/..."), and "mock" for the match mock; empty for everything.
    std::vector<std::string> only;
    /// Sprite groups left out (the interface art has its own owner and sheets).
    std::vector<std::string> skipGroups{"ui"};
};

struct SheetReport {
    /// The PNG files written, in order.
    std::vector<std::string> pages;
    /// Every sprite or skeleton that failed to load, and files without their comment.
    std::vector<std::string> problems;
    int spriteCount = 0;
    int skeletonCount = 0;
};

/// Renders every contact sheet; never throws for bad content (it lands in `problems`).
SheetReport RenderContactSheets(const SheetOptions& options);

}  // namespace artsheet
