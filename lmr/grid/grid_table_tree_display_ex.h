#pragma once
// The tree quote display of every self-select group at once: each group a root of the tree, no
// header band. It is the quotes tab of the mini information view; in the mini quote window's mode a
// chosen instrument also shows in the window's quote area and a double click opens it in a page.
#include "lmr/grid/grid_table_tree_display.h"

class CGridTableTreeDisplayEx : public CGridTableTreeDisplay {
    DECLARE_DYNCREATE(CGridTableTreeDisplayEx)
public:
    void OnDraw(CDC* dc) override;
    void OnTreeClick(UINT flags, int x, int y) override;
    void OnTreeDoubleClick(UINT flags, int x, int y) override;
    void ShowTreeMenu(UINT flags, int x, int y) override;
    void ShowPageContextMenu(UINT flags, int x, int y) override;
    void LayoutView(const RECT& rect) override;
    void SendRequests() override;
    // The mouse moves are the page view's own.
    void OnViewMouseMove(UINT flags, int x, int y) override { CViewCutPage::OnViewMouseMove(flags, x, y); }

    void BuildTree(const CString& section) override;
    void RefreshTree(const CString& section) override;
    void OnTreeCommand(UINT command) override;

protected:
    void OnHeaderHover(UINT /*flags*/, int /*x*/, int /*y*/) override {}
    bool OnHeaderClick(int /*x*/, int /*y*/) override { return false; }
    void LayoutGroupHeaders() override {}
    void DrawHeader(CDC* /*dc*/, BOOL /*full*/) override {}
    void SaveSelection(BOOL withInstrument) override;
    void RestoreSelection() override;
    void AfterQuoteApplied() override;
    std::unique_ptr<CTreeQuoteControl> CreateTreeControl() override;

private:
    // The records of the current instrument shown in the mini quote window (the first only, or all).
    void ShowCurrentInMiniWindow(bool all);
    void AddGroup();
    void DeleteSelectedGroup();
};
