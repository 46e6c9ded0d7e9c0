#pragma once
// The tree control the tree quote displays show their instruments in. The program's control library
// draws it (two-line quote rows from the records, group glyphs, flashes) and forwards the user's
// clicks, keys and drags to the display; the display reaches it through the tree operations and the
// few of its own below, and gets it from the factory installed for it.
#include "lmr/services/service_slot.h"
#include "platform/controls/tree_view.h"

#include <memory>

class CTreeQuoteControl : public CTreeCtrl {
public:
    // Mode words: quote drawing and forwarding to the display; the mini quote window's mode.
    static constexpr int kQuoteMode = 4096;
    static constexpr int kMiniMode = 8192;

    int GetModeWord() const { return m_modeWord; }
    void SetModeWord(int mode) { m_modeWord = mode; }
    // Drags are refused while the display's sort mode, mirrored here, is not 0.
    int GetSortModeMirror() const { return m_sortMode; }
    void SetSortModeMirror(int mode) { m_sortMode = mode; }
    BOOL IsLabelEditing() const { return m_labelEditing; }
    void SetLabelEditing(BOOL on) { m_labelEditing = on; }

    // Lays the program's look over the tree's own scroll bars; once the window exists.
    virtual void AttachScrollBars() = 0;
    // The multi-selection of instrument items, in tree order.
    virtual int GetSelectedCount() = 0;
    virtual HTREEITEM GetSelectedAt(int index) = 0;
    virtual void DeleteSelectedItems() = 0;
    // Selects the first count children of the group (and nothing else).
    virtual void SelectFirstChildren(HTREEITEM group, int count) = 0;

private:
    int m_modeWord = 0;
    int m_sortMode = 0;
    BOOL m_labelEditing = FALSE;
};

// Makes the control of a display (extended: the one of the display of every group); without it a
// display gets no tree and fails to create. The program fills it with its own quote trees.
inline ServiceSlot<std::unique_ptr<CTreeQuoteControl>(bool extended)> TreeQuoteControlFactory{
    "TreeQuoteControlFactory"};
