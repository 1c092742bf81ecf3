#pragma once
// Checks that component types are registered under their data names with the fields and operations
// that data files use.
#include <gtest/gtest.h>

#include <vector>

#include "engine/data/TypeRegistry.h"

struct RegisteredType {
    const char* type;
    std::vector<const char*> fields;
    std::vector<const char*> operations;
};

inline void ExpectRegistered(const RegisteredType& c) {
    const engine::TypeInfo* info = engine::TypeRegistry::Get().Find(c.type);
    ASSERT_NE(info, nullptr) << c.type;
    EXPECT_NE(info->create, nullptr) << c.type;
    for (const char* f : c.fields) EXPECT_NE(info->FindField(f), nullptr) << c.type << "." << f;
    for (const char* o : c.operations) EXPECT_NE(info->FindOperation(o), nullptr) << c.type << "." << o;
}
