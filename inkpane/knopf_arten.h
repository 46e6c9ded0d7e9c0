#pragma once
// The standard kinds of the program's push button: the modal result, the default and cancel roles
// each kind gives, and its picture.
#include "platform/gdi/gdi_api.h"

namespace inkpane {

enum TBitBtnKind {
    bkCustom,
    bkOK,
    bkCancel,
    bkHelp,
    bkYes,
    bkNo,
    bkClose,
    bkAbort,
    bkRetry,
    bkIgnore,
    bkAll
};
// Stored and repainted; the look does not depend on it.
enum TButtonStyle { bsAutoDetect, bsWin31, bsNew };

struct KnopfArt {
    int ModalResult;
    bool Default;
    bool Cancel;
};
const KnopfArt& KnopfArtDaten(TBitBtnKind kind);

// The side of each of a kind picture's two state images (up, then disabled), drawn on the glyph
// painter's transparent colour.
inline constexpr int kArtBildSeite = 18;
// The kind's picture, made at the first request and kept until the program ends; null for
// bkCustom.
HBITMAP KnopfArtGlyph(TBitBtnKind kind);

} // namespace inkpane
