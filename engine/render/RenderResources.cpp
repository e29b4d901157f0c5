#include "engine/render/RenderResources.h"

#include <algorithm>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

namespace engine {

void RegisterRenderLoaders(Resources& resources, RenderSystem& render, bool pixels) {
    // The atlas lives as long as the loader, i.e. as long as the resource cache
    // whose sprites point into it.
    auto atlas = std::make_shared<SpriteAtlas>(2048, pixels ? SpriteAtlas::Pixels::KEPT : SpriteAtlas::Pixels::NONE);
    RenderSystem* rs = &render;
    resources.RegisterLoader<Sprite>({".svg", ".png"}, [atlas, rs](ResourceFile& file) -> std::unique_ptr<Sprite> {
        float density = std::max(0.25f, static_cast<float>(rs->gameView().height) / 1280.0f);
        std::string error;
        Sprite* s = atlas->LoadFile(file.file().string(), file.path(), density, &error);
        if (!s) {
            file.Error("", error);
            return nullptr;
        }
        return std::make_unique<Sprite>(*s);
    });
}

}  // namespace engine
