#include "engine/skeleton/SkeletonJson.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/JsonText.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

// Ordered, so skins and animations keep the file's order and messages follow it.
using Json = nlohmann::ordered_json;

// Paths read like the JSON itself: bones[2] and parent give bones[2].parent, and an empty path
// gives just the key, so root fields have no leading dot.
std::string Key(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }
std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }
std::string Quote(const std::string& s) { return "\"" + s + "\""; }
std::string Num(float v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

// Records problems against one file and reads typed values, each read reporting a
// wrong kind of value at its JSON path. Reads return false on a problem.
class Reader {
public:
    Reader(const std::string& file, std::vector<SkeletonProblem>& problems) : _file(file), _problems(problems) {
        // Problems already in the caller's list do not belong to this run: with three there at the
        // start, failed() turns true at the fourth. The reader keeps references to the file name
        // and the list, so both must outlive it.
        _first = problems.size();
    }

    void Error(const std::string& path, std::string reason) { _problems.push_back({_file, path, std::move(reason)}); }
    bool failed() const { return _problems.size() > _first; }

    bool IsObject(const Json& v, const std::string& path) {
        if (v.is_object()) return true;
        Error(path, "expected an object");
        return false;
    }
    /// Reports keys outside `allowed` ("comment" is always allowed).
    void OnlyKeys(const Json& obj, const std::string& path, std::initializer_list<const char*> allowed) {
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            if (it.key() == "comment") continue;
            bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
            // Without this a misspelt field would pass unnoticed and its default would be used.
            // The loop goes on after a hit, so every unknown key of the object is reported.
            if (!known) Error(Key(path, it.key()), "unknown field");
        }
    }
    // Null means the key is absent. A key written with the value null still gives a pointer, so
    // callers that accept null test for it themselves. The pointer refers into the document and is
    // good only while that lives unchanged.
    static const Json* Member(const Json& obj, const char* key) {
        auto it = obj.find(key);
        return it == obj.end() ? nullptr : &*it;
    }

    bool Number(const Json& v, const std::string& path, float& out) {
        if (!v.is_number() || !std::isfinite(v.get<double>())) {
            Error(path, "expected a number");
            return false;
        }
        out = v.get<float>();
        return true;
    }
    bool NonNegative(const Json& v, const std::string& path, float& out) {
        if (!Number(v, path, out)) return false;
        if (out >= 0) return true;
        Error(path, "must not be negative");
        return false;
    }
    bool Name(const Json& v, const std::string& path, std::string& out) {
        if (!v.is_string() || v.get_ref<const std::string&>().empty()) {
            Error(path, "expected a non-empty string");
            return false;
        }
        out = v.get<std::string>();
        return true;
    }
    bool Pair(const Json& v, const std::string& path, Vector2& out) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            Error(path, "expected two numbers [x, y]");
            return false;
        }
        out = {v[0].get<float>(), v[1].get<float>()};
        return true;
    }
    /// A scale: one number for both axes, or [x, y].
    bool Scale(const Json& v, const std::string& path, Vector2& out) {
        if (v.is_number()) {
            out = {v.get<float>(), v.get<float>()};
            return true;
        }
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            Error(path, "expected a number or two numbers [x, y]");
            return false;
        }
        out = {v[0].get<float>(), v[1].get<float>()};
        return true;
    }
    bool ColorValue(const Json& v, const std::string& path, Color& out) {
        static const char* expected = "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] from 0 to 1";
        if (v.is_string()) {
            const std::string& s = v.get_ref<const std::string&>();
            bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                       std::all_of(s.begin() + 1, s.end(),
                                   [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
            if (!hex) {
                Error(path, expected);
                return false;
            }
            auto byte = [&](size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
            out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
            return true;
        }
        if (v.is_array() && (v.size() == 3 || v.size() == 4) && std::all_of(v.begin(), v.end(), [](const Json& c) {
                return c.is_number() && c.get<float>() >= 0 && c.get<float>() <= 1;
            })) {
            out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
            return true;
        }
        Error(path, expected);
        return false;
    }
    bool CurveValue(const Json& v, const std::string& path, Curve& out) {
        if (v.is_string() && v.get_ref<const std::string&>() == "linear") {
            out = Curve::Linear();
            return true;
        }
        if (v.is_string() && v.get_ref<const std::string&>() == "stepped") {
            out = Curve::Stepped();
            return true;
        }
        if (v.is_array() && v.size() == 4 &&
            std::all_of(v.begin(), v.end(), [](const Json& c) { return c.is_number(); })) {
            float x1 = v[0].get<float>(), y1 = v[1].get<float>(), x2 = v[2].get<float>(), y2 = v[3].get<float>();
            if (x1 < 0 || x1 > 1 || x2 < 0 || x2 > 1) {
                Error(path, "the bezier's x values (first and third) must lie from 0 to 1");
                return false;
            }
            out = Curve::Bezier(x1, y1, x2, y2);
            return true;
        }
        Error(path, "expected \"linear\", \"stepped\" or a bezier [x1, y1, x2, y2]");
        return false;
    }

private:
    const std::string& _file;
    std::vector<SkeletonProblem>& _problems;
    size_t _first = 0;
};

// The parse of one file, section by section.
class Parser {
public:
    Parser(Reader& r, SkeletonData& d, const SpriteResolver& resolve) : _r(r), _d(d), _resolve(resolve) {}

    void Parse(const Json& root) {
        if (!_r.IsObject(root, "")) return;
        _r.OnlyKeys(root, "", {"defaultMix", "bones", "slots", "skins", "animations"});
        if (const Json* m = Reader::Member(root, "defaultMix")) _r.NonNegative(*m, "defaultMix", _d.defaultMix);
        const Json* bones = Reader::Member(root, "bones");
        if (!bones || !bones->is_array() || bones->empty()) {
            _r.Error("bones", "expected a list of bones, the root first");
            return;  // everything else hangs off the bones
        }
        ParseBones(*bones);
        if (const Json* slots = Reader::Member(root, "slots")) ParseSlots(*slots);
        // The default skin is made even when the file has no skins section, because defaultSkin()
        // takes skins.front(). It has to come after the slots: a skin's table gets one row per
        // slot when it is built, and Set adds no rows later.
        _d.skins.emplace_back("default", static_cast<int>(_d.slots.size()));
        if (const Json* skins = Reader::Member(root, "skins")) ParseSkins(*skins);
        CheckSetupAttachments();
        if (const Json* animations = Reader::Member(root, "animations")) ParseAnimations(*animations);
    }

private:
    void ParseBones(const Json& list) {
        // Names first, so a parent listed after its child gets the better message.
        std::vector<std::string> names(list.size());
        for (size_t i = 0; i < list.size(); ++i) {
            std::string path = Index("bones", i);
            const Json& b = list[i];
            if (!b.is_object()) continue;
            const Json* name = Reader::Member(b, "name");
            if (!name) {
                _r.Error(path, "missing \"name\"");
                continue;
            }
            if (!_r.Name(*name, Key(path, "name"), names[i])) continue;
            for (size_t j = 0; j < i; ++j) {
                if (names[j] == names[i]) {
                    _r.Error(Key(path, "name"),
                             "duplicate bone name " + Quote(names[i]) + " (also bones[" + std::to_string(j) + "])");
                    break;
                }
            }
        }
        for (size_t i = 0; i < list.size(); ++i) {
            std::string path = Index("bones", i);
            const Json& b = list[i];
            BoneData bone;
            bone.index = static_cast<int>(i);
            bone.name = names[i];
            if (!_r.IsObject(b, path)) {
                _d.bones.push_back(bone);
                continue;
            }
            _r.OnlyKeys(b, path, {"name", "parent", "length", "position", "rotation", "scale"});
            const Json* parent = Reader::Member(b, "parent");
            if (i == 0 && parent) {
                _r.Error(Key(path, "parent"), "the first bone is the root and has no parent");
            } else if (i > 0 && !parent) {
                _r.Error(path, "missing \"parent\" (only the first bone, the root, has none)");
            } else if (parent) {
                std::string p;
                if (_r.Name(*parent, Key(path, "parent"), p)) {
                    auto at = std::find(names.begin(), names.end(), p);
                    if (at == names.end()) {
                        _r.Error(Key(path, "parent"), "unknown bone " + Quote(p));
                    } else if (static_cast<size_t>(at - names.begin()) >= i) {
                        _r.Error(Key(path, "parent"),
                                 "bone " + Quote(p) + " must be listed before its child " + Quote(names[i]));
                    } else {
                        bone.parent = static_cast<int>(at - names.begin());
                    }
                }
            }
            if (const Json* v = Reader::Member(b, "length")) _r.NonNegative(*v, Key(path, "length"), bone.length);
            Vector2 pos{bone.x, bone.y}, scale{bone.scaleX, bone.scaleY};
            if (const Json* v = Reader::Member(b, "position")) _r.Pair(*v, Key(path, "position"), pos);
            if (const Json* v = Reader::Member(b, "rotation")) _r.Number(*v, Key(path, "rotation"), bone.rotation);
            if (const Json* v = Reader::Member(b, "scale")) _r.Scale(*v, Key(path, "scale"), scale);
            bone.x = pos.x;
            bone.y = pos.y;
            bone.scaleX = scale.x;
            bone.scaleY = scale.y;
            _d.bones.push_back(bone);
        }
    }

    void ParseSlots(const Json& list) {
        if (!list.is_array()) {
            _r.Error("slots", "expected a list of slots, back to front");
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            std::string path = Index("slots", i);
            const Json& s = list[i];
            SlotData slot;
            slot.index = static_cast<int>(i);
            if (_r.IsObject(s, path)) {
                _r.OnlyKeys(s, path, {"name", "bone", "attachment", "color", "blend"});
                if (const Json* v = Reader::Member(s, "name")) {
                    if (_r.Name(*v, Key(path, "name"), slot.name) && _d.FindSlot(slot.name) >= 0)
                        _r.Error(Key(path, "name"), "duplicate slot name " + Quote(slot.name));
                } else {
                    _r.Error(path, "missing \"name\"");
                }
                if (const Json* v = Reader::Member(s, "bone")) {
                    std::string bone;
                    if (_r.Name(*v, Key(path, "bone"), bone)) {
                        slot.bone = _d.FindBone(bone);
                        if (slot.bone < 0) {
                            _r.Error(Key(path, "bone"), "unknown bone " + Quote(bone));
                            slot.bone = 0;
                        }
                    }
                } else {
                    _r.Error(path, "missing \"bone\"");
                }
                if (const Json* v = Reader::Member(s, "attachment"); v && !v->is_null()) {
                    std::string name;
                    if (_r.Name(*v, Key(path, "attachment"), name)) {
                        slot.attachmentNames.push_back(name);
                        slot.setupAttachment = 0;
                    }
                }
                if (const Json* v = Reader::Member(s, "color")) _r.ColorValue(*v, Key(path, "color"), slot.color);
                if (const Json* v = Reader::Member(s, "blend")) {
                    if (*v == "normal")
                        slot.blend = SlotBlend::NORMAL;
                    else if (*v == "additive")
                        slot.blend = SlotBlend::ADDITIVE;
                    else
                        _r.Error(Key(path, "blend"), "expected \"normal\" or \"additive\"");
                }
            }
            _d.slots.push_back(std::move(slot));
        }
    }

    // Returns the slot's index for the name, adding it at the end when it is new. Indices handed
    // out earlier stay valid, as the parser only appends. With a as the sole name, asking for b
    // and then a gives 1, then 0.
    int NameIndex(SlotData& slot, const std::string& name) {
        int i = slot.FindAttachmentName(name);
        if (i >= 0) return i;
        slot.attachmentNames.push_back(name);
        return static_cast<int>(slot.attachmentNames.size()) - 1;
    }

    void ParseSkins(const Json& skins) {
        if (!_r.IsObject(skins, "skins")) return;
        for (auto it = skins.begin(); it != skins.end(); ++it) {
            std::string path = Key("skins", it.key());
            if (!_r.IsObject(it.value(), path)) continue;
            Skin* skin = &_d.skins.front();
            if (it.key() != "default") {
                // emplace_back can move the skins in memory, so the pointer is taken after it, and
                // anew for each skin.
                _d.skins.emplace_back(it.key(), static_cast<int>(_d.slots.size()));
                skin = &_d.skins.back();
            }
            for (auto s = it.value().begin(); s != it.value().end(); ++s) {
                std::string slotPath = Key(path, s.key());
                int slot = _d.FindSlot(s.key());
                if (slot < 0) {
                    _r.Error(slotPath, "unknown slot " + Quote(s.key()));
                    continue;
                }
                if (!_r.IsObject(s.value(), slotPath)) continue;
                for (auto a = s.value().begin(); a != s.value().end(); ++a) {
                    RegionAttachment attachment;
                    attachment.name = a.key();
                    if (!ParseAttachment(a.value(), Key(slotPath, a.key()), attachment)) continue;
                    // The name is registered only once the attachment has been accepted. Skins
                    // that use the same name for a slot share its index, which is what lets a skin
                    // be swapped while the slot keeps its index.
                    int nameIndex = NameIndex(_d.slots[static_cast<size_t>(slot)], a.key());
                    skin->Set(slot, nameIndex, std::move(attachment));
                }
            }
        }
    }

    // Returns false only when the entry is not an object. Other mistakes are recorded and the
    // attachment is still stored, so that its name is known and later references to it do not
    // raise follow-up errors.
    bool ParseAttachment(const Json& a, const std::string& path, RegionAttachment& out) {
        if (!_r.IsObject(a, path)) return false;
        _r.OnlyKeys(a, path, {"type", "sprite", "offset", "rotation", "scale", "size", "color"});
        if (const Json* v = Reader::Member(a, "type"); v && *v != "region")
            _r.Error(Key(path, "type"), "expected \"region\" (the only kind of attachment)");
        // With no resolver the path is kept and sprite stays null, so a file can be checked
        // without loading a single sprite.
        const Json* sprite = Reader::Member(a, "sprite");
        if (!sprite) {
            _r.Error(path, "missing \"sprite\"");
        } else if (_r.Name(*sprite, Key(path, "sprite"), out.spritePath) && _resolve) {
            out.sprite = _resolve(out.spritePath);
            if (!out.sprite) _r.Error(Key(path, "sprite"), "sprite " + Quote(out.spritePath) + " not found");
        }
        Vector2 offset, scale{1, 1}, size;
        if (const Json* v = Reader::Member(a, "offset")) _r.Pair(*v, Key(path, "offset"), offset);
        if (const Json* v = Reader::Member(a, "rotation")) _r.Number(*v, Key(path, "rotation"), out.rotation);
        if (const Json* v = Reader::Member(a, "scale")) _r.Scale(*v, Key(path, "scale"), scale);
        if (const Json* v = Reader::Member(a, "size")) {
            if (_r.Pair(*v, Key(path, "size"), size) && (size.x <= 0 || size.y <= 0))
                _r.Error(Key(path, "size"), "width and height must be positive");
        } else if (out.sprite) {
            // With no authored size the sprite's own is used, which makes the ratio in UpdateLocal
            // 1 and leaves the scale as authored.
            size = out.sprite->size();
        }
        if (const Json* v = Reader::Member(a, "color")) _r.ColorValue(*v, Key(path, "color"), out.color);
        out.x = offset.x;
        out.y = offset.y;
        out.scaleX = scale.x;
        out.scaleY = scale.y;
        out.width = size.x;
        out.height = size.y;
        // Has to come last, since local is computed from the position, rotation, scale, size and
        // sprite set above.
        out.UpdateLocal();
        return true;
    }

    bool AnySkinHas(int slot, int nameIndex) const {
        return std::any_of(_d.skins.begin(), _d.skins.end(),
                           [&](const Skin& s) { return s.Get(slot, nameIndex) != nullptr; });
    }

    void CheckSetupAttachments() {
        for (const SlotData& s : _d.slots) {
            if (s.setupAttachment >= 0 && !AnySkinHas(s.index, s.setupAttachment))
                _r.Error(Key(Index("slots", static_cast<size_t>(s.index)), "attachment"),
                         "no skin has an attachment " + Quote(s.attachmentNames[0]) + " for slot " + Quote(s.name));
        }
    }

    void ParseAnimations(const Json& animations) {
        if (!_r.IsObject(animations, "animations")) return;
        _d.animations.reserve(animations.size());
        for (auto it = animations.begin(); it != animations.end(); ++it) {
            std::string path = Key("animations", it.key());
            const Json& a = it.value();
            if (!_r.IsObject(a, path)) continue;
            _r.OnlyKeys(a, path, {"duration", "timelines"});
            // -1 marks an animation without an authored duration; since an accepted one cannot be
            // negative, duration >= 0 tells the two apart from here on.
            float duration = -1;
            if (const Json* v = Reader::Member(a, "duration")) _r.NonNegative(*v, Key(path, "duration"), duration);
            std::vector<std::unique_ptr<Timeline>> timelines;
            // Shared by all timelines of the animation: ParseTimeline raises it to the latest key
            // time it meets. Timelines ending at 0.5 and 1.2 leave 1.2, which becomes the length
            // when none was authored.
            float lastKey = 0;
            if (const Json* list = Reader::Member(a, "timelines")) {
                if (!list->is_array()) {
                    _r.Error(Key(path, "timelines"), "expected a list of timelines");
                } else {
                    std::vector<int> seen;  // property ids already keyed
                    for (size_t i = 0; i < list->size(); ++i) {
                        std::string timelinePath = Index(Key(path, "timelines"), i);
                        auto t = ParseTimeline((*list)[i], timelinePath, duration, lastKey);
                        if (!t) continue;
                        // Two timelines on one property would compete for the same value, so an id
                        // may occur once. A negative id is exempt from the test, so a kind that
                        // reports one may appear more than once.
                        int id = t->PropertyId(static_cast<int>(_d.bones.size()), static_cast<int>(_d.slots.size()));
                        if (id >= 0 && std::find(seen.begin(), seen.end(), id) != seen.end()) {
                            _r.Error(timelinePath, "a second timeline for the same property");
                            continue;
                        }
                        seen.push_back(id);
                        timelines.push_back(std::move(t));
                    }
                }
            }
            // Without an authored duration the animation ends at its last key.
            Animation animation(it.key(), duration >= 0 ? duration : lastKey);
            for (auto& t : timelines) animation.AddTimeline(std::move(t));
            // Comes after the last AddTimeline. The totals of bones and slots are final by now,
            // and are the same ones the ids above were computed from.
            animation.Finish(static_cast<int>(_d.bones.size()), static_cast<int>(_d.slots.size()));
            _d.animations.push_back(std::move(animation));
        }
    }

    // One timeline; null (and problems recorded) when it cannot be used.
    std::unique_ptr<Timeline> ParseTimeline(const Json& t, const std::string& path, float duration, float& lastKey) {
        if (!_r.IsObject(t, path)) return nullptr;
        _r.OnlyKeys(t, path, {"bone", "slot", "property", "keys"});
        std::string property;
        const Json* p = Reader::Member(t, "property");
        if (!p) {
            _r.Error(path, "missing \"property\"");
            return nullptr;
        }
        if (!_r.Name(*p, Key(path, "property"), property)) return nullptr;
        bool boneProperty = property == "rotation" || property == "position" || property == "scale";
        bool slotProperty = property == "color" || property == "attachment";
        bool wholeProperty = property == "drawOrder" || property == "event";
        if (!boneProperty && !slotProperty && !wholeProperty) {
            _r.Error(Key(path, "property"),
                     "unknown property " + Quote(property) +
                         " (expected rotation, position, scale, color, attachment, drawOrder or event)");
            return nullptr;
        }
        const Json* boneJson = Reader::Member(t, "bone");
        const Json* slotJson = Reader::Member(t, "slot");
        int target = -1;
        bool ok = true;
        auto refuse = [&](const std::string& at, const std::string& reason) {
            _r.Error(at, reason);
            ok = false;
        };
        if (boneProperty || slotProperty) {
            const char* wanted = boneProperty ? "bone" : "slot";
            const char* other = boneProperty ? "slot" : "bone";
            const Json* named = boneProperty ? boneJson : slotJson;
            if (boneProperty ? slotJson : boneJson)
                refuse(Key(path, other), "a " + property + " timeline drives a " + wanted + ", not a " + other);
            if (!named) {
                _r.Error(path, std::string("missing \"") + wanted + "\" for a " + property + " timeline");
                return nullptr;
            }
            std::string name;
            if (!_r.Name(*named, Key(path, wanted), name)) return nullptr;
            target = boneProperty ? _d.FindBone(name) : _d.FindSlot(name);
            if (target < 0) refuse(Key(path, wanted), std::string("unknown ") + wanted + " " + Quote(name));
        } else {
            if (boneJson) refuse(Key(path, "bone"), "a " + property + " timeline belongs to no bone");
            if (slotJson) refuse(Key(path, "slot"), "a " + property + " timeline belongs to no slot");
        }
        const Json* keys = Reader::Member(t, "keys");
        if (!keys || !keys->is_array() || keys->empty()) {
            _r.Error(Key(path, "keys"), "expected a list of keys, at least one");
            return nullptr;
        }
        if (!ok) return nullptr;

        std::unique_ptr<Timeline> timeline;
        if (property == "rotation")
            timeline = std::make_unique<RotationTimeline>(target);
        else if (property == "position")
            timeline = std::make_unique<Vector2Timeline>(Timeline::Kind::BONE_POSITION, target);
        else if (property == "scale")
            timeline = std::make_unique<Vector2Timeline>(Timeline::Kind::BONE_SCALE, target);
        else if (property == "color")
            timeline = std::make_unique<SlotColorTimeline>(target);
        else if (property == "attachment")
            timeline = std::make_unique<AttachmentTimeline>(target);
        else if (property == "drawOrder")
            timeline = std::make_unique<DrawOrderTimeline>(static_cast<int>(_d.slots.size()));
        else
            timeline = std::make_unique<EventTimeline>();

        float previous = 0;
        for (size_t k = 0; k < keys->size(); ++k) {
            std::string keyPath = Index(Key(path, "keys"), k);
            const Json& key = (*keys)[k];
            if (!_r.IsObject(key, keyPath)) continue;
            if (property == "event")
                _r.OnlyKeys(key, keyPath, {"time", "value", "int", "float", "string"});
            else if (timeline->discrete())
                _r.OnlyKeys(key, keyPath, {"time", "value"});
            else
                _r.OnlyKeys(key, keyPath, {"time", "value", "curve"});
            float time = 0;
            const Json* tv = Reader::Member(key, "time");
            if (!tv) {
                _r.Error(keyPath, "missing \"time\"");
                continue;
            }
            if (!_r.NonNegative(*tv, Key(keyPath, "time"), time)) continue;
            if (k > 0 && time < previous) {
                _r.Error(Key(keyPath, "time"),
                         "keys must be in time order (the key before is at " + Num(previous) + ")");
                continue;
            }
            if (duration >= 0 && time > duration) {
                _r.Error(Key(keyPath, "time"), "after the end of the animation (duration " + Num(duration) + ")");
                continue;
            }
            previous = time;
            lastKey = std::max(lastKey, time);
            const Json* value = Reader::Member(key, "value");
            if (!value) {
                _r.Error(keyPath, "missing \"value\"");
                continue;
            }
            std::string valuePath = Key(keyPath, "value");
            Curve curve;
            if (const Json* c = Reader::Member(key, "curve"); c && !timeline->discrete() && property != "event") {
                if (!_r.CurveValue(*c, Key(keyPath, "curve"), curve)) continue;
            }
            switch (timeline->kind()) {
                case Timeline::Kind::BONE_ROTATION: {
                    float deg;
                    if (_r.Number(*value, valuePath, deg))
                        static_cast<RotationTimeline&>(*timeline).AddKey(time, deg, curve);
                    break;
                }
                case Timeline::Kind::BONE_POSITION: {
                    Vector2 v;
                    if (_r.Pair(*value, valuePath, v)) static_cast<Vector2Timeline&>(*timeline).AddKey(time, v, curve);
                    break;
                }
                case Timeline::Kind::BONE_SCALE: {
                    Vector2 v;
                    if (_r.Scale(*value, valuePath, v)) static_cast<Vector2Timeline&>(*timeline).AddKey(time, v, curve);
                    break;
                }
                case Timeline::Kind::SLOT_COLOR: {
                    Color c;
                    if (_r.ColorValue(*value, valuePath, c))
                        static_cast<SlotColorTimeline&>(*timeline).AddKey(time, c, curve);
                    break;
                }
                case Timeline::Kind::SLOT_ATTACHMENT: {
                    int nameIndex = -1;
                    if (!value->is_null()) {
                        std::string name;
                        if (!_r.Name(*value, valuePath, name)) break;
                        SlotData& slot = _d.slots[static_cast<size_t>(target)];
                        nameIndex = slot.FindAttachmentName(name);
                        if (nameIndex < 0 || !AnySkinHas(target, nameIndex)) {
                            _r.Error(valuePath,
                                     "no skin has an attachment " + Quote(name) + " for slot " + Quote(slot.name));
                            break;
                        }
                    }
                    static_cast<AttachmentTimeline&>(*timeline).AddKey(time, nameIndex);
                    break;
                }
                case Timeline::Kind::DRAW_ORDER: {
                    std::vector<int> order;
                    if (ParseDrawOrder(*value, valuePath, order))
                        static_cast<DrawOrderTimeline&>(*timeline).AddKey(time, order);
                    break;
                }
                case Timeline::Kind::EVENT: {
                    SkeletonEvent ev;
                    ev.time = time;
                    if (!_r.Name(*value, valuePath, ev.name)) break;
                    if (const Json* v = Reader::Member(key, "int")) {
                        if (v->is_number_integer())
                            ev.intValue = v->get<int>();
                        else
                            _r.Error(Key(keyPath, "int"), "expected a whole number");
                    }
                    if (const Json* v = Reader::Member(key, "float"))
                        _r.Number(*v, Key(keyPath, "float"), ev.floatValue);
                    if (const Json* v = Reader::Member(key, "string")) {
                        if (v->is_string())
                            ev.stringValue = v->get<std::string>();
                        else
                            _r.Error(Key(keyPath, "string"), "expected a string");
                    }
                    static_cast<EventTimeline&>(*timeline).AddKey(std::move(ev));
                    break;
                }
            }
        }
        if (timeline->times().empty()) return nullptr;
        return timeline;
    }

    // Turns slot names, back to front, into slot indices. The result must be a full permutation:
    // with slots a, b, c the value [c, a, b] gives 2, 0, 1, while [c, a] is refused. order must
    // come in empty, and is only usable when the function returns true.
    bool ParseDrawOrder(const Json& v, const std::string& path, std::vector<int>& order) {
        if (!v.is_array()) {
            _r.Error(path, "expected the list of every slot's name, back to front");
            return false;
        }
        std::vector<uint8_t> listed(_d.slots.size(), 0);
        bool ok = true;
        for (size_t i = 0; i < v.size(); ++i) {
            std::string name;
            if (!_r.Name(v[i], Index(path, i), name)) {
                ok = false;
                continue;
            }
            int s = _d.FindSlot(name);
            if (s < 0) {
                _r.Error(Index(path, i), "unknown slot " + Quote(name));
                ok = false;
            } else if (listed[static_cast<size_t>(s)]) {
                _r.Error(Index(path, i), "slot " + Quote(name) + " listed twice");
                ok = false;
            } else {
                listed[static_cast<size_t>(s)] = 1;
                order.push_back(s);
            }
        }
        // If ok still holds, the names are known and distinct, so a matching count proves that no
        // slot is missing. After an earlier problem the count may be short for a reason already
        // reported, so it is not tested.
        if (ok && order.size() != _d.slots.size()) {
            _r.Error(path, "lists " + std::to_string(order.size()) + " of the " + std::to_string(_d.slots.size()) +
                               " slots; a draw order names every slot once");
            ok = false;
        }
        return ok;
    }

    Reader& _r;
    SkeletonData& _d;
    const SpriteResolver& _resolve;
};

}  // namespace

// With a path it reads "hero.json: bones[2].parent: reason"; a problem with the file as a whole
// has an empty path and gives "hero.json: reason".
std::string SkeletonProblem::Message() const {
    std::string m = file;
    if (!path.empty()) m += ": " + path;
    return m + ": " + reason;
}

const std::vector<std::string>& SkeletonDataExtensions() {
    // The list is a static local, built at the first call, so the returned reference stays valid
    // for later use. The longer suffix comes first, which matters to a caller that takes the first
    // match, because a name ending in .skel.json also ends in .json.
    static const std::vector<std::string> extensions{".skel.json", ".json"};
    return extensions;
}

std::unique_ptr<SkeletonData> ParseSkeletonData(std::string_view text, const std::string& fileName,
                                                const SpriteResolver& resolveSprite,
                                                std::vector<SkeletonProblem>& problems) {
    Reader reader(fileName, problems);
    Json root;
    if (std::string reason; !ParseJsonText(text, root, reason)) {
        reader.Error("", "not valid JSON: " + reason);
        return nullptr;
    }
    auto data = std::make_unique<SkeletonData>();
    data->name = fileName;
    Parser parser(reader, *data, resolveSprite);
    parser.Parse(root);
    if (reader.failed()) return nullptr;
    return data;
}

std::unique_ptr<SkeletonData> LoadSkeletonData(const std::string& filePath, const SpriteResolver& resolveSprite,
                                               std::vector<SkeletonProblem>* problems) {
    std::vector<SkeletonProblem> found;
    std::unique_ptr<SkeletonData> data;
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        found.push_back({filePath, "", "cannot open the file"});
    } else {
        std::stringstream ss;
        ss << in.rdbuf();
        data = ParseSkeletonData(ss.str(), filePath, resolveSprite, found);
    }
    // Logged here in every case, so a caller may pass no list and still find the reasons in the
    // log. The caller's list is added to, not replaced, which lets one list gather problems over
    // several files.
    for (const SkeletonProblem& p : found) Log::Error(p.Message());
    if (problems) problems->insert(problems->end(), found.begin(), found.end());
    return data;
}

}  // namespace engine
