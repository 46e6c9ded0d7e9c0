/*
 * Keeps one process-wide list of class records behind a mutex, and answers type, creation and
 * storage requests for them. A registration object adds its record when constructed and removes it
 * when destroyed. FromName searches that list, and both creation by name and Load go through it.
 * Type tests need neither list nor lock: they follow the base pointers from the record that the
 * virtual GetRuntimeClass returns.
 */
#include "platform/base/runtime_class.h"

#include "platform/base/archive.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Built on first use, so registrations from the static initialisers of any library find it ready.
struct ClassList {
    std::mutex mutex;
    std::vector<CRuntimeClass*> classes;
};

ClassList& classList() {
    static ClassList list;
    return list;
}

// The longest class name a stored class reference may carry.
constexpr WORD kMaxStoredClassName = 64;

} // namespace

// The null base pointer ends the chain that IsDerivedFrom walks, and the null creation function
// makes CreateObject return null for this class.
CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr,
                                       nullptr};
static const platform::RuntimeClassRegistration lmr_register_CObject(RUNTIME_CLASS(CObject));

namespace platform {

RuntimeClassRegistration::RuntimeClassRegistration(CRuntimeClass* pClass) : m_pClass(pClass) {
    // The first registration builds the list inside its own constructor, so the list is complete
    // earlier and is destroyed after the static registrations that still need it to remove
    // themselves.
    ClassList& list = classList();
    std::lock_guard lock(list.mutex);
    list.classes.push_back(pClass);
}

RuntimeClassRegistration::~RuntimeClassRegistration() {
    ClassList& list = classList();
    std::lock_guard lock(list.mutex);
    auto found = std::find(list.classes.begin(), list.classes.end(), m_pClass);
    if (found != list.classes.end())
        list.classes.erase(found);
}

} // namespace platform

CObject* CRuntimeClass::CreateObject() const {
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    // The walk starts at the class itself, so a class counts as derived from itself. Records are
    // compared by address, not by name.
    for (const CRuntimeClass* p = this; p; p = p->m_pBaseClass)
        if (p == pBaseClass)
            return TRUE;
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
    if (!lpszClassName)
        return nullptr;
    ClassList& list = classList();
    std::lock_guard lock(list.mutex);
    // The latest registration of a name stands in for earlier ones (tests replace classes so).
    for (auto at = list.classes.rbegin(); at != list.classes.rend(); ++at)
        if (std::strcmp((*at)->m_lpszClassName, lpszClassName) == 0)
            return *at;
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
    CRuntimeClass* p = FromName(lpszClassName);
    return p ? p->CreateObject() : nullptr;
}

void CRuntimeClass::Store(CArchive& ar) const {
    // The length leaves out the terminating null: CTestStone with schema 3 is stored as 3, 10 and
    // ten name bytes.
    WORD nLen = static_cast<WORD>(std::strlen(m_lpszClassName));
    ar << static_cast<WORD>(m_wSchema) << nLen;
    ar.Write(m_lpszClassName, nLen);
}

CRuntimeClass* CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum) {
    WORD wSchema = 0;
    WORD nLen = 0;
    ar >> wSchema >> nLen;
    *pwSchemaNum = wSchema;
    // A length of 63 passes and 64 is refused, so the zero-filled buffer still ends in a null for
    // FromName. On refusal the name bytes stay unread in the archive.
    if (nLen >= kMaxStoredClassName)
        return nullptr;
    char name[kMaxStoredClassName] = {};
    if (ar.Read(name, nLen) != nLen)
        return nullptr;
    return FromName(name);
}

CRuntimeClass* CObject::GetRuntimeClass() const {
    return RUNTIME_CLASS(CObject);
}

void CObject::Serialize(CArchive&) {}

BOOL CObject::IsSerializable() const {
    // The call is virtual, so the schema tested is that of the object's own class.
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

CObject* AfxDynamicDownCast(CRuntimeClass* pClass, CObject* pObject) {
    return pObject && pObject->IsKindOf(pClass) ? pObject : nullptr;
}
