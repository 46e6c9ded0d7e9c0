#pragma once
// The optional translation file beside the program: one INI section whose keys replace the captions
// and hints of the tool window, its menus and the dialogs. Read once, never written.
#include <map>
#include <string>

namespace inkpane {

// The texts a translation reaches, by target name ("ToolForm.Strichdicke1.Caption",
// "DruckForm.BreiteLab.Caption", ...), as the forms hold them (GBK).
using FormTexts = std::map<std::string, std::string>;

// The name of the file in the program folder.
inline constexpr const char* kUebersetzungDatei = "inkpane_translation.ini";

// The key's value from the file (UTF-8 converted to the texts' encoding, bounded in length), or
// `fallback` trimmed of blanks and control characters when the key is missing.
std::string UebersetzungLesen(const std::string& file, const char* key, const std::string& fallback);

// Sets every target the file's keys reach. Without the file nothing changes; with it, a missing key
// leaves its targets trimmed, and group boxes get one blank on each side of their text.
void UebersetzungLaden(const std::string& file, FormTexts& texts);

} // namespace inkpane
