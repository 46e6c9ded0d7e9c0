/*
 * Sorts a notice's text into one of three kinds, splits an address from its size and title, and
 * keeps HTML text in a file. NoticePath is shared by the writer and the title check, so a page
 * opened from that file is recognised by the same path.
 */
#include "lmr/tools/prompt/notice_content.h"

#include "common/config/user_path.h"
#include "common/controls/zov_base_dialog.h"
#include "platform/base/file.h"

#include <cstdlib>
#include <vector>

namespace {

constexpr char kNoticeFile[] = "Notice.cfg";
constexpr int kResourcePage = 131;

CString NoticePath() {
    return GetUserPath(4, 0) + kNoticeFile;
}

// Empty fields are kept: "a;;b" gives "a", "" and "b", a trailing ';' adds an empty last field,
// and an empty text gives one empty field.
std::vector<CString> Fields(const CString& text) {
    std::vector<CString> fields;
    int start = 0;
    while (true) {
        const int end = text.Find(';', start);
        fields.push_back(text.Mid(start, end < 0 ? text.GetLength() - start : end - start));
        if (end < 0)
            return fields;
        start = end + 1;
    }
}

} // namespace

NoticeKind ClassifyNotice(const CString& text, bool hoverMode) {
    if (hoverMode)
        return NoticeKind::WebAddress;
    CString lower = text;
    lower.TrimLeft();
    lower.MakeLower();
    // This test comes before the HTML one, so a text that starts with "www" is an address even
    // when it also holds tags.
    if (lower.Find("http:") == 0 || lower.Find("www") == 0)
        return NoticeKind::WebAddress;
    if (lower.Find("html") >= 0 && lower.Find('<') >= 0 && lower.Find('>') >= 0)
        return NoticeKind::HtmlText;
    return NoticeKind::PlainText;
}

NoticeAddress ParseNoticeAddress(const CString& text) {
    NoticeAddress parsed;
    CString address = text;
    address.TrimLeft();
    const std::vector<CString> fields = Fields(address);
    parsed.address = address;
    if (fields.size() >= 3) {
        parsed.address = fields[0];
        parsed.width = atoi(fields[1]);
        parsed.height = atoi(fields[2]);
        // Fields after the fourth are dropped: "u;600;400;a;b" gets the title "a".
        if (fields.size() >= 4)
            parsed.title = fields[3];
    }
    return parsed;
}

CString WriteNoticeFile(const CString& text) {
    const CString path = NoticePath();
    CFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        return CString();
    file.Write(text.GetString(), static_cast<UINT>(text.GetLength()));
    return path;
}

bool IsOwnNoticeTitle(const CString& title) {
    CString resource;
    resource.Format("res://%s.exe/%d", DialogModuleName().GetString(), kResourcePage);
    return title.CompareNoCase(NoticePath()) == 0 || title.CompareNoCase(kNoticeFile) == 0 ||
           title.CompareNoCase(resource) == 0;
}
