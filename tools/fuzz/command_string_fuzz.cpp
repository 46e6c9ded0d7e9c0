// A configured entry's command string as the information menus read it: split into its fields,
// its kind word looked up, its address filled in.
#include "lmr/frame/info_menu_commands.h"
#include "lmr/frame/info_tree_file.h"
#include "lmr/views/zov_cool_tab.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const CString command(text.c_str());
    const std::vector<CString> fields = SplitInfoTreeText(command, ';');
    if (fields.size() >= 2)
        BrowserCommandCode(fields[1]);
    FillUrlTemplate(fields.front(), fields.size() > 2 ? fields[2] : CString(), "pw", "600000");
    return 0;
}
