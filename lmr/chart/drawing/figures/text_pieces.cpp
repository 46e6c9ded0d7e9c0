/*
 * Cuts a settings text at a separator and copies over the pieces that hold something, so an empty
 * entry never reaches the caller.
 */
#include "lmr/chart/drawing/figures/text_pieces.h"

#include "platform/base/text_pieces.h"

std::vector<CString> NonEmptyPieces(const CString& text, char separator) {
    std::vector<CString> pieces;
    for (const std::string& piece : platform::SplitPieces(static_cast<const char*>(text), separator))
        if (!piece.empty())
            pieces.emplace_back(piece.c_str());
    return pieces;
}
