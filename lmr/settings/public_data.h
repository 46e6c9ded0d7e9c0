#pragma once
// The one settings object of the main program: named colours, fonts and options with their
// built-in defaults, the current window style, the font zoom, the option words, the settings-file
// service with its two-file rule and the block files. Everything runs on the user-interface thread.
#include "common/config/block_file.h"
#include "common/config/davudi_rar_evir.h"
#include "lmr/services/service_slot.h"
#include "lmr/settings/allowed_markets.h"
#include "lmr/settings/setting_properties.h"
#include "lmr/tables/command_ids.h"
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/win_geometry.h"
#include "platform/base/win_types.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

class CArchive;
class CImageListEx;
class CUODataSource;
struct RealtimeQuoteRecord;
class CBitmap;
struct RGBQUAD;
struct LOGFONT;
class CObject;
class CxImage;
class CExpression;
class CMapVariabile;
class CBrush;
class CDC;
class CFont;
class CListCtrl;
class CWnd;
class CSystemFun;
class ProfFinanceStore;
struct UserRights;
struct GraphicPromptHolder;

// The settings file used when a call names none; the start-up points it at the Setting folder.
extern CString g_defaultSettingsFile;
// The text shown for a zero value.
extern const char g_zeroValueText[];

struct WindowStyle {
    int m_id = 128;
    CString m_name;
    BYTE m_showWindowTab = 1;
    // -1 toggles; any other value is stored. The value is written into the style's section.
    int SetShowWindowTab(int show);
};

enum BlockListKind { UserBlocks = 241, SystemBlocks = 242, BlockFiles = 243 };
// Replace writes the block's file once with the stocks given (each key once), so a failed write
// leaves the block as it was.
enum BlockUpdateMode {
    AddStock = 0,
    AddStocks = 1,
    Recreate = 2,
    Delete = 3,
    Unregister = 4,
    Register = 5,
    Replace = 6
};

// String-table ids of the profile's section and keys.
constexpr UINT kProfileSystemSection = 30549;
constexpr UINT kProfileFontAddSize = 30550;
constexpr UINT kProfileDefaultIndexCode = 30551;
constexpr UINT kProfileGridRowHeight = 30557;
constexpr UINT kProfileGridColumnWidth = 30558;
constexpr UINT kProfileGridHeaderHeight = 30559;

// The colour scheme in use, as the command of its menu item (kDarkStyleCommand or kLightStyleCommand);
// drawing code compares it with the dark one.
extern int g_colorScheme;
// The built-in option words.
extern DWORD g_defaultOptionBits[2];

// A small picture that grids draw before a cell whose text is its name.
struct FaceImage {
    FaceImage();
    ~FaceImage();
    CString name;
    std::unique_ptr<CxImage> image;
    // 1: drawn at 16 x 16; 2: drawn at 24 x 16.
    int kind = 0;
};

// What the main window gets with a tool-tip request; it copies what it keeps.
struct MainFrameTipRecord {
    int toolId = 0;
    CString title;
    CString text;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    CWnd* owner = nullptr;
    // How long the cursor rests before the tip shows (ms); 0: the tip's own show delay.
    int delay = 0;
};

// How long an address may take to answer before it counts as unreachable.
constexpr DWORD kUrlCheckTimeoutMs = 5000;

// The colours and font of the report grids' dynamic tip.
struct ReportTipStyle {
    ColorProperty* background = nullptr;
    ColorProperty* text = nullptr;
    FontProperty* font = nullptr;
    ColorProperty* textAgain = nullptr;
};

// Set when instruments were appended to a block as a list; the main window reads it when closing.
extern BOOL BlocksModified;

// What the settings service needs of the windows above it, filled by the program.
struct SettingsHooks {
    // Tells the page frame of the current main frame that block contents change ("Compile Data" 45);
    // does nothing without a main frame.
    ServiceSlot<void()> notifyBlocksChanging{"SettingsHooks.notifyBlocksChanging"};
    // Hands the data tip its text and title fonts and the addresses of its four colours (text
    // background and foreground, title background and foreground).
    ServiceSlot<void(CFont* text, CFont* title, const COLORREF* textBack, const COLORREF* textFore,
                     const COLORREF* titleBack, const COLORREF* titleFore)>
        setDataTipStyle{"SettingsHooks.setDataTipStyle"};
    // True while a main frame exists (market names come from the descriptors only then).
    ServiceSlot<bool()> hasMainFrame{"SettingsHooks.hasMainFrame"};
    // The program's main window, which answers the tool-tip request; null without one.
    ServiceSlot<HWND()> getMainWindow{"SettingsHooks.getMainWindow"};
    // Shows the data tip at a point with a title and a text, once the cursor has rested for the delay
    // (ms; 0: the tip's own show delay), or hides it.
    ServiceSlot<void(int x, int y, const CString& title, const CString& text, int flags, int delay)>
        showDataTip{"SettingsHooks.showDataTip"};
    ServiceSlot<void()> hideDataTip{"SettingsHooks.hideDataTip"};
    // The instruments selected in the active view of the current main frame; false without one.
    ServiceSlot<bool(StockInfoArray& selected)> getSelectedStocks{"SettingsHooks.getSelectedStocks"};
};
SettingsHooks& GetSettingsHooks();

class CPublicData {
public:
    static constexpr const char* kSelfBlock = "自选商品";
    // Colours by id (2 to 185; the indicator lines 97 to 119 live in m_indicatorLineColors).
    static constexpr int kColorSlots = 186;
    static constexpr int kBuiltInFontCount = 48;
    static constexpr int kSoundFileCount = 7;
    // The arrow, then the program's own cursors in the order code elsewhere picks them by.
    static constexpr int kCursorCount = 13;

    CPublicData();
    CPublicData(const CPublicData&) = delete;
    CPublicData& operator=(const CPublicData&) = delete;
    virtual ~CPublicData();
    // Stores and loads nothing.
    virtual void Serialize(CArchive& ar);

    // Settings files. A first file left empty takes the second; with neither the default file.
    int ReadSetting(const char* section, const char* key, CString* out, CString file, CString secondFile);
    int WriteSetting(const char* section, const char* key, const char* value, CString file,
                     CString secondFile);
    int ReadSettingSection(const char* section, CStringArray* out, CString file, CString secondFile);
    int ReadSettingInt(const char* section, const char* key, int* out, const char* file);
    int ReadSettingIntList(const char* section, const char* key, CUIntArray* out, const char* file);
    // 2 adds the key, 3 deletes it from every section, 4 from the section, 6 renames it everywhere.
    int EditSettingKey(const char* key, const char* section, const char* file, char kind, const char* newKey,
                       const char* secondFile);

    // Builds every built-in colour, font and option with the start-up state around them. Once.
    int InitDefaults();
    // The built-in font entry of that id (also those the look-up by id does not list).
    FontProperty* GetBuiltInFont(short id);

    // Option words.
    void SetOptionBits(DWORD mask1, DWORD mask2);
    void ClearOptionBits(DWORD mask1, DWORD mask2);
    int TestOptionBits(DWORD mask1, DWORD mask2) const;
    // Replaces both option words at once.
    void SetOptionWords(const DWORD (&words)[2]);
    double GetFontZoom() const;

    // Window style and current templates.
    int LoadWindowStyle();
    CString GetWindowStyleName() const;
    int TestWindowStyle(int mask) const;
    CStringArray* ListWindowStyles();
    int GetCurrentTemplates(CString& colour, CString& font, CString& key);
    int SetCurrentTemplates(const CString& colour, const CString& font, const CString& key);

    // Font zoom in steps of 0.1 within 0.7 to 1.3, counted in whole tenths; 0 steps go back to 1.0.
    // 1 when the factor changed.
    int ZoomFonts(int steps);
    // 1 when one step up (or down) would leave the range.
    int IsFontZoomAtLimit(int up) const;

    // Block files.
    int ReadBlockStocks(StockInfoArray* pStocks, LPCSTR name, int search, const CodeInfo* pKey,
                        CListCtrl* pList, CStringArray* pNames);
    void ReadBlockCodes(LPCSTR name, StockInfoArray& stocks);
    int BlockHasStock(LPCSTR name, const StockUserInfo* pStock);
    void GetBlockStocksExcept(LPCSTR name, const StockInfoArray& except, StockInfoArray& stocks);
    int UpdateBlock(LPCSTR name, BlockUpdateMode mode, void* pData, const CString& section, BOOL systemBlock);
    // Moves the block's file to the new name, then renames the block's key in every section of the
    // definitions ("block.def" for a system block, else "UsrDefblock.def"; the new key goes last in
    // its section). 0 with nothing changed when either name is refused or the file cannot be moved
    // (the system's error is then the thread's last error).
    int RenameBlock(LPCSTR oldName, LPCSTR newName, BOOL systemBlock);
    void ToggleSelfStock(const StockUserInfo* pStock);
    int EnumBlocks(int kind, CStringArray* pNames, CListCtrl* pList, const CString& lookFor);
    int BlockExists(LPCSTR name);
    int LoadSystemBlockNames();
    // The names listed afresh, after new system blocks came.
    int ReloadSystemBlockNames();
    CString GetSystemBlockName(int index) const;
    CString GetSelfBlockName() const { return m_selfBlockName; }

    // Look-ups by id and key.
    ColorProperty* GetColorProperty(short id);
    ColorProperty* GetColorPropertyAt(short index);
    FontProperty* FindFontProperty(short id);
    ZovSettingProperty* FindOptionById(short id);
    ZovSettingProperty* FindSettingProperty(int key);
    // The integer at the start of the option's value text; 0 without an entry.
    int GetOptionInt(int key);
    ColorPropertyArray* GetColorList() { return &m_colorList; }
    ColorPropertyArray* GetEditableColorList() { return &m_editableColorList; }
    FontPropertyArray* GetFontList() { return &m_fontList; }

    // Formula glue.
    CMapVariabile* GetGlobalVariables();
    // The formula of that name and kind in the formula table; the name's ASCII letters fold.
    CExpression* FindFormula(const CString& name, BYTE kind);
    CMapVariabile* GetFormulaParams(const CString& name, BYTE kind);
    // Fills the host context once: the three tables, the event handler, the data source, the
    // indicator-line colours, an empty tool-image slot, then the caller's pointers. Its size.
    int BuildHostContext(std::initializer_list<void*> furtherPointers = {});
    void** GetHostContext() { return m_hostContext.GetData(); }
    // The answer to the formula library's request for the context: the array's address.
    LRESULT GetHostContextAnswer() { return reinterpret_cast<LRESULT>(&m_hostContext); }
    CString& GetGlobalFormulaName(CString& out, int index);
    CString& GetAdjacentGlobalFormulaName(CString& out, const CString& current, BOOL next);

    // Block conveniences.
    int FindBlocksWithStock(const StockUserInfo* stock, CStringArray* out, const CString* group);
    int UpdateBlockStocks(const CString& name, const StockInfoArray* stocks, BOOL add);

    // Market and block titles.
    CString GetMarketName(WORD market);
    CString GetBlockTitle(const CodeInfo* linkCode);
    int GetMarketOfCommand(int id);
    int GetCommandOfMarket(WORD key, int index);

    // Web addresses, help texts and tips.
    CString GetUrl(const CString& section, const CString& key);
    CString GetHelpID(const CString& caption);
    // 1 when the http or https address answers with status 200 within the time-out.
    int IsUrlReachable(const CString& url);
    void ShowTipMessage(int x, int y, const CString& title, const CString& text, int unused, int flags,
                        int delay = 0);
    // Title and text from the string table; nothing when either is missing.
    void ShowTipMessageById(int x, int y, UINT titleId, UINT textId, int unused);
    void HideTip();
    LRESULT SendToMainFrame(CWnd* owner, int toolId, const CString& title, const CString& text, int left,
                            int top, int right, int bottom);
    // The main window's data tip for the owner's screen area, shown once the cursor has rested there
    // for the delay (ms).
    LRESULT ShowDataTip(CWnd* owner, int delay, const CString& title, const CString& text, const RECT& area);

    // Profile values whose section (and key, for the ByIds forms) are string-table ids; nothing
    // without an application object or a text for an id.
    static int GetProfileIntByIds(UINT sectionId, UINT keyId, int defaultValue);
    static int GetProfileIntById(UINT sectionId, LPCSTR key, int defaultValue);
    static int WriteProfileIntByIds(UINT sectionId, UINT keyId, int value);
    static int WriteProfileIntById(UINT sectionId, LPCSTR key, int value);
    static CString GetProfileStringByIds(UINT sectionId, UINT keyId, LPCSTR defaultValue);
    static CString GetProfileStringById(UINT sectionId, LPCSTR key, LPCSTR defaultValue);
    static int WriteProfileStringByIds(UINT sectionId, UINT keyId, LPCSTR value);
    static int WriteProfileStringById(UINT sectionId, LPCSTR key, LPCSTR value);
    // Brings the quote-hover and tick-time colours in line with the colour scheme.
    void ApplyLookColours();
    int ReadFontAddSize(int commandId, int unused);

    // The star-field chart: which parts of the quote its fields need, and one field's value.
    int GetStarFieldMasks(int* firstMask, int* secondMask, std::initializer_list<int> fieldIds);
    double GetStarFieldValue(const RealtimeQuoteRecord* quote, const StockUserInfo* stock, int priceUnit,
                             int unused, UINT fieldId);

    // Drawing and formatting helpers.
    // One-pixel lines from the near colour at the top (direction 0) or left (1) towards the far one;
    // a range draws its slice of the whole gradient.
    void FillGradientRect(HDC dc, RECT rect, int direction, float farColour, COLORREF nearColour,
                          const RECT* range);
    void FillGradientBands(HDC dc, const RECT* rect, COLORREF start, COLORREF end, int horizontal);
    // 1 a box with depth, 2 a cylinder, else a plain gradient.
    void DrawShadedBar(HDC dc, RECT rect, int shape, float colour, COLORREF second);
    // The text in the rise, fall or flat colour by its sign; the width of the text.
    int DrawSignedText(HDC dc, CString text, int x, int y, COLORREF colour, int showArrow, int draw,
                       int keepSign, int rightAlign, int right, int bottom, UINT format, COLORREF background);
    // YYYYMMDD, MMDDhhmm of this year, or Y*100000000 + MMDDhhmm from 1990: local seconds, or -1.
    long long DateNumberToTime(int dateNumber);
    char GetGroupMarkChar(int row);
    static CString GetWeekdayName(int day);
    // Appends a stamped entry to "error.dat" in the program folder.
    static void WriteErrorLog(const void* data, int length);
    static int LoadBitmapFromFile(CBitmap& bitmap, const CString& path,
                                  CArray<RGBQUAD, const RGBQUAD&>* colours);
    // Loads or stores the object; a store replaces the file only when the object stored whole.
    int SerializeObjectFile(int loading, CObject* object, const CString& path);

    // Text drawing: aligned in the rectangle, the decimals of a number in a second font when one is
    // given on a single line; the x where the text starts.
    int DrawTextInRect(HDC dc, const char* text, int count, RECT* rect, UINT format, HFONT decimalFont,
                       BOOL useTextOut);
    SIZE GetTextSize(HDC dc, const char* text, int count);
    // A trading-signal mark at the rectangle's top-left: low word buy (non-zero) or sell, high word
    // the shape.
    void DrawArrowMark(CDC* dc, RECT rect, COLORREF colour, DWORD kind);
    // A new font the caller owns; flag 2 bold, 4 italic, 8 underline.
    CFont* CreateFont(const char* face, int pixelHeight, int flags);
    // The underlined link font of the given font, two units smaller; false when the font cannot be
    // read.
    static bool LinkFontOf(HFONT font, LOGFONT* out);
    // The object's one solid brush, now of this colour.
    CBrush* GetSolidBrush(COLORREF colour);
    int SplitText(const CString& text, const char* delimiters, CStringArray* out);
    CString GetCodeText(CString& out, const CodeInfo* code);

    ColorProperty m_colors[kColorSlots];
    FontProperty m_fonts[kBuiltInFontCount];
    HCURSOR m_cursors[kCursorCount] = {};
    CString m_soundFiles[kSoundFileCount];
    ReportTipStyle m_reportTipStyle;
    std::map<std::string, std::unique_ptr<FaceImage>> m_faceImages;
    float m_fontZoom = 0.0f;
    CMapVariabile* m_formulaTable = nullptr;
    CMapVariabile* m_formulaTable2 = nullptr;
    CMapVariabile* m_formulaTable3 = nullptr;
    // The formula engine's built-in functions, handed back when the data source is registered.
    CSystemFun* m_systemFunctions = nullptr;
    CPtrArray m_hostContext;
    // The formula engine's process-wide data source, also handed to the formula library with the
    // host context.
    std::unique_ptr<CUODataSource> m_dataSource;
    // The 16 x 16 tool pictures handed to the formula library with the host context; made with it.
    std::unique_ptr<CImageListEx> m_toolImages;
    // Where that source reads the professional finance files and block lists.
    std::unique_ptr<ProfFinanceStore> m_financeStore;
    ColorPropertyArray m_indicatorLineColors;
    std::unique_ptr<CStringArray> m_systemBlockNames;
    CString m_selfBlockName;
    CString m_defaultIndexCode;
    signed char m_klineValueLimit = 0;
    DWORD m_optionBits[2] = {0, 0};
    // How instruments chosen in tables open: with kPageOpenChartsFirst in their chart pages (the
    // technical analysis or the intraday trend) rather than their market's default page.
    static constexpr DWORD kPageOpenChartsFirst = 0x1;
    DWORD m_pageOpenFlags = 0;
    ColorPropertyArray m_colorList;
    FontPropertyArray m_fontList;
    ColorPropertyArray m_editableColorList;
    OptionPropertyArray m_optionList;
    OptionPropertyMap m_optionMap;
    ColorPropertyArray m_defaultColors;
    FontPropertyArray m_defaultFonts;
    OptionPropertyArray m_defaultOptions;
    WindowStyle m_windowStyle;
    CDavudiRarEvir m_davudiRarEvir;
    std::unique_ptr<UserRights> m_userRights;
    // The markets the login lets the user see.
    MarketSet m_allowedMarkets;
    BYTE m_loginBlock[14] = {};
    // After each login: the servers and the rights texts the login's worker gave, and the editions
    // whose accounts may use the chat program (the list begins with the edition name).
    CStringArray m_serverList;
    CStringArray m_rightsTexts;
    CString m_chatPermission;
    // Connections made since the last login.
    int m_connectionCounter = 0;
    CString m_loginText;
    int m_accountState = -1;
    int m_accountKind = 0;
    int m_accountTime = 0;
    int m_accountFlags = 0;
    // The signed-in account's coins and the account service's text with them, as its last balance
    // notice gave them.
    int m_coinBalance = 0;
    CString m_coinText;
    BYTE m_iconFlashingOff = 0;
    std::unique_ptr<GraphicPromptHolder> m_graphicPrompts;

private:
    // What the engine used before this object registered its own.
    CUODataSource* m_previousDataSource = nullptr;
    ProfFinanceStore* m_previousFinanceStore = nullptr;
    std::unique_ptr<CBrush> m_solidBrush;

    void BuildBuiltInColours();
    void BuildBuiltInFonts();
    void BuildBuiltInOptions();
    void ApplyDefaultOptionBits();
    void LoadFaceImages();
    void LoadCursors();
    void ReleaseCursors();
    void LoadFontZoom();
    void StoreFontZoom() const;
};

// The one settings object, made on first use.
CPublicData* GetPublicData();
// The settings' colour of that id (2 to 185), whether or not the settings list it for editing.
inline ColorProperty& SettingsColourEntry(short id) {
    return GetPublicData()->m_colors[id];
}
inline COLORREF SettingsColour(short id) {
    return SettingsColourEntry(id).colour;
}
// The colour the settings list under that id; the fallback where they list none.
inline COLORREF SettingsColour(short id, COLORREF fallback) {
    const ColorProperty* entry = GetPublicData()->GetColorProperty(id);
    return entry != nullptr ? entry->colour : fallback;
}

// The blocks the program itself keeps ("自选商品", "综合板块", "悬浮看盘板块", "热门商品", "自选一",
// "自选二", "自选三", compared ignoring case): no dialog or menu deletes them or gives them a new name.
bool IsProtectedBlockName(CString name);
// Ends the settings object (storing what it stores at its end); the next use makes it afresh, as at
// the program's start. Tests start from fresh settings through it.
void ResetPublicData();

// Rebuilds "block.def" from the previous copy and the user definitions when it was replaced.
int RefreshBlockDefinitions();
// The period of automatic page turning from option 26165 (seconds as text), in ms; an unset period
// means every second and is stored so.
UINT AutoPageTurnPeriodMs();

// The formula library's events about its formulas (see host_context.h).
int FormulaEventHandler(void* object, void* second, void* third, char event);
// Forgets the table of global variables (the formulas in it belong to the formula library).
void DeleteGlobalVariables();

// The folder of the program module with its trailing backslash.
CString GetModuleDir();

// The window-style file in the Setting folder.
CString GetWindowStyleFile();
