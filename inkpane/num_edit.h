#pragma once
// Number edits of the dialogs: decimals with the forms' decimal comma, and whole numbers kept
// within limits. Bad text is never an error: it reads as 0.
#include <string>

#include "platform/controls/edit.h"

namespace inkpane {

// The decimal separator the forms show.
inline constexpr char kDezimalTrenner = ',';

// A real number read from text with a comma or a point; 0 when it does not read as one.
double DezimalAusText(std::string text);

class TNumEditQ : public CEdit {
public:
    // Writes x with `Nkst` decimals and the decimal comma.
    void SetFloat(double x);
    double GetFloat() const;
    // GetFloat truncated toward zero.
    int GetInt() const;

    int Nkst = 1;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class TNumEditZ : public CEdit {
public:
    // Writes x, then clamps it into the limits.
    void SetInt(int x);
    // The text read as a rounded number, not clamped.
    int GetInt() const;
    int Value() const { return GetInt(); }
    void Begrenzen();

    int MinValue = 0;
    int MaxValue = 2147483647;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

} // namespace inkpane
