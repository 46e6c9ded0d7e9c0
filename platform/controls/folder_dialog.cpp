#include "platform/controls/folder_dialog.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/controls/common_dialog_form.h"
#include "platform/window/backend.h"
#include "platform/window/dialog_manager.h"

namespace platform {

LPITEMIDLIST ItemListFromPath(const char* path) {
    size_t length = std::strlen(path);
    // One item holding the path and its terminator, then the empty item that ends the list.
    size_t size = sizeof(WORD) + length + 1 + sizeof(WORD);
    auto* block = static_cast<BYTE*>(std::calloc(1, size));
    if (!block)
        return nullptr;
    WORD cb = static_cast<WORD>(sizeof(WORD) + length + 1);
    std::memcpy(block, &cb, sizeof cb);
    std::memcpy(block + sizeof cb, path, length + 1);
    return reinterpret_cast<LPITEMIDLIST>(block);
}

} // namespace platform

using namespace platform;

LPITEMIDLIST SHBrowseForFolder(LPBROWSEINFO bi) {
    if (!bi)
        return nullptr;
    std::string title = bi->lpszTitle ? bi->lpszTitle : "浏览文件夹";
    std::optional<std::string> chosen;
    ModalRequest request;
    request.kind = ModalKind::Folder;
    request.caption = title;
    if (std::optional<ModalAnswer> answer = AskModalAnswer(request)) {
        if (answer->result == IDOK && !answer->paths.empty())
            chosen = answer->paths[0];
    } else {
        FileChooserRequest native;
        native.kind = FileChooserRequest::Kind::Folder;
        native.title = title;
        if (std::optional<FileChooserResult> result = CurrentBackend().ChooseFiles(bi->hwndOwner, native)) {
            if (result->chosen && !result->paths.empty())
                chosen = result->paths[0];
        } else {
            std::vector<FormField> fields = {{"文件夹(&F):", ""}};
            if (RunCommonDialogForm(bi->hwndOwner, title, fields) && !fields[0].value.empty())
                chosen = fields[0].value;
        }
    }
    if (!chosen)
        return nullptr;
    std::string path = *chosen;
    while (path.size() > 1 && (path.back() == '\\' || path.back() == '/'))
        path.pop_back();
    if (bi->pszDisplayName) {
        size_t slash = path.find_last_of("\\/");
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        name.resize(std::min<size_t>(name.size(), MAX_PATH - 1));
        std::memcpy(bi->pszDisplayName, name.c_str(), name.size() + 1);
    }
    return ItemListFromPath(path.c_str());
}

BOOL SHGetPathFromIDList(LPCITEMIDLIST pidl, LPSTR path) {
    if (!pidl || !path)
        return FALSE;
    const std::optional<std::string> found = ShellPathOfList(pidl);
    if (!found || found->empty()) {
        path[0] = '\0';
        return FALSE;
    }
    const size_t length = std::min<size_t>(found->size(), MAX_PATH - 1);
    std::memcpy(path, found->data(), length);
    path[length] = '\0';
    return TRUE;
}

void CoTaskMemFree(LPVOID block) {
    std::free(block);
}

void ILFree(LPITEMIDLIST pidl) {
    std::free(pidl);
}
