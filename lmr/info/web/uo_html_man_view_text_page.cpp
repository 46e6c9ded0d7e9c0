// A browser tab's requests to its page: closing the tab, and the text-page links ("...&UOINFOUOURL&
// name"), whose text is downloaded into "Setting\OutTxt\<name>.txt" and shown from there.
#include "lmr/account/web_download.h"
#include "lmr/info/web/uo_html_man_view.h"

#include "common/config/unique_file_name.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"

namespace {
constexpr char kTextPageMarker[] = "UOINFOUOURL";
// The marker must stand after at least the address and its separator.
constexpr int kFirstMarkerIndex = 2;
constexpr char kTextFolder[] = "OutTxt\\";
} // namespace

LRESULT CUOHtmlManView::OnClickUrl(WPARAM wParam, LPARAM lParam) {
    if (wParam == messages::HtmlClickUrlMessage()) {
        CloseCurrentTab();
        return 0;
    }
    if (lParam == 0)
        return 1;
    const CString address = reinterpret_cast<LPCSTR>(lParam);
    CString upper = address;
    upper.MakeUpper();
    const int marker = upper.Find(kTextPageMarker);
    if (marker < kFirstMarkerIndex)
        return 1;
    CStringArray pieces;
    if (CUOTools::SplitString(address, "&", pieces) < 2)
        return 0;
    const CString folder = GetUserPath(kUserPathSettings, 0) + kTextFolder;
    CreateDirectoriesForFile(folder, TRUE);
    const CString name = MakeUniqueFileName(pieces[pieces.GetSize() - 1], folder);
    if (name.IsEmpty())
        return 0;
    const CString file = folder + name + ".txt";
    CString text = FetchUrlText(address.Left(marker - 1), file, false, nullptr, true);
    text.Trim();
    if (text.IsEmpty())
        return 0;
    OpenUrlInTab("file:\\" + file);
    return 1;
}
