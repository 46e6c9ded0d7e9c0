/*
 * Fills, copies and stores the fixed-size records that name an instrument or ask for a page. Text
 * enters through bounded copies into zeroed fields and is read back with the field size, since a
 * full link name has no terminator. The PageOpenParam setters each clear name, instrument and link
 * first, so only the one set last remains. Loading a link also depends on the process-wide page
 * file version, which must be set beforehand.
 */
#include "common/formula/stock_link_param.h"

#include "common/stock/fixed_text.h"
#include "platform/base/archive.h"

#include <algorithm>
#include <cstring>

namespace {

WORD g_pageFileVersion = 0;

// Reads exactly count bytes or raises the archive's end-of-file exception.
void ReadLinkBytes(CArchive& ar, void* into, UINT count) {
    if (ar.Read(into, count) != count)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

// The C library's bounded copy: at most size bytes, the rest of the field zero, no terminator when
// the text fills the field.
void CopyBoundedText(char* into, size_t size, LPCSTR text) {
    std::memset(into, 0, size);
    // With size 32, a text of 40 characters fills all 32 bytes, while one of 6 leaves 26 zero
    // bytes behind it.
    if (text)
        std::memcpy(into, text, strnlen(text, size));
}

} // namespace

WORD GetPageFileVersion() {
    return g_pageFileVersion;
}

void SetPageFileVersion(WORD version) {
    g_pageFileVersion = version;
}

void StockLinkParam::Init() {
    type = 0;
    flags = 0;
    code = {};
    name[0] = 0;
    std::memset(extra, 0, sizeof extra);
}

void StockLinkParam::SetName(LPCSTR text) {
    CopyBoundedText(name, kNameSize, text);
}

CString StockLinkParam::GetName() const {
    return FixedFieldText(name, kNameSize);
}

void StockLinkParam::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << type << flags << code.market << CodeInfoToText(&code);
        ar.Write(name, kNameSize);
        for (WORD word : extra)
            ar << word;
        return;
    }
    CString codeText;
    ar >> type >> flags >> code.market >> codeText;
    CopyBoundedText(code.code, sizeof code.code, codeText);
    ReadLinkBytes(ar, name, kNameSize);
    // Storing writes the 60 words whatever the version is; reading them from a version 0 file
    // would eat into the data that follows the record.
    if (GetPageFileVersion() > 0) {
        for (WORD& word : extra)
            ar >> word;
    }
}

void PageOpenParam::Reset() {
    std::memset(this, 0, sizeof *this);
    // Set after the zeroing, because 0 would not mean "no page".
    pageId = -1;
}

void PageOpenParam::Clear() {
    std::memset(name, 0, sizeof name);
    code = {};
    std::memset(&link, 0, sizeof link);
}

void PageOpenParam::SetName(LPCSTR text) {
    Clear();
    // Copying at most 255 bytes into the field just zeroed keeps a terminator at the end.
    if (text)
        std::memcpy(name, text, strnlen(text, kNameSize - 1));
}

void PageOpenParam::SetKey(const CodeInfo* key) {
    Clear();
    if (key)
        code = *key;
}

void PageOpenParam::SetLink(const StockLinkParam* source) {
    Clear();
    if (source)
        link = *source;
}

void PageOpenParam::CopyFrom(const PageOpenParam* other) {
    if (!other) {
        Clear();
        return;
    }
    std::memcpy(name, other->name, sizeof name);
    code = other->code;
    link = other->link;
}

CString PageOpenParam::GetTitle() const {
    if (HasName())
        return FixedFieldText(name, kNameSize);
    return CodeInfoToText(&code);
}
