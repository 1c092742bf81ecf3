#pragma once
// The type-resolved form of a scene or template file, and the build that makes objects from it.
//
// Compiling a file checks every value against the registered types, turns local ids into indices and
// loads the assets it names, so building needs no lookups and cannot fail. A template is compiled once
// and built from this form as often as needed (pools of bullets). Template instances inside a file are
// expanded in place: a blueprint is flat.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Node.h"
#include "engine/data/CallArg.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

// What a reference in the file points at: one of the file's own nodes or components (by index into the
// blueprint), an asset, or nothing.
struct LocalRef {
    enum class Kind : uint8_t { NONE, NODE, COMPONENT, ASSET };
    Kind kind = Kind::NONE;
    int index = -1;     // NODE, COMPONENT
    Ref<Object> asset;  // ASSET
};

struct FieldWrite;
struct CallBlueprint;

// A value read from data, already of its field's type.
struct FieldValue {
    const ValueType* type = nullptr;
    // BOOL..RECT; an ENUM as its int
    std::variant<std::monostate, bool, int, float, double, std::string, glm::vec2, glm::vec3, glm::vec4, glm::quat, Rect>
        scalar;
    LocalRef ref;                      // REF
    std::vector<FieldValue> items;     // LIST: the whole list
    std::vector<FieldWrite> members;   // STRUCT: only the fields the data names; the rest keep their defaults
    std::vector<CallBlueprint> calls;  // CALLS: the whole call list
};

struct FieldWrite {
    const FieldInfo* field = nullptr;
    FieldValue value;
};

struct CallBlueprint {
    LocalRef target;  // NODE or COMPONENT
    const OperationInfo* operation = nullptr;
    bool hasArgument = false;
    FieldValue argument;  // of operation->argType
};

struct NodeBlueprint {
    int parent = -1;  // index into Blueprint::nodes; -1 for a root of the file
    std::string name = "Node";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
};

struct ComponentBlueprint {
    int node = 0;  // index into Blueprint::nodes
    const TypeInfo* type = nullptr;
    bool enabled = true;
    std::vector<FieldWrite> writes;  // applied in order; a template instance's overrides come last
};

struct Blueprint {
    std::vector<NodeBlueprint> nodes;            // every parent before its children, siblings in file order
    std::vector<ComponentBlueprint> components;  // in file order within each node
    // The file's local ids; those inside a template instance as "instance/inner".
    std::unordered_map<std::string, LocalRef> ids;

    size_t RootCount() const;
};

// Makes the objects of a blueprint, detached: no hooks run until the caller attaches the roots.
class BlueprintBuild {
public:
    explicit BlueprintBuild(const Blueprint& blueprint);  // the blueprint must outlive the build

    // Does up to `budget` units of work (one node, one component, or the fields of one component).
    // True once everything is built.
    bool Step(size_t budget);
    bool Done() const { return done == total; }
    float Fraction() const { return total ? static_cast<float>(done) / static_cast<float>(total) : 1.0f; }

    // The built root nodes in file order. Only once, after Done().
    std::vector<std::unique_ptr<Node>> TakeRoots() { return std::move(roots); }

private:
    void BuildNode(size_t index);
    void BuildComponent(size_t index);
    void ApplyFields(size_t index);
    void Apply(const FieldValue& value, void* address) const;
    Object* Resolve(const LocalRef& ref) const;
    CallArg ToCallArg(const FieldValue& value) const;

    const Blueprint& blueprint;
    std::vector<Node*> nodes;
    std::vector<Component*> components;
    std::vector<std::unique_ptr<Node>> roots;
    size_t done = 0;
    size_t total = 0;
};

}  // namespace engine
