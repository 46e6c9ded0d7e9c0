/*
 * Puts the program's shared settings object into its start-up state. InitDefaults settles the
 * colour scheme first, then builds the colours, fonts and options, and after them the tip styles,
 * which point into the colour and font entries just built. Cursors, sounds and coin pictures are
 * loaded along the way. The tip hook is called only if it has been set before InitDefaults runs.
 */
#include "lmr/settings/public_data.h"

#include "common/config/ini_file.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "platform/base/file_find.h"
#include "platform/gdi/cx_image.h"
#include "platform/gdi/load_image.h"
#include "platform/window/input_api.h"

namespace {

constexpr const char* kSoundFileNames[] = {"MenuComm.wav",  "MenuPopup.wav", "OpenWin.wav", "CloseWin.wav",
                                           "ErrorOper.wav", "Alarm.wav",     "DragEnd.wav"};
constexpr signed char kDefaultKlineValueLimit = 4;
// The program's own cursors after the arrow; two places take the same picture.
constexpr WORD kCursorResources[CPublicData::kCursorCount - 1] = {28559, 28558, 28541, 28542, 28543, 28544,
                                                                  28545, 28546, 28546, 28547, 28548, 28562};

// A coin's picture file is named for the coin; the cells show the dollar pairs as "USD".
CString faceNameFromMiddlePart(const CString& middle) {
    // The comparison ignores case, so "usdt" becomes "USD" too; other names keep their spelling.
    return middle.CompareNoCase("USDT") == 0 ? CString("USD") : middle;
}

} // namespace

// Defined here because CxImage is a complete type in this place, which the owning pointer to it
// needs for its deletion.
FaceImage::FaceImage() = default;
FaceImage::~FaceImage() = default;

void CPublicData::LoadFaceImages() {
    for (int kind = 1; kind <= 2; ++kind) {
        const CString folder = GetModuleDir() + (kind == 1 ? "face\\6\\images" : "face\\7\\images");
        CFileFind finder;
        BOOL more = finder.FindFile(folder + "\\*.*");
        while (more) {
            // FindNextFile has to run before the first name can be read, and it returns 0 while
            // the last file is still valid. The result is therefore tested only at the next turn
            // of the loop.
            more = finder.FindNextFile();
            if (finder.IsDots() || finder.IsDirectory())
                continue;
            const CString fileName = finder.GetFileName();
            auto face = std::make_unique<FaceImage>();
            face->kind = kind;
            if (kind == 1) {
                CStringArray parts;
                CUOTools::SplitString(fileName, "_", parts);
                // "coin_BTC_1.png" gives "BTC". A name that does not split into exactly three
                // parts leaves the face name empty.
                if (parts.GetSize() == 3)
                    face->name = faceNameFromMiddlePart(parts[1]);
            } else {
                const int dot = fileName.Find('.');
                face->name = dot < 0 ? CString() : fileName.Left(dot);
            }
            face->image = std::make_unique<CxImage>();
            // The result of the load is not checked: a file that is no picture still gets its
            // entry, with an invalid image.
            face->image->Load(folder + "\\" + fileName, CXIMAGE_FORMAT_PNG);
            const std::string key(static_cast<LPCSTR>(face->name));
            // A later file with the same name replaces the earlier one, so the second folder wins
            // over the first.
            m_faceImages[key] = std::move(face);
        }
        finder.Close();
    }
}

// Each cursor is a handle of the object's own, released when the object ends; a picture that is not
// among the program's resources leaves its place null.
void CPublicData::LoadCursors() {
    // Makes a repeated call possible without losing the handles of the call before.
    ReleaseCursors();
    m_cursors[0] = LoadCursor(nullptr, IDC_ARROW);
    for (int i = 0; i < kCursorCount - 1; ++i)
        m_cursors[i + 1] = static_cast<HCURSOR>(
            LoadImage(nullptr, MAKEINTRESOURCE(kCursorResources[i]), IMAGE_CURSOR, 0, 0, 0));
}

int CPublicData::InitDefaults() {
    GetGlobalVariables();
    RefreshBlockDefinitions();
    const CString scheme = ReadIniText("页面风格", "配色模板", "", GetWindowStyleFile());
    // Only the exact text selects the dark scheme; a missing or different one gives the light
    // scheme.
    g_colorScheme = scheme == "黑色经典" ? kDarkStyleCommand : kLightStyleCommand;
    BuildBuiltInColours();
    BuildBuiltInFonts();
    BuildBuiltInOptions();
    m_defaultIndexCode = GetProfileStringByIds(kProfileSystemSection, kProfileDefaultIndexCode, "1A0001");
    LoadCursors();
    for (int i = 0; i < kSoundFileCount; ++i)
        m_soundFiles[i] = kSoundFileNames[i];
    m_klineValueLimit = kDefaultKlineValueLimit;
    ApplyDefaultOptionBits();
    // Addresses are handed over here and to the hook below, so the entries must stay where they
    // are in their arrays.
    m_reportTipStyle = ReportTipStyle{&m_colors[139], &m_colors[140], GetBuiltInFont(2018), &m_colors[140]};
    if (GetSettingsHooks().setDataTipStyle)
        GetSettingsHooks().setDataTipStyle(
            GetEntryFont(*GetBuiltInFont(2022)), GetEntryFont(*GetBuiltInFont(2021)), &m_colors[123].colour,
            &m_colors[124].colour, &m_colors[121].colour, &m_colors[122].colour);
    LoadFaceImages();
    int flashing = 0;
    m_iconFlashingOff = ReadIniInt("FLASHING", "FLASHING", flashing,
                                   GetUserPath(kUserPathSettings, 0) + "UserSeting\\FLASHING.ini") != 0 &&
                                flashing != 0
                            ? 1
                            : 0;
    return 1;
}
