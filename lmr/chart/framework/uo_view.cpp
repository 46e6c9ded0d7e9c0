/*
 * Holds the state of one chart page and passes most requests on to its current pane. Panes come
 * from a table of fixed slots and from a registry of created ones, and a view can borrow both from
 * another view. The page record and the stock list say which instrument is shown and which comes
 * next. Panes are raw pointers, so whatever deletes one must first clear the current pane if it is
 * the same.
 */
#include "lmr/chart/framework/uo_view.h"

#include "lmr/chart/framework/supper_kline_dc.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"

#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"
#include "platform/base/global_memory.h"
#include "platform/base/win_geometry.h"
#include "platform/gdi/cdc.h"
#include "platform/window/message_api.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// The slots whose panes this view deletes. A slot that holds another view's pane, as
// CopyLayoutFrom fills them, must stay out of this list, or the pane would be deleted twice.
constexpr CUOView::CutWord kOwnCutWords[] = {
    CUOView::kCutStarField,  CUOView::kCutGann,     CUOView::kCutKLine,       CUOView::kCutTrend,
    CUOView::kCutIndexTrend, CUOView::kCutBreadth,  CUOView::kCutClassIndexA, CUOView::kCutClassIndexB,
    CUOView::kCutShSzIndex,  CUOView::kCutBasicInfo};

// One row of the period tables. The next and prev fields run through the same ring in opposite
// directions, while nextBasic steps through 1 to 9 alone.
struct UOPeriodStep {
    int period;
    int next;
    int prev;
    int nextBasic;
};

// The long ring goes 1, 15, 2, 16, 3, 4, 5, 11, 12, 6, 7, 8, 13, 14 and back to 1. Period 9 is off
// that ring and leads to 6 both ways. A new row has to be linked from both neighbours, or stepping
// forward and back stops matching.
constexpr UOPeriodStep kUOPeriodSteps[] = {
    {1, 15, 14, 2}, {2, 16, 15, 3}, {3, 4, 16, 4},  {4, 5, 3, 5},  {5, 11, 4, 6},
    {6, 7, 12, 7},  {7, 8, 6, 8},   {8, 13, 7, 9},  {9, 6, 6, 1},  {11, 12, 5, 6},
    {12, 6, 11, 6}, {13, 14, 8, 6}, {14, 1, 13, 6}, {15, 2, 1, 6}, {16, 3, 2, 6},
};

const UOPeriodStep* FindUOPeriodStep(int period) {
    for (const UOPeriodStep& step : kUOPeriodSteps)
        if (step.period == period)
            return &step;
    return nullptr;
}

bool SameCodeText(const char* a, const char* b) {
    // All six characters count, including zeros behind a short code, and letter case does not. The
    // cast is needed because toupper is undefined for negative char values.
    for (int i = 0; i < 6; ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The 1-based position of the first stock whose code text equals the record's, or -1.
int FindStockOfRecord(const std::vector<StockUserInfo*>& stocks, const StockLinkParam* record) {
    // The result is a direct subscript: a match on the first entry gives 0. NextStock uses it that
    // way.
    for (size_t i = 0; i < stocks.size(); ++i)
        if (stocks[i] != nullptr && SameCodeText(stocks[i]->code.code, record->code.code))
            return static_cast<int>(i);
    return -1;
}

} // namespace

CreatedDrawObjInfo::~CreatedDrawObjInfo() {
    if (cut == nullptr)
        return;
    // The pane drops its data even when it is only borrowed; ownership decides just the delete
    // that follows.
    cut->FreeData();
    if (ownsCut)
        delete cut;
}

StockLinkParam* CreatedDrawObjInfo::Refresh() {
    // The record follows the stock's current code, except for an index market, which keeps the
    // code it was created with.
    if (!IsShSzIndex(record.code.market) && stock != nullptr)
        record.code = stock->code;
    return &record;
}

CUOView::CUOView() : picture(std::make_unique<CBitmap>()) {
    ResetViewState();
    // Has to come after the reset, which clears this pointer.
    selfView = this;
}

CUOView::~CUOView() {
    // The qualified name picks this class's version, the one that still exists during destruction.
    CUOView::FreeCreatedObjects();
}

// Forgets the pane pointers and the page block without freeing them, so it suits a new view or one
// whose objects FreeCreatedObjects has already released.
void CUOView::ResetViewState() {
    state = kInitialState;
    subType = 0;
    viewType = 0;
    displayMode = 1;
    pageBlock = nullptr;
    sharedPageBlock = nullptr;
    std::fill(std::begin(cutTable), std::end(cutTable), nullptr);
    keyRects.reset();
    linkedRegistry = nullptr;
    currentCut = nullptr;
    stockList.reset();
    overlayBitmap.reset();
    mainFrame = nullptr;
    selfView = nullptr;
    viewRect.SetRectEmpty();
    overlayRect.SetRectEmpty();
    rightPanelEnabled = 1;
    redrawMode = 2;
}

// Releases what the view owns: first the created panes, then the fixed slots and the page block. A
// pane must not be both an owned registry entry and in one of those slots, since each side deletes
// it.
void CUOView::FreeCreatedObjects() {
    // The current pane is forgotten with the pane that is deleted, never left pointing at it.
    for (const auto& entry : createdObjects)
        if (entry->ownsCut && entry->cut == currentCut)
            currentCut = nullptr;
    createdObjects.clear();
    const auto deleteOwnCut = [this](int word) {
        // The slot is emptied before the pane goes, so nothing that runs during the delete can
        // find it in the table.
        if (CUODrawObj* cut = std::exchange(cutTable[word], nullptr)) {
            if (cut == currentCut)
                currentCut = nullptr;
            cut->FreeData();
            delete cut;
        }
    };
    for (CutWord word : kOwnCutWords)
        deleteOwnCut(word);
    if (HGLOBAL block = std::exchange(pageBlock, nullptr)) {
        ::GlobalUnlock(block);
        ::GlobalFree(block);
    }
    deleteOwnCut(kCutRightPanel);
    stockList.reset();
    overlayBitmap.reset();
    FreeKeyRects();
}

void CUOView::SetPageRecord(const StockLinkParam* record) {
    if (record != nullptr)
        pageRecord = *record;
}

StockLinkParam* CUOView::GetLinkRecord() {
    // A created pane has a record of its own, which wins over the page's.
    if (CreatedDrawObjInfo* entry = FindCreatedObject(&createdObjects, currentCut, nullptr))
        return entry->Refresh();
    // Asking for the record also updates it: the page record takes the code of the stock now
    // shown.
    if (StockUserInfo* stock = GetStock())
        pageRecord.code = stock->code;
    return GetPageRecord();
}

// Rewrites the flags with the period in the low word and the display in the high word. The result
// is bits 8 to 15 of the old flags, not the old period.
int CUOView::SetPeriod(SHORT period) {
    const DWORD old = static_cast<DWORD>(pageRecord.flags);
    // Keeps the top byte and sets the one below it to 3. With old flags 0x02010106 and period 5
    // the new flags are 0x02030005 and the result is 0x0100. In special mode the whole display
    // word becomes 1.
    const DWORD display = IsSpecialMode() ? 1 : (((old >> 16) & 0xFF00) | 3);
    // The cast to WORD stops a negative period from spreading its sign into the display bits.
    pageRecord.flags = static_cast<LONG>((display << 16) | static_cast<WORD>(period));
    return static_cast<int>(old & 0xFF00);
}

int CUOView::NextPeriod(int period) {
    // -1 stands for the current period. A period without a row, such as 10, leads to 6.
    const UOPeriodStep* step = FindUOPeriodStep(period == -1 ? GetPeriod() : period);
    return step == nullptr ? 6 : step->next;
}

int CUOView::NextBasicPeriod(int period) {
    // The short cycle: 8 goes to 9 and 9 to 1, while the periods from 11 up all return to 6.
    const UOPeriodStep* step = FindUOPeriodStep(period == -1 ? GetPeriod() : period);
    return step == nullptr ? 6 : step->nextBasic;
}

int CUOView::PrevPeriod(int period) {
    const UOPeriodStep* step = FindUOPeriodStep(period == -1 ? GetPeriod() : period);
    return step == nullptr ? 6 : step->prev;
}

void CUOView::LinkPane(CUODrawObj* pane) {
    linkedPane = pane;
    answerReceivers->Link(pane);
}

bool CUOView::AnswersRequestOf(const CUOBase* object, const AnswerView& answer) {
    return answerReceivers->AnswersRequestOf(object, answer, ShowsLinkedAnswers() != FALSE);
}

void CUOView::AddObject(CUOBase* object) {
    if (object == nullptr)
        return;
    // Adding an object twice keeps one list entry, but joining the answers and setting the owner
    // frame are repeated.
    if (objectList.Find(object) == nullptr)
        objectList.AddTail(object);
    object->JoinAnswers(this);
    // Only drawing objects carry an owner frame; other objects are left as they are.
    if (CUODrawObj* drawn = dynamic_cast<CUODrawObj*>(object))
        drawn->SetOwnerFrame(GetChildFrame());
}

// Takes the object out of both lists without deleting it. The result is its place counted from 1,
// or 0 when it was not listed.
int CUOView::RemoveObject(CUOBase* object) {
    // A pending redraw goes first, so the redraw list cannot keep a pointer to an object that has
    // left the view.
    if (POSITION pending = redrawList.Find(object))
        redrawList.RemoveAt(pending);
    int position = 1;
    for (POSITION pos = objectList.GetHeadPosition(); pos != nullptr; ++position) {
        // GetNext moves the position on, so the one to remove is saved beforehand.
        const POSITION at = pos;
        if (objectList.GetNext(pos) == object) {
            objectList.RemoveAt(at);
            return position;
        }
    }
    return 0;
}

void CUOView::RemoveAllObjects() {
    objectList.RemoveAll();
    redrawList.RemoveAll();
}

std::vector<StockUserInfo*>* CUOView::GetStockList() {
    if (!stockList)
        stockList = std::make_unique<std::vector<StockUserInfo*>>();
    // With a side window and no chosen index, the caller gets the list emptied.
    if (stockIndex == -1 && HasSideWindow())
        stockList->clear();
    return stockList.get();
}

int CUOView::SetStockList(const StockLinkParam* record, const std::vector<StockUserInfo*>* list, int index) {
    // The view's own list must not go further: it would be cleared before it was copied.
    if (stockList && list == stockList.get())
        return stockIndex;
    if (stockList)
        stockList->clear();
    else
        stockList = std::make_unique<std::vector<StockUserInfo*>>();
    // Stored before the record is checked, so a call with a null record still empties the list and
    // sets the index.
    stockIndex = static_cast<SHORT>(index);
    if (record == nullptr)
        return 0;
    if (list != nullptr && !list->empty()) {
        *stockList = *list;
        // A given index is trusted as it is; -1 asks for a search by the record's code.
        if (stockIndex == -1)
            stockIndex = static_cast<SHORT>(FindStockOfRecord(*stockList, record));
        return stockIndex;
    }
    if (mainFrame == nullptr)
        return -1;
    // Works on a copy, so the caller's flags stay as they are while 0x100 makes the frame list the
    // record's market.
    StockLinkParam copy = *record;
    copy.flags = 0x100;
    int count = 0;
    mainFrame->FillStockList(&copy, &count, stockList.get(), nullptr);
    // A code missing from the filled list leaves the index the caller passed.
    const int found = FindStockOfRecord(*stockList, record);
    if (found != -1)
        stockIndex = static_cast<SHORT>(found);
    return stockIndex;
}

StockUserInfo* CUOView::NextStock(const StockUserInfo* stock, BOOL forward) {
    // With a list and an index, the stock argument is ignored and the step starts from the index.
    if (stockList && stockIndex != -1) {
        const int count = static_cast<int>(stockList->size());
        if (count == 0)
            return nullptr;
        // Wraps at both ends: with three stocks, forward from 2 gives 0 and back from 0 gives 2.
        // The new index is kept, so repeated calls walk on.
        int next = stockIndex + (forward ? 1 : -1);
        if (next >= count)
            next = 0;
        if (next < 0)
            next = count - 1;
        stockIndex = static_cast<SHORT>(next);
        return (*stockList)[static_cast<size_t>(next)];
    }
    if (stock == nullptr || mainFrame == nullptr)
        return nullptr;
    // Without a usable list the step is made in the main frame's table, from the given stock's
    // code and market.
    const CString code = CodeInfoToText(&stock->code);
    return forward ? mainFrame->NextStockInTable(code, stock->code.market, 1)
                   : mainFrame->PrevStockInTable(code, stock->code.market, 1);
}

void CUOView::DrawBackground(CDC* dc, RECT rect) {
    // A raster printer gets no background, so the chart colour does not fill the paper.
    if (dc == nullptr || dc->GetDeviceCaps(TECHNOLOGY) == DT_RASPRINTER)
        return;
    // An empty rectangle stands for the whole drawing area.
    if (::IsRectEmpty(&rect))
        GetDrawRect(&rect);
    CBrush brush;
    brush.CreateSolidBrush(GetChartBackColor());
    dc->FillRect(&rect, &brush);
}

void CUOView::SetCutOption(BOOL on) {
    if (currentCut == nullptr)
        return;
    // The option is noted on the owner view as well as on the pane.
    if (CUOView* owner = GetOwnerView())
        owner->cutOptionFlag = on ? 1 : 0;
    currentCut->SetCursorFlag(on);
}

void CUOView::SyncCutCursor(int flag) {
    if (currentCut != nullptr)
        currentCut->OnCursorSync(flag, RECT{});
}

// Borrows another view's panes, created objects and page block. These stay the other view's
// property, so it has to outlive their use here.
BOOL CUOView::CopyLayoutFrom(CUOView* other) {
    if (other == nullptr)
        return FALSE;
    // Each own slot is followed by one for a borrowed pane. The other view's own pane is taken
    // first; failing that, a still empty slot takes what the other view has itself borrowed, so
    // sharing passes along a chain of views.
    for (int own = kCutKLine; own <= kCutShSzIndex; own += 2) {
        if (other->cutTable[own] != nullptr)
            cutTable[own + 1] = other->cutTable[own];
        if (cutTable[own + 1] == nullptr)
            cutTable[own + 1] = other->cutTable[own + 1];
    }
    linkedRegistry = &other->createdObjects;
    sharedPageBlock = other->pageBlock;
    return TRUE;
}

CreatedDrawObjInfo* CUOView::FindCreatedObject(CreatedObjectRegistry* registry, const CUODrawObj* cut,
                                               const StockLinkParam* record) {
    if (registry == nullptr)
        return nullptr;
    // Either a matching pane or a matching record is enough. Records are compared byte by byte, so
    // a differing flag or name makes them different.
    for (const auto& entry : *registry)
        if ((cut != nullptr && entry->cut == cut) ||
            (record != nullptr && std::memcmp(&entry->record, record, sizeof(StockLinkParam)) == 0))
            return entry.get();
    // The linked registry is searched once: in the nested call it is the registry itself, which
    // ends the recursion.
    if (linkedRegistry != nullptr && linkedRegistry != registry)
        return FindCreatedObject(linkedRegistry, cut, record);
    return nullptr;
}

// Removes the pane's entry and picks the answer by direction: 0 for the entry after it, 1 for the
// one before, 2 for the removed entry itself.
CreatedDrawObjInfo* CUOView::TakeFrom(CreatedObjectRegistry* registry, const CUODrawObj* cut,
                                      std::unique_ptr<CreatedDrawObjInfo>* out, int direction) {
    const auto found = std::find_if(registry->begin(), registry->end(),
                                    [cut](const auto& entry) { return entry->cut == cut; });
    if (found == registry->end())
        return nullptr;
    const long index = found - registry->begin();
    const long last = static_cast<long>(registry->size()) - 1;
    // Refused before anything is removed when the wanted neighbour does not exist or the direction
    // is unknown.
    if ((direction == 0 && index == last) || (direction == 1 && index == 0) || direction < 0 || direction > 2)
        return nullptr;
    std::unique_ptr<CreatedDrawObjInfo> taken = std::move(*found);
    registry->erase(found);
    // With direction 2 the answer is the taken entry, which lives on only if the caller receives
    // it through out.
    CreatedDrawObjInfo* answer = taken.get();
    // The erase has moved the follower into the freed place. Taking B from A, B, C at index 1
    // finds C at index 1 and A at index 0.
    if (direction == 0)
        answer = (*registry)[static_cast<size_t>(index)].get();
    else if (direction == 1)
        answer = (*registry)[static_cast<size_t>(index - 1)].get();
    if (out != nullptr)
        *out = std::move(taken);
    return answer;
}

CreatedDrawObjInfo* CUOView::TakeCreatedObject(CreatedObjectRegistry* registry, const CUODrawObj* cut,
                                               std::unique_ptr<CreatedDrawObjInfo>* out, int direction) {
    if (registry == nullptr)
        return nullptr;
    // Null can mean an unknown pane or a refused direction; in both cases the linked registry is
    // tried next.
    if (CreatedDrawObjInfo* answer = TakeFrom(registry, cut, out, direction))
        return answer;
    if (linkedRegistry != nullptr && linkedRegistry != registry)
        return TakeFrom(linkedRegistry, cut, out, direction);
    return nullptr;
}

int CUOView::DeleteCurrentCreatedObject(int) {
    if (currentCut == nullptr)
        return 0;
    std::unique_ptr<CreatedDrawObjInfo> entry;
    // Direction 2 needs no neighbour, so this also works for the last remaining entry. The entry
    // is held until the function returns, after the current pane has been cleared.
    TakeCreatedObject(&createdObjects, currentCut, &entry, 2);
    // The entry deletes itself, and its pane when it owns it: the view no longer points at that pane.
    if (entry && entry->ownsCut && entry->cut == currentCut)
        currentCut = nullptr;
    return 1;
}

int CUOView::GetViewType(const StockLinkParam* record) {
    // Without a record the answer is the view's present type; otherwise it follows from the
    // record's type, and types not listed give 0.
    if (record == nullptr)
        return viewType;
    const LONG type = record->type;
    if (type >= 130 && type <= 153)
        return 0;
    switch (type) {
    case 16:
    case 17:
    case 19:
    case 20:
    case 25:
    case 26:
    case 28:
    case 29:
        return 6;
    case 18:
    case 27:
        return 9;
    case 21:
    case 22:
    case 23:
    case 30:
    case 31:
    case 32:
        return 7;
    case 36:
        return 5;
    case 96:
    case 113:
    case 115:
        return 3;
    case 105:
        return 4;
    case 114:
        return 15;
    case 116:
        return 17;
    default:
        return 0;
    }
}

int CUOView::ResetPanes(int flag) {
    objectList.RemoveAll();
    redrawList.RemoveAll();
    const int cleared = ClearSideWindow(flag);
    // The pane is detached before it is told, so there is no current pane while OnDataChanged
    // runs. Its result replaces that of the side window.
    CUODrawObj* cut = std::exchange(currentCut, nullptr);
    return cut != nullptr ? cut->OnDataChanged(flag) : cleared;
}

// Answers the current pane's stock, or else picks a source by view type. Several paths write the
// page record on the way, so this is more than a read.
StockUserInfo* CUOView::GetCurrentStock(int) {
    if (currentCut != nullptr)
        return currentCut->GetStock();
    CUODrawObj* ownPane = nullptr;
    switch (viewType) {
    case 1:
    case 2:
        if (HasSideWindow())
            return GetSideWindowStock();
        break;
    case 21:
        // A foreign code, when there is one, replaces the page's code before the lookup.
        if (const CodeInfo* foreign = GetForeignCodeRecord())
            pageRecord.code = *foreign;
        return GetStockUserInfo(&pageRecord.code, TRUE);
    case 23:
        return GetStockUserInfo(&pageRecord.code, TRUE);
    case 3:
        ownPane = cutTable[kCutTrend];
        break;
    case 4:
    case 5:
        ownPane = cutTable[kCutKLine];
        break;
    case 6:
    case 9:
        ownPane = cutTable[kCutIndexTrend];
        break;
    case 7:
        ownPane = cutTable[kCutBreadth];
        break;
    case 15:
        ownPane = cutTable[kCutStarField];
        break;
    default:
        break;
    }
    // The picked own pane's instrument, when it has one, is the one the page shows.
    if (ownPane != nullptr && ownPane->GetStock() != nullptr)
        return ownPane->GetStock();
    // Last resort when neither a pane nor a side window answers: the page record itself is
    // switched to this code, and later reads of it see the change.
    pageRecord.code.market = 0x8100;
    // The zeros overwrite the rest of a longer earlier code, which the six-character comparison
    // would otherwise still see.
    std::memcpy(pageRecord.code.code, "USD\0\0\0", sizeof(pageRecord.code.code));
    return GetStockUserInfo(&pageRecord.code, TRUE);
}

void CUOView::SetCurrentStock(const StockUserInfo* stock) {
    if (stock == nullptr)
        return;
    // The pane and the page record are set together so that they name the same instrument.
    if (currentCut != nullptr)
        currentCut->SetStock(stock);
    pageRecord.code = stock->code;
}

int CUOView::CollectStocks(std::vector<StockUserInfo*>* stocks, int) {
    if (stocks == nullptr)
        return 0;
    if (StockUserInfo* stock = GetStock())
        stocks->push_back(stock);
    // Counts everything in the list, including what the caller had put there before.
    return static_cast<int>(stocks->size());
}

CUODrawObj* CUOView::GetMainCut(int type) {
    if (type != 4 && type != 5)
        return nullptr;
    return OwnOrSharedCut(kCutKLine);
}

BYTE* CUOView::MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int unused,
                       std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                       std::vector<int>* lengths) {
    if (currentCut != nullptr)
        return currentCut->MakeAsk(stock, serial, outLength, unused, stocks, packets, lengths);
    // Clears the length so that a caller does not take an old value for a built request.
    if (outLength != nullptr)
        *outLength = 0;
    return nullptr;
}

int CUOView::CollectReqCodes(std::vector<ReqCodeParam>* codes) {
    return currentCut != nullptr ? currentCut->CollectReqCodes(codes) : 0;
}

int CUOView::CollectPushCodes(std::vector<PushCodeRecord>* codes) {
    return currentCut != nullptr ? currentCut->CollectPushCodes(codes) : 0;
}

int CUOView::CollectCodes(std::vector<PushCodeRecord>* codes) {
    return currentCut != nullptr ? currentCut->CollectCodes(codes) : 0;
}

BOOL CUOView::IsMainCut(const CUODrawObj* cut) {
    switch (viewType) {
    case 3:
        return cut == cutTable[kCutTrend];
    case 4:
    case 5:
        return cut == cutTable[kCutKLine];
    case 6:
    case 9:
        return cut == cutTable[kCutIndexTrend];
    case 7:
        return cut == cutTable[kCutBreadth];
    default:
        // A view type without a main pane accepts null alone.
        return cut == nullptr;
    }
}

BOOL CUOView::IsCurrentCut(const CUODrawObj* a, const CUODrawObj* b, const CUODrawObj* c) {
    // The third pane, when given, stands in for the current one. If both are null, a null first or
    // second argument counts as a match.
    const CUODrawObj* wanted = c != nullptr ? c : currentCut;
    return a == wanted || b == wanted;
}

void CUOView::AddState(DWORD mask, BOOL redraw) {
    state |= mask;
    if (redraw)
        RedrawObject(nullptr);
}

void CUOView::RemoveState(DWORD mask, BOOL redraw) {
    state &= ~mask;
    if (redraw)
        RedrawObject(nullptr);
}

void CUOView::SetSelectionRect(const RECT& rect) {
    // An unchanged selection causes no redraw.
    if (selectionRect == CRect(rect))
        return;
    selectionRect = rect;
    RedrawObject(nullptr);
}

DWORD CUOView::TestCutStyle(DWORD mask) {
    return currentCut != nullptr ? currentCut->HasStyle(mask) : 0;
}

template <typename Apply> void CUOView::ForEachStyledCut(BOOL currentOnly, Apply apply) {
    if (currentOnly) {
        if (currentCut != nullptr)
            apply(currentCut);
        return;
    }
    // GetNext steps on before the object is handed over, so the walk does not depend on its
    // position afterwards.
    for (POSITION pos = objectList.GetHeadPosition(); pos != nullptr;)
        if (CUOBase* object = objectList.GetNext(pos))
            apply(object);
}

void CUOView::AddCutStyle(DWORD mask, BOOL currentOnly) {
    ForEachStyledCut(currentOnly, [mask](CUOBase* object) { object->AddStyle(mask); });
}

void CUOView::RemoveCutStyle(DWORD mask, BOOL currentOnly) {
    ForEachStyledCut(currentOnly, [mask](CUOBase* object) { object->RemoveStyle(mask); });
}

BOOL CUOView::ChartCommand(int command, int argument) {
    // Commands go only to a pane that reports its own kind; otherwise the caller gets FALSE.
    if (currentCut == nullptr || !currentCut->IsOwnKind())
        return FALSE;
    return currentCut->OnFigureCommand(this, command, argument);
}

void CUOView::SerializeViewState(CArchive& ar) {
    // Reading has to mirror this order: view type, subtype, then the page record.
    if (ar.IsStoring())
        ar << viewType << subType;
    else
        ar >> viewType >> subType;
    pageRecord.Serialize(ar);
}

void CUOView::SerializeCutState(CArchive& ar) {
    if (ar.IsStoring()) {
        // One byte tells the reader whether pane data follows.
        ar << static_cast<BYTE>(currentCut != nullptr ? 1 : 0);
        if (currentCut != nullptr)
            currentCut->Serialize(ar);
        return;
    }
    BYTE hasCut = 0;
    ar >> hasCut;
    if (hasCut == 0)
        return;
    // Loading does not create the pane. If data follows and no pane is there to read it, the
    // archive position would be lost, so loading stops with an exception.
    if (currentCut == nullptr)
        AfxThrowArchiveException(CArchiveException::badIndex);
    currentCut->Serialize(ar);
}

void CUOView::GetCutStateRecord(void* out, void* data) {
    if (currentCut != nullptr)
        currentCut->GetStateRecord(out, data);
}

void CUOView::SetViewRect(RECT rect) {
    if (::EqualRect(&rect, &viewRect))
        return;
    viewRect = rect;
    RedrawObject(nullptr);
}

int CUOView::RefreshAllObjects(const StockUserInfo* stock) {
    // Every listed object is offered the stock, and each decides whether it is its own.
    for (POSITION pos = objectList.GetHeadPosition(); pos != nullptr;)
        if (CUOBase* object = objectList.GetNext(pos))
            object->RefreshStock(stock);
    return 1;
}

void CUOView::FreeStockList() {
    stockList.reset();
}

void CUOView::RepaintFromPicture(RECT rect) {
    // The object does its work in its constructor and destructor; nothing else is called on it.
    CSupperKlineDC repaint(GetWnd(), picture.get(), &rect);
}

void CUOView::SetRightPanelEnabled(BOOL on) {
    if (CUODrawObj* panel = cutTable[kCutRightPanel])
        panel->SetEnabled(on);
    // Remembered even when there is no panel to switch yet.
    rightPanelEnabled = on ? 1 : 0;
}

void CUOView::SetKeyRect(DWORD key, int left, int top, int right, int bottom) {
    // The map is made on first use, and setting a key again replaces its rectangle.
    if (!keyRects)
        keyRects = std::make_unique<std::map<DWORD, CRect>>();
    (*keyRects)[key] = CRect(left, top, right, bottom);
}

void CUOView::RemoveKeyRect(DWORD key) {
    if (keyRects)
        keyRects->erase(key);
}

void CUOView::FreeKeyRects() {
    keyRects.reset();
}

const CRect* CUOView::FindKeyRect(DWORD key) const {
    if (!keyRects)
        return nullptr;
    const auto found = keyRects->find(key);
    // The pointer stays good while other keys are added or removed, but not after this key is
    // removed or the map is freed.
    return found == keyRects->end() ? nullptr : &found->second;
}

BOOL IsSameCode(const CodeInfo* a, const CodeInfo* b) {
    // Two null codes are not the same code. The market must match exactly, the letters in either
    // case.
    return a != nullptr && b != nullptr && a->market == b->market && SameCodeText(a->code, b->code);
}

COLORREF GetChartBackColor() {
    constexpr short kChartBackgroundColour = 47;
    const ColorProperty* entry = GetPublicData()->GetColorProperty(kChartBackgroundColour);
    // Black stands in when the settings have no entry for this colour.
    return entry != nullptr ? entry->colour : RGB(0, 0, 0);
}

BOOL IsShSzIndex(WORD market) {
    const WORD kind = market & 0xF;
    // True for 0x1100 and 0x120E, false for 0x1101 because of its last digit and for 0x1000
    // because it names no exchange.
    return (market & 0xF000) == 0x1000 && (market & 0x0F00) != 0 && (kind == 0 || kind == 14);
}

CUOBaseMainFrame* GetCurrentMainFrame(CUOView* view) {
    // The view's own frame comes first; the current one serves a null view or a view without a
    // frame.
    if (view != nullptr && view->GetMainFrame() != nullptr)
        return view->GetMainFrame();
    return GetCurrentMainFrame();
}

void SendFrameCommand(CUOView* view, UINT command) {
    CUOBaseMainFrame* frame = GetCurrentMainFrame(view);
    // SendMessage returns only after the frame has handled the command, so its effects are in
    // place when the caller goes on.
    if (frame != nullptr && frame->GetFrameWindow() != nullptr)
        ::SendMessage(frame->GetFrameWindow(), WM_COMMAND, command, 0);
}
