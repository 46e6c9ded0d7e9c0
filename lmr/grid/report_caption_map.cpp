#include "lmr/grid/report_caption_map.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/gbk.h"

#include <string>

namespace {

// The last four hexadecimal digits of the market word as a signed word is printed; fewer for a
// market word below 0x1000.
CString MarketDigits(WORD market) {
    CString digits;
    digits.Format("%0x", static_cast<int>(static_cast<short>(market)));
    return digits.GetLength() > 4 ? digits.Right(4) : digits;
}

// A piece with a leading star must stand after N's first character, one with a trailing star must
// end before N's end; a piece without stars may stand anywhere.
bool PatternMatches(CString piece, const CString& name) {
    const bool leading = piece.Left(1) == "*";
    if (leading)
        piece = piece.Mid(1);
    const bool trailing = piece.Right(1) == "*";
    if (trailing)
        piece = piece.Left(piece.GetLength() - 1);
    if (piece.IsEmpty())
        return false;
    for (int at = name.Find(piece); at >= 0; at = name.Find(piece, at + 1)) {
        if (leading && at < 1)
            continue;
        if (trailing && at + piece.GetLength() >= name.GetLength())
            continue;
        return true;
    }
    return false;
}

bool IsColumnKey(const CString& key, WORD* id) {
    if (key.IsEmpty() || key.GetLength() > 5)
        return false;
    for (int i = 0; i < key.GetLength(); ++i)
        if (key[i] < '0' || key[i] > '9')
            return false;
    const long value = std::stol(std::string(static_cast<LPCSTR>(key)));
    if (value > 0xFFFF)
        return false;
    *id = static_cast<WORD>(value);
    return true;
}

CString CutCaption(const CString& caption) {
    const std::string text(static_cast<LPCSTR>(caption));
    size_t length = 0;
    while (length < text.size() && length + platform::GbkCharLength(text, length) <= kMaxMappedCaption)
        length += platform::GbkCharLength(text, length);
    return CString(text.substr(0, length).c_str());
}

} // namespace

int ChooseCaptionSection(const CStringArray& sections, WORD market, const CString& listName) {
    CString digits = MarketDigits(market);
    int chosen = -1;
    if (digits.GetLength() > 3) {
        digits.MakeUpper();
        const CString kind = digits.Left(3) + "*";
        const CString marketClass = digits.Left(1) + "***";
        for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
            if (sections[i].Find(digits) >= 0) {
                chosen = static_cast<int>(i);
                break;
            }
            if (sections[i].Find(kind) >= 0)
                chosen = static_cast<int>(i);
            else if (sections[i].Find(marketClass) >= 0 && chosen < 0)
                chosen = static_cast<int>(i);
        }
    }
    if (chosen >= 0 || listName.IsEmpty())
        return chosen;
    CString name = listName;
    name.MakeUpper();
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
        CString rest = sections[i];
        while (!rest.IsEmpty()) {
            const int comma = rest.Find(',');
            const CString piece = comma >= 0 ? rest.Left(comma) : rest;
            rest = comma >= 0 ? rest.Mid(comma + 1) : CString();
            if (PatternMatches(piece, name))
                return static_cast<int>(i);
        }
    }
    return -1;
}

std::map<WORD, CString> ReadCaptionSection(const CString& section, const CString& file) {
    std::map<WORD, CString> captions;
    CStringArray keys;
    ReadIniKeyNames(section, keys, file);
    for (INT_PTR k = 0; k < keys.GetSize(); ++k) {
        WORD id = 0;
        if (!IsColumnKey(keys[k], &id) || captions.count(id) != 0)
            continue;
        const CString caption = CutCaption(ReadIniText(section, keys[k], "", file));
        if (!caption.IsEmpty())
            captions[id] = caption;
    }
    return captions;
}

CString CaptionMapFile() {
    return GetUserPath(kUserPathSettings, 0) + "TableColMap.cfg";
}
