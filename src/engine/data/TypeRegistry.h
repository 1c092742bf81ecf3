#pragma once
// Reflection for data: each component type declares its data fields and callable operations once,
// next to the class, in a static Describe function:
//
//   class Guard : public GameItem {
//   public:
//       float viewAngle = 90;
//       void RefreshLevel();
//       static void Describe(engine::TypeBuilder& t) {
//           GameItem::Describe(t);                       // inherited fields and operations
//           t.Field<&Guard::viewAngle>("viewAngle").Operation<&Guard::RefreshLevel>("RefreshLevel");
//       }
//   };
//   ENGINE_REGISTER_COMPONENT(RingBoyGame::Guard, "RingBoyGame.Guard")   // in the .cpp
//
// Plain data structs used as field values (list entries, table rows) have a Describe of their own and
// need no registration. The scene loader reads fields by their ValueType; nothing here knows JSON.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/data/CallArg.h"

namespace engine {

class Asset;
class AssetStore;
class PersistentCalls;
struct TypeInfo;

enum class ValueKind { BOOL, INT, FLOAT, DOUBLE, STRING, VEC2, VEC3, VEC4, QUAT, RECT, ENUM, REF, LIST, STRUCT, CALLS };
// What a REF field points at, and so how data names it: a node or component by local id, an asset by path.
enum class RefTarget { NODE, COMPONENT, ASSET };

struct FieldInfo;

struct ValueType {
    ValueKind kind;
    std::string name;  // for error messages: "float", "list of Ref<Pin>"

    // REF
    RefTarget refTarget = RefTarget::NODE;
    bool (*isInstance)(const Object*) = nullptr;
    void (*setRef)(void* field, Object* target) = nullptr;
    Object* (*loadAsset)(AssetStore& store, const std::string& path, std::string& error) = nullptr;
    // ENUM (stored as its underlying int; names optional)
    void (*setInt)(void* field, int value) = nullptr;
    const std::vector<std::pair<std::string, int>>* enumNames = nullptr;
    // LIST
    const ValueType* element = nullptr;
    size_t (*listSize)(const void* list) = nullptr;
    void (*listResize)(void* list, size_t size) = nullptr;
    void* (*listAt)(void* list, size_t index) = nullptr;
    // STRUCT
    const std::vector<FieldInfo>* (*structFields)() = nullptr;
};

struct FieldInfo {
    std::string name;
    const ValueType* type;
    // owner: the Object* (as void*) for components, the struct itself for structs.
    void* (*address)(void* owner);
};

struct OperationInfo {
    std::string name;
    const ValueType* argType;  // nullptr: takes no argument
    // Converts arg to the parameter; returns false (and calls nothing) when it does not fit.
    bool (*invoke)(Object* self, const CallArg& arg);
};

struct TypeInfo {
    std::string name;
    std::type_index cppType{typeid(void)};
    std::unique_ptr<Component> (*create)() = nullptr;  // nullptr for abstract types and for Node
    bool (*isInstance)(const Object*) = nullptr;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const OperationInfo* FindOperation(std::string_view operationName) const;
};

class TypeBuilder {
public:
    explicit TypeBuilder(std::vector<FieldInfo>& fields, std::vector<OperationInfo>* operations = nullptr)
        : fields(fields), operations(operations) {}

    template <auto Member>
    TypeBuilder& Field(std::string name);
    template <auto Method>
    TypeBuilder& Operation(std::string name);
    // An operation written as a function: invoke receives the object and the argument.
    TypeBuilder& Operation(OperationInfo info);

private:
    std::vector<FieldInfo>& fields;
    std::vector<OperationInfo>* operations;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();

    // By data name ("PullThePinGame.Pin") or by C++ type; nullptr when unknown.
    const TypeInfo* Find(std::string_view name);
    const TypeInfo* Find(std::type_index type);
    // The type of an object as it really is (its most derived registered type).
    const TypeInfo* TypeOf(const Object& object);

    // describe: the type's Describe, or another function for types that cannot have one (Node).
    template <class T>
    void Register(std::string name, void (*describe)(TypeBuilder&) = nullptr);

private:
    struct Entry {
        std::string name;
        std::type_index type;
        std::unique_ptr<Component> (*create)();
        bool (*isInstance)(const Object*);
        void (*describe)(TypeBuilder&);
        std::unique_ptr<TypeInfo> info;  // built on first lookup, after all registrations ran
    };
    const TypeInfo* Build(Entry& e);
    std::vector<Entry> entries;
};

// ------------------------------------------------------------------ value types

template <class T>
struct ValueTraits;  // specialised below; Describe-able structs and enums are found by the primary rules

template <class T>
const ValueType& ValueTypeOf();

namespace detail {

template <class T>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
    using Class = C;
    using Type = T;
};

template <class C>
C* Owner(void* owner) {
    if constexpr (std::is_base_of_v<Object, C>) return static_cast<C*>(static_cast<Object*>(owner));
    else return static_cast<C*>(owner);
}

template <class T>
concept DescribedStruct = requires(TypeBuilder& b) { T::Describe(b); } && !std::is_base_of_v<Object, T>;

template <class T>
concept HasEnumNames = requires { T{}; } && requires { EnumNames(T{}); };

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

template <class T>
bool InstanceOf(const Object* o) {
    return dynamic_cast<const T*>(o) != nullptr;
}

template <class T>
ValueType MakeValueType() {
    if constexpr (std::is_same_v<T, bool>) return {ValueKind::BOOL, "bool"};
    else if constexpr (std::is_same_v<T, int>) return {ValueKind::INT, "int"};
    else if constexpr (std::is_same_v<T, float>) return {ValueKind::FLOAT, "float"};
    else if constexpr (std::is_same_v<T, double>) return {ValueKind::DOUBLE, "double"};
    else if constexpr (std::is_same_v<T, std::string>) return {ValueKind::STRING, "text"};
    else if constexpr (std::is_same_v<T, glm::vec2>) return {ValueKind::VEC2, "vec2"};
    else if constexpr (std::is_same_v<T, glm::vec3>) return {ValueKind::VEC3, "vec3"};
    else if constexpr (std::is_same_v<T, glm::vec4>) return {ValueKind::VEC4, "vec4"};
    else if constexpr (std::is_same_v<T, glm::quat>) return {ValueKind::QUAT, "rotation"};
    else if constexpr (std::is_same_v<T, Rect>) return {ValueKind::RECT, "rect"};
    else if constexpr (std::is_same_v<T, PersistentCalls>) return {ValueKind::CALLS, "call list"};
    else if constexpr (std::is_enum_v<T>) {
        ValueType v{ValueKind::ENUM, "enum"};
        v.setInt = [](void* f, int value) { *static_cast<T*>(f) = static_cast<T>(value); };
        if constexpr (HasEnumNames<T>) v.enumNames = &EnumNames(T{});
        return v;
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        ValueType v{ValueKind::REF, "reference"};
        v.isInstance = &InstanceOf<Target>;
        v.setRef = [](void* f, Object* o) { *static_cast<Ref<Target>*>(f) = Ref<Target>(dynamic_cast<Target*>(o)); };
        if constexpr (std::is_same_v<Target, Node>) v.refTarget = RefTarget::NODE;
        else if constexpr (std::is_base_of_v<Component, Target>) v.refTarget = RefTarget::COMPONENT;
        else {
            static_assert(std::is_base_of_v<Asset, Target>, "a Ref field points at a node, a component or an asset");
            v.refTarget = RefTarget::ASSET;
            v.loadAsset = [](AssetStore& store, const std::string& path, std::string& error) -> Object* {
                return ValueTraits<Target>::Load(store, path, error);
            };
        }
        return v;
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        ValueType v{ValueKind::LIST, "list"};
        v.element = &ValueTypeOf<E>();
        v.name = "list of " + v.element->name;
        v.listSize = [](const void* l) { return static_cast<const T*>(l)->size(); };
        v.listResize = [](void* l, size_t n) { static_cast<T*>(l)->resize(n); };
        v.listAt = [](void* l, size_t i) -> void* { return &(*static_cast<T*>(l))[i]; };
        return v;
    } else if constexpr (DescribedStruct<T>) {
        ValueType v{ValueKind::STRUCT, "record"};
        v.structFields = []() -> const std::vector<FieldInfo>* {
            static const std::vector<FieldInfo> fields = [] {
                std::vector<FieldInfo> f;
                TypeBuilder b(f);
                T::Describe(b);
                return f;
            }();
            return &fields;
        };
        return v;
    } else {
        static_assert(sizeof(T) == 0, "this type cannot be a data field");
    }
}

template <class A>
bool ConvertArg(const CallArg& arg, std::decay_t<A>& out);

}  // namespace detail

template <class T>
const ValueType& ValueTypeOf() {
    static const ValueType type = detail::MakeValueType<T>();
    return type;
}

// Assets are loaded through the store by type; see AssetStore.h.
template <class T>
struct ValueTraits {
    static Object* Load(AssetStore& store, const std::string& path, std::string& error);
};

template <auto Member>
TypeBuilder& TypeBuilder::Field(std::string name) {
    using M = detail::MemberOf<decltype(Member)>;
    FieldInfo info{std::move(name), &ValueTypeOf<typename M::Type>(),
                   [](void* owner) -> void* { return &(detail::Owner<typename M::Class>(owner)->*Member); }};
    for (auto& f : fields)
        if (f.name == info.name) {
            f = std::move(info);  // a derived type redeclares a field with a new default or type
            return *this;
        }
    fields.push_back(std::move(info));
    return *this;
}

namespace detail {

template <class T>
struct MethodOf;
template <class C, class R>
struct MethodOf<R (C::*)()> {
    using Class = C;
    using Arg = void;
};
template <class C, class R, class A>
struct MethodOf<R (C::*)(A)> {
    using Class = C;
    using Arg = A;
};

template <class P>
bool ConvertArgTo(const CallArg& arg, P& out) {
    if constexpr (std::is_same_v<P, float>) {
        if (auto* f = std::get_if<float>(&arg)) return out = *f, true;
        if (auto* i = std::get_if<int>(&arg)) return out = static_cast<float>(*i), true;
        return false;
    } else if constexpr (std::is_same_v<P, int>) {
        if (auto* i = std::get_if<int>(&arg)) return out = *i, true;
        if (auto* f = std::get_if<float>(&arg)) return out = static_cast<int>(*f), true;
        return false;
    } else if constexpr (std::is_enum_v<P>) {
        if (auto* i = std::get_if<int>(&arg)) return out = static_cast<P>(*i), true;
        return false;
    } else if constexpr (std::is_pointer_v<P> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<P>>>) {
        if (std::holds_alternative<std::monostate>(arg)) return out = nullptr, true;
        auto* r = std::get_if<Ref<Object>>(&arg);
        if (!r) return false;
        out = dynamic_cast<P>(r->Get());
        return out != nullptr || !r->Get();
    } else if constexpr (IsRef<P>::value) {
        using Target = typename IsRef<P>::Target;
        auto* r = std::get_if<Ref<Object>>(&arg);
        if (!r) return false;
        out = Ref<Target>(dynamic_cast<Target*>(r->Get()));
        return true;
    } else if constexpr (std::is_same_v<P, const PointerEventData*>) {
        auto* p = std::get_if<const PointerEventData*>(&arg);
        return p ? (out = *p, true) : false;
    } else {
        auto* v = std::get_if<P>(&arg);
        return v ? (out = *v, true) : false;
    }
}

template <class A>
using ParamValue = std::conditional_t<std::is_reference_v<A> && std::is_same_v<std::decay_t<A>, PointerEventData>,
                                      const PointerEventData*, std::decay_t<A>>;

// The value type an operation's argument is read as when data gives it a fixed argument.
template <class A>
const ValueType* ArgValueType() {
    using P = ParamValue<A>;
    if constexpr (std::is_same_v<P, const PointerEventData*>) return nullptr;
    else if constexpr (std::is_pointer_v<P>) return &ValueTypeOf<Ref<std::remove_cv_t<std::remove_pointer_t<P>>>>();
    else return &ValueTypeOf<P>();
}

}  // namespace detail

template <auto Method>
TypeBuilder& TypeBuilder::Operation(std::string name) {
    using M = detail::MethodOf<decltype(Method)>;
    using C = typename M::Class;
    using A = typename M::Arg;
    OperationInfo info;
    info.name = std::move(name);
    if constexpr (std::is_void_v<A>) {
        info.argType = nullptr;
        info.invoke = [](Object* self, const CallArg&) {
            (static_cast<C*>(self)->*Method)();
            return true;
        };
    } else {
        using P = detail::ParamValue<A>;
        info.argType = detail::ArgValueType<A>();
        info.invoke = [](Object* self, const CallArg& arg) {
            P value{};
            if (!detail::ConvertArgTo<P>(arg, value)) return false;
            if constexpr (std::is_same_v<P, const PointerEventData*>) {
                if (!value) return false;
                if constexpr (std::is_reference_v<A>) (static_cast<C*>(self)->*Method)(*value);
                else (static_cast<C*>(self)->*Method)(value);
            } else {
                (static_cast<C*>(self)->*Method)(value);
            }
            return true;
        };
    }
    return Operation(std::move(info));
}

template <class T>
void TypeRegistry::Register(std::string name, void (*describe)(TypeBuilder&)) {
    Entry e{std::move(name), std::type_index(typeid(T)), nullptr, &detail::InstanceOf<T>, describe, nullptr};
    if constexpr (std::is_base_of_v<Component, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        e.create = []() -> std::unique_ptr<Component> { return MakeComponent<T>(); };
    if constexpr (requires(TypeBuilder& b) { T::Describe(b); })
        if (!e.describe) e.describe = [](TypeBuilder& b) { T::Describe(b); };
    entries.push_back(std::move(e));
}

}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
// Registers a component (or Node) type under its data name. Use once, in the type's .cpp file.
#define ENGINE_REGISTER_COMPONENT(Type, DataName)                                       \
    namespace {                                                                         \
    const bool ENGINE_CONCAT(engineRegistered_, __LINE__) = [] {                        \
        ::engine::TypeRegistry::Get().Register<Type>(DataName);                         \
        return true;                                                                    \
    }();                                                                                \
    }

#include "engine/data/AssetStore.h"
#include "engine/data/PersistentCalls.h"

template <class T>
engine::Object* engine::ValueTraits<T>::Load(AssetStore& store, const std::string& path, std::string& error) {
    return store.Load<T>(path, &error);
}
