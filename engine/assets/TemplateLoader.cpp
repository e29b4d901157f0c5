#include "engine/assets/TemplateLoader.h"

#include <algorithm>
#include <array>

#include "engine/assets/FieldReader.h"
#include "engine/assets/JsonText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using nlohmann::json;

// Deeper nesting than this is taken for a runaway expansion.
constexpr int MAX_NESTING = 64;
const std::vector<std::string> TEMPLATE_EXTENSIONS = {".json"};
constexpr std::array<const char*, 7> NODE_KEYS = {"name",      "tag",        "layer",   "active",
                                                  "transform", "components", "children"};
constexpr const char* NODE_KEYS_TEXT = "name, tag, layer, active, transform, components or children";
constexpr const char* INSTANCE_KEYS_TEXT =
    "template, name, tag, layer, active, transform, components, children or overrides";
constexpr const char* EXPECT_REF = "expected {\"ref\": path}, {\"template\": path} or null";

// "templates/enemies/small1" gives "small1"; a path without a slash comes back whole. It supplies
// the name of a template root that sets none.
std::string BaseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Join(const std::string& a, const std::string& b) { return a.empty() ? b : a + "/" + b; }

std::string Indexed(const char* key, size_t i) { return std::string(key) + "[" + std::to_string(i) + "]"; }

// What a reference of this type expects, for messages ("Gun", "GameObject").
std::string ExpectedName(const TypeDesc& type) { return type.refComponent ? type.refComponent()->name : type.name; }

// The object at a path of child names below `root`; "" and "." are the root itself.
GameObject* FindPath(GameObject* root, const std::string& path) {
    if (!root) return nullptr;
    if (path.empty() || path == ".") return root;
    // Any path other than the root's is looked up from the root's transform, so the root's own
    // name is not part of it.
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

std::string Quoted(const std::string& path) { return path.empty() || path == "." ? "the root" : "'" + path + "'"; }

// `ref` must be the address of the Ref itself. A null target stores a default ObjectId, which
// clears the reference.
void WriteId(void* ref, const Object* target) {
    // A Ref is a bare ObjectId (World::Instantiate relies on the same layout).
    *static_cast<ObjectId*>(ref) = target ? target->id() : ObjectId{};
}

// The object an override path names below an instance root: every name on the way must
// match exactly one child, so that an override never lands on a namesake by chance.
// Null with `why` saying what is wrong and where the walk stopped.
GameObject* FindOverridden(GameObject* root, const std::string& path, std::string& why) {
    Transform* at = root->transform();
    std::string walked;
    for (size_t start = 0; start <= path.size();) {
        const size_t slash = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, slash - start);
        start = slash + 1;
        const std::string where = walked.empty() ? "its root" : "'" + walked + "'";
        if (part.empty()) {
            why = "not found (an empty name after " + where + ")";
            return nullptr;
        }
        Transform* next = nullptr;
        int namesakes = 0;
        for (Transform* child : at->children()) {
            if (child->gameObject()->name != part) continue;
            if (!next) next = child;
            ++namesakes;
        }
        if (!next) {
            why = "not found (" + where + " has no child '" + part + "')";
            return nullptr;
        }
        if (namesakes > 1) {
            why = "is ambiguous (" + where + " has " + std::to_string(namesakes) + " children named '" + part + "')";
            return nullptr;
        }
        walked = Join(walked, part);
        at = next;
    }
    return at->gameObject();
}

}  // namespace

// -- Phase 1 for one template: structure, fields, references inside the tree --------

class TemplateLoader::Builder {
public:
    Builder(TemplateLoader& loader, Template& tpl) : _loader(loader), _tpl(tpl) {}

    GameObject* Build(const json& doc);
    // Problems go to the template being built, even when the node comes from another template
    // expanded into it. `node` is a path below the root, empty for the root.
    void ErrorAt(const std::string& node, const std::string& field, const std::string& reason) {
        _tpl.file.Error(node, field, reason);
    }
    std::string PathOf(const GameObject* go) const;
    Resources& resources() { return _loader._resources; }
    void Queue(PendingRef ref) { _tpl.pending.push_back(std::move(ref)); }
    /// Forgets queued references at or below `field` of `owner`: an override is replacing
    /// that value (and may free the storage of a list the references point into).
    void Cancel(const Component* owner, const std::string& field);

private:
    /// What a node is: a plain node, an instance of another template, or an override of
    /// an object inside an instance (keyed by its path in the instance's "overrides").
    enum class NodeKind { PLAIN, INSTANCE, OVERRIDE };

    // Fields are read once the whole tree exists, so that references can resolve.
    struct Job {
        GameObject* object;
        Component* component;  // null: the object's transform, whatever its type by then
        // Points into a document held by the loader's _documents, which is cleared only in
        // FinishLoad, after Build has used the jobs.
        const json* fields;
        // The object that "ref" paths start from: the root of the template or instance whose JSON
        // holds these fields.
        GameObject* refRoot;
    };

    GameObject* BuildNode(const json& node, Transform* parent, GameObject* refRoot, const std::string& label,
                          const std::string& defaultName, int depth);
    GameObject* BuildInstance(const json& node, Transform* parent, GameObject* refRoot, const std::string& label,
                              int depth);
    void ApplyKeys(const json& node, GameObject* go, GameObject* refRoot, NodeKind kind, int depth);
    void ApplyOverrides(const json& node, GameObject* instance, GameObject* refRoot, int depth);
    void Replace(GameObject* old, const json& node, GameObject* refRoot, int depth);
    void ApplyTransform(const json& t, GameObject* go, GameObject* refRoot);
    void ApplyComponents(const json& list, GameObject* go, GameObject* refRoot, bool instance);
    void Error(const GameObject* go, const std::string& field, const std::string& reason) {
        ErrorAt(PathOf(go), field, reason);
    }

    TemplateLoader& _loader;
    Template& _tpl;
    // The first object created, set by BuildNode; PathOf stops there, so it must be set before an
    // error on any object is reported.
    GameObject* _root = nullptr;
    // Run in the order queued. An instance queues the jobs of its template before those of its own
    // keys, so overrides are read last and win.
    std::vector<Job> _jobs;
};

// Reads fields for the builder; object references resolve inside the tree or queue.
class TemplateLoader::Reader final : public FieldReader {
public:
    // The error callback uses _builder and _node, which are initialised after the base class, so
    // it may only run once construction is over. The node path is taken here, after the object has
    // got its name.
    Reader(Builder& builder, const GameObject* at, GameObject* refRoot, Component* owner)
        : FieldReader([this](const std::string& f, const std::string& r) { _builder.ErrorAt(_node, f, r); },
                      &builder.resources()),
          _builder(builder),
          _node(builder.PathOf(at)),
          _refRoot(refRoot),
          _owner(owner) {}

protected:
    void OnReplace(const std::string& field) override { _builder.Cancel(_owner, field); }

    // Accepts null, {"ref": path} or {"template": path} with an optional "ref". On its own, "ref"
    // resolves now against _refRoot; beside "template" it is a path inside that other template and
    // resolves in phase 2.
    bool ReadObjectRef(const TypeDesc& type, void* value, const json& j, const std::string& field) override {
        if (j.is_null()) {
            WriteId(value, nullptr);
            return true;
        }
        if (!j.is_object()) return Fail(field, EXPECT_REF);
        for (const auto& [key, v] : j.items())
            if (key != "ref" && key != "template") return Fail(field, "unexpected key '" + key + "' in a reference");
        const json* ref = j.contains("ref") ? &j["ref"] : nullptr;
        if (ref && !ref->is_string()) return Fail(field + ".ref", "expected a path of child names");
        std::string sub = ref ? ref->get<std::string>() : std::string();
        if (j.contains("template")) {
            const json& t = j["template"];
            if (!t.is_string()) return Fail(field + ".template", "expected a template path");
            const std::string& path = t.get_ref<const std::string&>();
            if (!Resources::IsValidPath(path)) return Fail(field, "'" + path + "' is not a resource path");
            // Only the form of the path is checked here; whether the template exists shows in
            // Resolve. The entry keeps the raw address of the value, so that storage must stay in
            // place until phase 2 unless Cancel removes the entry. Waiting also lets two templates
            // refer to each other, since neither needs the other while it is being built.
            _builder.Queue(PendingRef{_owner, value, &type, path, sub, _node, field});
            return true;
        }
        if (!ref) return Fail(field, EXPECT_REF);
        GameObject* target = FindPath(_refRoot, sub);
        if (!target) return Fail(field, Quoted(sub) + " not found (expected a " + ExpectedName(type) + ")");
        // The object was found, but it may lack the component that the field wants, which is a
        // separate error from a wrong path.
        Object* resolved = type.resolve(target);
        if (!resolved) return Fail(field, Quoted(sub) + " has no " + ExpectedName(type));
        WriteId(value, resolved);
        return true;
    }

private:
    Builder& _builder;
    std::string _node;
    GameObject* _refRoot;
    Component* _owner;
};

void TemplateLoader::Builder::Cancel(const Component* owner, const std::string& field) {
    auto& pending = _tpl.pending;
    if (pending.empty()) return;
    auto inside = [&](const PendingRef& r) {
        // A bare prefix is not enough, the next character must end the name. Cancelling "targets"
        // drops "targets", "targets[0]" and "targets[0].gun" but keeps "targetsLeft".
        if (r.owner != owner || r.field.compare(0, field.size(), field) != 0) return false;
        return r.field.size() == field.size() || r.field[field.size()] == '.' || r.field[field.size()] == '[';
    };
    pending.erase(std::remove_if(pending.begin(), pending.end(), inside), pending.end());
}

std::string TemplateLoader::Builder::PathOf(const GameObject* go) const {
    std::string path;
    // Climbs from the object and stops below _root: a "gun" under "arm" under the root gives
    // "arm/gun", and the root or null gives an empty path.
    for (const Transform* t = go ? go->transform() : nullptr; t && t->gameObject() != _root; t = t->parent())
        path = path.empty() ? t->gameObject()->name : t->gameObject()->name + "/" + path;
    return path;
}

// Builds every object first and reads fields afterwards. A returned root does not mean success:
// errors along the way are only recorded, and Prepare checks the file for them.
GameObject* TemplateLoader::Builder::Build(const json& doc) {
    if (!doc.is_object()) {
        ErrorAt("", "", "expected an object (a template node)");
        return nullptr;
    }
    GameObject* root = BuildNode(doc, nullptr, nullptr, "", BaseName(_tpl.file.path()), 0);
    for (const Job& job : _jobs) {
        // The transform is looked up now because a later "transform.type" override may have
        // replaced the one that existed when the job was queued.
        Component* c = job.component ? job.component : job.object->transform();
        Reader reader(*this, job.object, job.refRoot, c);
        if (job.component) {
            reader.ReadComponent(*c, *job.fields, c->type().name, {"type", "enabled"});
        } else {
            // ApplyTransform has already dealt with these keys while the tree was built; what
            // remains are the fields of the transform's own type.
            reader.ReadComponent(*c, *job.fields, c->type().name, {"type", "position", "rotation", "scale"});
        }
    }
    return root;
}

GameObject* TemplateLoader::Builder::BuildNode(const json& node, Transform* parent, GameObject* refRoot,
                                               const std::string& label, const std::string& defaultName, int depth) {
    if (depth > MAX_NESTING) {
        ErrorAt(label, "", "nested more than " + std::to_string(MAX_NESTING) + " levels deep");
        return nullptr;
    }
    if (node.contains("template")) return BuildInstance(node, parent, refRoot, label, depth);
    GameObject* go = World::CreateTemplateObject(defaultName, parent);
    if (!_root) _root = go;
    ApplyKeys(node, go, refRoot ? refRoot : go, NodeKind::PLAIN, depth);
    return go;
}

GameObject* TemplateLoader::Builder::BuildInstance(const json& node, Transform* parent, GameObject* refRoot,
                                                   const std::string& label, int depth) {
    const json& t = node["template"];
    if (!t.is_string()) {
        ErrorAt(label, "template", "expected a template path");
        return nullptr;
    }
    const std::string path = t.get<std::string>();
    Prepared p = _loader.Prepare(path);
    if (p.status != LoadStatus::OK) {
        ErrorAt(label, "template", FailureReason(p, path));
        return nullptr;
    }
    std::string error;
    const json* doc = _loader.Document(*p.tpl, error);
    if (!doc) {
        ErrorAt(label, "template", error);
        return nullptr;
    }
    // The instance's own references are relative to the instance root.
    GameObject* go = BuildNode(*doc, parent, nullptr, label, BaseName(path), depth + 1);
    if (!go) return nullptr;
    ApplyKeys(node, go, refRoot ? refRoot : go, NodeKind::INSTANCE, depth);
    return go;
}

void TemplateLoader::Builder::ApplyKeys(const json& node, GameObject* go, GameObject* refRoot, NodeKind kind,
                                        int depth) {
    const bool instance = kind == NodeKind::INSTANCE;
    if (node.contains("name")) {
        if (node["name"].is_string()) {
            go->name = node["name"].get<std::string>();
        } else {
            Error(go, "name", "expected a string");
        }
    }
    for (const auto& [key, value] : node.items()) {
        if (std::find(NODE_KEYS.begin(), NODE_KEYS.end(), key) != NODE_KEYS.end()) continue;
        if (instance && (key == "template" || key == "overrides")) continue;
        if (key == "overrides") {
            Error(go, key, "only an instance of a template (a node with \"template\") has overrides");
        } else {
            Error(go, key,
                  std::string("unknown key (expected ") + (instance ? INSTANCE_KEYS_TEXT : NODE_KEYS_TEXT) + ")");
        }
    }
    if (node.contains("tag")) {
        if (node["tag"].is_string()) {
            go->tag = node["tag"].get<std::string>();
        } else {
            Error(go, "tag", "expected a string");
        }
    }
    if (node.contains("layer")) {
        const json& l = node["layer"];
        if (l.is_string()) {
            int layer = Layers::NameToLayer(l.get<std::string>());
            if (layer < 0) {
                Error(go, "layer", "unknown layer '" + l.get<std::string>() + "'");
            } else {
                go->layer = layer;
            }
        } else if (l.is_number_integer() && l.get<int64_t>() >= 0 && l.get<int64_t>() < Layers::COUNT) {
            go->layer = l.get<int>();
        } else {
            Error(go, "layer", "expected a layer name or an index from 0 to " + std::to_string(Layers::COUNT - 1));
        }
    }
    if (node.contains("active")) {
        if (node["active"].is_boolean()) {
            go->SetActive(node["active"].get<bool>());
        } else {
            Error(go, "active", "expected true or false");
        }
    }
    if (node.contains("transform")) ApplyTransform(node["transform"], go, refRoot);
    if (node.contains("components")) ApplyComponents(node["components"], go, refRoot, kind != NodeKind::PLAIN);
    // Before the node's own children: override paths name objects of the instanced tree only.
    if (instance && node.contains("overrides")) ApplyOverrides(node, go, refRoot, depth);
    if (node.contains("children")) {
        const json& children = node["children"];
        if (!children.is_array()) {
            Error(go, "children", "expected a list");
            return;
        }
        std::string here = PathOf(go);
        for (size_t i = 0; i < children.size(); ++i) {
            const json& child = children[i];
            if (!child.is_object()) {
                ErrorAt(here, Indexed("children", i), "expected an object (a node)");
                continue;
            }
            std::string label =
                Join(here, child.contains("name") && child["name"].is_string() ? child["name"].get<std::string>()
                                                                               : Indexed("children", i));
            BuildNode(child, go->transform(), refRoot, label, "GameObject", depth + 1);
        }
    }
}

void TemplateLoader::Builder::ApplyOverrides(const json& node, GameObject* instance, GameObject* refRoot, int depth) {
    const json& overrides = node["overrides"];
    if (!overrides.is_object()) {
        Error(instance, "overrides", "expected an object of paths to the objects it overrides");
        return;
    }
    const std::string from = "template '" + node["template"].get<std::string>() + "'";
    struct Target {
        const std::string* path;
        const json* keys;
        GameObject* object;
    };
    // Every path is found in the tree as the instanced template built it, before any entry
    // renames, replaces or adds anything, so the entries never depend on each other's order.
    std::vector<Target> targets;
    for (const auto& [path, keys] : overrides.items()) {
        if (path.empty() || path == ".") {
            Error(instance, "overrides", "'" + path + "' is the instance itself: give its keys on the instance node");
            continue;
        }
        if (!keys.is_object()) {
            Error(instance, "overrides", "'" + path + "': expected an object (the keys to override)");
            continue;
        }
        std::string why;
        GameObject* object = FindOverridden(instance, path, why);
        if (!object) {
            Error(instance, "overrides", "'" + path + "' in " + from + " " + why);
            continue;
        }
        targets.push_back(Target{&path, &keys, object});
    }
    // A replaced object takes its subtree with it: nothing below it can be overridden too.
    std::vector<bool> skipped(targets.size(), false);
    for (const Target& replaced : targets) {
        if (!replaced.keys->contains("template")) continue;
        for (size_t i = 0; i < targets.size(); ++i) {
            const Target& inner = targets[i];
            if (inner.object == replaced.object || !inner.object->transform()->IsChildOf(replaced.object->transform()))
                continue;
            Error(instance, "overrides",
                  "'" + *inner.path + "' lies inside '" + *replaced.path +
                      "', which is replaced: give its keys in the replacing node");
            skipped[i] = true;
        }
    }
    for (size_t i = 0; i < targets.size(); ++i) {
        if (skipped[i]) continue;
        const Target& t = targets[i];
        if (t.keys->contains("template")) {
            Replace(t.object, *t.keys, refRoot, depth);
        } else {
            ApplyKeys(*t.keys, t.object, refRoot, NodeKind::OVERRIDE, depth);
        }
    }
}

void TemplateLoader::Builder::Replace(GameObject* old, const json& node, GameObject* refRoot, int depth) {
    Transform* parent = old->transform()->parent();
    const int index = old->transform()->GetSiblingIndex();
    const std::string name = old->name;
    const std::string label = PathOf(old);
    // The old subtree's fields are never read: its objects are gone before the jobs run.
    std::erase_if(_jobs, [old](const Job& job) { return job.object->transform()->IsChildOf(old->transform()); });
    World::DestroyTemplate(old);
    GameObject* go = BuildInstance(node, parent, refRoot, label, depth + 1);
    if (!go) return;
    // The replacement takes the old object's place: its name (unless it names one) and order.
    if (!node.contains("name")) go->name = name;
    go->transform()->SetSiblingIndex(index);
}

// Position, rotation and scale are set at once. Fields of the transform's own type wait for a job,
// since they may refer to objects that do not exist yet.
void TemplateLoader::Builder::ApplyTransform(const json& t, GameObject* go, GameObject* refRoot) {
    if (!t.is_object()) {
        Error(go, "transform", "expected an object");
        return;
    }
    if (t.contains("type")) {
        const json& type = t["type"];
        // The checks below run from the least to the most specific, so a bad type gives one
        // message. The transform is replaced only when the type really differs.
        const ComponentType* ct = type.is_string() ? ComponentRegistry::Find(type.get<std::string>()) : nullptr;
        if (!type.is_string()) {
            Error(go, "transform.type", "expected a string");
        } else if (!ct) {
            Error(go, "transform.type", "unknown transform type '" + type.get<std::string>() + "'");
        } else if (!ct->IsA(ComponentType::Of<Transform>())) {
            Error(go, "transform.type", "'" + ct->name + "' is not a transform type");
        } else if (!ct->create) {
            Error(go, "transform.type", "'" + ct->name + "' cannot be created (an abstract type)");
        } else if (&go->transform()->type() != ct) {
            go->AddComponent(*ct);  // replaces the transform, keeping its local values
        }
    }
    // Fetched after the type change, because AddComponent may have put a new transform in place of
    // the old one.
    Transform* tr = go->transform();
    Reader reader(*this, go, refRoot, tr);
    if (t.contains("position")) {
        // Starts from the current position, so a component the reader leaves untouched keeps its
        // value, and a failed read changes nothing.
        Vector3 p = tr->localPosition();
        if (reader.Read(TypeOf<Vector3>(), &p, t["position"], "transform.position")) tr->SetLocalPosition(p);
    }
    if (t.contains("rotation")) {
        const json& r = t["rotation"];
        Vector3 e;
        // A single number turns about z: 90 gives (0, 0, 90). A list must have exactly three
        // entries.
        if (r.is_number()) {
            tr->SetLocalEulerAngles(Vector3{0, 0, r.get<float>()});
        } else if (r.is_array() && r.size() == 3 && reader.Read(TypeOf<Vector3>(), &e, r, "transform.rotation")) {
            tr->SetLocalEulerAngles(e);
        } else {
            Error(go, "transform.rotation", "expected degrees about z or [x, y, z]");
        }
    }
    if (t.contains("scale")) {
        const json& s = t["scale"];
        // 2 gives (2, 2, 2) and [2, 3] gives (2, 3, 1): with two numbers z becomes 1, whatever the
        // template had. The scale is replaced, not multiplied.
        Vector3 v{1, 1, 1};
        bool ok = s.is_number();
        if (ok) {
            float k = s.get<float>();
            v = Vector3{k, k, k};
        } else if (s.is_array() && (s.size() == 2 || s.size() == 3)) {
            ok = std::all_of(s.begin(), s.end(), [](const json& n) { return n.is_number(); });
            if (ok) v = Vector3{s[0].get<float>(), s[1].get<float>(), s.size() == 3 ? s[2].get<float>() : 1.0f};
        }
        if (ok) {
            tr->SetLocalScale(v);
        } else {
            Error(go, "transform.scale", "expected a number, [x, y] or [x, y, z]");
        }
    }
    // One key beyond the four built-in ones is enough to queue the whole object, and the break
    // keeps it to a single job.
    for (const auto& [key, value] : t.items()) {
        if (key != "type" && key != "position" && key != "rotation" && key != "scale") {
            _jobs.push_back(Job{go, nullptr, &t, refRoot});  // the transform type's own fields
            break;
        }
    }
}

void TemplateLoader::Builder::ApplyComponents(const json& list, GameObject* go, GameObject* refRoot, bool instance) {
    if (!list.is_array()) {
        Error(go, "components", "expected a list");
        return;
    }
    // On an instance, the k-th entry of a type overrides the instance's k-th component
    // of that type (usually the first), or adds one when it has no such component.
    std::unordered_map<const ComponentType*, size_t> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        const json& entry = list[i];
        std::string label = Indexed("components", i);
        if (!entry.is_object()) {
            Error(go, label, "expected an object (a component)");
            continue;
        }
        if (!entry.contains("type")) {
            Error(go, label, "missing \"type\"");
            continue;
        }
        if (!entry["type"].is_string()) {
            Error(go, label + ".type", "expected a string");
            continue;
        }
        const std::string name = entry["type"].get<std::string>();
        const ComponentType* type = ComponentRegistry::Find(name);
        if (!type) {
            Error(go, label, "unknown component type '" + name + "'");
            continue;
        }
        if (type->IsA(ComponentType::Of<Transform>())) {
            Error(go, label,
                  "'" + name + "' is a transform type: name it as \"transform\": {\"type\": \"" + name + "\"}");
            continue;
        }
        if (!type->create) {
            Error(go, label, "'" + name + "' cannot be created (an abstract type)");
            continue;
        }
        Component* component = nullptr;
        if (instance) {
            size_t wanted = seen[type]++;
            const auto& existing = go->components();
            for (size_t k = 1; k < existing.size() && !component; ++k) {
                if (&existing[k]->type() == type && wanted-- == 0) component = existing[k].get();
            }
        }
        if (!component) component = go->AddComponent(*type);
        if (!component) continue;
        if (entry.contains("enabled")) {
            auto* behaviour = dynamic_cast<Behaviour*>(component);
            if (!entry["enabled"].is_boolean()) {
                Error(go, name + ".enabled", "expected true or false");
            } else if (!behaviour) {
                Error(go, name + ".enabled", "'" + name + "' is not a behaviour and has no enabled flag");
            } else {
                behaviour->SetEnabled(entry["enabled"].get<bool>());
            }
        }
        _jobs.push_back(Job{go, component, &entry, refRoot});
    }
}

// -- The loader -----------------------------------------------------------------------

TemplateLoader::~TemplateLoader() { Clear(); }

bool TemplateLoader::Parse(ResourceFile& file, json& out) {
    std::string text;
    if (!file.ReadText(text)) return false;
    std::string reason;
    if (ParseJsonText(text, out, reason)) return true;
    file.Error("", "invalid JSON: " + reason);
    return false;
}

std::string TemplateLoader::FailureReason(const Prepared& p, const std::string& path) {
    switch (p.status) {
        case LoadStatus::MISSING:
            return "no template '" + path + "'";
        case LoadStatus::REFUSED:
            return "'" + path + "' is not a resource path";
        default:
            break;
    }
    if (!p.cycle.empty()) return "instance cycle: " + p.cycle;
    return "template '" + path + "' did not load";
}

// The result points into _documents and is good until the outermost load finishes. Call it only
// for a template that Prepare accepted.
const json* TemplateLoader::Document(const Template& t, std::string& error) {
    auto it = _documents.find(t.file.path());
    if (it != _documents.end()) return &it->second;
    // Prepared by an earlier load: read the file again.
    ResourceFile again(t.file.path(), t.file.file(), t.file.displayName());
    json doc;
    if (!Parse(again, doc)) {
        error = "template '" + t.file.path() + "' no longer reads: " + again.problems().front().reason;
        return nullptr;
    }
    return &_documents.emplace(t.file.path(), std::move(doc)).first->second;
}

// Phase 1 for one template, at most once while it stays cached. OK means that its tree stands, not
// that its references into other templates resolve; that is known only after FinishLoad.
TemplateLoader::Prepared TemplateLoader::Prepare(const std::string& path) {
    if (!Resources::IsValidPath(path)) {
        _resources.ReportRefused(path);
        return {LoadStatus::REFUSED};
    }
    if (auto it = _templates.find(path); it != _templates.end()) {
        Template* t = it->second.get();
        if (t->state == State::PREPARING) {
            // The instance chain from the first time this template was entered.
            std::string chain;
            // With "a" holding an instance of "b" and "b" one of "a", the stack is a, b when "a"
            // is asked for again, and the chain reads "a -> b -> a". References cannot cause this,
            // as they are followed only in phase 2.
            auto first = std::find(_stack.begin(), _stack.end(), path);
            for (auto s = first; s != _stack.end(); ++s) chain += *s + " -> ";
            return {LoadStatus::FAILED, t, chain + path};
        }
        // RESOLVING counts as usable because the tree is complete enough to point into. Should it
        // fail later, the recorded dependency passes the failure on.
        return {t->state == State::FAILED ? LoadStatus::FAILED : LoadStatus::OK, t};
    }
    std::optional<Resources::Located> found = _resources.Locate(path, TEMPLATE_EXTENSIONS);
    if (!found) {
        _resources.ReportMissing(_reportedMissing, "template", path, TEMPLATE_EXTENSIONS);
        return {LoadStatus::MISSING};
    }
    // Once the file has been found, a later disappearance is reported again.
    _reportedMissing.erase(path);

    // Held by pointer because _loaded, _queue and the dependencies keep raw addresses. It enters
    // _templates and _stack before Build runs, which is how a nested request for the same path
    // recognises a cycle.
    auto owned = std::make_unique<Template>(ResourceFile(path, found->file, found->displayName));
    Template& t = *owned;
    _templates.emplace(path, std::move(owned));
    _loaded.push_back(&t);
    _stack.push_back(path);
    // Kept for the rest of this load, so instances of this template expand without reading the
    // file again.
    json& doc = _documents[path];
    if (Parse(t.file, doc)) t.root = Builder(*this, t).Build(doc);
    _stack.pop_back();

    // A single recorded problem fails the whole template. It never enters _queue, so pending
    // entries that point into the destroyed tree are never written.
    if (t.file.failed() || !t.root) {
        // Ensures that a failed template has at least one problem to show.
        if (!t.file.failed()) t.file.Error("", "did not load");
        // Nothing points into a tree that failed here: expansions and references
        // only ever reach templates that passed this phase.
        World::DestroyTemplate(t.root);
        t.root = nullptr;
        t.state = State::FAILED;
        return {LoadStatus::FAILED, &t};
    }
    t.state = State::RESOLVING;
    _queue.push_back(&t);
    return {LoadStatus::OK, &t};
}

// Phase 2 for one template: finds each pending target, preparing its template if needed, and
// writes its id. Templates prepared here fill their own pending lists, so the list being walked
// does not change.
void TemplateLoader::Resolve(Template& t) {
    // The outcome depends only on problems added during this phase.
    size_t problemsBefore = t.file.problems().size();
    for (const PendingRef& ref : t.pending) {
        Prepared p = Prepare(ref.templatePath);
        if (p.status != LoadStatus::OK) {
            t.file.Error(ref.node, ref.field, FailureReason(p, ref.templatePath));
            continue;
        }
        std::string where = ref.subPath.empty() || ref.subPath == "."
                                ? "template '" + ref.templatePath + "'"
                                : "'" + ref.subPath + "' in template '" + ref.templatePath + "'";
        GameObject* target = FindPath(p.tpl->root, ref.subPath);
        if (!target) {
            t.file.Error(ref.node, ref.field, where + " not found (expected a " + ExpectedName(*ref.type) + ")");
            continue;
        }
        Object* resolved = ref.type->resolve(target);
        if (!resolved) {
            t.file.Error(ref.node, ref.field, where + " has no " + ExpectedName(*ref.type));
            continue;
        }
        WriteId(ref.value, resolved);
        // Recorded even though the target resolved, since the target's template can still fail in
        // its own phase 2.
        t.dependencies.push_back(Dependency{p.tpl, ref.node, ref.field});
    }
    t.pending.clear();
    t.pending.shrink_to_fit();
    t.state = t.file.problems().size() > problemsBefore ? State::FAILED : State::READY;
}

void TemplateLoader::FinishLoad() {
    // Phase 2 may prepare further templates, which queue themselves.
    for (size_t i = 0; i < _queue.size(); ++i) Resolve(*_queue[i]);
    _queue.clear();
    // A template pointing into a failed one fails too, until nothing changes.
    for (bool changed = true; changed;) {
        changed = false;
        for (Template* t : _loaded) {
            if (t->state != State::READY) continue;
            for (const Dependency& d : t->dependencies) {
                if (d.target->state != State::FAILED) continue;
                t->file.Error(d.node, d.field, "template '" + d.target->file.path() + "' did not load");
                t->state = State::FAILED;
                changed = true;
                break;
            }
        }
    }
    // Trees are destroyed only after failures have spread, when no template of this load that is
    // still READY depends on a failed one. The problems stay in the file for ProblemsOf, logged or
    // not.
    for (Template* t : _loaded) {
        t->dependencies.clear();
        if (t->state != State::FAILED) continue;
        World::DestroyTemplate(t->root);
        t->root = nullptr;
        if (!_resources.quiet()) _resources.LogProblems(t->file.problems());
    }
    _loaded.clear();
    // The parsed text lives for one outermost load; a later instance of these templates goes
    // through the second read in Document.
    _documents.clear();
}

// A failed template answers null from the cache without another read. A missing one has no entry,
// so its file is looked for at each request.
GameObject* TemplateLoader::Load(const std::string& path, LoadStatus& status) {
    if (auto it = _templates.find(path); it != _templates.end()) {
        // The cached answer; RESOLVING / PREPARING only for a load made from inside a load.
        const Template& t = *it->second;
        bool usable = t.state == State::READY || t.state == State::RESOLVING;
        status = usable ? LoadStatus::OK : LoadStatus::FAILED;
        return usable ? t.root : nullptr;
    }
    ++_depth;
    Prepared p = Prepare(path);
    // FinishLoad runs while _depth is still 1, so loads made during phase 2 count as nested too
    // and their templates join the queue being worked off.
    if (_depth == 1) FinishLoad();
    --_depth;
    status = p.status;
    if (p.status != LoadStatus::OK) return nullptr;
    // Prepare may have said OK before FinishLoad failed the template, so the state is checked
    // again. The pointer still holds, as failed templates stay in _templates.
    if (p.tpl->state == State::FAILED) {
        status = LoadStatus::FAILED;
        return nullptr;
    }
    return p.tpl->root;
}

// Null for a template that loaded and for one that is not cached. The list belongs to the cached
// entry and goes away with Unload or Clear.
const std::vector<AssetProblem>* TemplateLoader::ProblemsOf(const std::string& path) const {
    auto it = _templates.find(path);
    if (it == _templates.end() || it->second->state != State::FAILED) return nullptr;
    return &it->second->file.problems();
}

void TemplateLoader::Unload(const std::string& path) {
    // A running load holds raw pointers to templates and their objects, so nothing may be dropped
    // until it ends.
    if (_depth > 0) {
        Log::Error("Resources: cannot unload '" + path + "' while templates are loading");
        return;
    }
    _reportedMissing.erase(path);
    auto it = _templates.find(path);
    if (it == _templates.end()) return;
    // Other templates that refer into this tree stay cached and are not updated. Failed entries
    // are dropped as well, so the next Load reads the file afresh.
    World::DestroyTemplate(it->second->root);
    _templates.erase(it);
}

void TemplateLoader::Clear() {
    if (_depth > 0) {
        Log::Error("Resources: cannot clear templates while templates are loading");
        return;
    }
    // The trees are destroyed explicitly before their entries are erased. The destructor relies on
    // this too.
    for (auto& [path, t] : _templates) World::DestroyTemplate(t->root);
    _templates.clear();
    _reportedMissing.clear();
}

}  // namespace engine
