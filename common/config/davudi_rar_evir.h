#pragma once
// The name list that "DavudiRarEvir.ini" fills, kept by the settings object for the login answers
// and the pages that open its entries: a value under each name and the mode each entry is opened in.
#include "platform/base/coll_types.h"

class CDavudiRarEvir {
public:
    CDavudiRarEvir() : m_values(kBlockSize), m_modes(kBlockSize) {}
    CDavudiRarEvir(const CDavudiRarEvir&) = delete;
    CDavudiRarEvir& operator=(const CDavudiRarEvir&) = delete;

    // Stores the value under the name, replacing an earlier one.
    void Set(const CString& name, const CString& value) { m_values.SetAt(name, value); }

    CMapStringToString m_values;
    CMapStringToString m_modes;

private:
    static constexpr INT_PTR kBlockSize = 10;
};
