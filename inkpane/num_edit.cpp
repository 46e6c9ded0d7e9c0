/*
 * Turns the text of two kinds of edit into numbers and back. Both filter typed characters, but
 * pasted text can still hold anything, so the readers cope with bad text and the field is
 * rewritten from its own value when it loses the focus. TNumEditQ goes through DezimalAusText, and
 * TNumEditZ is also held between MinValue and MaxValue.
 */
#include "inkpane/num_edit.h"

#include <cmath>
#include <cstdlib>

#include "inkpane/utility_routines.h"
#include "inkpane/window_helpers.h"
#include "platform/window/win_messages.h"

namespace inkpane {
namespace {

bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

double DezimalAusText(std::string text) {
    text = ZeichenErsetzen(text, ',', '.');
    const char* start = text.c_str();
    char* end = nullptr;
    const double value = std::strtod(start, &end);
    // The whole text must be the number, blanks around it aside.
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    // "3,5 " gives 3.5, but "3,5 cm" gives 0, not 3.5. The finite check turns "inf", "nan" and an
    // overflowing "1e999" into 0 as well.
    if (end == start || !end || *end != '\0' || !std::isfinite(value))
        return 0;
    return value;
}

void TNumEditQ::SetFloat(double x) {
    SetWindowText(ZeichenErsetzen(ZahlText(0, Nkst, x), '.', kDezimalTrenner).c_str());
}

double TNumEditQ::GetFloat() const {
    return DezimalAusText(FensterText(*this));
}

int TNumEditQ::GetInt() const {
    const double value = std::trunc(GetFloat());
    // The limits are tested before the cast, since converting a double outside int's range is
    // undefined.
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(value);
}

LRESULT TNumEditQ::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR) {
        const char c = static_cast<char>(wParam);
        // Codes below 32 pass, so backspace and the clipboard keys still work; the unsigned cast
        // keeps characters above 127 from counting as negative.
        if (static_cast<unsigned char>(c) >= 32 && c != ',' && c != '-' && c != '.' && !IstZiffer(c))
            return 0;
    }
    if (message == WM_KILLFOCUS)
        SetFloat(GetFloat());
    return CEdit::WindowProc(message, wParam, lParam);
}

int TNumEditZ::GetInt() const {
    return TextZuZahl(FensterText(*this));
}

void TNumEditZ::SetInt(int x) {
    SetWindowText(std::to_string(x).c_str());
    // SetInt and Begrenzen call each other: with MaxValue 100, SetInt(250) writes 250, then 100,
    // and stops there. This needs MinValue <= MaxValue.
    Begrenzen();
}

void TNumEditZ::Begrenzen() {
    const int value = GetInt();
    if (value < MinValue)
        SetInt(MinValue);
    else if (value > MaxValue)
        SetInt(MaxValue);
}

LRESULT TNumEditZ::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR) {
        const char c = static_cast<char>(wParam);
        if (static_cast<unsigned char>(c) >= 32 && c != '-' && !IstZiffer(c))
            return 0;
    }
    if (message == WM_KILLFOCUS) {
        Begrenzen();
        SetInt(GetInt());
    }
    return CEdit::WindowProc(message, wParam, lParam);
}

} // namespace inkpane
