#pragma once
// The user's own colours of the information page: the application profile may hold a colour as
// "red,green,blue" that overrides the scheme's, but only for a frame showing that page.
#include "lmr/tables/command_ids.h"
#include "platform/base/win_types.h"

class CUOChildFrame;

// The colour stored under the key of the section when the owner shows the information page:
// each comma-separated piece is a decimal number of which only the low 8 bits count, a missing
// piece counts 0. Without an owner, on any other page, or for an empty value: the fallback.
COLORREF ReadProfileColor(const CUOChildFrame* owner, LPCSTR section, LPCSTR key, COLORREF fallback);
