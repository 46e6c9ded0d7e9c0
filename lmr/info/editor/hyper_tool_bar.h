#pragma once
// The formatting tool bar of the article editor: buttons, a font-name and a font-size box, bound to
// one editor. The dialog hands it the button commands (OnButton) and the editor's reports
// (OnEditorNotify); every editing action runs through Execute, whatever asked for it.
#include "lmr/info/editor/html_editor.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/tool_bar.h"

#include <map>
#include <memory>
#include <vector>

class CFOPopupColorPaletteWnd;

struct tagHYPERTOOL_BUTTONINFO {
    int nPosition;
    UINT nID;
    UINT nStyle; // 0 push button, 1 separator or placeholder, 2 check button
    int nImageOrWidth;
};

class CHyperToolBar : public CToolBar {
public:
    static constexpr UINT kButtonResource = 468;
    static constexpr UINT kFontNameBox = 33372;
    static constexpr UINT kFontSizeBox = 33373;
    static constexpr UINT kFirstButton = 33372;
    // The buttons, by the ids they send.
    static constexpr UINT kParagraphButton = 33374;
    static constexpr UINT kBoldButton = 33375;
    static constexpr UINT kItalicButton = 33376;
    static constexpr UINT kUnderlineButton = 33377;
    static constexpr UINT kStrikeButton = 33378;
    static constexpr UINT kTextColourButton = 33379;
    static constexpr UINT kHighlightColourButton = 33380;
    static constexpr UINT kPageColourButton = 33381;
    static constexpr UINT kPlainTextButton = 33382;
    static constexpr UINT kLinkButton = 33383;
    static constexpr UINT kTableButton = 33384;
    static constexpr UINT kImageButton = 33385;
    static constexpr UINT kIdleButton = 33386;
    static constexpr UINT kAlignRightButton = 33387;
    static constexpr UINT kCentreButton = 33388;
    static constexpr UINT kAlignLeftButton = 33389;
    static constexpr UINT kNumberedListButton = 33390;
    static constexpr UINT kBulletedListButton = 33391;
    static constexpr UINT kRuleButton = 33392;
    static constexpr UINT kFunctionsButton = 33395;
    static constexpr UINT kUndoButton = 33396;
    static constexpr UINT kRedoButton = 33397;
    static constexpr UINT kOpenButton = 33398;
    static constexpr UINT kSaveButton = 33399;
    static constexpr UINT kCutButton = 33400;
    static constexpr UINT kCopyButton = 33401;
    static constexpr UINT kPasteButton = 33402;
    static constexpr UINT kLastButton = kPasteButton;
    static constexpr UINT kDesignButton = 33393;
    static constexpr UINT kSourceButton = 33394;
    static constexpr UINT kSizeTimer = 33403;
    static constexpr UINT kSizeDelay = 200;
    static constexpr UINT kNoColorCommand = 0xFFFF;

    CHyperToolBar();
    ~CHyperToolBar() override;

    BOOL AttachEditor(int resource, CHtmlEditor* editor, CWnd* addressWindow, CWnd* unused);
    void OnButton(UINT id);
    void Execute(UINT code);
    void OnEditorNotify(UINT code);
    void SetFont(CFont* font, BOOL redraw);
    void SetToolAllowed(UINT id, int allowed);
    void EnableTool(UINT id, BOOL flag);
    void ShowColorPalette(UINT code, int position, COLORREF colour);
    void OnColorChosen(COLORREF colour);

    const std::vector<tagHYPERTOOL_BUTTONINFO>& GetItems() const { return m_items; }
    CComboBox& GetFontNameBox() { return m_fontName; }
    CComboBox& GetFontSizeBox() { return m_fontSize; }
    CFOPopupColorPaletteWnd* GetPalette() const { return m_palette.get(); }
    // The text, highlight, page and cell colours as texts.
    const CString& GetColorText(int which) const { return m_colorTexts[which]; }

    // The rule and paragraph property commands.
    void EditRuleProperties();
    void EditParagraphProperties();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void buildItems();
    void createBoxes();
    // The functions menu of the editor's mode at the mouse; the command chosen, 0 when dismissed.
    UINT functionsMenu();
    void onSizeTimer();
    void onModeChanged(UINT mode);
    void updateChecks();
    void updateBoxes();
    void showError(LPCTSTR text);
    BOOL exec(UINT command, const platform::EditValue& value);
    void chooseFullColor(COLORREF start);

    std::vector<tagHYPERTOOL_BUTTONINFO> m_items;
    std::map<UINT, int> m_allowed;
    CWnd* m_pAddressWnd = nullptr;
    CHtmlEditor* m_pEditor = nullptr;
    UINT m_nLastMode = 0;
    CComboBox m_fontName;
    CComboBox m_fontSize;
    BOOL m_bBoxesCreated = FALSE;
    HFONT m_hFont = nullptr;
    CString m_colorTexts[4];
    COLORREF m_colors[4];
    UINT m_nPendingColorCommand = kNoColorCommand;
    std::unique_ptr<CFOPopupColorPaletteWnd> m_palette;
    BOOL m_checks[10] = {};
    CString m_strLastFontName;
    CString m_strLastFontSize;
    BOOL m_bShowingValue = FALSE;
};
