#pragma once
// The class library's root object and its run-time class records: type tests without RTTI on
// the ported classes' own terms, creation of an object from its class name (the page and drawing
// files store class names), and the schema that archives check when they load an object.
#include "platform/base/win_types.h"

class CArchive;
class CDumpContext;
class CObject;

// A class record is a constant-initialised static, so RUNTIME_CLASS can be used from any static
// initialiser of any library; only the by-name list is built at start-up (see the registration).
struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema; // 0xFFFF for classes that cannot be stored
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;

    // A new object of this class, or null when the class cannot be created dynamically.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // Look-up among the registered classes by exact (case-sensitive) name; null when unknown.
    static CRuntimeClass* FromName(LPCSTR lpszClassName);
    static CObject* CreateObject(LPCSTR lpszClassName);

    // The stored class reference of an archive: schema WORD, name length WORD, name bytes.
    void Store(CArchive& ar) const;
    // Reads a stored reference; null (with the schema read) when the class is not registered.
    static CRuntimeClass* Load(CArchive& ar, UINT* pwSchemaNum);
};

namespace platform {

// Adds a class to the by-name list for as long as the module that defines it stays loaded.
class RuntimeClassRegistration {
public:
    explicit RuntimeClassRegistration(CRuntimeClass* pClass);
    ~RuntimeClassRegistration();
    RuntimeClassRegistration(const RuntimeClassRegistration&) = delete;
    RuntimeClassRegistration& operator=(const RuntimeClassRegistration&) = delete;

private:
    CRuntimeClass* m_pClass;
};

} // namespace platform

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                                                                          \
public:                                                                                                      \
    static CRuntimeClass class##class_name;                                                                  \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                                                        \
    DECLARE_DYNAMIC(class_name)                                                                              \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name)                                                                           \
    DECLARE_DYNCREATE(class_name)                                                                            \
    friend CArchive& operator>>(CArchive& ar, class_name*& pOb);

#define LMR_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                             \
    CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)),        \
                                                   wSchema, pfnNew, RUNTIME_CLASS(base_class_name)};         \
    CRuntimeClass* class_name::GetRuntimeClass() const {                                                     \
        return RUNTIME_CLASS(class_name);                                                                    \
    }                                                                                                        \
    static const ::platform::RuntimeClassRegistration lmr_register_##class_name(RUNTIME_CLASS(class_name));

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                                                       \
    LMR_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                                                     \
    CObject* class_name::CreateObject() {                                                                    \
        return new class_name;                                                                               \
    }                                                                                                        \
    LMR_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                                               \
    CObject* class_name::CreateObject() {                                                                    \
        return new class_name;                                                                               \
    }                                                                                                        \
    LMR_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)               \
    [[maybe_unused]] CArchive& operator>>(CArchive& ar, class_name*& pOb) {                                  \
        pOb = static_cast<class_name*>(ar.ReadObject(RUNTIME_CLASS(class_name)));                            \
        return ar;                                                                                           \
    }

class CObject {
public:
    static CRuntimeClass classCObject;
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;

    // Stores nothing and loads nothing; stored classes override it.
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const {}
    virtual void Dump(CDumpContext&) const {}

    BOOL IsSerializable() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;

    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

protected:
    CObject() = default;
};

// The object as the derived class when it is one, else null.
CObject* AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject);

#define DYNAMIC_DOWNCAST(class_name, object)                                                                 \
    (static_cast<class_name*>(AfxDynamicDownCast(RUNTIME_CLASS(class_name), object)))
#define STATIC_DOWNCAST(class_name, object) (static_cast<class_name*>(object))
