#pragma once
// What the program does before its first window: the single-instance rule and the program folder.
#include <string>

#include "platform/base/win_types.h"

namespace inkpane {

inline constexpr const char* kEinzelInstanzMutex = "NoMultiMutex";
inline constexpr const char* kProgrammTitel = "Inkpane";
inline constexpr const char* kLaeuftBereits = "Die Anwendung läuft bereits.";

// Creates the single-instance mutex, asking for ownership; the handle stays open for the whole run
// and the system releases it when the process ends. False when another instance holds it already.
bool EinzelInstanzSichern(HANDLE& mutex);

// The folder of the program file with a trailing backslash, as the settings write it.
std::string ProgrammOrdner();

} // namespace inkpane
