/*
 * Defines the dialling codes, the editor's font names and the empty-cell text, with the lookups
 * over them. Dialling rows are addressed by position, and a position out of range gives empty
 * text. Installed fonts are found by a system enumeration whose callback keeps the faces that pass
 * IsEditorFontName.
 */
#include "lmr/tables/shared_lists.h"

#include <cstring>

#include "platform/gdi/font_families.h"

// Reordering or inserting rows changes what a held position means, and the code cannot restore it:
// positions 4 and 5 both give "001", 13 and 37 both "007".
const DialCode DialCodes[kDialCodeCount] = {
    {"中国", "0086"},      {"中国香港", "00852"}, {"中国澳门", "00853"}, {"中国台湾", "00886"},
    {"美国", "001"},       {"加拿大", "001"},     {"巴西", "0055"},      {"马来西亚", "0060"},
    {"日本", "0081"},      {"韩国", "0082"},      {"新加坡", "0065"},    {"英国", "0044"},
    {"法国", "0033"},      {"俄罗斯", "007"},     {"印度", "0091"},      {"泰国", "0066"},
    {"德国", "0049"},      {"意大利", "0039"},    {"西班牙", "0034"},    {"印度尼西亚", "0062"},
    {"柬埔寨", "00855"},   {"缅甸", "0095"},      {"文莱", "00673"},     {"菲律宾", "0063"},
    {"越南", "0084"},      {"老挝", "00856"},     {"澳大利亚", "0061"},  {"挪威", "0047"},
    {"新西兰", "0064"},    {"荷兰", "0031"},      {"比利时", "0032"},    {"巴基斯坦", "0092"},
    {"塞浦路斯", "00357"}, {"南非", "0027"},      {"匈牙利", "0036"},    {"委内瑞拉", "0058"},
    {"阿联酋", "00971"},   {"哈萨克斯坦", "007"}, {"爱尔兰", "00353"},   {"阿根廷", "0054"},
    {"奥地利", "0043"},    {"卢森堡", "00352"},   {"波兰", "0048"},      {"苏里南", "00597"},
    {"希腊", "0030"},      {"墨西哥", "0052"},
};

CString DialCodeListText(int position) {
    CString text;
    if (position >= 0 && position < kDialCodeCount)
        text.Format("%s %s", DialCodes[position].region, DialCodes[position].code);
    return text;
}

CString DialCodeAt(int position) {
    return position >= 0 && position < kDialCodeCount ? CString(DialCodes[position].code) : CString();
}

const char* const EditorFontNames[kEditorFontNameCount] = {
    "Arial", "MS Sans Serif", "Times New Roman", "仿宋_GB2312", "黑体", "楷体_GB2312", "隶书", "宋体",
};

bool IsEditorFontName(const char* face) {
    // strcmp must not be given a null pointer.
    if (!face)
        return false;
    for (const char* name : EditorFontNames) {
        if (std::strcmp(name, face) == 0)
            return true;
    }
    return false;
}

namespace {

int CALLBACK AddEditorFace(const LOGFONT* font, const TEXTMETRIC*, DWORD, LPARAM faces) {
    if (IsEditorFontName(font->lfFaceName))
        reinterpret_cast<std::vector<CString>*>(faces)->push_back(font->lfFaceName);
    // A nonzero result keeps the enumeration going; 0 would end it at this font.
    return 1;
}

} // namespace

std::vector<CString> InstalledEditorFontFaces() {
    std::vector<CString> faces;
    LOGFONT all{};
    all.lfCharSet = DEFAULT_CHARSET;
    // The callback runs before this call returns, so the address of the local vector is still
    // valid when faces are added.
    EnumFontFamiliesEx(nullptr, &all, AddEditorFace, reinterpret_cast<LPARAM>(&faces), 0);
    return faces;
}

const char EmptyCellText[] = " －";
