#include "lmr/frame/info_prompt_poll.h"

#include "lmr/frame/menu_filter.h"
#include "lmr/frame/update/url_file_download.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/config/web_address.h"
#include "platform/base/resting_state.h"

#include <string>

namespace {

// A prompt file holds two short texts; anything much larger is no prompt.
constexpr size_t kMaxPromptBytes = 64 * 1024;
// What was shown last: nothing yet reads as "0", as a pair no server sends.
constexpr char kNothingShown[] = "0";

struct ShownPrompt {
    CString description = kNothingShown;
    CString url = kNothingShown;
};

ShownPrompt g_shown;

const platform::RestingState kInfoPromptState(
    "information prompt",
    [] {
        return g_shown.description != kNothingShown || g_shown.url != kNothingShown
                   ? std::string("a prompt was shown")
                   : std::string();
    },
    [] { g_shown = {}; });

} // namespace

bool PollInfoPrompt() {
    const CString address = ReadIniText("选项", "弹出框请求_URL", "", FilterMenuPath());
    // The configured text is fetched only as a web address, never read as a local file.
    if (!IsOpenableWebAddress(address))
        return false;
    const CString file = GetUserPath(kUserPathSettings, 0) + "InfoPrompt.cfg";
    if (!DownloadUrlToFile(address, file, kMaxPromptBytes))
        return false;
    const CString description = ReadIniText("InfoPrompt", "description", "", file);
    const CString url = ReadIniText("InfoPrompt", "url", "", file);
    if (description.IsEmpty() || (description == g_shown.description && url == g_shown.url))
        return false;
    g_shown = {description, url};
    if (InfoPromptShower)
        InfoPromptShower(description, url);
    return true;
}
