/*
 * Turns bitmaps into image files and hands mails to the mail program through Simple MAPI. A folder
 * pattern is resolved first, a name is built from folder, time and counter, and BildSpeichern then
 * encodes the bitmap in memory and writes the bytes. The extension of the name alone decides the
 * format. Success or failure of a mail, and failure of an image file, is told to the user in a
 * message box here, so callers need only the result.
 */
#include "inkpane/output.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <vector>

#include "inkpane/program_start.h"
#include "inkpane/utility_routines.h"
#include "platform/base/native_path.h"
#include "platform/base/simple_mapi.h"
#include "platform/controls/shell_namespace.h"
#include "platform/gdi/cx_image.h"
#include "platform/window/input_api.h"
#include "platform/window/message_box.h"

namespace inkpane {
namespace {

constexpr int kJpegQualitaet = 99;
constexpr const char* kDateiFehler = "Datei konnte nicht erstellt werden:";
constexpr const char* kMailErfolg =
    "Die Nachricht wurde dem E-Mail-Programm erfolgreich übermittelt. Falls Ihr E-Mail-Programm Nachrichten "
    "nicht sofort versendet, sondern erst im Postausgang zwischenspeichert, müssen Sie den Versand in Ihrem "
    "E-Mail-Programm noch selbst auslösen.";
constexpr const char* kMailAbbruch = "Der E-Mail-Versand wurde abgebrochen oder es ist ein Fehler aufgetreten.";

// The extension with its dot, or empty. A dot before the last slash belongs to a folder:
// "C:\x.png\Bild" has none.
std::string KleineEndung(std::string_view fileName) {
    const size_t dot = fileName.rfind('.');
    const size_t slash = fileName.find_last_of("\\/");
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return {};
    std::string ext(fileName.substr(dot));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

bool BildKodieren(HBITMAP bitmap, BildFormat format, std::string& out) {
    CxImage image;
    if (!image.CreateFromHBITMAP(bitmap))
        return false;
    switch (format) {
    case BildFormat::Jpeg:
        return platform::EncodeJpeg(image.Current(), kJpegQualitaet, out);
    case BildFormat::Png:
        return platform::EncodePng(image.Current(), out);
    case BildFormat::Bmp:
        return platform::EncodeBmp(image.Current(), out);
    }
    return false;
}

// Replaces an existing file. A file that could not be opened needs no test of its own, because the
// stream stays failed through write and close.
bool DateiSchreiben(const std::string& fileName, const std::string& bytes) {
    std::ofstream file(platform::NativePath(fileName), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the test, since buffered bytes may reach the disk only now and a full disk
    // would show up here.
    file.close();
    return static_cast<bool>(file);
}

// The attachment list split at commas outside double quotes, the quotes removed.
std::vector<std::string> AnhaengeTrennen(const std::string& list) {
    // "a,b.png",c.png gives a,b.png and c.png: the comma inside the quotes stays, the one outside
    // ends a path.
    std::vector<std::string> paths;
    std::string current;
    bool quoted = false;
    for (char c : list) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            paths.push_back(std::move(current)), current.clear();
        else
            current += c;
    }
    paths.push_back(std::move(current));
    // An empty list, or two commas in a row, leaves empty entries that would otherwise become
    // attachments without a path.
    paths.erase(std::remove_if(paths.begin(), paths.end(), [](const std::string& p) { return p.empty(); }),
                paths.end());
    return paths;
}

void Meldung(HWND owner, const std::string& text, UINT icon) {
    ::MessageBox(owner, text.c_str(), kProgrammTitel, MB_OK | icon);
}

} // namespace

void ZeigeInfo(HWND owner, const std::string& text) {
    Meldung(owner, text, MB_ICONINFORMATION);
}

void ZeigeWarnung(HWND owner, const std::string& text) {
    Meldung(owner, text, MB_ICONWARNING);
}

void ZeigeFehler(HWND owner, const std::string& text) {
    Meldung(owner, text, MB_ICONERROR);
}

void DateiFehlerZeigen(HWND owner, const std::string& fileName) {
    ZeigeFehler(owner, std::string(kDateiFehler) + "\n" + fileName);
}

std::string DokumenteOrdner() {
    char path[MAX_PATH] = {};
    if (SHGetFolderPath(nullptr, CSIDL_PERSONAL, nullptr, 0, path) != S_OK)
        return {};
    std::string folder = path;
    // Patterns put their own backslash after the placeholder, so the folder must not bring one
    // along.
    while (!folder.empty() && folder.back() == '\\')
        folder.pop_back();
    return folder;
}

std::string OrdnerAufloesen(std::string_view muster, const std::string& exeDir) {
    // The order matters: a program folder ending in a backslash makes "%exedir%\Bilder" hold a
    // double one after the replacement, which the last step makes single.
    std::string folder = TextErsetzen(muster, kExeDirPlatzhalter, exeDir);
    folder = TextErsetzen(folder, kDocDirPlatzhalter, DokumenteOrdner());
    return TextErsetzen(folder, "\\\\", "\\");
}

std::string AusgabeDateiname(const std::string& folder, const SYSTEMTIME& zeit, int zaehler, const char* endung) {
    // Six 16-bit fields of at most five digits, the dash and the end mark come to 30 + 1 + 1 = 32,
    // so even odd times fit.
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04u%02u%02u-%02u%02u%02u", zeit.wYear, zeit.wMonth, zeit.wDay, zeit.wHour,
                  zeit.wMinute, zeit.wSecond);
    return folder + "\\" + stamp + "-" + ZaehlerText(zaehler) + endung;
}

BildFormat FormatNachEndung(std::string_view fileName) {
    const std::string ext = KleineEndung(fileName);
    if (ext == ".jpg")
        return BildFormat::Jpeg;
    if (ext == ".png")
        return BildFormat::Png;
    // This includes ".jpeg" and names without an extension; the save dialog keeps those out with
    // EndungErlaubt.
    return BildFormat::Bmp;
}

bool EndungErlaubt(std::string_view fileName) {
    const std::string ext = KleineEndung(fileName);
    return ext == ".bmp" || ext == ".png" || ext == ".jpg";
}

bool BildSpeichern(HBITMAP bitmap, const std::string& fileName) {
    ::SetCursor(LoadCursor(nullptr, IDC_WAIT));
    std::string bytes;
    // The file is opened only after the encoding has worked, so a bitmap that cannot be encoded
    // leaves an existing file untouched.
    const bool ok = BildKodieren(bitmap, FormatNachEndung(fileName), bytes) && DateiSchreiben(fileName, bytes);
    ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
    if (!ok)
        DateiFehlerZeigen(nullptr, fileName);
    return ok;
}

ULONG MapiMailSenden(HWND owner, const std::string& recipientName, const std::string& recipientAddress,
                     const std::string& senderName, const std::string& senderAddress, const std::string& subject,
                     const std::string& body, const std::string& attachments, bool showDialog) {
    MapiMessage message{};
    // The MAPI structures hold plain writable pointers, so the texts are copied into local
    // strings, which must stay alive and unchanged until MAPISendMail returns.
    std::string subjectText = subject;
    std::string bodyText = body;
    message.lpszSubject = subjectText.data();
    message.lpszNoteText = bodyText.data();
    std::string toName = recipientName.empty() ? recipientAddress : recipientName;
    std::string toAddress = recipientAddress;
    MapiRecipDesc recipient{0, MAPI_TO, toName.data(), toAddress.data(), 0, nullptr};
    // Without an address the count stays 0 and the recipient is left for the user to enter in the
    // mail program.
    if (!recipientAddress.empty()) {
        message.nRecipCount = 1;
        message.lpRecips = &recipient;
    }
    std::string fromName = senderName.empty() ? senderAddress : senderName;
    std::string fromAddress = "SMTP:" + senderAddress;
    MapiRecipDesc originator{0, MAPI_ORIG, fromName.data(), fromAddress.data(), 0, nullptr};
    if (!senderAddress.empty())
        message.lpOriginator = &originator;
    std::vector<std::string> paths = AnhaengeTrennen(attachments);
    std::vector<MapiFileDesc> files;
    // The descriptors point into the strings of paths, so paths must not change from here on. The
    // position -1 ties the attachment to no place in the body.
    for (std::string& path : paths)
        files.push_back({0, 0, ULONG(-1), path.data(), nullptr, nullptr});
    message.nFileCount = static_cast<ULONG>(files.size());
    message.lpFiles = files.empty() ? nullptr : files.data();
    // With MAPI_DIALOG the user can still edit the message or cancel it; without it the message
    // goes out as given.
    const FLAGS flags = MAPI_LOGON_UI | MAPI_NEW_SESSION | (showDialog ? MAPI_DIALOG : 0);
    const ULONG result = MAPISendMail(0, reinterpret_cast<ULONG_PTR>(owner), &message, flags, 0);
    // A cancel by the user is not a success either and brings the same warning; the caller can
    // tell the cases apart by the returned code.
    if (result == SUCCESS_SUCCESS)
        ZeigeInfo(owner, kMailErfolg);
    else
        ZeigeWarnung(owner, kMailAbbruch);
    return result;
}

} // namespace inkpane
