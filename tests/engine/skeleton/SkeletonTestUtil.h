// Helpers shared by the skeleton tests: parsing inline JSON that must be valid,
// the sample skeleton's files, sprites that need no art, and a backend that
// records what would be drawn.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonJson.h"
#include "support/RecordingBackend.h"

namespace skeleton_test {

inline std::filesystem::path FixtureDir() { return std::filesystem::path(__FILE__).parent_path() / "fixtures"; }
inline std::string SampleShipPath() { return (FixtureDir() / "ship.skel.json").string(); }

/// Parses JSON that the test expects to be valid; fails the test with every problem otherwise.
inline std::unique_ptr<engine::SkeletonData> Parse(const std::string& json,
                                                   const engine::SpriteResolver& resolve = {}) {
    std::vector<engine::SkeletonProblem> problems;
    auto data = engine::ParseSkeletonData(json, "inline.skel.json", resolve, problems);
    for (const auto& p : problems) ADD_FAILURE() << p.Message();
    return data;
}

/// Square sprites of a given size in world units over one blank texture: enough
/// for placement and colour checks without any art.
class FakeSprites {
public:
    FakeSprites() : _texture(100, 100, "fake") {}
    /// A sprite of `units` × `units` world units (100 texture pixels at the given density).
    const engine::Sprite* Get(const std::string& path, float units = 1.0f) {
        auto& s = _sprites[path];
        if (!s) {
            s = std::make_unique<engine::Sprite>();
            s->name = path;
            s->texture = &_texture;
            s->rect = {0, 0, 100, 100};
            s->density = 1.0f / units;
        }
        return s.get();
    }
    engine::SpriteResolver Resolver(float units = 1.0f) {
        return [this, units](const std::string& path) { return Get(path, units); };
    }

private:
    engine::Texture _texture;
    std::map<std::string, std::unique_ptr<engine::Sprite>> _sprites;
};

/// Records sprite draws instead of drawing them.
using test_support::RecordingBackend;
/// The camera mapping of the reference canvas: world (0, 0) at the output's centre.
using test_support::ReferenceView;

}  // namespace skeleton_test
