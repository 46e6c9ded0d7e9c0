#pragma once
// The pane of the star-field page: every instrument of a category (a market, a block or a list of
// codes) as a star placed by two columns, a finance column across and a quote column up. The pane
// owns the category, its instruments and their stars; it asks the quote server for the two columns
// of all of them in one request, fills the stars from the answer and from pushed quotes, and keeps
// the chosen columns in the profile.
#include "lmr/chart/drawing/cut_base.h"
#include "lmr/chart/drawing/figures/bar_information.h"
#include "lmr/services/service_slot.h"

#include "common/formula/stock_link_param.h"

#include <memory>
#include <vector>

class CDragObjManager;
class CDrawTStarField;

// The caption of a report column, for the axis menus; false for a column the column dictionary does
// not know, which the menus leave out.
inline ServiceSlot<bool(WORD column, CString* caption)> StarAxisColumnCaption{"StarAxisColumnCaption"};

// One star: the values of the two columns for its instrument.
struct StarFieldItem {
    static constexpr WORD kSelected = 0x100;
    double x = 0;
    double y = 0;
    // 0 latest above the previous close (or no quote), 1 below, 2 equal.
    BYTE state = 0;
    WORD flags = 0;
    StockUserInfo* stock = nullptr;
};

class CCutStarField : public CCutBase {
    DECLARE_DYNCREATE(CCutStarField)

public:
    static constexpr WORD kDefaultXColumn = 11157;
    static constexpr WORD kDefaultYColumn = 10049;
    static constexpr WORD kAskType = 0x0202;
    static constexpr UINT kAxisChoices = 20;

    CCutStarField();
    CCutStarField(const RECT& rect, CUOView* view, StockUserInfo* stock, DWORD style);
    ~CCutStarField() override;
    // Frees the figure with its drag group and the stars.
    void FreeData() override;
    CCutStarField(const CCutStarField&) = delete;
    CCutStarField& operator=(const CCutStarField&) = delete;

    // Shows the category of the record (null: the view's page record): its instruments from the main
    // frame, the stars gone until the next answer. 0 in every case.
    virtual int SetCategory(const StockLinkParam* record);
    void RequestData() override;
    // The one request for both columns of every instrument of the category; without any quote field
    // the stars are built from the local records at once and nothing is asked.
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int unused,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    void OnAnswer(const AnswerView& received, CUOView* view) override;
    // Hands the view the value texts of the star under the mouse (command 30010) for its data
    // window, titled "星空图" when they carry no title of their own; the view's answer.
    int ShowValueTip(UINT flags, int x, int y, CUOView* view, int kind) override;
    // A record choosing an instrument selects its star; TRUE only for such a record.
    BOOL ApplyWizardData(int unused, std::vector<ZovWizardData>* data) override;
    // The axis choices of the menu; 1 when the command was one of them.
    BOOL OnCommand(UINT id, int code) override;
    // The pane and its figure take the rectangle; 0 without a figure.
    BOOL SetRect(const RECT& rect, CUOView* view) override;
    // The pane's menu 26039 inside the figure's chart, else -1.
    int HitTestCommand(POINT point, int x, int y) override;
    // Page keys step through the view's instruments, Enter picks the star at the cursor, the arrows,
    // Home and End move the cursor within the chart; 1 when taken.
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) override;
    using CCutBase::OnKeyDown;
    // The cross at the stored cursor.
    void Draw(CDC* dc, CUOView* view) override;
    // The figure under the point becomes the current child and takes the point; the cursor moves
    // there and the value texts follow it. 0.
    int HitTestHandles(int x, int y, CUOView* view, int message, int flags) override;
    // The pane base's handling, then the two cursor labels placed beside the point on the axes; 0
    // without a figure or labels.
    BOOL OnMouseMove(UINT flags, int x, int y, CUOView* view) override;
    // The cursor lives over the figure's chart: the pane base keeps the labels there.
    RECT GetCursorRect() override;
    // The cursor cross in XOR lines across the current child's chart, where the point lies in it; the
    // point becomes the cursor either way.
    void DrawCursorCross(CDC* dc, int x, int y);
    // Erases the cross at the cursor and draws it at the point, on the view's window.
    void MoveCursor(int x, int y, CUOView* view);
    // Fills the axis sub-menus of the pane's menu (a CMenu) with the columns the profile offers and
    // marks the columns in use: the X choice as the radio item, the Y choice and a matching preset
    // pair checked. No extra item.
    CString* GetExtraMenuText(void* menu) override;
    // Type 2 saves a picture; any other type writes the stars as a text file. 1, or -1 with nothing
    // to write or when the file cannot be written.
    int Export(const char* fileName, int type, HWND window) override;

    // The first star and the number of stars, or null and 0 before the first build.
    StarFieldItem* GetItems(int* count);
    void GetAxisColumns(WORD* x, WORD* y) const;
    // The stock becomes the pane's and its star (the first of the stock's without one) the selected.
    void SelectStock(StockUserInfo* stock, StarFieldItem* star);
    // quote: the 28 values of the quote record, extension: its 6 further values; either may be null.
    void FillItem(StarFieldItem* star, const LONG* quote, const LONG* extension, StockUserInfo* stock);
    // The stars anew from packed records (a code, then one value per field bit), or without data from
    // the local records of the category's instruments.
    void BuildItems(const BYTE* data, int length, DWORD fieldMask, DWORD extensionMask);

    const StockLinkParam& GetCategory() const { return category; }
    const CString& GetCategoryName() const { return categoryName; }
    const std::vector<StockUserInfo*>& GetStocks() const { return stocks; }
    CDrawTStarField* GetFigure() const { return figure; }
    CUOBase* GetCurrentChild() const { return current; }
    const TextPair& GetValueTexts() const { return valueText; }
    POINT GetCursor() const { return POINT{cursorX, cursorY}; }
    void SetCursor(int x, int y) {
        cursorX = x;
        cursorY = y;
    }

private:
    void InitStarField();
    void CreateFigure();
    // The figure lays itself out again for the stars.
    void Relayout();
    void RefetchStocks(const StockLinkParam& record);
    std::vector<BYTE> BuildAsk(const StockUserInfo* stock, BYTE serial, DWORD fieldMask,
                               DWORD extensionMask) const;
    BOOL RefillFromQuotes(const BYTE* packet, int length);
    void SaveColumns() const;

    std::unique_ptr<std::vector<StarFieldItem>> stars;
    WORD xColumn = kDefaultXColumn;
    WORD yColumn = kDefaultYColumn;
    StockLinkParam category{};
    CString categoryName;
    std::vector<StockUserInfo*> stocks;
    int cursorX = -1;
    int cursorY = -1;
    CDrawTStarField* figure = nullptr;
    // The child last found under the mouse; the figure after creation.
    CUOBase* current = nullptr;
    TextPair valueText;
    // The figure's drag group.
    std::vector<std::unique_ptr<CDragObjManager>> dragGroups;
};
