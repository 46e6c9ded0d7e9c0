#pragma once
// A pane of the bottom panel whose content its option decides: the moving-cost distribution figure
// (option 1) or the figure "testcm" (option 2), both driven by the page frame from outside, or the
// output holder of formula outputs drawn outside their figure (options 4 and 8).
#include "lmr/chart/drawing/cut_base.h"

#include <memory>
#include <vector>

class COutDrawDispHolder;
class CUOBaseMainFrame;

class CCutRUserDefine : public CCutBase {
    DECLARE_DYNCREATE(CCutRUserDefine)

public:
    static constexpr int kMoveCost = 1;
    static constexpr int kTestFigure = 2;
    static constexpr int kOutputHolderA = 4;
    static constexpr int kOutputHolderB = 8;
    // Display flags of the "testcm" figure.
    static constexpr WORD kTestFigureFlags = 0x2002;

    CCutRUserDefine();
    CCutRUserDefine(const RECT& rect, StockUserInfo* stock, CUOView* view, int option);
    ~CCutRUserDefine() override;
    CCutRUserDefine(const CCutRUserDefine&) = delete;
    CCutRUserDefine& operator=(const CCutRUserDefine&) = delete;

    void Serialize(CArchive&) override {}
    void FreeData() override {}
    BOOL SetRect(const RECT& rect, CUOView* view) override;
    // A press on the icons of the moving-cost figure is theirs, wherever the panel's figures lie.
    BOOL OnLButtonDown(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnLButtonDblClk(UINT, int, int, CUOView*) override { return FALSE; }
    BOOL OnKeyDown(UINT, UINT, UINT, CUOView*) override { return FALSE; }
    using CCutBase::OnKeyDown;
    BOOL ChangeStock(StockUserInfo*) override { return FALSE; }
    void OnAnswer(const AnswerView&, CUOView*) override {}
    void Draw(CDC* dc, CUOView* view) override;

    // Makes the figure of the tab, adds it to the list and registers it with the pane when given.
    void CreateChild(int tabId, std::vector<CUODrawObj*>* list, CUOBase* pane);
    CUODrawObj* MakeChildFigure(int tabId);
    // Moves the figure onto the rectangle (option 2 keeps its upper two thirds); 0.
    int Layout(const RECT& rect, CUOView* view, int flag);
    using CCutBase::Layout;
    void EnableOutput(BOOL flag);
    // Hands the figure to the page frame as its moving-cost or "testcm" figure; the figure when
    // flag is set, else the pane.
    CUOBase* AttachToFrame(int flag);

    int GetOption() const { return option; }
    CUODrawObj* GetFigure() const { return m_arFigures.empty() ? nullptr : m_arFigures.front(); }
    COutDrawDispHolder* GetHolder() const { return holder.get(); }

private:
    int option = 0;
    std::unique_ptr<COutDrawDispHolder> holder;
    // The frame the figure was handed to.
    CUOBaseMainFrame* attachedFrame = nullptr;
};
