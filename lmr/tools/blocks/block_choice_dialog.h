#pragma once
// What the block manager and the add-to-block dialog share: the blocks of one category listed above
// the instruments of the block chosen among them, a title line over both, and the way OK hands the
// chosen block on. The caller's mode word says how: in the picking mode (bit 0x40) the dialog keeps
// the block for the caller; the window that opened it hears of the block with "Compile Data" 2 and
// the name, and in mode 2 the dialog itself adds the current instrument unless that window answers 1.
#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_list_ctrl_base.h"

#include <vector>

struct StockUserInfo;

class CBlockChoiceDialog : public CZovBaseDialog {
public:
    enum : UINT { kBlockList = 1038, kContractList = 1037, kTitle = 1309 };
    // The lists' kinds: blocks, blocks in the picking layout, instruments, categories.
    static constexpr BYTE kBlockKind = 8;
    static constexpr BYTE kPickedBlockKind = 1;
    static constexpr BYTE kContractKind = 2;
    static constexpr BYTE kCategoryKind = 16;
    static constexpr int kBlockImage = 9;
    static constexpr DWORD kPickingBit = 0x40;
    static constexpr DWORD kDoubleClickBit = 0x02;
    static constexpr DWORD kSelfBlockBits = 0x7B;
    // Mode 2 adds the current instrument to the chosen block.
    static constexpr DWORD kAddCurrentMode = 2;
    static constexpr const char* kUserCategory = "自定义板块";
    // The "Compile Data" code by which the window that opened the dialog hears of the chosen block.
    static constexpr WPARAM kChosenBlockNotice = 2;

    CBlockChoiceDialog(UINT templateId, DWORD mode, CWnd* parent);

    void DoDataExchange(CDataExchange* pDX) override;

    // The block chosen with OK in the picking mode; empty when no block was at the selection mark.
    const CString& GetChosenBlock() const { return m_chosenBlock; }
    DWORD GetMode() const { return m_mode; }
    CZovListCtrlBase& BlockList() { return m_blocks; }
    CZovListCtrlBase& ContractList() { return m_contracts; }

protected:
    afx_msg LRESULT OnListNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

protected:
    // What one notification of the lists does (lParam is never null here); the answer to it.
    virtual LRESULT HandleListNotice(WPARAM wParam, LPARAM lParam);
    virtual void UpdateButtons() {}
    // The category the block list shows when none is named.
    virtual CString CategoryAtMark() { return m_currentCategory; }
    // Whether a key of the user blocks' section has a row (the own selection heads the list apart).
    virtual bool ListsUserBlock(const CString& key) const;
    // The instruments of the block (the one at the selection mark for an empty name), with the title.
    virtual void FillContractList(const CString& block);

    // The blocks of the category (the one at the mark for an empty text); row 0 chosen.
    void FillBlockList(const CString& category);
    CString BlockAtMark() const;
    void ShowTitle(const CString& text);
    // The caller learns of the block at the selection mark as OK tells it; its name, empty when none
    // is at the mark.
    CString ConfirmChosenBlock();
    bool IsPicking() const { return (m_mode & kPickingBit) != 0; }
    // The columns of the lists, as wide as the lists.
    void SetUpLists();

    CZovListCtrlBase m_blocks;
    CZovListCtrlBase m_contracts;
    DWORD m_mode;
    CString m_chosenBlock;
    // The window that opened the dialog; it hears of the chosen block. May be null.
    CWnd* m_notify;
    CString m_currentCategory;

private:
    bool DoubleClickIsOK() const;
};

// The title of a block's instruments after they were listed.
CString ContractTitle(LPCSTR format, const CString& block, int count);
