#include "lmr/account/edit_cue_banners.h"

#include "platform/window/control_messages.h"
#include "platform/window/wnd.h"

void SetEditCueBanners(CWnd& dialog, std::initializer_list<EditCueBanner> cues) {
    for (const EditCueBanner& cue : cues)
        dialog.SendDlgItemMessage(cue.id, EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(cue.text));
}
