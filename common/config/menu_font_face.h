#pragma once
// The face of the in-house tool bars' and menus' fonts, chosen from the system's menu font.
#include "platform/gdi/gdi_defs.h"

// The preferred menu face, its fallback and the face of the vertical fonts.
inline constexpr const char* MenuFontNames[3] = {"Tahoma", "MS Sans Serif", "Arial"};

// Whether a font family of that face is installed (compared without regard to case).
bool IsFontFamilyInstalled(const char* face);
// A menu font of a character set above 2 (a Chinese one, for example) keeps its own face; any
// other takes "Tahoma" when installed, else "MS Sans Serif".
const char* ChooseMenuFontFace(const LOGFONT& menuFont,
                               bool (*installed)(const char* face) = IsFontFamilyInstalled);
