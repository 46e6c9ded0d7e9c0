#include "platform/controls/file_dialog.h"

#include <algorithm>
#include <cstring>

#include "platform/window/backend.h"
#include "platform/base/file_functions.h"
#include "platform/base/name_case.h"
#include "platform/window/message_box.h"
#include "platform/window/win_thread.h"

using namespace platform;

namespace {

constexpr int kNameEdit = 0x480;
constexpr int kTypeCombo = 0x470;

size_t nameOffset(const std::string& path) {
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? 0 : slash + 1;
}

bool hasExtension(const std::string& path) {
    size_t dot = path.rfind('.');
    return dot != std::string::npos && dot >= nameOffset(path);
}

std::string joinFolder(const std::string& folder, const std::string& name) {
    if (folder.empty() || name.empty() || name[0] == '/' || name[0] == '\\' ||
        (name.size() > 1 && name[1] == ':'))
        return name;
    char last = folder.back();
    return folder + (last == '/' || last == '\\' ? "" : "\\") + name;
}

struct OwnChooser {
    std::string title;
    std::string name;
    std::vector<std::pair<std::string, std::string>> filters;
    int filterIndex = 0;
};

INT_PTR CALLBACK ownChooserProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* chooser = reinterpret_cast<OwnChooser*>(GetWindowLongPtr(dialog, DWLP_USER));
    if (message == WM_INITDIALOG) {
        chooser = reinterpret_cast<OwnChooser*>(lParam);
        SetWindowLongPtr(dialog, DWLP_USER, lParam);
        SetDlgItemText(dialog, kNameEdit, chooser->name.c_str());
        for (const auto& [description, patterns] : chooser->filters)
            SendDlgItemMessage(dialog, kTypeCombo, CB_ADDSTRING, 0,
                               reinterpret_cast<LPARAM>(description.c_str()));
        SendDlgItemMessage(dialog, kTypeCombo, CB_SETCURSEL, static_cast<WPARAM>(chooser->filterIndex), 0);
        return TRUE;
    }
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        if (LOWORD(wParam) == IDOK) {
            char name[1024];
            GetDlgItemText(dialog, kNameEdit, name, sizeof name);
            chooser->name = name;
            auto index = static_cast<int>(SendDlgItemMessage(dialog, kTypeCombo, CB_GETCURSEL, 0, 0));
            chooser->filterIndex = std::max(0, index);
        }
        EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

// Our own chooser for displays without one: a name field and the file types.
bool runOwnChooser(HWND owner, OwnChooser& chooser) {
    DialogTemplate t;
    t.caption = chooser.title;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    t.cx = 260;
    t.cy = 66;
    t.face = "宋体";
    t.pointSize = 9;
    t.items = {
        {-1, WC_STATIC, "文件名(&N):", WS_VISIBLE | SS_LEFT, 7, 9, 50, 10},
        {kNameEdit, WC_EDIT, "", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 60, 7, 193, 12},
        {-1, WC_STATIC, "文件类型(&T):", WS_VISIBLE | SS_LEFT, 7, 27, 50, 10},
        {kTypeCombo, WC_COMBOBOX, "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 60, 25, 193,
         80},
        {IDOK, WC_BUTTON, "确定", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 146, 45, 50, 14},
        {IDCANCEL, WC_BUTTON, "取消", WS_VISIBLE | WS_TABSTOP, 203, 45, 50, 14},
    };
    const INT_PTR result =
        RunDialogFromTable(t, owner, ownChooserProc, reinterpret_cast<LPARAM>(&chooser), std::nullopt);
    return result == IDOK && !chooser.name.empty();
}

bool fileExists(const std::string& path) {
    return GetFileAttributes(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The checks a chosen file must pass; false when the user is to choose again.
bool acceptable(HWND owner, const OPENFILENAME* ofn, const std::string& title, const std::string& path,
                bool save) {
    if (!save && (ofn->Flags & OFN_FILEMUSTEXIST) && !fileExists(path)) {
        std::string text = path + "\n文件不存在。\n请检验所给的文件名是否正确。";
        MessageBox(owner, text.c_str(), title.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    if (save && (ofn->Flags & OFN_OVERWRITEPROMPT) && fileExists(path)) {
        std::string text = path + " 已存在。\n要替换它吗?";
        return MessageBox(owner, text.c_str(), title.c_str(), MB_YESNO | MB_ICONEXCLAMATION) == IDYES;
    }
    return true;
}

std::string withDefaultExtension(const std::string& path, LPCSTR defExt) {
    if (!defExt || !*defExt || hasExtension(path))
        return path;
    std::string ext = defExt;
    ext.erase(0, ext.find_first_not_of("*."));
    return ext.empty() ? path : path + "." + ext;
}

// Writes the choice back as the caller's record expects it.
bool storeResult(LPOPENFILENAME ofn, const std::vector<std::string>& paths, int filterIndex) {
    std::string buffer;
    size_t offset;
    if (paths.size() > 1 && (ofn->Flags & OFN_ALLOWMULTISELECT)) {
        std::string folder = paths[0].substr(0, nameOffset(paths[0]));
        while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/'))
            folder.pop_back();
        buffer = folder;
        buffer.push_back('\0');
        offset = buffer.size();
        for (const std::string& p : paths) {
            buffer += p.substr(nameOffset(p));
            buffer.push_back('\0');
        }
    } else {
        buffer = paths[0];
        buffer.push_back('\0');
        offset = nameOffset(paths[0]);
    }
    buffer.push_back('\0');
    if (!ofn->lpstrFile || buffer.size() > ofn->nMaxFile)
        return false;
    std::memcpy(ofn->lpstrFile, buffer.data(), buffer.size());
    ofn->nFileOffset = static_cast<WORD>(offset);
    std::string first = paths[0];
    size_t dot = first.rfind('.');
    ofn->nFileExtension =
        static_cast<WORD>(dot != std::string::npos && dot >= nameOffset(first) ? dot + 1 : 0);
    if (ofn->lpstrFileTitle && ofn->nMaxFileTitle)
        ::GetFileTitle(first.c_str(), ofn->lpstrFileTitle, static_cast<WORD>(ofn->nMaxFileTitle));
    ofn->nFilterIndex = static_cast<DWORD>(filterIndex + 1);
    return true;
}

BOOL chooseFile(LPOPENFILENAME ofn, bool save) {
    if (!ofn)
        return FALSE;
    std::string title = ofn->lpstrTitle ? ofn->lpstrTitle : (save ? "另存为" : "打开");
    auto filters = ParseFileFilter(ofn->lpstrFilter);
    int filterIndex = ofn->nFilterIndex > 0 ? static_cast<int>(ofn->nFilterIndex) - 1 : 0;
    std::string initial = ofn->lpstrFile ? ofn->lpstrFile : "";
    std::string folder = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "";
    bool multiple = (ofn->Flags & OFN_ALLOWMULTISELECT) != 0;

    ModalRequest request;
    request.kind = save ? ModalKind::SaveFile : ModalKind::OpenFile;
    request.caption = title;
    request.text = initial;
    if (std::optional<ModalAnswer> answer = AskModalAnswer(request)) {
        if (answer->result != IDOK || answer->paths.empty())
            return FALSE;
        std::vector<std::string> paths = answer->paths;
        for (std::string& p : paths)
            p = withDefaultExtension(p, ofn->lpstrDefExt);
        for (const std::string& p : paths)
            if (!acceptable(ofn->hwndOwner, ofn, title, p, save))
                return FALSE;
        return storeResult(ofn, paths, filterIndex);
    }

    FileChooserRequest native;
    native.kind = save ? FileChooserRequest::Kind::Save : FileChooserRequest::Kind::Open;
    native.multiple = multiple;
    native.title = title;
    native.initialFolder = folder;
    native.initialName = initial;
    native.filters = filters;
    native.filterIndex = filterIndex;
    if (std::optional<FileChooserResult> chosen = CurrentBackend().ChooseFiles(ofn->hwndOwner, native)) {
        if (!chosen->chosen || chosen->paths.empty())
            return FALSE;
        std::vector<std::string> paths = chosen->paths;
        for (std::string& p : paths)
            p = withDefaultExtension(p, ofn->lpstrDefExt);
        return storeResult(ofn, paths, chosen->filterIndex);
    }

    OwnChooser own{title, initial, filters, filterIndex};
    for (;;) {
        if (!runOwnChooser(ofn->hwndOwner, own))
            return FALSE;
        std::string path = withDefaultExtension(joinFolder(folder, own.name), ofn->lpstrDefExt);
        if (acceptable(ofn->hwndOwner, ofn, title, path, save))
            return storeResult(ofn, {path}, own.filterIndex);
    }
}

} // namespace

namespace platform {

std::vector<std::pair<std::string, std::string>> ParseFileFilter(LPCSTR filter) {
    std::vector<std::pair<std::string, std::string>> out;
    if (!filter)
        return out;
    while (*filter) {
        std::string description = filter;
        filter += description.size() + 1;
        std::string patterns = filter;
        filter += patterns.size() + (*filter || !patterns.empty() ? 1 : 0);
        out.emplace_back(description, patterns);
        if (patterns.empty())
            break;
    }
    return out;
}

bool MatchesFilePatterns(const std::string& name, const std::string& patterns) {
    auto matches = [](const char* p, const char* s, auto& self) -> bool {
        if (*p == '\0')
            return *s == '\0';
        if (*p == '*')
            return self(p + 1, s, self) || (*s && self(p, s + 1, self));
        if (*s == '\0')
            return false;
        return (*p == '?' || AsciiLower(*p) == AsciiLower(*s)) && self(p + 1, s + 1, self);
    };
    size_t start = 0;
    while (start <= patterns.size()) {
        size_t end = patterns.find(';', start);
        std::string pattern =
            patterns.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!pattern.empty() && matches(pattern.c_str(), name.c_str(), matches))
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}

} // namespace platform

BOOL GetOpenFileName(LPOPENFILENAME ofn) {
    return chooseFile(ofn, false);
}

BOOL GetSaveFileName(LPOPENFILENAME ofn) {
    return chooseFile(ofn, true);
}

short GetFileTitle(LPCSTR file, LPSTR title, WORD size) {
    if (!file || !title)
        return -1;
    std::string name = std::string(file).substr(nameOffset(file));
    if (name.size() + 1 > size)
        return static_cast<short>(name.size() + 1);
    std::memcpy(title, name.c_str(), name.size() + 1);
    return 0;
}

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

HWND CCommonDialog::ownerWindow() const {
    if (m_pParentWnd)
        return m_pParentWnd->m_hWnd;
    CWnd* main = AfxGetMainWnd();
    return main ? main->m_hWnd : nullptr;
}

IMPLEMENT_DYNAMIC(CFileDialog, CCommonDialog)

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD dwSize, BOOL)
    : CCommonDialog(pParentWnd), m_bOpenFileDialog(bOpenFileDialog) {
    m_ofn.lStructSize = dwSize ? dwSize : sizeof m_ofn;
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
    if (lpszFilter) {
        m_filter = lpszFilter;
        std::replace(m_filter.begin(), m_filter.end(), '|', '\0');
        m_filter.push_back('\0');
        m_ofn.lpstrFilter = m_filter.c_str();
    }
    if (lpszDefExt) {
        m_defExt = lpszDefExt;
        m_ofn.lpstrDefExt = m_defExt.c_str();
    }
    m_fileBuffer.assign(MAX_PATH * 4, '\0');
    if (lpszFileName)
        std::strncpy(m_fileBuffer.data(), lpszFileName, m_fileBuffer.size() - 1);
    m_ofn.lpstrFile = m_fileBuffer.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_fileBuffer.size());
}

INT_PTR CFileDialog::DoModal() {
    m_ofn.hwndOwner = ownerWindow();
    BOOL ok = m_bOpenFileDialog ? GetOpenFileName(&m_ofn) : GetSaveFileName(&m_ofn);
    return ok ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const {
    return CString(m_ofn.lpstrFile);
}

CString CFileDialog::GetFileName() const {
    std::string path = m_ofn.lpstrFile;
    return CString(path.substr(std::min<size_t>(m_ofn.nFileOffset, path.size())).c_str());
}

CString CFileDialog::GetFileExt() const {
    std::string path = m_ofn.lpstrFile;
    if (!m_ofn.nFileExtension || m_ofn.nFileExtension > path.size())
        return CString();
    return CString(path.substr(m_ofn.nFileExtension).c_str());
}

CString CFileDialog::GetFileTitle() const {
    std::string name = static_cast<LPCTSTR>(GetFileName());
    size_t dot = name.rfind('.');
    return CString(name.substr(0, dot).c_str());
}

CString CFileDialog::GetFolderPath() const {
    std::string path = m_ofn.lpstrFile;
    std::string folder = path.substr(0, nameOffset(path));
    while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return CString(folder.c_str());
}

POSITION CFileDialog::GetStartPosition() const {
    return m_ofn.lpstrFile && *m_ofn.lpstrFile ? reinterpret_cast<POSITION>(m_ofn.lpstrFile) : nullptr;
}

CString CFileDialog::GetNextPathName(POSITION& pos) const {
    auto* at = reinterpret_cast<const char*>(pos);
    const char* buffer = m_ofn.lpstrFile;
    bool several = (m_ofn.Flags & OFN_ALLOWMULTISELECT) && buffer[std::strlen(buffer) + 1] != '\0';
    if (!several) {
        pos = nullptr;
        return CString(buffer);
    }
    if (at == buffer)
        at += std::strlen(buffer) + 1; // past the folder
    std::string path = joinFolder(buffer, at);
    at += std::strlen(at) + 1;
    pos = *at ? reinterpret_cast<POSITION>(const_cast<char*>(at)) : nullptr;
    return CString(path.c_str());
}
