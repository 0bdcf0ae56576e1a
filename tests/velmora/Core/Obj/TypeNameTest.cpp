/*
 * Checks that type names come out with or without their namespaces, and that qualifiers inside
 * template arguments survive the shortening.
 */
#include "velmora/Core/Obj/TypeName.h"

#include <gtest/gtest.h>

#include "velmora/Core/Obj/Obj.h"

namespace {

struct Local {};

TEST(TypeName, FullKeepsNamespacesAndShortDropsThem) {
    EXPECT_EQ(velmora::TypeName::Full<velmora::Obj>(), "velmora::Obj");
    EXPECT_EQ(velmora::TypeName::Short<velmora::Obj>(), "Obj");
    EXPECT_EQ(velmora::TypeName::Short<Local>(), "Local");
}

TEST(TypeName, StripQualifiersLeavesTemplateArgumentsAlone) {
    struct Case {
        const char* In;
        const char* Out;
    };
    // The cut must stop at the angle bracket: a::Pool<b::Item> loses a:: but keeps b::, where
    // cutting at the last :: would leave Item>.
    for (const Case& c : {Case{"Plain", "Plain"}, Case{"a::b::C", "C"}, Case{"(anonymous namespace)::D", "D"},
                          Case{"a::Pool<b::Item>", "Pool<b::Item>"},
                          Case{"a::Outer::Inner<x::Y, z::W>", "Inner<x::Y, z::W>"}})
        EXPECT_EQ(velmora::TypeName::StripQualifiers(c.In), c.Out) << c.In;
}

}  // namespace
