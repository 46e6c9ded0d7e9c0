/*
 * Keeps one process-wide pointer to the host's dictionary and looks up field groups through it.
 */
#include "formix/tree/host_field_dictionary.h"

namespace {

const CMapStringToPtr* g_fieldDictionary = nullptr;

} // namespace

void SetHostFieldDictionary(const CMapStringToPtr* dictionary) {
    // Only the pointer is kept, so the map must outlive its use.
    g_fieldDictionary = dictionary;
}

const CMapStringToPtr* GetHostFieldDictionary() {
    return g_fieldDictionary;
}

const CMapWordToPtr* FindFieldGroup(LPCSTR group) {
    void* fields = nullptr;
    if (!g_fieldDictionary || !g_fieldDictionary->Lookup(group, fields))
        return nullptr;
    return static_cast<const CMapWordToPtr*>(fields);
}
