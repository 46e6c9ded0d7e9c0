#pragma once
// Free functions for texts, numbers, waiting and folders that the forms of the program share.
// None keeps state.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/base/win_types.h"

namespace inkpane {

// Every a replaced by b.
std::string ZeichenErsetzen(std::string_view text, char a, char b);
// Left to right; the scan goes on behind each replacement, so a replacement is never scanned again.
std::string TextErsetzen(std::string_view text, std::string_view search, std::string_view replacement);
// Deletes the first occurrence again and again, so pieces joined by a deletion go too.
std::string TextEntfernen(std::string_view text, std::string_view search);
// The number with the given decimals, padded with blanks on the left to the width (never cut).
std::string ZahlText(int width, int decimals, double value);
// Swaps two blocks of at most 256 bytes; a larger count swaps nothing.
void Tauschen(void* a, void* b, std::size_t count);
// Blanks removed, the rest read as a real number with a decimal point, rounded halves to even;
// unreadable text gives 0 and a value beyond 32 bits is clamped to the nearest representable one.
int TextZuZahl(std::string_view text);
int MinWert(int a, int b);
int MaxWert(int a, int b);
int Vorzeichen(double value);
// Serves pending window messages, then again while the tick count is below `tick` (one round at least).
void WartenBis(DWORD tick);
// A wait during which the windows stay responsive.
void Warten(DWORD milliseconds);
// Raised to the lower bound, then lowered to the upper: when the bounds cross, the upper one wins.
int Begrenzen(int value, int lower, int upper);
bool OrdnerVorhanden(const std::string& folder);
// Creates the folder with every missing parent; true when it exists afterwards.
bool OrdnerAnlegen(const std::string& folder);
// Three digits with leading zeros, more above 999.
std::string ZaehlerText(int counter);

} // namespace inkpane
