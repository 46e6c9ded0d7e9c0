/*
 * Fetches the video, course and question lists from the web service and holds the emoji tables
 * read from the settings folder. Each fetch builds its address from the settings, sends the
 * request and leaves the reply to a parser; the video and course requests also carry a time and a
 * cipher made from it. The emoji tables share one global, which the load functions fill and the
 * accessors expose by reference.
 */
#include "lmr/info/web/video_content.h"

#include "common/config/ini_file.h"
#include "common/config/md5_context.h"
#include "common/config/user_path.h"
#include "common/config/web_http_request.h"
#include "lmr/account/web_login_state.h"
#include "lmr/account/web_service_settings.h"

#include "platform/base/clock.h"
#include "platform/base/resting_state.h"
#include "platform/base/stdio_file.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace {

constexpr char kSection[] = "zhibo";
constexpr char kVideoListPath[] = "/Home/RadioApi/allVideoList?";
constexpr char kCourseListPath[] = "/eduApi/CourseList?";
constexpr char kQuestionListPath[] = "/api/question/list";
constexpr size_t kCodeStart = 5; // an emoji name's code follows its first five characters

struct EmojiTables {
    std::map<std::string, int> idByName;
    std::map<uint32_t, std::string> nameByCode;
    std::vector<std::string> placed;
};

// The accessors return references into this, so a reload or a return to rest changes what their
// holders see.
EmojiTables g_emoji;

const platform::RestingState kEmojiState(
    "emoji tables",
    [] {
        return g_emoji.idByName.empty() && g_emoji.nameByCode.empty() && g_emoji.placed.empty()
                   ? std::string()
                   : std::string("loaded");
    },
    [] { g_emoji = EmojiTables(); });

CString serviceAddress(LPCSTR lpszKey, LPCSTR lpszHostKey, LPCSTR lpszPath) {
    return WebServiceAddressOnHost(kSection, lpszKey, lpszHostKey, lpszPath);
}

struct Signature {
    CString time;
    CString cipher;
};

// One time for both fields of a request.
Signature sign() {
    Signature signature;
    // Microseconds become whole seconds: 5999999 gives 5.
    signature.time.Format("%lld", static_cast<long long>(platform::Clock().NowMicros() / 1000000));
    // The hash covers the time text followed by the configured suffix, so the time field sent
    // along must be this same text and not a second reading of the clock.
    signature.cipher = MD5String(signature.time + WebServiceAddress(kSection, "signsuffix"));
    return signature;
}

// Either entry is enough; the answer is no only when both are empty.
bool hasTradingIdentity() {
    const CString file = GetAppPath() + "Rorovozi\\Setting\\Config.ini";
    CString mobile, nickname;
    ReadIniString("ServerInfo0", "Mobile", mobile, file, "");
    ReadIniString("ServerInfo0", "NickName", nickname, file, "");
    return !mobile.IsEmpty() || !nickname.IsEmpty();
}

// A settings file's lines joined without separators.
std::string settingText(LPCSTR lpszName) {
    CStdioFile file;
    std::string text;
    // A file that does not open gives an empty text, which callers cannot tell from an empty file.
    if (!file.Open(GetUserPath(4, 0) + lpszName, CFile::modeRead | CFile::typeText))
        return text;
    CString line;
    while (file.ReadString(line))
        text += static_cast<LPCSTR>(line);
    file.Close();
    return text;
}

// Empty pieces are dropped, so doubled or trailing separators do no harm: ";;a;b;" gives a and b.
std::vector<std::string> nonEmptyPieces(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::istringstream stream(text);
    std::string piece;
    while (std::getline(stream, piece, separator))
        if (!piece.empty())
            pieces.push_back(piece);
    return pieces;
}

// The hexadecimal code of a name, or 0xFFFFFFFF when its characters from the sixth on are none.
uint32_t emojiCode(const std::string& name) {
    if (name.size() <= kCodeStart)
        return 0xFFFFFFFFu;
    const std::string digits = name.substr(kCodeStart);
    char* end = nullptr;
    // strtoull sets errno on overflow but never clears it, so an older error would otherwise
    // reject a good code.
    errno = 0;
    // Reading stops at the first character that is no hexadecimal digit and the rest is ignored:
    // "emoji1f600.png" gives 0x1F600.
    const unsigned long long code = std::strtoull(digits.c_str(), &end, 16);
    if (end == digits.c_str() || errno != 0 || code > 0xFFFFFFFFull)
        return 0xFFFFFFFFu;
    return static_cast<uint32_t>(code);
}

} // namespace

BOOL FetchVideoList(VideoUrlList* pList) {
    if (pList == nullptr)
        return FALSE;
    const CString address = serviceAddress("allVideoList", "domain", kVideoListPath);
    if (address.IsEmpty())
        return FALSE;
    const Signature signature = sign();
    CString body = "time=" + signature.time + "&cipher_text=" + signature.cipher;
    const CString unionId = GetWebLoginState().unionId;
    // The id is added only when there is both a trading identity and a web login; without them the
    // request goes out with the signature alone.
    if (hasTradingIdentity() && !unionId.IsEmpty())
        body += "&union_id=" + unionId;
    CString reply;
    if (!WebHttpRequest(address, body, &reply, TRUE, TRUE))
        return FALSE;
    return ParseLiveRadioList(reply, pList, WebServiceAddress(kSection, "domain"));
}

BOOL FetchCourseList(VideoCourseList* pList) {
    if (pList == nullptr)
        return FALSE;
    const CString address = serviceAddress("CourseList", "domain", kCourseListPath);
    if (address.IsEmpty())
        return FALSE;
    const Signature signature = sign();
    // The parameters are joined straight to the address, whose path constant ends in a question
    // mark. Unlike the video list, the id is sent even when empty.
    const CString request = address + "union_id=" + GetWebLoginState().unionId + "&time=" + signature.time +
                            "&cipher_text=" + signature.cipher;
    CString reply;
    if (!WebHttpRequest(request, CString(), &reply, FALSE, TRUE))
        return FALSE;
    return ParseCourseList(reply, pList);
}

// This request carries neither signature nor id, and without an address nothing is sent.
BOOL FetchQuestionList(VideoQuestionList* pList) {
    if (pList == nullptr)
        return FALSE;
    const CString address = serviceAddress("RadioAnalAnswers", "datahost", kQuestionListPath);
    CString reply;
    if (address.IsEmpty() || !WebHttpRequest(address, CString(), &reply, FALSE, TRUE))
        return FALSE;
    return ParseQuestionList(reply, pList);
}

// Fills both maps from entries such as "emoji1f600:12", which gives id 12 for the name and the
// name for code 0x1F600. Entries without a colon, with id -1 or without a readable code are
// skipped.
void LoadEmojiTable() {
    g_emoji.idByName.clear();
    g_emoji.nameByCode.clear();
    const std::vector<std::string> entries = nonEmptyPieces(settingText("emoji.txt"), ';');
    for (const std::string& entry : entries) {
        const size_t colon = entry.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string name = entry.substr(0, colon);
        // Text that is no number gives 0, which is kept as an id; only -1 marks an entry to leave
        // out.
        const int id = std::atoi(entry.c_str() + colon + 1);
        const uint32_t code = emojiCode(name);
        if (id == -1 || code == 0xFFFFFFFFu)
            continue;
        // emplace keeps what is there, so the first entry wins for a repeated name, and the first
        // name for a repeated code.
        g_emoji.idByName.emplace(name, id);
        g_emoji.nameByCode.emplace(code, name);
    }
    // With an empty or missing emoji.txt the two maps end up empty, but the placed list stays as
    // it was.
    if (!entries.empty())
        LoadPlacedEmoji();
}

// Replaces the whole list in file order, and a missing file empties it. The names are not checked
// against the maps, so a placed name may have no id.
void LoadPlacedEmoji() {
    g_emoji.placed = nonEmptyPieces(settingText("PlaceEmoji.txt"), ';');
}

const std::map<std::string, int>& EmojiIdByName() {
    return g_emoji.idByName;
}

const std::map<uint32_t, std::string>& EmojiNameByCode() {
    return g_emoji.nameByCode;
}

const std::vector<std::string>& PlacedEmojiNames() {
    return g_emoji.placed;
}
