#pragma once
// A quote tree that draws nothing and selects nothing, for displays whose tree is not under test
// (the program's own trees are drawn in a folder above).
#include "lmr/grid/tree_quote_control.h"

class PlainQuoteTree : public CTreeQuoteControl {
public:
    void AttachScrollBars() override {}
    int GetSelectedCount() override { return 0; }
    HTREEITEM GetSelectedAt(int) override { return nullptr; }
    void DeleteSelectedItems() override {}
    void SelectFirstChildren(HTREEITEM, int) override {}
};
