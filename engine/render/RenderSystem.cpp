#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {

RenderSystem::RenderSystem(World& world) : _world(world), _backend(std::make_unique<NullRenderBackend>(720, 1280)) {
    s_current = this;
    UpdateScreenSize();
}

RenderSystem::~RenderSystem() {
    // A newer RenderSystem may have taken over s_current, so it is cleared only while it still
    // points here.
    if (s_current == this) s_current = nullptr;
}

// Passing null goes back to the 720 × 1280 null backend, so _backend is never empty and gameView
// can read its size.
void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    _backend = backend ? std::move(backend) : std::make_unique<NullRenderBackend>(720, 1280);
    UpdateScreenSize();
}

// Compares the output's aspect with the target and shrinks the side that is too long. For 1920 ×
// 1080 at 9:16, the width becomes lround(607.5) = 608 and x is (1920 - 608) / 2 = 656. For 1080 ×
// 2400, the height becomes 1920 and y is 240.
IntRect RenderSystem::gameView() const {
    int w = _backend->width(), h = _backend->height();
    if (_aspect <= 0 || w <= 0 || h <= 0) return {0, 0, w, h};
    float outAspect = static_cast<float>(w) / static_cast<float>(h);
    if (outAspect > _aspect) {
        int vw = static_cast<int>(std::lround(h * _aspect));
        return {(w - vw) / 2, 0, vw, h};
    }
    int vh = static_cast<int>(std::lround(w / _aspect));
    return {0, (h - vh) / 2, w, vh};
}

// Flips y about the view's bottom edge. With the view {656, 0, 608, 1080}, output (700, 80) gives
// (44, 1000).
Vector2 RenderSystem::OutputToScreen(float x, float y) const {
    IntRect v = gameView();
    return {x - v.x, static_cast<float>(v.y + v.height) - y};
}

// SetTargetAspect does not call this, so a new aspect reaches Screen at the next Render.
void RenderSystem::UpdateScreenSize() {
    IntRect v = gameView();
    Screen::width = v.width;
    Screen::height = v.height;
}

void RenderSystem::AddOverlay(OverlayRenderer* o) {
    if (std::find(_overlays.begin(), _overlays.end(), o) == _overlays.end()) _overlays.push_back(o);
}

// The list holds plain pointers that Render calls through, so an overlay must be removed before it
// is destroyed.
void RenderSystem::RemoveOverlay(OverlayRenderer* o) {
    _overlays.erase(std::remove(_overlays.begin(), _overlays.end(), o), _overlays.end());
}

void RenderSystem::CollectFrom(GameObject* go, int cullingMask, const WorldToScreen& view) {
    if (!go->activeInHierarchy() || go->IsDestroying()) return;
    // Numbered before the layer test, so an object the camera masks out still takes an index and
    // its children are still visited. An inactive or dying object ends the walk for its whole
    // subtree.
    uint32_t index = _hierarchyIndex++;
    if ((go->componentCategories() & CATEGORY_RENDERER) && (cullingMask & (1 << (go->layer & 31)))) {
        const auto& comps = go->components();
        for (size_t i = 1; i < comps.size(); ++i) {
            if (!comps[i]->HasCategory(CATEGORY_RENDERER)) continue;
            auto* r = static_cast<Renderer*>(comps[i].get());
            if (!r->isActiveAndEnabled()) continue;
            _list.Begin(r->SortingLayerIndex(), r->sortingOrder, index);
            r->Collect(_list, view);
        }
    }
    for (Transform* child : go->transform()->children()) CollectFrom(child->gameObject(), cullingMask, view);
}

void RenderSystem::Render() {
    if (!_drawing) return;
    const auto start = std::chrono::steady_clock::now();
    UpdateScreenSize();
    RenderBackend& b = *_backend;
    b.BeginFrame();
    b.Clear(Color::black);
    IntRect view = gameView();
    // Insertion sorts: a handful of items, stable, and no allocation.
    _cameras = Camera::allLive();
    for (size_t i = 1; i < _cameras.size(); ++i)
        for (size_t j = i; j > 0 && _cameras[j]->depth < _cameras[j - 1]->depth; --j)
            std::swap(_cameras[j], _cameras[j - 1]);
    _lastItems = 0;
    for (Camera* cam : _cameras) {
        if (!cam->isActiveAndEnabled()) continue;
        WorldToScreen v = cam->MakeView(view.width, view.height, view.x, view.y);
        b.SetClip(&v.viewport);
        if (cam->clearFlags == CameraClearFlags::SolidColor) b.Clear(cam->backgroundColor, &v.viewport);
        _list.Clear();
        _hierarchyIndex = 0;
        for (GameObject* root : _world.roots()) CollectFrom(root, cam->cullingMask, v);
        _list.Sort();
        _list.Draw(b);
        _lastItems += _list.size();
    }
    b.SetClip(&view);
    for (size_t i = 1; i < _overlays.size(); ++i)
        for (size_t j = i; j > 0 && _overlays[j]->OverlayOrder() < _overlays[j - 1]->OverlayOrder(); --j)
            std::swap(_overlays[j], _overlays[j - 1]);
    for (OverlayRenderer* o : _overlays) o->DrawOverlay(b, view);
    b.SetClip(nullptr);
    const auto drawn = std::chrono::steady_clock::now();
    b.EndFrame();
    _lastDrawSeconds = std::chrono::duration<double>(drawn - start).count();
    _lastPresentSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - drawn).count();
}

bool RenderSystem::SaveScreenshot(const std::string& path) { return _backend->SaveScreenshot(path); }

}  // namespace engine
