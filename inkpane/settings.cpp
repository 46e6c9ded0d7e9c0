#include "inkpane/settings.h"

#include <cstring>

#include "inkpane/utility_routines.h"
#include "platform/base/last_error.h"
#include "platform/base/registry.h"

namespace inkpane {
namespace {

// A stored folder pattern longer than this is not a folder: the default stands.
constexpr DWORD kEinstellungenTextMax = 1024;

// Reading and writing walk the same table, so the order and the names are given once.
class EinstellungenLeser {
public:
    explicit EinstellungenLeser(HKEY key) : key_(key) {}

    void Int(const char* name, int& value) {
        DWORD stored = 0;
        if (Fixed(name, REG_DWORD, stored))
            value = static_cast<int>(stored);
    }
    void Colour(const char* name, COLORREF& value) {
        int stored = static_cast<int>(value);
        Int(name, stored);
        value = static_cast<COLORREF>(stored);
    }
    void Bool(const char* name, bool& value) {
        int stored = value ? 1 : 0;
        Int(name, stored);
        value = stored != 0;
    }
    void Text(const char* name, std::string& value) {
        char buffer[kEinstellungenTextMax] = {};
        DWORD type = 0;
        DWORD size = sizeof buffer;
        if (RegQueryValueEx(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) ==
                ERROR_SUCCESS &&
            type == REG_SZ) {
            value.assign(buffer, strnlen(buffer, size));
        }
    }
    void Real(const char* name, double& value) {
        double stored = 0;
        if (Fixed(name, REG_BINARY, stored))
            value = stored;
    }
    // The selection area is never read: every run starts without one.
    void Rect(const RECT&) {}

private:
    // A value of one fixed size: taken only when it is stored as that kind and exactly that long.
    template <typename T> bool Fixed(const char* name, DWORD kind, T& stored) {
        DWORD type = 0;
        DWORD size = sizeof stored;
        return RegQueryValueEx(key_, name, nullptr, &type, reinterpret_cast<BYTE*>(&stored), &size) ==
                   ERROR_SUCCESS &&
               type == kind && size == sizeof stored;
    }

    HKEY key_;
};

class EinstellungenSchreiber {
public:
    explicit EinstellungenSchreiber(HKEY key) : key_(key) {}

    void Int(const char* name, const int& value) {
        const DWORD stored = static_cast<DWORD>(value);
        RegSetValueEx(key_, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&stored), sizeof stored);
    }
    void Colour(const char* name, const COLORREF& value) { Int(name, static_cast<int>(value)); }
    void Bool(const char* name, const bool& value) { Int(name, value ? 1 : 0); }
    void Text(const char* name, const std::string& value) {
        RegSetValueEx(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                      static_cast<DWORD>(value.size() + 1));
    }
    void Real(const char* name, const double& value) {
        RegSetValueEx(key_, name, 0, REG_BINARY, reinterpret_cast<const BYTE*>(&value), sizeof value);
    }
    void Rect(const RECT& rect) {
        Int("BereichRect-Left", rect.left);
        Int("BereichRect-Top", rect.top);
        Int("BereichRect-Right", rect.right);
        Int("BereichRect-Bottom", rect.bottom);
    }

private:
    HKEY key_;
};

template <typename Access, typename Values> void EinstellungenTabelle(Access& a, Values& v) {
    a.Int("MauszeigerMode", v.MauszeigerMode);
    a.Bool("AutoOpen", v.AutoOpen);
    a.Bool("AutoClose", v.AutoClose);
    a.Bool("MausradZoom", v.MausradZoom);
    a.Int("BlattLinienFrei", v.BlattLinienFrei);
    a.Int("BlattKariertFrei", v.BlattKariertFrei);
    a.Int("BlattNotenlinienFrei", v.BlattNotenlinienFrei);
    a.Bool("AutoScreenshot", v.AutoScreenshot);
    a.Text("ScreenshotDir", v.ScreenshotDir);
    a.Text("EmailDir", v.EmailDir);
    a.Int("MonitorMode", v.MonitorMode);
    a.Int("AnzZusatzCol", v.AnzZusatzCol);
    for (std::size_t i = 0; i < v.ZusatzCol.size(); ++i) {
        a.Colour(("ZusatzCol" + std::to_string(i + 1)).c_str(), v.ZusatzCol[i]);
    }
    a.Int("StiftdickeMode", v.StiftdickeMode);
    a.Int("FarbMode", v.FarbMode);
    a.Int("WerkzeugMode", v.WerkzeugMode);
    a.Rect(v.BereichRect);
    a.Int("WerkzeugGroesseX", v.WerkzeugGroesseX);
    a.Int("WerkzeugGroesseY", v.WerkzeugGroesseY);
    a.Real("Drucken-LiRand", v.DruckenLiRand);
    a.Real("Drucken-ObRand", v.DruckenObRand);
    a.Real("Drucken-Breite", v.DruckenBreite);
    a.Real("Drucken-Hoehe", v.DruckenHoehe);
    a.Bool("Drucken-SeitRatio", v.DruckenSeitRatio);
    a.Int("WinPos-Left", v.WinPosLeft);
    a.Int("WinPos-Top", v.WinPosTop);
}

HKEY EinstellungenOeffnen() {
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, kEinstellungenSchluessel, 0, nullptr, REG_OPTION_NON_VOLATILE,
                       KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return nullptr;
    }
    return key;
}

} // namespace

void EinstellungenLaden(Einstellungen& values) {
    HKEY key = EinstellungenOeffnen();
    if (!key)
        return;
    EinstellungenLeser reader(key);
    EinstellungenTabelle(reader, values);
    RegCloseKey(key);
    values.WerkzeugGroesseX = Begrenzen(values.WerkzeugGroesseX, kWerkzeugGroesseXMin, kWerkzeugGroesseMax);
    values.WerkzeugGroesseY = Begrenzen(values.WerkzeugGroesseY, kWerkzeugGroesseYMin, kWerkzeugGroesseMax);
}

void EinstellungenSpeichern(const Einstellungen& values) {
    HKEY key = EinstellungenOeffnen();
    if (!key)
        return;
    Einstellungen stored = values;
    if (stored.WerkzeugMode == kZoomansicht)
        stored.WerkzeugMode = kStift;
    EinstellungenSchreiber writer(key);
    EinstellungenTabelle(writer, stored);
    RegCloseKey(key);
}

POINT WinPosBegrenzen(POINT stored, SIZE window, SIZE screen) {
    return {MaxWert(5, MinWert(stored.x, screen.cx - window.cx - 15)),
            MaxWert(5, MinWert(stored.y, screen.cy - window.cy - 12))};
}

} // namespace inkpane
