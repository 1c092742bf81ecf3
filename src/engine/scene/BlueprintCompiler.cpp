/*
 * Turns parsed scene and template JSON into flat blueprints, in two passes over one document. The
 * first pass walks nodes, components and template instances, appends them to the result and
 * registers ids, while field values and overrides are only queued. The second pass compiles the
 * queue, when a reference can already find an id that stands later in the file. Faults are
 * collected with their place in the file, and a compile succeeds only when none were recorded. A
 * stack shared by nested compiles stops a template from including itself.
 */
#include "engine/scene/BlueprintCompiler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>
#include <string_view>
#include <typeindex>

#include "engine/core/JsonText.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Blueprint.h"
#include "engine/scene/JsonFile.h"
#include "engine/scene/Layers.h"
#include "engine/scene/NodeTemplate.h"

namespace engine {
namespace {

// Templates being compiled right now, innermost last: how a file that includes itself is caught
// before it recurses forever.
struct CompilingTemplate {
    const AssetStore* store;
    std::string path;
    NodeTemplate* owner;
};

// One stack serves all compilers, because a nested template gets a FileCompiler of its own that
// knows nothing of the outer one. If A includes B and B includes A, the stack holds A and B when A
// is asked for again, and the search finds it.
std::vector<CompilingTemplate>& CompilingNow() {
    static std::vector<CompilingTemplate> stack;
    return stack;
}

// Gives the template object whose compile is still under way, or null. The store must match as
// well as the path, since two stores may use one path for different files. The path is compared as
// CompileTemplate pushed it, without the .json ending.
NodeTemplate* FindCompiling(const AssetStore& store, const std::string& path) {
    for (const auto& c : CompilingNow())
        if (c.store == &store && c.path == path) return c.owner;
    return nullptr;
}

// Builds the place named in a fault: "root" and "name" give "root.name". At the top of the
// document the path is empty and the key stands alone, without a leading dot.
std::string Join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// Counts from zero, so the third entry of nodes is shown as nodes[2].
std::string Indexed(const std::string& path, size_t index) { return path + "[" + std::to_string(index) + "]"; }

// How a wrong value is described after "got".
std::string Got(const Json& j) {
    // The value is shown because the kind alone may look right: 2.5 given for an int reads as
    // "number 2.5". A list shows its length for the same reason, as when a vec3 is given two
    // numbers.
    if (j.is_number()) return "number " + WriteJson(j);
    if (j.is_array()) return "list of " + std::to_string(j.size());
    return JsonKindName(j);
}

using Keys = std::span<const std::string_view>;

constexpr std::string_view SCENE_KEYS[] = {"nodes"};
constexpr std::string_view TEMPLATE_KEYS[] = {"root"};
constexpr std::string_view NODE_KEYS[] = {"id",       "name",     "tag",   "layer",      "active",
                                          "position", "rotation", "scale", "components", "children"};
// An instance has no components or children keys: the contents come from the template, and
// overrides change them.
constexpr std::string_view INSTANCE_KEYS[] = {"template", "id",       "name",     "tag",   "layer",
                                              "active",   "position", "rotation", "scale", "overrides"};
// Leaving out id keeps an override from giving a template's node a second id.
constexpr std::string_view NODE_OVERRIDE_KEYS[] = {"name", "tag", "layer", "active", "position", "rotation", "scale"};
constexpr std::string_view COMPONENT_KEYS[] = {"type", "id", "enabled", "fields"};
constexpr std::string_view CALL_KEYS[] = {"target", "operation", "argument"};
constexpr std::string_view RECT_KEYS[] = {"x", "y", "width", "height"};

std::string KeyList(Keys keys) {
    std::string list;
    for (std::string_view k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
    return list;
}

// A template's references count from its own first node and component, so a copy must be moved to
// where it lands. With offsets 10 and 4, node 2 becomes 12 and component 0 becomes 4. Assets and
// empty references have no index to move.
void Shift(LocalRef& ref, int nodeOffset, int componentOffset) {
    if (ref.kind == LocalRef::Kind::NODE) ref.index += nodeOffset;
    else if (ref.kind == LocalRef::Kind::COMPONENT) ref.index += componentOffset;
}

// References can sit at any depth, so this goes through list items, struct members and both the
// target and the argument of calls. If FieldValue gains another place for a reference, it must be
// handled here too, or instances would point at the wrong objects.
void Shift(FieldValue& value, int nodeOffset, int componentOffset) {
    Shift(value.ref, nodeOffset, componentOffset);
    for (FieldValue& item : value.items) Shift(item, nodeOffset, componentOffset);
    for (FieldWrite& member : value.members) Shift(member.value, nodeOffset, componentOffset);
    for (CallBlueprint& call : value.calls) {
        Shift(call.target, nodeOffset, componentOffset);
        Shift(call.argument, nodeOffset, componentOffset);
    }
}

// A fixed call argument must be something a CallArg can carry.
bool ArgumentWritable(const ValueType& type) {
    // Keep this in step with BlueprintBuild::ToCallArg, whose default case returns an empty
    // argument without a message. Lists pass only with string elements, because ToCallArg reads
    // the items as strings.
    switch (type.kind) {
        case ValueKind::BOOL:
        case ValueKind::INT:
        case ValueKind::FLOAT:
        case ValueKind::STRING:
        case ValueKind::VEC2:
        case ValueKind::VEC3:
        case ValueKind::VEC4:
        case ValueKind::RECT:
        case ValueKind::ENUM:
        case ValueKind::REF: return true;
        case ValueKind::LIST: return type.element->kind == ValueKind::STRING;
        default: return false;
    }
}

class FileCompiler {
public:
    FileCompiler(AssetStore& store, std::string file, Blueprint& result)
        : store(store), file(std::move(file)), result(result) {}

    // Both compile the whole file and report every fault: one that spoils a node,
    // a component or a value does not stop the check of its siblings.
    bool CompileScene(const Json& doc) {
        if (!doc.is_object()) return Fail("", "expected a record {\"nodes\": [...]}, got " + Got(doc));
        if (!CheckKeys(doc, "", SCENE_KEYS)) return false;
        if (doc.contains("nodes")) {
            const Json& nodes = doc["nodes"];
            if (!nodes.is_array()) return Fail("nodes", "expected a list of nodes, got " + Got(nodes));
            // The parent -1 marks these nodes as roots, which BuildNode puts in the root list
            // instead of under a parent.
            for (size_t i = 0; i < nodes.size(); ++i) AddNode(nodes[i], -1, Indexed("nodes", i));
        }
        // Must follow the whole node walk: checking a reference needs the complete id table and,
        // for component fields, the complete component list.
        ResolvePending();
        return errors.empty();
    }

    bool CompileTemplate(const Json& doc) {
        if (!doc.is_object()) return Fail("", "expected a record {\"root\": node}, got " + Got(doc));
        if (!CheckKeys(doc, "", TEMPLATE_KEYS)) return false;
        if (!doc.contains("root")) return Fail("root", "missing: a template has one root node");
        // The root is the first node appended, so in an empty result it has index 0, even when it
        // is itself an instance. AddInstance relies on this when it treats nodeOffset as the
        // copied root.
        AddNode(doc["root"], -1, "root");
        ResolvePending();
        return errors.empty();
    }

    // One fault a line.
    std::string Error() const {
        std::string all;
        for (const std::string& e : errors) all += (all.empty() ? "" : "\n") + e;
        return all;
    }

private:
    // The JSON pointer reaches into the caller's document, which must stay alive and unchanged
    // until ResolvePending has run.
    struct PendingFields {
        int component;
        const Json* fields;
        std::string path;
    };
    // The offsets tell where the template's copy begins in the result. The source is kept for its
    // id table, so overrides work even when the instance has no id of its own.
    struct PendingInstance {
        int nodeOffset;
        int componentOffset;
        const Blueprint* source;
        std::string templatePath;
        const Json* json;
        std::string path;
    };

    // A message of several lines (the faults of a template or asset the file names) is a fault each,
    // each naming the place in this file.
    bool Fail(const std::string& path, const std::string& message) {
        const std::string where = path.empty() ? file + ": " : file + ": " + path + ": ";
        // For "a" and "b" joined by a newline, the first turn takes "a" and moves start to 2; the
        // second ends at the size, 3, and moves start to 4, which stops the loop. The <= makes an
        // empty message count as one fault, so a failure cannot leave the error list empty.
        for (size_t start = 0; start <= message.size();) {
            const size_t end = std::min(message.find('\n', start), message.size());
            // The list grows to 100 faults and then gets one closing line as entry 101. At that
            // size neither branch applies, and later faults are dropped.
            if (errors.size() < MAX_FAULTS)
                errors.push_back(where + message.substr(start, end - start));
            else if (errors.size() == MAX_FAULTS)
                errors.push_back(file + ": more faults follow; the first " + std::to_string(MAX_FAULTS) + " are listed");
            start = end + 1;
        }
        // The constant result lets a caller report and leave in one return statement, or clear its
        // ok flag while it goes on checking.
        return false;
    }

    bool CheckKeys(const Json& object, const std::string& path, Keys allowed) {
        // The loop goes on after an unknown key, so several misspelt keys in one record are all
        // named in the same run.
        bool ok = true;
        for (const auto& item : object.items())
            if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end())
                ok = Fail(Join(path, item.key()), "unknown key (expected one of " + KeyList(allowed) + ")");
        return ok;
    }

    // ------------------------------------------------------------ nodes, components, instances

    void AddNode(const Json& j, int parent, const std::string& path) {
        if (!j.is_object()) {
            Fail(path, "expected a node (record), got " + Got(j));
            return;
        }
        // Decided before the keys are checked, since instances and plain nodes allow different
        // ones.
        if (j.contains("template")) {
            AddInstance(j, parent, path);
            return;
        }
        CheckKeys(j, path, NODE_KEYS);
        // An index is kept rather than a reference, because adding children grows the vector and
        // may move its elements. The node is appended before its children are walked, which gives
        // the order BuildNode needs: a parent's index is lower than those of its children.
        const int index = static_cast<int>(result.nodes.size());
        result.nodes.emplace_back();
        result.nodes.back().parent = parent;
        ReadNodeKeys(j, index, path);
        if (j.contains("id")) RegisterId(j["id"], {LocalRef::Kind::NODE, index, {}}, Join(path, "id"), nullptr);
        if (j.contains("components")) {
            const Json& list = j["components"];
            if (!list.is_array()) Fail(Join(path, "components"), "expected a list of components, got " + Got(list));
            else for (size_t i = 0; i < list.size(); ++i) AddComponent(list[i], index, Indexed(Join(path, "components"), i));
        }
        if (j.contains("children")) {
            const Json& list = j["children"];
            if (!list.is_array()) Fail(Join(path, "children"), "expected a list of nodes, got " + Got(list));
            else for (size_t i = 0; i < list.size(); ++i) AddNode(list[i], index, Indexed(Join(path, "children"), i));
        }
    }

    bool AddComponent(const Json& j, int node, const std::string& path) {
        if (!j.is_object()) return Fail(path, "expected a component (record), got " + Got(j));
        CheckKeys(j, path, COMPONENT_KEYS);
        if (!j.contains("type") || !j["type"].is_string()) return Fail(Join(path, "type"), "expected a component type name");
        const std::string& typeName = j["type"].get_ref<const std::string&>();
        const TypeInfo* type = TypeRegistry::Get().Find(typeName);
        if (!type) return Fail(Join(path, "type"), "unknown component type \"" + typeName + "\"");
        // This test is what lets BuildComponent and Prototype call create without checking it.
        if (!type->create) return Fail(Join(path, "type"), typeName + " cannot be made from data");
        // The type name is added for messages only, giving places such as nodes[2].components[0]
        // (TrailRenderer).fields.width.
        const std::string named = path + " (" + typeName + ")";
        const int index = static_cast<int>(result.components.size());
        // Appended before the other keys are read, so a wrong enabled or fields value does not
        // take the component's id away and cause more faults at the references to it.
        result.components.push_back({node, type, true, {}});
        if (j.contains("enabled")) {
            if (!j["enabled"].is_boolean()) Fail(Join(named, "enabled"), "expected bool, got " + Got(j["enabled"]));
            else result.components.back().enabled = j["enabled"].get<bool>();
        }
        if (j.contains("id")) RegisterId(j["id"], {LocalRef::Kind::COMPONENT, index, {}}, Join(named, "id"), nullptr);
        if (j.contains("fields")) {
            const Json& fields = j["fields"];
            if (!fields.is_object()) return Fail(Join(named, "fields"), "expected a record of field values, got " + Got(fields));
            pendingFields.push_back({index, &fields, Join(named, "fields")});
        }
        return true;
    }

    bool AddInstance(const Json& j, int parent, const std::string& path) {
        CheckKeys(j, path, INSTANCE_KEYS);
        const std::string where = Join(path, "template");
        if (!j["template"].is_string() || j["template"].get_ref<const std::string&>().empty())
            return Fail(where, "expected a template path, got " + Got(j["template"]));
        const std::string& templatePath = j["template"].get_ref<const std::string&>();
        // Asked before Load, so that a cycle ends here as an ordinary fault with a place in this
        // file.
        if (FindCompiling(store, templatePath)) return Fail(where, "template \"" + templatePath + "\" includes itself");
        std::string message;
        const NodeTemplate* source = store.Load<NodeTemplate>(templatePath, &message);
        if (!source) return Fail(where, message);
        const Blueprint& b = source->Compiled();

        // The sizes before copying are where the template's node 0 and component 0 will land. With
        // 10 nodes already present, the template's root becomes node 10 and a child with parent 0
        // gets parent 10. The root itself goes under the instance's parent, or stays a root when
        // that is -1.
        const int nodeOffset = static_cast<int>(result.nodes.size());
        const int componentOffset = static_cast<int>(result.components.size());
        for (const NodeBlueprint& n : b.nodes) {
            result.nodes.push_back(n);
            result.nodes.back().parent = n.parent < 0 ? parent : n.parent + nodeOffset;
        }
        for (const ComponentBlueprint& c : b.components) {
            // The writes are shifted in this copy, so the template's compiled form stays as it was
            // for its other instances.
            result.components.push_back(c);
            ComponentBlueprint& copy = result.components.back();
            copy.node += nodeOffset;
            for (FieldWrite& w : copy.writes) Shift(w.value, nodeOffset, componentOffset);
        }
        if (j.contains("id")) {
            std::string id;
            // nodeOffset is the copied root, so the instance's id stands for the template's root
            // node. Inner ids are published only under that id: in an instance called turret,
            // barrel becomes turret/barrel. Without an id, references in this file cannot reach
            // into the instance.
            if (!RegisterId(j["id"], {LocalRef::Kind::NODE, nodeOffset, {}}, Join(path, "id"), &id)) return false;
            for (const auto& [inner, ref] : b.ids) {
                LocalRef shifted = ref;
                Shift(shifted, nodeOffset, componentOffset);
                result.ids[id + "/" + inner] = shifted;
            }
        }
        // Overrides may name ids anywhere in this file, so they wait until every id is known.
        pendingInstances.push_back({nodeOffset, componentOffset, &b, templatePath, &j, path});
        return true;
    }

    // Reads whichever node keys j has into result.nodes[index].
    bool ReadNodeKeys(const Json& j, int index, const std::string& path) {
        // The reference stays valid because nothing in this method adds nodes. A key that is
        // absent leaves its value alone, which means the default for a new node and the template's
        // value for an instance or override.
        NodeBlueprint& node = result.nodes[index];
        bool ok = true;
        if (j.contains("name")) {
            if (!j["name"].is_string()) ok = Fail(Join(path, "name"), "expected text, got " + Got(j["name"]));
            else node.name = j["name"].get<std::string>();
        }
        if (j.contains("tag")) {
            if (!j["tag"].is_string()) ok = Fail(Join(path, "tag"), "expected text, got " + Got(j["tag"]));
            else node.tag = j["tag"].get<std::string>();
        }
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) ok = Fail(Join(path, "active"), "expected bool, got " + Got(j["active"]));
            else node.active = j["active"].get<bool>();
        }
        if (j.contains("position") && !ReadFloats(j["position"], 3, &node.position.x, Join(path, "position"), "vec3 [x, y, z]"))
            ok = false;
        if (j.contains("scale") && !ReadFloats(j["scale"], 3, &node.scale.x, Join(path, "scale"), "vec3 [x, y, z]"))
            ok = false;
        if (j.contains("rotation")) {
            // Data gives three angles but the node holds a quaternion, so they pass through a
            // temporary. For example, [0, 90, 0] is a quarter turn about y, with w and y both near
            // 0.707.
            glm::vec3 degrees;
            if (ReadFloats(j["rotation"], 3, &degrees.x, Join(path, "rotation"), "rotation [x, y, z] in degrees"))
                node.rotation = glm::quat(glm::radians(degrees));
            else
                ok = false;
        }
        if (j.contains("layer") && !ReadLayer(j["layer"], node.layer, Join(path, "layer"))) ok = false;
        return ok;
    }

    bool ReadLayer(const Json& j, int& layer, const std::string& path) {
        // The table is loaded at the first layer key, so a file that names no layers does not need
        // it. After a failed load the pointer stays null, and the next layer key tries again.
        if (!layers) {
            std::string message;
            layers = store.Load<LayerTable>(LayerTable::PATH, &message);
            if (!layers) return Fail(path, message);
        }
        if (j.is_string()) {
            layer = layers->NameToIndex(j.get_ref<const std::string&>());
            if (layer < 0) return Fail(path, "unknown layer \"" + j.get<std::string>() + "\"");
            return true;
        }
        // With 8 layers, 0 to 7 pass and 8 is refused. ReadInt has by then stored the refused
        // number in the node, but the recorded fault keeps the compile from succeeding.
        if (ReadInt(j, layer) && layer >= 0 && static_cast<size_t>(layer) < layers->Count()) return true;
        return Fail(path, "expected a layer name or an index below " + std::to_string(layers->Count()) + ", got " + Got(j));
    }

    bool RegisterId(const Json& j, LocalRef ref, const std::string& path, std::string* id) {
        if (!j.is_string() || j.get_ref<const std::string&>().empty()) return Fail(path, "expected an id (text), got " + Got(j));
        const std::string& name = j.get_ref<const std::string&>();
        // The slash is kept for the ids AddInstance makes, so a plain id cannot clash with one
        // such as turret/barrel.
        if (name.find('/') != std::string::npos) return Fail(path, "an id may not contain '/'");
        // try_emplace leaves an existing entry alone, so a duplicate can report where the id was
        // first given, and the first owner keeps it.
        auto [it, inserted] = idPaths.try_emplace(name, path);
        if (!inserted) return Fail(path, "duplicate id \"" + name + "\" (first at " + it->second + ")");
        result.ids[name] = ref;
        // AddInstance asks for the name back to use it as the prefix of inner ids; other callers
        // pass null.
        if (id) *id = name;
        return true;
    }

    // ------------------------------------------------------------ second pass: values, overrides

    void ResolvePending() {
        // Neither loop adds nodes or components, so the indices taken in the first pass still
        // hold. Templates' own writes were copied in that pass and therefore stand before anything
        // compiled here.
        for (const PendingFields& p : pendingFields)
            for (const auto& item : p.fields->items()) CompileField(p.component, item.key(), item.value(), Join(p.path, item.key()));
        for (const PendingInstance& p : pendingInstances) ApplyInstance(p);
    }

    bool CompileField(int component, const std::string& name, const Json& value, const std::string& path) {
        ComponentBlueprint& c = result.components[component];
        const FieldInfo* field = c.type->FindField(name);
        if (!field) return Fail(path, c.type->name + " has no field \"" + name + "\"");
        FieldWrite write{field, {}};
        if (!CompileValue(value, *field->type, path, write.value)) return false;
        // Added only when the whole value compiled. A field may have several writes: if the
        // template sets width to 0.1 and an override sets 0.3, both are kept and the later one
        // decides, so the build ends with 0.3.
        result.components[component].writes.push_back(std::move(write));
        return true;
    }

    // Overrides run before the instance's own keys. If an override on the root's id sets the name
    // to "A" and the instance says "B", the root is called "B".
    bool ApplyInstance(const PendingInstance& p) {
        const Json& j = *p.json;
        if (j.contains("overrides")) {
            const std::string path = Join(p.path, "overrides");
            const Json& overrides = j["overrides"];
            if (!overrides.is_object()) Fail(path, "expected a record of local ids, got " + Got(overrides));
            else for (const auto& item : overrides.items()) ApplyOverride(p, item.key(), item.value(), Join(path, item.key()));
        }
        // The instance's own keys come last: they are what this file says about the template's root.
        return ReadNodeKeys(j, p.nodeOffset, p.path);
    }

    bool ApplyOverride(const PendingInstance& p, const std::string& id, const Json& value, const std::string& path) {
        // The id is looked up in the template's own table, so it is written without the instance's
        // prefix. When the template itself holds an instance called gun, its parts are reached as
        // gun/part.
        auto it = p.source->ids.find(id);
        if (it == p.source->ids.end()) return Fail(path, "template \"" + p.templatePath + "\" has no id \"" + id + "\"");
        if (!value.is_object()) return Fail(path, "expected a record of values, got " + Got(value));
        if (it->second.kind == LocalRef::Kind::NODE) {
            // The result is held while the values are read, so an unknown key does not hide a
            // wrong value beside it.
            const bool keysKnown = CheckKeys(value, path, NODE_OVERRIDE_KEYS);
            return ReadNodeKeys(value, it->second.index + p.nodeOffset, path) && keysKnown;
        }
        const int component = it->second.index + p.componentOffset;
        bool ok = true;
        for (const auto& item : value.items()) {
            const std::string where = Join(path, item.key());
            // enabled belongs to the component's record and is not looked up as a field, so it is
            // taken out first. Unlike in a component, the field values stand directly in the
            // override, with no fields record around them.
            if (item.key() == "enabled") {
                if (!item.value().is_boolean()) ok = Fail(where, "expected bool, got " + Got(item.value()));
                else result.components[component].enabled = item.value().get<bool>();
            } else if (!CompileField(component, item.key(), item.value(), where)) {
                ok = false;
            }
        }
        return ok;
    }

    // ------------------------------------------------------------ values

    bool Expected(const std::string& path, const std::string& what, const Json& j) {
        return Fail(path, "expected " + what + ", got " + Got(j));
    }

    // Writes through out as a run of floats, so it must have room for count of them. The length
    // must match exactly; nothing is padded or cut. On a fault some of the floats may already be
    // written, so a caller must not use them.
    bool ReadFloats(const Json& j, size_t count, float* out, const std::string& path, const std::string& what) {
        if (!j.is_array() || j.size() != count) return Expected(path, what, j);
        for (size_t i = 0; i < count; ++i) {
            if (!j[i].is_number()) return Expected(path, what, j);
            out[i] = j[i].get<float>();
        }
        return true;
    }

    bool CompileValue(const Json& j, const ValueType& type, const std::string& path, FieldValue& out) {
        // Set before anything can fail. The build reads this type to decide which member of
        // FieldValue holds the data.
        out.type = &type;
        switch (type.kind) {
            case ValueKind::BOOL:
                if (!j.is_boolean()) return Expected(path, type.name, j);
                out.scalar = j.get<bool>();
                return true;
            case ValueKind::INT: {
                int value;
                if (!ReadInt(j, value)) return Expected(path, type.name, j);
                out.scalar = value;
                return true;
            }
            case ValueKind::FLOAT:
                if (!j.is_number()) return Expected(path, type.name, j);
                out.scalar = j.get<float>();
                return true;
            case ValueKind::DOUBLE:
                if (!j.is_number()) return Expected(path, type.name, j);
                out.scalar = j.get<double>();
                return true;
            case ValueKind::STRING:
                if (!j.is_string()) return Expected(path, type.name, j);
                out.scalar = j.get<std::string>();
                return true;
            case ValueKind::VEC2: return ReadVector<glm::vec2>(j, path, "vec2 [x, y]", out);
            case ValueKind::VEC3: return ReadVector<glm::vec3>(j, path, "vec3 [x, y, z]", out);
            case ValueKind::VEC4: return ReadVector<glm::vec4>(j, path, "vec4 [x, y, z, w]", out);
            case ValueKind::QUAT: {
                glm::vec3 degrees;
                if (!ReadFloats(j, 3, &degrees.x, path, "rotation [x, y, z] in degrees")) return false;
                out.scalar = glm::quat(glm::radians(degrees));
                return true;
            }
            case ValueKind::RECT: return ReadRect(j, path, out);
            case ValueKind::ENUM: return ReadEnum(j, type, path, out);
            case ValueKind::REF: return CompileRef(j, type, path, out.ref);
            case ValueKind::LIST:
                if (!j.is_array()) return Expected(path, type.name, j);
                // Sized up front so each item has its place and a bad one does not stop the check
                // of those after it. One bad item still makes the whole list fail.
                out.items.resize(j.size());
                {
                    bool ok = true;
                    for (size_t i = 0; i < j.size(); ++i)
                        if (!CompileValue(j[i], *type.element, Indexed(path, i), out.items[i])) ok = false;
                    return ok;
                }
            case ValueKind::STRUCT: {
                if (!j.is_object()) return Expected(path, type.name, j);
                const std::vector<FieldInfo>& fields = *type.structFields();
                bool ok = true;
                for (const auto& item : j.items()) {
                    const std::string where = Join(path, item.key());
                    auto f = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& fi) { return fi.name == item.key(); });
                    if (f == fields.end()) {
                        ok = Fail(where, "the record has no field \"" + item.key() + "\"");
                        continue;
                    }
                    // The write keeps a pointer into the struct type's own field list, so that
                    // list must stay in place for as long as the blueprint is used.
                    FieldWrite member{&*f, {}};
                    if (CompileValue(item.value(), *f->type, where, member.value)) out.members.push_back(std::move(member));
                    else ok = false;
                }
                return ok;
            }
            case ValueKind::CALLS: return CompileCalls(j, path, out);
        }
        return Fail(path, "this field cannot be read from data");
    }

    static bool ReadInt(const Json& j, int& value) {
        if (!j.is_number()) return false;
        // Going through double lets 3.0 count as 3 while 2.5 is refused. The range test must come
        // before the cast, because converting a double that does not fit an int is undefined;
        // 2147483648 is turned away for that reason.
        const double number = j.get<double>();
        if (number != std::floor(number) || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return false;
        value = static_cast<int>(number);
        return true;
    }

    template <class V>
    bool ReadVector(const Json& j, const std::string& path, const std::string& what, FieldValue& out) {
        V v;
        // V::length() is the number of components, and &v.x is the start of the floats that
        // ReadFloats fills.
        if (!ReadFloats(j, V::length(), &v.x, path, what)) return false;
        out.scalar = v;
        return true;
    }

    bool ReadRect(const Json& j, const std::string& path, FieldValue& out) {
        Rect r;
        const std::string what = "rect [x, y, width, height] or {\"x\", \"y\", \"width\", \"height\"}";
        if (j.is_array()) {
            float v[4];
            if (!ReadFloats(j, 4, v, path, what)) return false;
            r = {v[0], v[1], v[2], v[3]};
        } else if (j.is_object()) {
            if (!CheckKeys(j, path, RECT_KEYS)) return false;
            float* slots[] = {&r.x, &r.y, &r.width, &r.height};  // in the order of RECT_KEYS
            for (int i = 0; i < 4; ++i) {
                const std::string key(RECT_KEYS[i]);
                // A record may leave keys out, and those members keep what r began with. The list
                // form must give all four numbers.
                if (!j.contains(key)) continue;
                if (!j[key].is_number()) return Expected(Join(path, key), "float", j[key]);
                *slots[i] = j[key].get<float>();
            }
        } else {
            return Expected(path, what, j);
        }
        out.scalar = r;
        return true;
    }

    bool ReadEnum(const Json& j, const ValueType& type, const std::string& path, FieldValue& out) {
        if (j.is_string()) {
            const std::string& name = j.get_ref<const std::string&>();
            if (!type.enumNames) return Fail(path, "this enum has no names; give its number, got \"" + name + "\"");
            // Names that do not match are gathered during the search, so a miss can list the
            // choices without a second walk.
            std::string known;
            for (const auto& [n, value] : *type.enumNames) {
                if (n == name) {
                    out.scalar = value;
                    return true;
                }
                known += (known.empty() ? "" : ", ") + n;
            }
            return Fail(path, "unknown value \"" + name + "\" (one of " + known + ")");
        }
        int value;
        if (!ReadInt(j, value)) return Expected(path, type.enumNames ? "an enum name or number" : "an enum number", j);
        out.scalar = value;
        return true;
    }

    bool CompileRef(const Json& j, const ValueType& type, const std::string& path, LocalRef& ref) {
        // Null is a value here, not an omission: ref stays NONE but the write is still made. The
        // build then hands setRef a null pointer, which lets an override undo a reference set by
        // the template.
        if (j.is_null()) return true;
        if (type.refTarget == RefTarget::ASSET) {
            if (!j.is_string() || j.get_ref<const std::string&>().empty()) return Expected(path, "an asset path or null", j);
            const std::string& assetPath = j.get_ref<const std::string&>();
            // A template may name itself, or one that is being compiled around it, as an asset.
            // This only points at the object and copies no nodes, so it does not recurse as an
            // instance would. The object is used while its compile is unfinished, and only its
            // type is tested.
            Object* asset = FindCompiling(store, assetPath);
            if (asset && !type.isInstance(asset)) return Fail(path, "asset \"" + assetPath + "\" is of another type");
            if (!asset) {
                std::string message;
                asset = type.loadAsset(store, assetPath, message);
                if (!asset) return Fail(path, message);
            }
            ref.kind = LocalRef::Kind::ASSET;
            ref.asset = Ref<Object>(asset);
            return true;
        }
        if (!j.is_string() || !j.get_ref<const std::string&>().starts_with("#"))
            return Expected(path, "a reference \"#id\" or null", j);
        const std::string& text = j.get_ref<const std::string&>();
        if (!LookupId(text, path, ref)) return false;
        if (type.refTarget == RefTarget::NODE) {
            if (ref.kind != LocalRef::Kind::NODE) return Fail(path, text + " is a component; this field takes a node");
            return true;
        }
        if (ref.kind == LocalRef::Kind::COMPONENT) {
            const TypeInfo& target = *result.components[ref.index].type;
            // The type test takes an object, not a TypeInfo, so it is asked about a sample of the
            // target's type.
            if (!type.isInstance(Prototype(target)))
                return Fail(path, text + " is a " + target.name + ", which does not fit this field");
            return true;
        }
        // A node id names the node's first component that fits.
        for (size_t i = 0; i < result.components.size(); ++i)
            if (result.components[i].node == ref.index && type.isInstance(Prototype(*result.components[i].type))) {
                // Replaces the node reference with the component's, so the build has nothing to
                // search for. The scan stops at the first match: if components 3 and 5 both sit on
                // the node and fit, 3 is taken.
                ref = {LocalRef::Kind::COMPONENT, static_cast<int>(i), {}};
                return true;
            }
        return Fail(path, "node " + text + " has no component that fits this field");
    }

    bool LookupId(const std::string& text, const std::string& path, LocalRef& ref) {
        // Drops the leading #, which both callers have checked, so "#turret/barrel" is looked up
        // as turret/barrel.
        auto it = result.ids.find(text.substr(1));
        if (it == result.ids.end()) return Fail(path, "unknown id \"" + text + "\"");
        ref = it->second;
        return true;
    }

    // One throwaway instance per component type, to ask the field's type test what a type is.
    const Object* Prototype(const TypeInfo& type) {
        // The first use creates an empty entry, and the reference lets the new object be stored in
        // it. Samples are not attached to a node and live as long as this compiler.
        auto& made = prototypes[&type];
        if (!made) made = type.create();
        return made.get();
    }

    bool CompileCalls(const Json& j, const std::string& path, FieldValue& out) {
        if (!j.is_array()) return Expected(path, "a list of calls", j);
        bool ok = true;
        for (size_t i = 0; i < j.size(); ++i) {
            CallBlueprint call;
            if (CompileCall(j[i], Indexed(path, i), call)) out.calls.push_back(std::move(call));
            else ok = false;
        }
        return ok;
    }

    bool CompileCall(const Json& c, const std::string& where, CallBlueprint& call) {
        if (!c.is_object()) return Expected(where, "a call {\"target\", \"operation\", \"argument\"}", c);
        if (!CheckKeys(c, where, CALL_KEYS)) return false;
        // A missing target is passed on as an empty Json, so one message form serves both missing
        // and wrong values. Null is refused, unlike in a reference field.
        if (!c.contains("target") || !c["target"].is_string() || !c["target"].get_ref<const std::string&>().starts_with("#"))
            return Expected(Join(where, "target"), "a reference \"#id\"", c.contains("target") ? c["target"] : Json());
        if (!LookupId(c["target"].get<std::string>(), Join(where, "target"), call.target)) return false;
        // A node has no entry in the component list, so its type comes from the registry by its
        // C++ type. If nothing is found, the null pointer becomes an ordinary fault at the
        // operation.
        const TypeInfo* targetType = call.target.kind == LocalRef::Kind::NODE
                                         ? TypeRegistry::Get().Find(std::type_index(typeid(Node)))
                                         : result.components[call.target.index].type;
        if (!c.contains("operation") || !c["operation"].is_string())
            return Expected(Join(where, "operation"), "an operation name", c.contains("operation") ? c["operation"] : Json());
        const std::string& operation = c["operation"].get_ref<const std::string&>();
        call.operation = targetType ? targetType->FindOperation(operation) : nullptr;
        if (!call.operation)
            return Fail(Join(where, "operation"),
                        (targetType ? targetType->name : std::string("Node")) + " has no operation \"" + operation + "\"");
        // The argument may be left out even when the operation takes one; hasArgument then stays
        // false and the build stores a default CallArg.
        if (c.contains("argument")) {
            const std::string at = Join(where, "argument");
            const ValueType* argType = call.operation->argType;
            if (!argType) return Fail(at, operation + " takes no argument from data");
            // Tested before the value is compiled, since CompileValue would accept kinds that a
            // CallArg cannot hold, such as a quaternion.
            if (!ArgumentWritable(*argType)) return Fail(at, operation + " takes a " + argType->name + ", which data cannot give");
            if (!CompileValue(c["argument"], *argType, at, call.argument)) return false;
            call.hasArgument = true;
        }
        return true;
    }

    static constexpr size_t MAX_FAULTS = 100;

    AssetStore& store;
    std::string file;
    Blueprint& result;
    std::vector<std::string> errors;
    LayerTable* layers = nullptr;
    std::unordered_map<std::string, std::string> idPaths;  // id → where the file first gave it
    std::vector<PendingFields> pendingFields;
    std::vector<PendingInstance> pendingInstances;
    std::unordered_map<const TypeInfo*, std::unique_ptr<Component>> prototypes;
};

// The blueprint is filled as the compile goes, so after a false result it may hold part of a scene
// and must not be built. error is written only on failure.
bool CompileScene(AssetStore& store, const std::string& file, const Json& doc, Blueprint& out, std::string& error) {
    FileCompiler compiler(store, file, out);
    if (compiler.CompileScene(doc)) return true;
    error = compiler.Error();
    return false;
}

bool CompileTemplate(AssetStore& store, const std::string& path, const Json& doc, NodeTemplate& owner, Blueprint& out,
                     std::string& error) {
    // Must be on the stack before the compile starts, so that nested templates can find it, and is
    // popped once the compile returns. The path goes in without .json, as the template key spells
    // it, while fault messages get the full file name.
    CompilingNow().push_back({&store, path, &owner});
    FileCompiler compiler(store, path + ".json", out);
    const bool ok = compiler.CompileTemplate(doc);
    CompilingNow().pop_back();
    if (!ok) error = compiler.Error();
    return ok;
}

}  // namespace

bool CompileSceneFile(AssetStore& store, const std::string& file, Blueprint& out, std::string& error) {
    // The queued work points into this document, so it has to live until the compile returns. The
    // blueprint holds copies of the values and does not need it afterwards.
    Json doc;
    // The && skips the compile after a failed read and leaves error as the read set it.
    return ReadJsonFile(store.Root(), file, doc, error) && CompileScene(store, file, doc, out, error);
}

// The scene comes from text; file is passed on as its name in fault messages.
bool CompileSceneText(AssetStore& store, const std::string& file, std::string_view text, Blueprint& out,
                      std::string& error) {
    Json doc;
    return ParseJson(text, file, doc, error) && CompileScene(store, file, doc, out, error);
}

// path has no ending, as in a template key, and .json is added for the read.
bool CompileTemplateFile(AssetStore& store, const std::string& path, NodeTemplate& owner, Blueprint& out,
                         std::string& error) {
    Json doc;
    return ReadJsonFile(store.Root(), path + ".json", doc, error) && CompileTemplate(store, path, doc, owner, out, error);
}

bool CompileTemplateText(AssetStore& store, const std::string& path, std::string_view text, NodeTemplate& owner,
                         Blueprint& out, std::string& error) {
    // The path matters even though the text is given: it goes on the stack, so text that includes
    // its own path is caught just as a file would be.
    Json doc;
    return ParseJson(text, path + ".json", doc, error) && CompileTemplate(store, path, doc, owner, out, error);
}

}  // namespace engine
