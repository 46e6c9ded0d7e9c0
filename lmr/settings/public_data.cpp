#include "lmr/settings/public_data.h"

#include "lmr/settings/image_list_ex.h"

#include "common/formula/local_prof_finance_store.h"
#include "common/formula/symbol_table.h"
#include "common/formula/system_fun.h"
#include "common/formula/uo_data_source.h"
#include "lmr/settings/graphic_prompt_holder.h"
#include "lmr/settings/user_rights.h"
#include "platform/base/archive.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/image_list.h"

#include <ctime>
#include <iterator>
#include <string>

CString g_defaultSettingsFile = "Quillmere.ini";
const char g_zeroValueText[] = " －";
BOOL BlocksModified = FALSE;

namespace {

CFont* g_defaultFont = nullptr;

void createDefaultFont() {
    if (g_defaultFont != nullptr)
        return;
    g_defaultFont = new CFont;
    g_defaultFont->CreateFont(18, 0, 0, 0, FW_BOLD, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "楷体_GB2312");
}

template <typename Entry> void deleteEntries(CArray<Entry*, Entry*>& entries) {
    for (INT_PTR i = 0; i < entries.GetSize(); ++i)
        delete entries[i];
    entries.RemoveAll();
}

} // namespace

CFont* GetDefaultFont() {
    createDefaultFont();
    return g_defaultFont;
}

namespace {
// At namespace scope, so that its slots are listed from the program's start.
SettingsHooks g_settingsHooks;
} // namespace

SettingsHooks& GetSettingsHooks() {
    return g_settingsHooks;
}

namespace {

// Whether the holder below was made; the resting state asks without making an object.
bool g_holderMade = false;

// The holder is made with the first object, after the services that object opens (the registry it
// stores the font zoom in when it ends), so it ends before them when the program exits.
std::unique_ptr<CPublicData>& programSettings() {
    static std::unique_ptr<CPublicData> settings = (g_holderMade = true, std::make_unique<CPublicData>());
    return settings;
}

CPublicData* madeSettings() {
    return g_holderMade ? programSettings().get() : nullptr;
}

// The lists name entries that live elsewhere: the object's own slots and the indicator lines it
// made. An entry lent from anywhere else ends when its owner does, and the next reader of the list
// meets freed memory.
bool holdsColour(const CPublicData& settings, const ColorProperty* entry) {
    if (entry >= std::begin(settings.m_colors) && entry < std::end(settings.m_colors))
        return true;
    for (INT_PTR i = 0; i < settings.m_indicatorLineColors.GetSize(); ++i)
        if (settings.m_indicatorLineColors[i] == entry)
            return true;
    return false;
}

bool holdsFont(const CPublicData& settings, const FontProperty* entry) {
    return entry >= std::begin(settings.m_fonts) && entry < std::end(settings.m_fonts);
}

template <typename Entry, typename Holds> int lentEntries(const CArray<Entry*, Entry*>& list, Holds holds) {
    int lent = 0;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        lent += holds(list[i]) ? 0 : 1;
    return lent;
}

template <typename Entry, typename Holds> void dropLentEntries(CArray<Entry*, Entry*>& list, Holds holds) {
    for (INT_PTR i = list.GetSize() - 1; i >= 0; --i)
        if (!holds(list[i]))
            list.RemoveAt(i);
}

const platform::RestingState kProgramSettingsState(
    "program settings",
    [] {
        const CPublicData* settings = madeSettings();
        if (settings == nullptr)
            return std::string();
        const auto colour = [&](const ColorProperty* entry) { return holdsColour(*settings, entry); };
        const auto font = [&](const FontProperty* entry) { return holdsFont(*settings, entry); };
        const int lent = lentEntries(settings->m_colorList, colour) +
                         lentEntries(settings->m_editableColorList, colour) +
                         lentEntries(settings->m_fontList, font);
        return lent == 0 ? std::string() : std::to_string(lent) + " listed entries that it does not hold";
    },
    [] {
        CPublicData* settings = madeSettings();
        if (settings == nullptr)
            return;
        const auto colour = [&](const ColorProperty* entry) { return holdsColour(*settings, entry); };
        const auto font = [&](const FontProperty* entry) { return holdsFont(*settings, entry); };
        dropLentEntries(settings->m_colorList, colour);
        dropLentEntries(settings->m_editableColorList, colour);
        dropLentEntries(settings->m_fontList, font);
    });

} // namespace

CPublicData* GetPublicData() {
    auto& settings = programSettings();
    if (!settings)
        settings = std::make_unique<CPublicData>();
    return settings.get();
}

void ResetPublicData() {
    if (!g_holderMade)
        return;
    // Taken out first, so that nothing its end calls finds the object on its way out.
    std::unique_ptr<CPublicData> ending = std::move(programSettings());
}

CPublicData::CPublicData()
    : m_dataSource(std::make_unique<CUODataSource>()),
      m_financeStore(std::make_unique<LocalProfFinanceStore>()), m_selfBlockName(kSelfBlock),
      m_userRights(std::make_unique<UserRights>()),
      m_graphicPrompts(std::make_unique<GraphicPromptHolder>()) {
    createDefaultFont();
    m_previousDataSource = GetDefaultDataSource();
    m_systemFunctions = SetDefaultDataSource(m_dataSource.get());
    m_previousFinanceStore = GetProfFinanceStore();
    SetProfFinanceStore(m_financeStore.get());
    m_accountTime = static_cast<int>(static_cast<uint32_t>(std::time(nullptr)));
    LoadFontZoom();
}

CPublicData::~CPublicData() {
    delete g_defaultFont;
    g_defaultFont = nullptr;
    // The compiler's shared tables may be these: it forgets them before they go.
    for (int i = 0; i < 3; ++i)
        if (CMapVariabile* shared = GetGlobalTable(i);
            shared != nullptr &&
            (shared == m_formulaTable || shared == m_formulaTable2 || shared == m_formulaTable3)) {
            SetGlobalTables(nullptr);
            break;
        }
    m_formulaTable = FreeSymbolTable(m_formulaTable, true);
    m_formulaTable2 = FreeSymbolTable(m_formulaTable2, true);
    m_formulaTable3 = FreeSymbolTable(m_formulaTable3, true);
    DeleteGlobalVariables();
    m_systemBlockNames.reset();
    deleteEntries(m_defaultColors);
    deleteEntries(m_defaultFonts);
    deleteEntries(m_defaultOptions);
    deleteEntries(m_indicatorLineColors);
    deleteEntries(m_optionList);
    m_optionMap.RemoveAll();
    ReleaseCursors();
    StoreFontZoom();
    // The engine keeps no pointer into an object that is gone; a settings object made for a while
    // beside the one of the program hands the engine back to the one before it.
    if (GetDefaultDataSource() == m_dataSource.get())
        SetDefaultDataSource(m_previousDataSource);
    if (GetProfFinanceStore() == m_financeStore.get())
        SetProfFinanceStore(m_previousFinanceStore);
}

void CPublicData::Serialize(CArchive&) {}

void CPublicData::ReleaseCursors() {
    for (HCURSOR& cursor : m_cursors) {
        if (cursor != nullptr)
            DestroyCursor(cursor);
        cursor = nullptr;
    }
}

void CPublicData::SetOptionBits(DWORD mask1, DWORD mask2) {
    m_optionBits[0] |= mask1;
    m_optionBits[1] |= mask2;
}

void CPublicData::ClearOptionBits(DWORD mask1, DWORD mask2) {
    m_optionBits[0] &= ~mask1;
    m_optionBits[1] &= ~mask2;
}

int CPublicData::TestOptionBits(DWORD mask1, DWORD mask2) const {
    if (mask1 == 0 && mask2 == 0)
        return 0;
    return (m_optionBits[0] & mask1) == mask1 && (m_optionBits[1] & mask2) == mask2 ? 1 : 0;
}

void CPublicData::SetOptionWords(const DWORD (&words)[2]) {
    m_optionBits[0] = words[0];
    m_optionBits[1] = words[1];
}

double CPublicData::GetFontZoom() const {
    return m_fontZoom == 0.0f ? 1.0 : m_fontZoom;
}
