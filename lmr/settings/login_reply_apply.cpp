// A login reply's configuration text applied section by section. The text is read through a
// temporary file with the profile functions, so its INI rules are the ones every settings file
// follows. The information trees are rebuilt beside the old ones and put in their place only once
// the whole text has been applied: a reply that cannot be applied keeps the trees the user had.
#include "lmr/settings/login_deal.h"
#include "lmr/settings/login_reply_rules.h"

#include "common/config/ini_file.h"
#include "common/config/marvane_app.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace login_reply {

CStringArray SplitAt(const CString& text, LPCSTR separator) {
    CStringArray pieces;
    CUOTools::SplitString(text, separator, pieces);
    return pieces;
}

CString ReadValue(const CString& section, const CString& key, const CString& file) {
    return ReadIniText(section, key, "", file);
}

CString SettingsFile(LPCSTR name) {
    return GetUserPath(kUserPathSettings, 0) + name;
}

namespace {

constexpr char kHomePageSection[] = "首页超文本";
constexpr char kLinksSection[] = "外部超连接设置";
constexpr char kTitleButtonsSection[] = "标题按钮";
constexpr char kChatSection[] = "QQ-SysConfig";
constexpr char kAuthServersSection[] = "认证服务器地址";
constexpr char kQuoteServersSection[] = "行情服务器地址";
constexpr char kCommentarySection[] = "实时解盘";
constexpr char kUserGroupsSection[] = "用户分组";
constexpr char kCoinStatusSection[] = "jinbistatus";
constexpr char kRightsSection[] = "用户权限";
constexpr char kInfoPathPrefix[] = "资讯路径-";
constexpr char kChatWord[] = "netconfig";
// The chat word and the one separator after it.
constexpr int kChatKeySkip = 10;

// The trees the login rebuilds, and where their new contents are gathered.
struct TreeFiles {
    CString tree;
    CString paths;
    CString freshTree;
    CString freshPaths;
};

TreeFiles ChooseTreeFiles(bool fullLogin) {
    TreeFiles files;
    files.tree = SettingsFile(fullLogin ? "InfoTree.ini" : "baseinfotree.ini");
    files.paths = SettingsFile(fullLogin ? "infopath.ini" : "secrettree.ini");
    files.freshTree = files.tree + ".new";
    files.freshPaths = files.paths + ".new";
    DeleteFile(files.freshTree);
    DeleteFile(files.freshPaths);
    return files;
}

// The new tree takes the old one's place; a tree the reply gave nothing for is gone.
void PutInPlace(const CString& fresh, const CString& target) {
    if (GetFileAttributes(fresh) == INVALID_FILE_ATTRIBUTES ||
        !MoveFileEx(fresh, target, MOVEFILE_REPLACE_EXISTING))
        DeleteFile(target);
    DeleteFile(fresh);
}

// The text in a new file of "TempData", named by the system so two logins never share one; empty
// when it cannot be made.
CString WriteTemporaryText(const char* text, size_t length) {
    const CString folder = GetAppPath() + "TempData\\";
    CreateDirectory(folder, nullptr);
    std::string pattern = platform::NativePath(static_cast<LPCSTR>(folder)) + "/loginXXXXXX";
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0)
        return CString();
    size_t written = 0;
    while (written < length) {
        const ssize_t step = write(descriptor, text + written, length - written);
        if (step <= 0)
            break;
        written += static_cast<size_t>(step);
    }
    close(descriptor);
    const CString path(platform::WindowsPathFromNative(pattern).c_str());
    if (written < length) {
        DeleteFile(path);
        return CString();
    }
    return path;
}

bool HasControlCharacter(const CString& name) {
    for (int i = 0; i < name.GetLength(); ++i)
        if (static_cast<unsigned char>(name[i]) < 0x20)
            return true;
    return false;
}

bool StartsWith(const CString& text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// Every key with a value, copied to the file under the section name.
void CopyKeys(const CString& section, const CStringArray& keys, const CString& replyFile,
              const CString& target, const CString& targetSection) {
    for (int i = 0; i < keys.GetSize(); ++i) {
        const CString value = ReadValue(section, keys[i], replyFile);
        if (!value.IsEmpty())
            WriteIniString(targetSection, keys[i], value, target);
    }
}

void CopyToTree(const CString& section, const CStringArray& keys, const CString& replyFile,
                const TreeFiles& trees) {
    if (StartsWith(section, kInfoPathPrefix))
        CopyKeys(section, keys, replyFile, trees.freshPaths,
                 section.Mid(static_cast<int>(std::strlen(kInfoPathPrefix))));
    else
        CopyKeys(section, keys, replyFile, trees.freshTree, section);
}

void ApplyHomePage(const CString& replyFile, const CStringArray& keys, const TreeFiles& trees,
                   LoginDealTask& task) {
    const CString page = ReadValue(kHomePageSection, kHomePageSection, replyFile);
    if (page.IsEmpty())
        return;
    if (IMarvaneApp* app = GetMarvaneApp())
        app->WriteProfileString(kHomePageSection, kHomePageSection, page);
    task.homePage = page;
    CopyToTree(kHomePageSection, keys, replyFile, trees);
}

void ApplyLinks(const CStringArray& keys, const CString& replyFile) {
    IMarvaneApp* app = GetMarvaneApp();
    if (app == nullptr)
        return;
    app->WriteProfileString(kLinksSection, nullptr, nullptr);
    for (int i = 0; i < keys.GetSize(); ++i) {
        const CString value = ReadValue(kLinksSection, keys[i], replyFile);
        if (!keys[i].IsEmpty() && !value.IsEmpty())
            app->WriteProfileString(kLinksSection, keys[i], value);
    }
}

void ApplyChatSettings(const CStringArray& keys, const CString& replyFile) {
    const CString file = GetAppPath() + "QQ-Exe\\Setting\\ShareConfig.ini";
    for (int i = 0; i < keys.GetSize(); ++i) {
        const CString value = ReadValue(kChatSection, keys[i], replyFile);
        const int at = keys[i].Find(kChatWord);
        if (value.IsEmpty() || at < 0 || at + kChatKeySkip > keys[i].GetLength())
            continue;
        WriteIniString("netconfig", keys[i].Mid(at + kChatKeySkip), value, file);
    }
}

void ApplyCommentary(const CStringArray& keys, const CString& replyFile, WORD type) {
    const CString file = SettingsFile("serversetting.ini");
    CString target;
    target.Format("%s-%d", kCommentarySection, type);
    WriteIniString(target, nullptr, nullptr, file);
    CopyKeys(kCommentarySection, keys, replyFile, file, target);
}

void ApplySection(const CString& section, const CString& replyFile, WORD type, const TreeFiles& trees,
                  LoginDealTask& task) {
    CStringArray keys;
    if (ReadIniKeyNames(section, keys, replyFile) == 0 || keys.IsEmpty())
        return;
    if (section == kHomePageSection)
        ApplyHomePage(replyFile, keys, trees, task);
    else if (section == kLinksSection)
        ApplyLinks(keys, replyFile);
    else if (section == kChatSection)
        ApplyChatSettings(keys, replyFile);
    else if (section == kAuthServersSection)
        ApplyAuthServers(section, keys, replyFile);
    else if (section == kQuoteServersSection)
        ApplyQuoteServers(section, keys, replyFile);
    else if (section == kCommentarySection)
        ApplyCommentary(keys, replyFile, type);
    else if (section == kRightsSection)
        ApplyRights(section, replyFile, task);
    // The title buttons and the user groups are the frame's; the coin status waits for the coin
    // ledger's owner.
    else if (section != kTitleButtonsSection && section != kUserGroupsSection &&
             section != kCoinStatusSection)
        CopyToTree(section, keys, replyFile, trees);
}

} // namespace

} // namespace login_reply

bool IsFullLoginWithText(const std::vector<BYTE>& reply) {
    using namespace login_reply;
    const BoundedBytes bytes(reply.data(), reply.size());
    if (reply.size() < kHeadAndTerminator || bytes.Field<SHORT>(kStatusOffset) < 0 ||
        bytes.Field<LONG>(kTextLengthOffset) <= 0)
        return false;
    const WORD type = bytes.Field<WORD>(kTypeOffset);
    return type == kStockLoginType || type == kInfoLoginType;
}

int ApplyLoginReply(LoginDealTask& task) {
    using namespace login_reply;
    const std::vector<BYTE>& reply = task.reply;
    const BoundedBytes bytes(reply.data(), reply.size());
    if (reply.size() < kHeadAndTerminator || bytes.Field<SHORT>(kStatusOffset) < 0)
        return 0;
    const LONG length = bytes.Field<LONG>(kTextLengthOffset);
    if (length <= 0)
        return 1;
    // Only the text that is there is read.
    const size_t textLength = std::min(static_cast<size_t>(length), reply.size() - kHeadAndTerminator);
    const WORD type = bytes.Field<WORD>(kTypeOffset);
    const bool fullLogin = IsFullLoginWithText(reply);
    if (fullLogin)
        task.rights->ResetFunctions();
    const TreeFiles trees = ChooseTreeFiles(fullLogin);
    const CString replyFile =
        WriteTemporaryText(reinterpret_cast<const char*>(reply.data()) + kTextOffset, textLength);
    // A text that cannot be staged changes nothing: the trees stay as they were.
    if (replyFile.IsEmpty())
        return 1;
    CStringArray sections;
    ReadIniKeyNames(nullptr, sections, replyFile);
    for (int i = 0; i < sections.GetSize(); ++i)
        if (!HasControlCharacter(sections[i]))
            ApplySection(sections[i], replyFile, type, trees, task);
    DeleteFile(replyFile);
    // The profile functions keep what they parsed by file name until they find the file gone; each
    // reply's file has a name of its own, so it is looked for once more to let it go.
    ReadIniKeyNames(nullptr, sections, replyFile);
    PutInPlace(trees.freshTree, trees.tree);
    PutInPlace(trees.freshPaths, trees.paths);
    return 1;
}
