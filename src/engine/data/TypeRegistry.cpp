/*
 * Finds types by data name or C++ type and builds their descriptions on demand. Both Find
 * overloads scan the entries and pass a match to Build, which runs its describe function through a
 * TypeBuilder. The result stays in the entry for later lookups.
 */
#include "engine/data/TypeRegistry.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
    for (const auto& op : operations)
        if (op.name == operationName) return &op;
    return nullptr;
}

TypeBuilder& TypeBuilder::Operation(OperationInfo info) {
    if (!operations) return *this;  // plain data records have no operations
    // The later description wins, so a derived Describe calls its base's first.
    for (auto& op : *operations)
        if (op.name == info.name) {
            op = std::move(info);  // a derived type overrides the operation
            return *this;
        }
    operations->push_back(std::move(info));
    return *this;
}

TypeRegistry& TypeRegistry::Get() {
    // Built on first call, so static initialisers in any file can register.
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Build(Entry& e) {
    if (!e.info) {
        auto info = std::make_unique<TypeInfo>();
        info->name = e.name;
        info->cppType = e.type;
        info->create = e.create;
        info->isInstance = e.isInstance;
        if (e.describe) {
            TypeBuilder builder(info->fields, &info->operations);
            e.describe(builder);
        }
        // Held by pointer, so the TypeInfo stays put when entries grows.
        e.info = std::move(info);
    }
    return e.info.get();
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    for (auto& e : entries)
        if (e.name == name) return Build(e);
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    for (auto& e : entries)
        if (e.type == type) return Build(e);
    return nullptr;
}

// Matches the dynamic type exactly: an unregistered subclass gives nullptr, not its base.
const TypeInfo* TypeRegistry::TypeOf(const Object& object) { return Find(std::type_index(typeid(object))); }

}  // namespace engine
