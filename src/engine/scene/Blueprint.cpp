/*
 * Turns a compiled blueprint into live but detached objects, a limited number of work units per
 * Step call. One counter runs through three stages: nodes are made and linked, components are
 * added to them, and then field values are written. The first two stages fill tables of raw
 * pointers in blueprint order, and the last uses those tables to turn stored indices into objects.
 */
#include "engine/scene/Blueprint.h"

#include <algorithm>

namespace engine {

size_t Blueprint::RootCount() const {
    return static_cast<size_t>(std::count_if(nodes.begin(), nodes.end(), [](const NodeBlueprint& n) { return n.parent < 0; }));
}

BlueprintBuild::BlueprintBuild(const Blueprint& blueprint)
    : blueprint(blueprint), total(blueprint.nodes.size() + 2 * blueprint.components.size()) {
    nodes.reserve(blueprint.nodes.size());
    components.reserve(blueprint.components.size());
}

bool BlueprintBuild::Step(size_t budget) {
    // Every node first, then every component, then the fields: a reference may point anywhere in the file.
    const size_t nodeCount = blueprint.nodes.size();
    const size_t componentCount = blueprint.components.size();
    // With 2 nodes and 3 components the total is 8: units 0 and 1 make nodes, 2 to 4 make
    // components, 5 to 7 write fields. The counter is kept between calls, so a budget may run out
    // in the middle of a stage.
    for (; budget > 0 && done < total; --budget, ++done) {
        if (done < nodeCount) BuildNode(done);
        else if (done < nodeCount + componentCount) BuildComponent(done - nodeCount);
        else ApplyFields(done - nodeCount - componentCount);
    }
    return Done();
}

void BlueprintBuild::BuildNode(size_t index) {
    const NodeBlueprint& b = blueprint.nodes[index];
    auto node = std::make_unique<Node>(b.name);
    node->SetTag(b.tag);
    node->SetLayer(b.layer);
    node->SetActive(b.active);
    node->SetLocalPosition(b.position);
    node->SetLocalRotation(b.rotation);
    node->SetLocalScale(b.scale);
    // Recorded before the move below empties node. Its position here must equal its blueprint
    // index, since parents and references are looked up by index. A parent stands earlier in the
    // blueprint, so its pointer is already in the table.
    nodes.push_back(node.get());
    if (b.parent < 0) roots.push_back(std::move(node));
    else nodes[b.parent]->AddChild(std::move(node));
}

void BlueprintBuild::BuildComponent(size_t index) {
    const ComponentBlueprint& b = blueprint.components[index];
    std::unique_ptr<Component> component = b.type->create();
    component->SetEnabled(b.enabled);
    components.push_back(nodes[b.node]->AddComponent(std::move(component)));
}

void BlueprintBuild::ApplyFields(size_t index) {
    // The pointer is brought to Object first, because a void pointer carries no type and could not
    // be adjusted to the base afterwards.
    void* owner = static_cast<Object*>(components[index]);
    for (const FieldWrite& w : blueprint.components[index].writes) Apply(w.value, w.field->address(owner));
}

Object* BlueprintBuild::Resolve(const LocalRef& ref) const {
    switch (ref.kind) {
        case LocalRef::Kind::NODE: return nodes[ref.index];
        case LocalRef::Kind::COMPONENT: return components[ref.index];
        case LocalRef::Kind::ASSET: return ref.asset.Get();
        case LocalRef::Kind::NONE: return nullptr;
    }
    return nullptr;
}

namespace {
// std::get throws when the variant holds another type, so the compiler must have stored exactly T
// for the kind that leads here.
template <class T>
void Store(void* address, const FieldValue& value) {
    *static_cast<T*>(address) = std::get<T>(value.scalar);
}
}  // namespace

void BlueprintBuild::Apply(const FieldValue& value, void* address) const {
    const ValueType& type = *value.type;
    switch (type.kind) {
        case ValueKind::BOOL: Store<bool>(address, value); break;
        case ValueKind::INT: Store<int>(address, value); break;
        case ValueKind::FLOAT: Store<float>(address, value); break;
        case ValueKind::DOUBLE: Store<double>(address, value); break;
        case ValueKind::STRING: Store<std::string>(address, value); break;
        case ValueKind::VEC2: Store<glm::vec2>(address, value); break;
        case ValueKind::VEC3: Store<glm::vec3>(address, value); break;
        case ValueKind::VEC4: Store<glm::vec4>(address, value); break;
        case ValueKind::QUAT: Store<glm::quat>(address, value); break;
        case ValueKind::RECT: Store<Rect>(address, value); break;
        case ValueKind::ENUM: type.setInt(address, std::get<int>(value.scalar)); break;
        case ValueKind::REF: type.setRef(address, Resolve(value.ref)); break;
        case ValueKind::LIST:
            // Resized first so that each item has an address to write to. Items may themselves be
            // lists or structs, hence the recursion.
            type.listResize(address, value.items.size());
            for (size_t i = 0; i < value.items.size(); ++i) Apply(value.items[i], type.listAt(address, i));
            break;
        case ValueKind::STRUCT:
            for (const FieldWrite& m : value.members) Apply(m.value, m.field->address(address));
            break;
        case ValueKind::CALLS: {
            auto& calls = static_cast<PersistentCalls*>(address)->calls;
            // The data gives the whole call list, so calls already present in the new component
            // are replaced, not added to.
            calls.clear();
            for (const CallBlueprint& c : value.calls)
                calls.push_back({Ref<Object>(Resolve(c.target)), c.operation, c.hasArgument,
                                 c.hasArgument ? ToCallArg(c.argument) : CallArg{}});
            break;
        }
    }
}

CallArg BlueprintBuild::ToCallArg(const FieldValue& value) const {
    // The compiler admits only arguments a CallArg can carry.
    switch (value.type->kind) {
        case ValueKind::BOOL: return std::get<bool>(value.scalar);
        case ValueKind::INT:
        case ValueKind::ENUM: return std::get<int>(value.scalar);
        case ValueKind::FLOAT: return std::get<float>(value.scalar);
        case ValueKind::STRING: return std::get<std::string>(value.scalar);
        case ValueKind::VEC2: return std::get<glm::vec2>(value.scalar);
        case ValueKind::VEC3: return std::get<glm::vec3>(value.scalar);
        case ValueKind::VEC4: return std::get<glm::vec4>(value.scalar);
        case ValueKind::RECT: return std::get<Rect>(value.scalar);
        case ValueKind::REF: return Ref<Object>(Resolve(value.ref));
        case ValueKind::LIST: {
            std::vector<std::string> texts;
            for (const FieldValue& item : value.items) texts.push_back(std::get<std::string>(item.scalar));
            return texts;
        }
        // Left for kinds such as QUAT and DOUBLE, which ArgumentWritable in the compiler turns
        // away.
        default: return {};
    }
}

}  // namespace engine
