#pragma once
// The patterns of the blank sheets, drawn in light grey onto a background of W by H pixels.
#include "platform/gdi/gdi_api.h"

namespace inkpane {

inline constexpr COLORREF kBlattLinienFarbe = 0xB8B8B8;
inline constexpr COLORREF kBlattFarbe = 0xFFFFFF;
inline constexpr COLORREF kZwischenablageRand = 0xC0C0C0;

// The whole area (0, 0)-(W + 1, H + 1) filled with one colour.
void BlattFuellen(HDC dc, SIZE blatt, COLORREF colour);
// Horizontal lines `abstand` apart, the first at abstand - 1.
void LinienZeichnen(HDC dc, SIZE blatt, int abstand);
// Squares of `abstand` pixels from the top-left corner.
void KaroZeichnen(HDC dc, SIZE blatt, int abstand);
// A small cross at every grid point `abstand` apart.
void PunktrasterZeichnen(HDC dc, SIZE blatt, int abstand);
// `anzahl` staves of five lines spread over the height.
void NotenlinienZeichnen(HDC dc, SIZE blatt, int anzahl);

} // namespace inkpane
