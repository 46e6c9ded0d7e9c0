#pragma once
// The settings of the chip (moving-cost) distribution: which form shows, which day counts its bands
// stand for, and the eleven band colours derived from the scheme's base entry.
#include "platform/base/win_types.h"

#pragma pack(push, 4)
// Stored byte for byte in the application profile, so its layout is fixed.
struct MoveCostData {
    LONG mode;
    LONG reserved[4];
    LONG steps[10];
    // Day counts of the bands; a negative entry is an empty slot.
    LONG daysBefore[10];
    LONG daysAfter[10];
    LONG countBefore;
    LONG countAfter;
};
#pragma pack(pop)
static_assert(sizeof(MoveCostData) == 148);

// The process-wide record, with its defaults until something replaces it.
MoveCostData* GetMoveCostGlobal();

// The record in the application profile, value "MoveCostData" of the section "UserData". Loading
// takes only a value of exactly the record's size (1), else keeps the record (0); the value is the
// user's to edit, so its counts are held to the ten slots and a day count of 0 is an empty slot.
int LoadMoveCostData();
// 1 when the profile took the record, else 0.
int SaveMoveCostData();

// One band entry: its position 0..10 and its colour.
struct MoveCostParam {
    BYTE index;
    COLORREF color;
};

constexpr int kMoveCostBands = 11;

// Settings option bits (first option word): the distribution is shown, drawn inside the K-line
// figure rather than in the separate figure of the page (command object 40008).
constexpr DWORD kMoveCostShown = 0x400000;
constexpr DWORD kMoveCostInsideFigure = 0x200000;

// Settings option bits (first option word) choosing the form of the distribution.
constexpr DWORD kChipFlameForm = 0x1000000;
constexpr DWORD kChipActivityForm = 0x2000000;
constexpr DWORD kChipPlainForm = 0x800000;

// Chooses the base colour entry of the current form and colours the eleven bands from it.
void InitMoveCostParams();
void SetBandColor(MoveCostParam* p, int red, int green, int blue);
// Colours the band entry of its index from the base colour by the form in force; a band of no form
// keeps its colour.
void ColorMoveCostBand(MoveCostParam* p, COLORREF base);
// A band entry; null before InitMoveCostParams first ran or outside 0..10.
MoveCostParam* GetMoveCostParam(int index);

// Colour, pen style and pen width of the base entry chosen last.
struct MoveCostBaseStyle {
    COLORREF color = 0;
    int penStyle = 0;
    int penWidth = 1;
};
const MoveCostBaseStyle& GetMoveCostBaseStyle();
