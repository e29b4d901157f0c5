#include "ContactSheet.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ArtCatalog.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace fs = std::filesystem;
using namespace engine;

namespace artsheet {
namespace {

// The page in world units: the 7.2 × 12.8 game view, a title strip at the top.
constexpr float PAGE_LEFT = -3.5f, PAGE_RIGHT = 3.5f, PAGE_TOP = 6.0f, PAGE_BOTTOM = -6.3f;
constexpr float GAP = 0.14f;           // between cells
constexpr float LABEL_HEIGHT = 0.36f;  // two lines under a cell: the name, then details
constexpr float MIN_CELL_WIDTH = 1.3f;
const Color SPACE = Color::FromHex(0x05070f);
const Color PANEL = Color::FromHex(0x0d1428);
const Color PIVOT = Color::FromHex(0x6a7fae);
const Color LABEL = Color::FromHex(0xc8d6f0);
const Color TITLE = Color::FromHex(0xffd24a);

// Background layers in the order they are stacked, far first; a layer whose name ends
// in one of the first four is a vertical tile that scrolls.
const std::vector<std::string> LAYER_ORDER = {"_far", "_band", "_dust", "_near", "_nebula", "_planet", "_clouds"};
bool IsTileLayer(const std::string& name) {
    for (size_t i = 0; i < 4; ++i) {
        const std::string& s = LAYER_ORDER[i];
        if (name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0) return true;
    }
    return false;
}
int LayerRank(const std::string& name) {
    for (size_t i = 0; i < LAYER_ORDER.size(); ++i) {
        const std::string& s = LAYER_ORDER[i];
        if (name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0) {
            // Near dust is drawn over the nebula and planet layers.
            if (s == "_dust" || s == "_near") return 100 + static_cast<int>(i);
            return static_cast<int>(i);
        }
    }
    return 50;
}

struct Bounds {
    float minX = std::numeric_limits<float>::max(), minY = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest(), maxY = std::numeric_limits<float>::lowest();
    void Add(float x, float y) {
        minX = std::min(minX, x), minY = std::min(minY, y);
        maxX = std::max(maxX, x), maxY = std::max(maxY, y);
    }
    void Add(const Bounds& b) {
        if (!b.empty()) Add(b.minX, b.minY), Add(b.maxX, b.maxY);
    }
    bool empty() const { return minX > maxX; }
    float width() const { return empty() ? 0 : maxX - minX; }
    float height() const { return empty() ? 0 : maxY - minY; }
};

// Where every visible attachment of a posed skeleton lies, in skeleton space.
Bounds SkeletonBounds(const Skeleton& skeleton) {
    Bounds b;
    for (const Slot* slot : skeleton.drawOrder()) {
        const RegionAttachment* a = slot->attachment();
        if (!a || !a->sprite) continue;
        const Vector2 size = a->sprite->size(), pivot = a->sprite->pivot;
        const Affine m = slot->bone().worldMatrix() * a->local;
        const float xs[2] = {-pivot.x * size.x, (1 - pivot.x) * size.x};
        const float ys[2] = {-pivot.y * size.y, (1 - pivot.y) * size.y};
        for (float x : xs)
            for (float y : ys) {
                Vector3 p = m.MultiplyPoint({x, y, 0});
                b.Add(p.x, p.y);
            }
    }
    return b;
}

// One item of a flow layout: its size on the page and what draws it.
struct Cell {
    float width = 0, height = 0;  // the picture's area, world units
    bool newRow = false;          // starts a row of its own
    std::function<void(float left, float bottom)> draw;
};

class SheetWriter {
public:
    SheetWriter(const SheetOptions& options, SheetReport& report) : _options(options), _report(report) {
        EngineConfig config;
        config.resourceRoots = {options.assetsDir};
        _engine = std::make_unique<Engine>(config);
        const int height = options.pageHeight;
        auto backend = std::make_unique<SdlRenderBackend>(height * 9 / 16, height);
        _engine->render().SetBackend(std::move(backend));
        auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->transform()->SetLocalPosition({0, 0, -10});
        camera->orthographicSize = 6.4f;
        camera->backgroundColor = SPACE;
        // A plain white square for panels and pivot marks, tinted per use.
        SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(white, nullptr, 0xFFFFFFFFu);
        _white = _atlas.Add(white, "sheet/white", {0.5f, 0.5f}, 1.0f, {});
        SDL_FreeSurface(white);
        fs::create_directories(options.outDir);
    }

    Engine& engine() { return *_engine; }

    void BeginPage() {
        _root = GameObject::Create("Page");
        _canvas = GameObject::Create("Labels");
        _canvas->AddComponent<Canvas>();
    }

    void EndPage(const std::string& fileName) {
        _engine->Step(0.0f);
        const std::string path = (fs::path(_options.outDir) / fileName).string();
        if (_engine->render().SaveScreenshot(path)) {
            _report.pages.push_back(path);
        } else {
            _report.problems.push_back(path + ": could not write the page");
        }
        _engine->world().DestroyImmediate(_root);
        _engine->world().DestroyImmediate(_canvas);
        _root = _canvas = nullptr;
    }

    // A flat rectangle centred at (x, y).
    void Rect(float x, float y, float w, float h, Color color, int order) {
        auto* go = GameObject::Create("Rect", _root->transform());
        go->transform()->SetLocalPosition({x, y, 0});
        const float unit = _white->size().x;
        go->transform()->SetLocalScale({w / unit, h / unit, 1});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = _white;
        r->color = color;
        r->sortingOrder = order;
    }

    // A line of text whose box is centred at world (x, y).
    void Label(const std::string& text, float x, float y, float width, int size, Color color,
               TextAnchor align = TextAnchor::MiddleCenter) {
        auto* go = GameObject::Create("Label", _canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchoredPosition = {x * 100.0f, y * 100.0f};
        rt->sizeDelta = {width * 100.0f, static_cast<float>(size) * 1.5f};
        auto* t = go->AddComponent<Text>();
        t->text = text;
        t->fontSize = size;
        t->color = color;
        t->alignment = align;
        t->horizontalOverflow = HorizontalWrapMode::Overflow;
    }

    void Title(const std::string& text) { Label(text, 0, 6.22f, 7.0f, 22, TITLE); }

    // A sprite with its bounds panel and pivot; (left, bottom) is the corner of its area.
    void SpriteAt(const Sprite* sprite, bool additive, float scale, float left, float bottom, int order = 10) {
        const Vector2 size = sprite->size() * scale;
        Rect(left + size.x / 2, bottom + size.y / 2, size.x, size.y, PANEL, 0);
        const float px = left + sprite->pivot.x * size.x, py = bottom + sprite->pivot.y * size.y;
        auto* go = GameObject::Create("Sprite", _root->transform());
        go->transform()->SetLocalPosition({px, py, 0});
        go->transform()->SetLocalScale({scale, scale, 1});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->material = additive ? SpriteMaterial::Additive : SpriteMaterial::Default;
        r->sortingOrder = order;
        Rect(px, py, 0.09f, 0.012f, PIVOT, order + 1);
        Rect(px, py, 0.012f, 0.09f, PIVOT, order + 1);
    }

    // Lays cells out in rows across pages; each page is titled and written as
    // <stem>_<n>.png (or <stem>.png when one page is enough).
    void FlowPages(const std::string& title, const std::string& stem, std::vector<Cell>& cells,
                   const std::vector<std::string>& labels) {
        struct Placed {
            size_t index;
            float left, bottom, cellWidth;
        };
        std::vector<std::vector<Placed>> pages(1);
        float x = PAGE_LEFT, rowTop = PAGE_TOP, rowHeight = 0;
        std::vector<Placed> row;
        auto flushRow = [&] {
            for (Placed& p : row) {
                p.bottom = rowTop - rowHeight + LABEL_HEIGHT;
                pages.back().push_back(p);
            }
            row.clear();
            rowTop -= rowHeight + GAP;
            rowHeight = 0;
            x = PAGE_LEFT;
        };
        for (size_t i = 0; i < cells.size(); ++i) {
            const float cw = std::max(cells[i].width, MIN_CELL_WIDTH);
            const float ch = cells[i].height + LABEL_HEIGHT;
            if ((cells[i].newRow || x + cw > PAGE_RIGHT + 1e-3f) && !row.empty()) flushRow();
            if (rowTop - std::max(rowHeight, ch) < PAGE_BOTTOM && (rowHeight > 0 || !pages.back().empty())) {
                if (!row.empty()) {
                    // Move the unfinished row to a fresh page.
                    std::vector<Placed> carry = row;
                    row.clear();
                    pages.emplace_back();
                    rowTop = PAGE_TOP;
                    x = PAGE_LEFT;
                    for (Placed p : carry) {
                        p.left = x + (p.cellWidth - cells[p.index].width) / 2;
                        row.push_back(p);
                        x += p.cellWidth + GAP;
                    }
                } else {
                    pages.emplace_back();
                    rowTop = PAGE_TOP;
                }
            }
            row.push_back({i, x + (cw - cells[i].width) / 2, 0, cw});
            rowHeight = std::max(rowHeight, ch);
            x += cw + GAP;
        }
        if (!row.empty()) flushRow();
        for (size_t p = 0; p < pages.size(); ++p) {
            BeginPage();
            std::string name = pages.size() == 1 ? stem + ".png" : stem + "_" + std::to_string(p + 1) + ".png";
            Title(pages.size() == 1 ? title
                                    : title + "  (" + std::to_string(p + 1) + "/" + std::to_string(pages.size()) + ")");
            for (const Placed& c : pages[p]) {
                cells[c.index].draw(c.left, c.bottom);
                const std::string& text = labels[c.index];
                const size_t br = text.find('\n');
                const float cx = c.left + cells[c.index].width / 2, width = std::max(c.cellWidth, cells[c.index].width);
                Label(text.substr(0, br), cx, c.bottom - 0.1f, width, 12, LABEL);
                if (br != std::string::npos) Label(text.substr(br + 1), cx, c.bottom - 0.27f, width, 11, PIVOT);
            }
            EndPage(name);
        }
    }

    /// A new object on the current page.
    GameObject* NewObject(const char* name) { return GameObject::Create(name, _root->transform()); }

    const Sprite* LoadSprite(const std::string& path) { return _engine->resources().Get<Sprite>(path); }
    /// The sprite or skeleton at `path` when its file exists, without a word otherwise.
    const Sprite* FindSprite(const std::string& path) {
        return _engine->resources().Locate(path, {".svg", ".png"}) ? LoadSprite(path) : nullptr;
    }
    const SkeletonData* FindSkeleton(const std::string& path) {
        return _engine->resources().Locate(path, {".skel.json"}) ? LoadSkeleton(path) : nullptr;
    }
    const SkeletonData* LoadSkeleton(const std::string& path) { return _engine->resources().Get<SkeletonData>(path); }

    // A skeleton posed in `skin` at `time` of `animation`, drawn with its bounds' corner at (left, bottom).
    void SkeletonAt(const SkeletonData* data, const std::string& skin, const std::string& animation, float time,
                    float scale, const Bounds& frame, float left, float bottom) {
        Rect(left + frame.width() * scale / 2, bottom + frame.height() * scale / 2, frame.width() * scale,
             frame.height() * scale, PANEL, 0);
        auto* go = GameObject::Create("Skeleton", _root->transform());
        go->transform()->SetLocalPosition({left - frame.minX * scale, bottom - frame.minY * scale, 0});
        go->transform()->SetLocalScale({scale, scale, 1});
        auto* sa = go->AddComponent<SkeletonAnimation>();
        sa->skeletonData = data;
        sa->initialSkinName = skin == "default" ? "" : skin;
        sa->timeScale = 0;  // posed by hand below; the frame step must not move it
        sa->sortingOrder = 10;
        sa->Initialize(true);
        // Not looping, so a sample at the very end shows the last pose (what "left" holds).
        if (!animation.empty() && sa->state()->SetAnimation(0, animation, false)) sa->state()->Update(time);
        sa->ApplyPose();
    }

    // A sprite with its pivot at `at`, as play places it (no panel).
    void SpritePlaced(const Sprite* sprite, Vector2 at, int order, bool additive) {
        auto* go = GameObject::Create("PlacedSprite", _root->transform());
        go->transform()->SetLocalPosition({at.x, at.y, 0});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->material = additive ? SpriteMaterial::Additive : SpriteMaterial::Default;
        r->sortingOrder = order;
    }

    // A skeleton posed in `skin` at `time` of `animation` with its origin at `at`, as play
    // places it (no panel). `loop` samples a looping animation the way play shows it.
    void SkeletonPosed(const SkeletonData* data, const std::string& skin, const std::string& animation, float time,
                       Vector2 at, float scale, int order, bool mirror, bool loop) {
        auto* go = GameObject::Create("PosedSkeleton", _root->transform());
        go->transform()->SetLocalPosition({at.x, at.y, 0});
        go->transform()->SetLocalScale({mirror ? -scale : scale, scale, 1});
        auto* sa = go->AddComponent<SkeletonAnimation>();
        sa->skeletonData = data;
        sa->initialSkinName = skin == "default" ? "" : skin;
        sa->timeScale = 0;
        sa->sortingOrder = order;
        sa->Initialize(true);
        if (!animation.empty() && sa->state()->SetAnimation(0, animation, loop)) sa->state()->Update(time);
        sa->ApplyPose();
    }

private:
    const SheetOptions& _options;
    SheetReport& _report;
    SpriteAtlas _atlas;  // outlives the engine, whose renderer drew its pages
    std::unique_ptr<Engine> _engine;
    const Sprite* _white = nullptr;
    GameObject* _root = nullptr;
    GameObject* _canvas = nullptr;
};

bool Wanted(const SheetOptions& o, const std::string& path) {
    if (o.only.empty()) return true;
    for (const std::string& w : o.only)
        if (path.compare(0, w.size(), w) == 0 || path.compare(0, w.size() + 4, "art/" + w) == 0 ||
            path.compare(0, w.size() + 10, "skeletons/" + w) == 0)
            return true;
    return false;
}

using Layers = std::vector<std::pair<const SpriteEntry*, const Sprite*>>;
void BackgroundPages(SheetWriter& w, const Layers& layers);

std::string Slug(std::string s) {
    for (char& c : s)
        if (c == '/') c = '_';
    return s;
}

void SpriteSheets(SheetWriter& w, const SheetOptions& o, SheetReport& report) {
    std::vector<SpriteEntry> sprites = ListSprites(o.assetsDir, o.skipGroups);
    for (const std::string& group : Groups(sprites)) {
        std::vector<Cell> cells;
        std::vector<std::string> labels;
        Layers backgrounds;
        for (const SpriteEntry& e : sprites) {
            if (e.group != group || !Wanted(o, e.path)) continue;
            if (!e.hasComment && e.file.size() > 4 && e.file.compare(e.file.size() - 4, 4, ".svg") == 0)
                report.problems.push_back(e.file + ": the svg does not open with a comment saying what it is");
            const Sprite* s = w.LoadSprite(e.path);
            if (!s) {
                report.problems.push_back(e.file + ": does not load (see the log above)");
                continue;
            }
            ++report.spriteCount;
            if (group == "backgrounds") backgrounds.push_back({&e, s});
            const Vector2 size = s->size();
            const float scale = std::min({1.0f, (PAGE_RIGHT - PAGE_LEFT) / size.x, 5.4f / size.y});
            Cell c;
            c.width = size.x * scale;
            c.height = size.y * scale;
            const bool additive = e.additive;
            c.draw = [&w, s, additive, scale](float left, float bottom) {
                w.SpriteAt(s, additive, scale, left, bottom);
            };
            cells.push_back(std::move(c));
            char dims[64];
            std::snprintf(dims, sizeof dims, " %.0fx%.0f", s->nativeSize().x, s->nativeSize().y);
            std::string label = e.name + "\n" + (dims + 1) + (additive ? " additive" : "");
            if (scale < 0.999f) label += " shown x" + std::to_string(scale).substr(0, 4);
            labels.push_back(label);
        }
        if (cells.empty()) continue;
        w.FlowPages("art/" + group, "art_" + Slug(group), cells, labels);
        if (!backgrounds.empty()) BackgroundPages(w, backgrounds);
    }
}

// Each look composed full screen: tiles at a scroll offset (two copies stacked), then
// the still layers. Offset 0 and half a tile.
void BackgroundPages(SheetWriter& w, const Layers& layers) {
    std::map<std::string, Layers> looks;
    for (const auto& l : layers) looks[l.first->name.substr(0, l.first->name.find('_'))].push_back(l);
    for (auto& [look, list] : looks) {
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
            return LayerRank(a.first->name) < LayerRank(b.first->name);
        });
        for (int half = 0; half < 2; ++half) {
            w.BeginPage();
            int order = 0;
            for (const auto& [entry, sprite] : list) {
                const Vector2 size = sprite->size();
                const bool tile = IsTileLayer(entry->name);
                const float shift = half && tile ? size.y / 2 : 0;
                const int copies = tile ? 2 : 1;
                for (int k = 0; k < copies; ++k) {
                    auto* go = w.NewObject("Layer");
                    auto* r = go->AddComponent<SpriteRenderer>();
                    r->sprite = sprite;
                    r->material = entry->additive ? SpriteMaterial::Additive : SpriteMaterial::Default;
                    r->sortingOrder = order;
                    // Centred on the view; a tile's second copy sits one tile above the first.
                    const float centreY = -shift + static_cast<float>(k) * size.y;
                    go->transform()->SetLocalPosition(
                        {-(0.5f - sprite->pivot.x) * size.x, centreY - (0.5f - sprite->pivot.y) * size.y, 0});
                }
                ++order;
            }
            w.EndPage("bg_" + look + (half ? "_scrolled" : "") + ".png");
        }
    }
}

// Boss skeletons live in this folder; they also get a page at play size.
const std::string BOSS_FOLDER = "skeletons/bosses/";
bool IsBoss(const std::string& path) { return path.compare(0, BOSS_FOLDER.size(), BOSS_FOLDER) == 0; }

// A boss at the size a player meets it: over the deep field, once with its parts alive
// (skin "parts") and once wrecked (skin "wrecks") — or its first skins when it has
// neither — and the player's ship at the bottom for scale. `frame` bounds every pose.
void BossPlayPage(SheetWriter& w, const SkeletonData* data, const std::vector<std::string>& skins,
                  const std::string& animation, float time, const Bounds& frame, const std::string& path) {
    std::vector<std::string> shown;
    for (const char* want : {"parts", "wrecks"})
        if (std::find(skins.begin(), skins.end(), want) != skins.end()) shown.push_back(want);
    for (size_t k = 0; shown.size() < 2 && k < skins.size(); ++k)
        if (std::find(shown.begin(), shown.end(), skins[k]) == shown.end()) shown.push_back(skins[k]);
    w.BeginPage();
    w.Title(path + " at play size");
    int order = -100;
    for (const char* layer : {"art/backgrounds/deepfield_far", "art/backgrounds/deepfield_band"})
        if (const Sprite* s = w.FindSprite(layer)) w.SpritePlaced(s, {0, 0}, order++, false);
    float top = PAGE_TOP - 0.1f;
    for (const std::string& skin : shown) {
        const float y = top - frame.maxY;
        if (y + frame.minY < PAGE_BOTTOM) break;  // no room for a second one this tall
        w.SkeletonPosed(data, skin, animation, time, {0, y}, 1, 10, false, true);
        char t[32];
        std::snprintf(t, sizeof t, "  %.2f s", time);
        w.Label(skin + " " + animation + t, 0, y + frame.minY - 0.12f, 7.0f, 12, LABEL);
        top = y + frame.minY - 0.35f;
    }
    if (const SkeletonData* ship = w.FindSkeleton("skeletons/ships/ship0"))
        w.SkeletonPosed(ship, "lv2", "fly", 0.2f, {2.8f, -5.6f}, 1, 30, false, true);
    w.EndPage(Slug(path) + "_play.png");
}

// One pose of one skin of a skeleton, for the folder overviews.
struct Pose {
    const SkeletonData* data;
    std::string skin, animation;
    float time;
    Bounds frame;
    bool newRow;
};

// Every skeleton of a folder in every skin, side by side in its first animation, so a
// set (the six ships, the drones) can be compared at a glance.
void OverviewPages(SheetWriter& w, const std::string& folder, std::vector<Pose>& poses) {
    Bounds all;
    for (const Pose& p : poses) all.Add(p.frame);
    std::vector<Cell> cells;
    std::vector<std::string> labels;
    const float scale =
        std::min(1.0f, (PAGE_RIGHT - PAGE_LEFT - GAP * 2) / (3 * std::max(all.width(), MIN_CELL_WIDTH)));
    for (const Pose& p : poses) {
        // Each skeleton in its own frame, all at one scale, so sizes compare truly.
        Cell c;
        c.width = p.frame.width() * scale;
        c.height = p.frame.height() * scale;
        c.newRow = p.newRow;
        c.draw = [&w, p, scale](float left, float bottom) {
            w.SkeletonAt(p.data, p.skin, p.animation, p.time, scale, p.frame, left, bottom);
        };
        cells.push_back(std::move(c));
        std::string name = p.data->name.substr(p.data->name.find_last_of('/') + 1);
        name = name.substr(0, name.find('.'));
        labels.push_back(name + "\n" + p.skin + " " + p.animation);
    }
    w.FlowPages(folder + " overview", Slug(folder) + "_overview", cells, labels);
}

void SkeletonSheets(SheetWriter& w, const SheetOptions& o, SheetReport& report) {
    std::map<std::string, std::vector<Pose>> overviews;
    for (const SkeletonEntry& e : ListSkeletons(o.assetsDir)) {
        if (!Wanted(o, e.path)) continue;
        const SkeletonData* data = w.LoadSkeleton(e.path);
        if (!data) {
            report.problems.push_back(e.file + ": does not load (see the log above)");
            continue;
        }
        ++report.skeletonCount;
        std::vector<std::string> skins;
        for (const Skin& s : data->skins)
            if (s.name() != "default") skins.push_back(s.name());
        if (skins.empty()) skins.push_back("default");
        // Three times per animation: a third, two thirds and the end.
        struct Sample {
            std::string animation;
            float time;
        };
        std::vector<Sample> samples;
        for (const Animation& a : data->animations)
            for (int k = 1; k <= 3; ++k) samples.push_back({a.name(), a.duration() * static_cast<float>(k) / 3.0f});
        if (samples.empty()) samples.push_back({"", 0});
        // One frame for every pose, so the poses line up in their grid.
        Bounds frame;
        for (const std::string& skin : skins) {
            Skeleton skeleton(*data);
            skeleton.SetSkin(skin == "default" ? "" : skin);
            skeleton.SetSlotsToSetupPose();
            AnimationState state(*data);
            for (const Sample& s : samples) {
                skeleton.SetToSetupPose();
                state.ClearTracks();
                if (!s.animation.empty() && state.SetAnimation(0, s.animation, false)) {
                    state.Update(s.time);
                    state.Apply(skeleton);
                }
                skeleton.UpdateWorldTransform();
                frame.Add(SkeletonBounds(skeleton));
            }
        }
        if (frame.empty()) {
            report.problems.push_back(e.file + ": shows nothing in any skin");
            continue;
        }
        frame.minX -= 0.05f, frame.minY -= 0.05f, frame.maxX += 0.05f, frame.maxY += 0.05f;
        // A row per skin and animation, its three samples side by side.
        const float cellWidth = std::max(frame.width(), MIN_CELL_WIDTH);
        const float scale = std::min(1.0f, (PAGE_RIGHT - PAGE_LEFT - GAP * 2) / (3 * cellWidth));
        std::vector<Cell> cells;
        std::vector<std::string> labels;
        for (const std::string& skin : skins) {
            for (size_t k = 0; k < samples.size(); ++k) {
                const Sample& s = samples[k];
                Cell c;
                c.newRow = k % 3 == 0;
                c.width = frame.width() * scale;
                c.height = frame.height() * scale;
                c.draw = [&w, data, skin, s, scale, frame](float left, float bottom) {
                    w.SkeletonAt(data, skin, s.animation, s.time, scale, frame, left, bottom);
                };
                cells.push_back(std::move(c));
                char t[32];
                std::snprintf(t, sizeof t, "%.2f s", s.time);
                labels.push_back(skin + " " + s.animation + "\n" + t);
            }
        }
        std::string title = e.path;
        if (scale != 1.0f) title += "  (x" + std::to_string(scale).substr(0, 4) + ")";
        w.FlowPages(title, Slug(e.path), cells, labels);
        if (IsBoss(e.path)) BossPlayPage(w, data, skins, samples[0].animation, samples[0].time, frame, e.path);
        // The overview shows the in-play set; menu variants have their own pages.
        if (e.path.size() > 5 && e.path.compare(e.path.size() - 5, 5, "_menu") == 0) continue;
        std::vector<Pose>& overview = overviews[e.path.substr(0, e.path.find_last_of('/'))];
        // Bosses compare best with their parts on, one pose each.
        const bool bossParts = IsBoss(e.path) && std::find(skins.begin(), skins.end(), "parts") != skins.end();
        for (size_t k = 0; k < skins.size(); ++k) {
            if (bossParts && skins[k] != "parts") continue;
            overview.push_back({data, skins[k], samples[0].animation, samples[0].time, frame,
                                k == 0 && skins.size() > 1 && skins.size() <= 3 && !bossParts});
        }
    }
    for (auto& [folder, poses] : overviews)
        if (poses.size() > 1) OverviewPages(w, folder, poses);
}

// The art composed as a moment of play: the deep-field backdrop, the player's ship with
// its sub ships and a drone, a wave of enemies, a spray of a few hundred enemy bullets,
// the ship's stream of shots and a beam, pickups and a blast. It shows whether the parts
// read together and whether the shots stay legible among many. Anything missing is
// left out (the sheet of its group reports it).
class MockScene {
public:
    MockScene(SheetWriter& w) : _w(w) {}

    void Build() {
        Layer("art/backgrounds/deepfield_far", {0, 0}, 0);
        Layer("art/backgrounds/deepfield_band", {0, 0}, 1);
        Layer("art/backgrounds/deepfield_planet", {2.2f, 3.6f}, 2, 0.55f);
        Layer("art/backgrounds/deepfield_dust", {0, 0}, 3);
        // the player: ship, sub ships, core and drone
        Skel("skeletons/ships/ship0", "lv2", "fly", 0.2f, {0, -4.2f}, 30);
        Skel("skeletons/ships/subship", "s2_lv2", "fly", 0.1f, {-0.8f, -4.35f}, 29);
        Skel("skeletons/ships/subship", "s2_lv2", "fly", 0.5f, {0.8f, -4.35f}, 29, true);
        Sprite("art/cores/core2", {0, -4.05f}, 31);
        Sprite("art/cores/core2_aura", {0, -4.05f}, 31, 0, 1, true);
        Skel("skeletons/drones/drone", "drone3", "fly", 0.3f, {-2.1f, -3.2f}, 29);
        // its shots: a line of bullets per volley, the sub ships' huge bullets, a beam
        for (int v = 0; v < 7; ++v)
            for (int i = 0; i < 5; ++i) {
                const float x = -0.46f + 0.23f * static_cast<float>(i);
                const float arch = std::sin(3.14159f * static_cast<float>(i) / 4.0f) * 0.25f;
                Sprite("art/projectiles/bullet_white", {x, -3.3f + 1.1f * static_cast<float>(v) + arch}, 20, 0, 1,
                       true);
            }
        for (int v = 0; v < 3; ++v) {
            Sprite("art/projectiles/bigbullet_pink", {-0.8f, -3.4f + 1.7f * static_cast<float>(v)}, 20, 0, 1, true);
            Sprite("art/projectiles/bigbullet_pink", {0.8f, -3.1f + 1.7f * static_cast<float>(v)}, 20, 0, 1, true);
        }
        Beam("art/projectiles/laser_beam", {-2.1f, -2.9f}, {-2.1f, 1.9f}, 0.3f);
        Sprite("art/projectiles/laser_start", {-2.1f, -2.9f}, 22, 0, 0.8f, true);
        Sprite("art/projectiles/laser_hit", {-2.1f, 1.9f}, 22, 0, 1, true);
        // the wave
        Sprite("art/enemies/plane1", {0, 3.9f}, 10, 180 * 0);
        Sprite("art/enemies/medium1", {-2.3f, 2.3f}, 10);
        Sprite("art/enemies/shield_m", {-2.3f, 2.3f}, 11, 0, 1, true);
        Sprite("art/enemies/tower1", {2.4f, 2.0f}, 10);
        Sprite("art/enemies/tower1_turret", {2.4f, 2.0f}, 11, 25);
        for (int i = 0; i < 5; ++i) {
            const float x = -2.8f + 1.4f * static_cast<float>(i);
            Sprite(i % 2 ? "art/enemies/small4" : "art/enemies/small1", {x, 5.4f - 0.25f * static_cast<float>(i % 2)},
                   10);
        }
        Sprite("art/enemies/small2_ring", {1.2f, 1.1f}, 10, 20);
        Sprite("art/enemies/small2", {1.2f, 1.1f}, 11);
        Sprite("art/enemies/medium3_pod", {-0.9f, 0.6f}, 10, 0, -1);
        Sprite("art/enemies/medium3_pod", {0.3f, 0.6f}, 10);
        Beam("art/enemybullets/fence", {-0.66f, 0.6f}, {0.06f, 0.6f}, 0.3f);
        // a spray of enemy bullets: rings from the plane, streams from the towers
        const char* rings[3] = {"art/enemybullets/round_m_red", "art/enemybullets/round_s_orange",
                                "art/enemybullets/round_l_magenta"};
        for (int ring = 0; ring < 5; ++ring)
            for (int k = 0; k < 24; ++k) {
                const float a = 6.2832f * static_cast<float>(k) / 24.0f + static_cast<float>(ring) * 0.13f;
                const float r = 0.9f + 0.75f * static_cast<float>(ring);
                Vector2 p{std::cos(a) * r, 3.9f + std::sin(a) * r * 0.9f};
                if (p.y < -6.2f || std::abs(p.x) > 3.5f) continue;
                Sprite(rings[ring % 3], p, 40);
            }
        for (int k = 0; k < 14; ++k) {
            const float t = static_cast<float>(k) * 0.42f;
            Sprite("art/enemybullets/needle_orange", {2.4f - t * 0.45f, 1.6f - t}, 40, 154);
            Sprite("art/enemybullets/round_s_red", {-2.3f + t * 0.35f, 1.7f - t * 0.95f}, 40);
        }
        Sprite("art/enemybullets/bigbullet", {0.9f, -1.3f}, 40);
        Sprite("art/enemybullets/bomb_warning", {-0.9f, -5.5f}, 39, 0, 1, true);
        Sprite("art/enemybullets/bomb_rocket", {-0.9f, -1.2f}, 40);
        // pickups and a blast
        for (int i = 0; i < 5; ++i)
            Sprite(i % 2 ? "art/pickups/coin_3" : "art/pickups/coin_1",
                   {1.6f + 0.3f * static_cast<float>(i), -1.6f - 0.17f * static_cast<float>(i % 3)}, 35);
        Sprite("art/pickups/halo_cyan", {2.6f, -3.0f}, 34, 0, 1, true);
        Sprite("art/pickups/powerup", {2.6f, -3.0f}, 35);
        Sprite("art/pickups/regen", {-2.9f, -0.4f}, 35);
        Sprite("art/effects/fireball_1", {-1.3f, 4.6f}, 50, 0, 1.4f, true);
        Sprite("art/effects/fireball_2", {-1.0f, 4.3f}, 50, 40, 1.0f, true);
        Sprite("art/effects/flash", {-1.2f, 4.5f}, 51, 0, 1.2f, true);
        Sprite("art/effects/ring", {-1.2f, 4.5f}, 51, 0, 1.3f, true);
        Sprite("art/effects/hit_cool", {0.0f, 3.4f}, 52, 0, 1, true);
        Sprite("art/effects/hit_cool", {-2.1f, 1.9f}, 52, 0, 1, true);
    }

private:
    void Layer(const char* path, Vector2 at, int order, float scale = 1) { Sprite(path, at, -100 + order, 0, scale); }
    void Sprite(const char* path, Vector2 at, int order, float rotation = 0, float scale = 1, bool additive = false) {
        const engine::Sprite* sprite = _w.FindSprite(path);
        if (!sprite) return;
        auto* go = _w.NewObject("Mock");
        go->transform()->SetLocalPosition({at.x, at.y, 0});
        go->transform()->SetLocalEulerAngles({0, 0, rotation});
        go->transform()->SetLocalScale({scale, std::abs(scale), 1});
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = sprite;
        r->sortingOrder = order;
        r->material = additive ? SpriteMaterial::Additive : SpriteMaterial::Default;
    }
    void Skel(const char* path, const char* skin, const char* animation, float time, Vector2 at, int order,
              bool mirror = false) {
        const SkeletonData* data = _w.FindSkeleton(path);
        if (!data) return;
        _w.SkeletonPosed(data, skin, animation, time, at, 1, order, mirror, true);
    }
    void Beam(const char* path, Vector2 from, Vector2 to, float width) {
        const engine::Sprite* sprite = _w.FindSprite(path);
        if (!sprite) return;
        auto* line = _w.NewObject("MockBeam")->AddComponent<LineRenderer>();
        line->SetPositions({Vector3{from.x, from.y, 0}, Vector3{to.x, to.y, 0}});
        line->startWidth = line->endWidth = width;
        line->sprite = sprite;
        line->textureMode = LineTextureMode::Tile;
        const float length = std::sqrt((to.x - from.x) * (to.x - from.x) + (to.y - from.y) * (to.y - from.y));
        line->textureScale = {length / 0.64f, 1};
        line->material = SpriteMaterial::Additive;
        line->sortingOrder = 21;
    }
    SheetWriter& _w;
};

void MockPage(SheetWriter& w) {
    w.BeginPage();
    MockScene(w).Build();
    w.EndPage("mock_match.png");
}

}  // namespace

SheetReport RenderContactSheets(const SheetOptions& options) {
    SheetReport report;
    // Content problems go to the report as well as to the log.
    Log::Sink previous;
    previous = Log::SetSink([&report, &previous](LogLevel level, const std::string& message) {
        if (level >= LogLevel::Warning) report.problems.push_back(message);
        if (previous) {
            previous(level, message);
        } else {
            std::fprintf(stderr, "%s\n", message.c_str());
        }
    });
    {
        SheetWriter writer(options, report);
        SpriteSheets(writer, options, report);
        SkeletonSheets(writer, options, report);
        if (options.only.empty() || std::find(options.only.begin(), options.only.end(), "mock") != options.only.end())
            MockPage(writer);
    }
    Log::SetSink(previous);
    return report;
}

}  // namespace artsheet
