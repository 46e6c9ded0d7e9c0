#include "common/config/letter_pairs.h"

#include <cstring>
#include <vector>

namespace {

CString encode(const BYTE* pData, int nCount, bool bSigned) {
    CString text;
    if (!pData || nCount <= 0)
        return text;
    char* out = text.GetBuffer(nCount * 2);
    for (int i = 0; i < nCount; ++i) {
        int value = bSigned ? static_cast<signed char>(pData[i]) : pData[i];
        // C++ division truncates towards zero, which is what gives negative bytes their characters.
        out[2 * i] = static_cast<char>('A' + value % 16);
        out[2 * i + 1] = static_cast<char>('A' + value / 16);
    }
    text.ReleaseBuffer(nCount * 2);
    return text;
}

} // namespace

CString EncodeLetterPairs(const BYTE* pData, int nCount) {
    return encode(pData, nCount, true);
}

CString EncodeLetterPairsUnsigned(const BYTE* pData, int nCount) {
    return encode(pData, nCount, false);
}

int DecodeLetterPairs(LPCSTR lpszText, int nTextLength, BYTE* pDest, int nDestLength) {
    // A missing text or buffer, or no room at all, writes nothing.
    if (!lpszText || !pDest || nDestLength <= 0)
        return 0;
    const size_t length = nTextLength < 0 ? strlen(lpszText) : static_cast<size_t>(nTextLength);
    int written = 0;
    // Whole pairs only: a settings value cut at an odd length must not yield a byte of its half.
    for (size_t i = 0; i + 1 < length && lpszText[i] != '\0' && written < nDestLength; i += 2)
        pDest[written++] = DecodeLetterPair(lpszText[i], lpszText[i + 1]);
    pDest[written] = 0;
    return written;
}

CString EncodeMarkedBlob(const BYTE* record, int length) {
    std::vector<BYTE> marked(kMarkedBlobMarker, kMarkedBlobMarker + sizeof(kMarkedBlobMarker));
    if (record != nullptr && length > 0)
        marked.insert(marked.end(), record, record + length);
    return EncodeLetterPairs(marked.data(), static_cast<int>(marked.size()));
}
