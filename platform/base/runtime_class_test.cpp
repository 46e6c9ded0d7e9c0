/*
 * Exercises the class records through three small classes, one for each level of the macros: type
 * test only, creation by name, and storage. CTestDog derives from CTestAnimal while CTestStone
 * stands apart, which gives the type tests both matches and misses. The macros' static
 * registrations put all three in the by-name list before a test runs.
 */
#include "platform/base/archive.h"
#include "platform/base/runtime_class.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CTestAnimal : public CObject {
    DECLARE_DYNAMIC(CTestAnimal)
};
IMPLEMENT_DYNAMIC(CTestAnimal, CObject)

class CTestDog : public CTestAnimal {
    DECLARE_DYNCREATE(CTestDog)
public:
    int legs = 4;
};
IMPLEMENT_DYNCREATE(CTestDog, CTestAnimal)

class CTestStone : public CObject {
    DECLARE_SERIAL(CTestStone)
};
// Schema 3 differs from the 0xFFFF that the other two macros store, which is what makes this the
// one serializable class here.
IMPLEMENT_SERIAL(CTestStone, CObject, 3)

} // namespace

TEST(RuntimeClass, KindOfFollowsTheBaseChain) {
    CTestDog dog;
    CTestStone stone;
    struct Case {
        const CObject* object;
        CRuntimeClass* cls;
        bool expected;
    } cases[] = {
        {&dog, RUNTIME_CLASS(CTestDog), true},       {&dog, RUNTIME_CLASS(CTestAnimal), true},
        {&dog, RUNTIME_CLASS(CObject), true},        {&dog, RUNTIME_CLASS(CTestStone), false},
        {&stone, RUNTIME_CLASS(CTestAnimal), false}, {&stone, RUNTIME_CLASS(CObject), true},
    };
    // IsKindOf returns a BOOL, so it is compared with FALSE to get a bool that matches the
    // expected column.
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, c.object->IsKindOf(c.cls) != FALSE) << c.cls->m_lpszClassName;
    EXPECT_EQ(RUNTIME_CLASS(CTestDog), dog.GetRuntimeClass());
    // Derivation runs one way: the walk from CTestAnimal goes up to CObject and never meets
    // CTestDog.
    EXPECT_FALSE(RUNTIME_CLASS(CTestAnimal)->IsDerivedFrom(RUNTIME_CLASS(CTestDog)));
}

TEST(RuntimeClass, RecordsCarryNameSizeAndSchema) {
    EXPECT_STREQ("CTestDog", RUNTIME_CLASS(CTestDog)->m_lpszClassName);
    EXPECT_EQ(static_cast<int>(sizeof(CTestDog)), RUNTIME_CLASS(CTestDog)->m_nObjectSize);
    EXPECT_EQ(0xFFFFu, RUNTIME_CLASS(CTestDog)->m_wSchema);
    EXPECT_EQ(3u, RUNTIME_CLASS(CTestStone)->m_wSchema);
    EXPECT_FALSE(CTestDog().IsSerializable());
    EXPECT_TRUE(CTestStone().IsSerializable());
}

TEST(RuntimeClass, CreatesByExactName) {
    std::unique_ptr<CObject> dog(CRuntimeClass::CreateObject("CTestDog"));
    ASSERT_NE(nullptr, dog);
    EXPECT_TRUE(dog->IsKindOf(RUNTIME_CLASS(CTestDog)));
    // The member's initial value shows that the creation function ran the real constructor.
    EXPECT_EQ(4, static_cast<CTestDog*>(dog.get())->legs);

    EXPECT_EQ(RUNTIME_CLASS(CTestStone), CRuntimeClass::FromName("CTestStone"));
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("ctestdog"));
    EXPECT_EQ(nullptr, CRuntimeClass::FromName("CNoSuchClass"));
    EXPECT_EQ(nullptr, CRuntimeClass::FromName(nullptr));
    // Known, but without dynamic creation.
    EXPECT_EQ(nullptr, CRuntimeClass::CreateObject("CTestAnimal"));
}

TEST(RuntimeClass, DynamicDowncastChecksTheClass) {
    CTestDog dog;
    CTestStone stone;
    CObject* p = &dog;
    // The cast succeeds for a base of the object's class too, since CTestAnimal is on the chain of
    // CTestDog.
    EXPECT_EQ(&dog, DYNAMIC_DOWNCAST(CTestAnimal, p));
    p = &stone;
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CTestAnimal, p));
    // A null object gives null, because the pointer is tested before IsKindOf is called on it.
    EXPECT_EQ(nullptr, DYNAMIC_DOWNCAST(CTestAnimal, static_cast<CObject*>(nullptr)));
}
