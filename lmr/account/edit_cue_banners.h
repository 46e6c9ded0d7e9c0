#pragma once
// The grey hints that a dialog's empty edits show until the user types; edits take them as wide
// text.
#include <initializer_list>

class CWnd;

struct EditCueBanner {
    int id;
    const char16_t* text;
};

void SetEditCueBanners(CWnd& dialog, std::initializer_list<EditCueBanner> cues);
