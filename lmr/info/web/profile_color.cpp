#include "lmr/info/web/profile_color.h"

#include "lmr/frame/uo_child_frame/uo_child_frame.h"

#include "common/config/uo_tools.h"
#include "platform/window/win_app.h"

#include <cstdlib>

COLORREF ReadProfileColor(const CUOChildFrame* owner, LPCSTR section, LPCSTR key, COLORREF fallback) {
    if (owner == nullptr || owner->GetPageId() != kInformationPageId || AfxGetApp() == nullptr)
        return fallback;
    const CString text = AfxGetApp()->GetProfileString(section, key, "");
    if (text.IsEmpty())
        return fallback;
    CStringArray pieces;
    if (CUOTools::SplitString(text, ",", pieces) <= 0)
        return fallback;
    auto part = [&](int index) {
        return index < pieces.GetSize() ? static_cast<DWORD>(std::atoi(pieces[index])) & 0xFF : 0u;
    };
    return part(0) | part(1) << 8 | part(2) << 16;
}
