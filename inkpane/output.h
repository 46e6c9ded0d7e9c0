#pragma once
// What leaves the program: image files of the drawing, their folders and names, and the hand-over
// of a mail to the desktop's mail program.
#include <string>
#include <string_view>

#include "platform/base/win_time.h"
#include "platform/gdi/gdi_api.h"

namespace inkpane {

inline constexpr const char* kExeDirPlatzhalter = "%exedir%";
inline constexpr const char* kDocDirPlatzhalter = "%docdir%";

// The user's documents folder without a trailing backslash; empty when the system cannot tell it.
std::string DokumenteOrdner();
// A folder pattern with its placeholders replaced and doubled backslashes made single.
std::string OrdnerAufloesen(std::string_view muster, const std::string& exeDir);
// folder\yyyymmdd-hhnnss-NNN.ext
std::string AusgabeDateiname(const std::string& folder, const SYSTEMTIME& zeit, int zaehler, const char* endung);

enum class BildFormat { Png, Jpeg, Bmp };
// By the lower-cased extension: ".jpg" JPEG, ".png" PNG, everything else BMP.
BildFormat FormatNachEndung(std::string_view fileName);
// The save dialog takes only ".bmp", ".png" and ".jpg", in any case.
bool EndungErlaubt(std::string_view fileName);

// Writes the bitmap in the format of the name's extension, replacing a file there. A failure says
// so in an error message and gives false.
bool BildSpeichern(HBITMAP bitmap, const std::string& fileName);

// Hands a message to the mail program; the attachments are comma-separated paths, one in double
// quotes may hold commas and blanks. Says how it went in a message box; the Simple MAPI result.
ULONG MapiMailSenden(HWND owner, const std::string& recipientName, const std::string& recipientAddress,
                     const std::string& senderName, const std::string& senderAddress, const std::string& subject,
                     const std::string& body, const std::string& attachments, bool showDialog);

void ZeigeInfo(HWND owner, const std::string& text);
void ZeigeWarnung(HWND owner, const std::string& text);
void ZeigeFehler(HWND owner, const std::string& text);
// "The file could not be made", with its name.
void DateiFehlerZeigen(HWND owner, const std::string& fileName);

} // namespace inkpane
