#pragma once
// The tree of the information categories and stock-selection conditions. Each item that opens
// something carries a node record: an information category (a request to the information server),
// a web address, a favourites file, a stock-selection condition whose answer becomes a block file, or
// a plain text. The tree keeps the name of its tree file, remembers the selected item from one run
// to the next in the application profile, and tells whether its tree file changed since it was
// loaded. Items open only under the left tree bar; other hosts take category requests from
// BuildCategoryRequest.
#include "lmr/frame/info_tree_file.h"

#include "lmr/services/service_slot.h"
#include "platform/base/cstring.h"
#include "platform/controls/tree_view.h"

#include <memory>

struct CodeInfo;
struct InfoIndex;

// What a tree item opens.
struct NewsTreeNode {
    // 3 category of the current instrument, 4 category, 5 favourites file, 6 web address, 7
    // stock-selection condition, 255 plain text.
    BYTE kind = kInfoTreeItemKind;
    // Kinds 4/7: the category or condition; 6: the address; 5: the favourite's caption; 255: the text.
    CString target;
    // The tree-file section (folder path) of the item; kind 5: the favourites file's full path.
    CString section;
    // The value the tree file is expected to hold for the item; empty when built from the file.
    CString storedValue;
    CString caption;
    DWORD conditionKey = 0;
    // The item's requests name it by this token: a requester key is 32 bits wide, a pointer is not.
    DWORD requesterKey = 0;
};

class CNewsTreeCtrl : public CTreeCtrl {
    DECLARE_DYNAMIC(CNewsTreeCtrl)
public:
    enum Mode : signed char {
        kNoHost = 0,
        kCommandTree = 1,
        kTreesPage = 2,
        kInfoTab = 3,
        kSelectionTab = 4,
    };
    // The kinds a tree file gives are those of its reader.
    enum NodeKind : BYTE {
        kInstrumentCategory = 3,
        kCategory = kInfoTreeItemKind,
        kFavourites = 5,
        kWebAddress = kInfoTreeUrlKind,
        kCondition = kSelectTreeItemKind,
        kPlainText = kInfoTreeNoKind,
    };
    // The items of the tree's own menu, which the tree handles itself: they never reach a frame, where
    // the same numbers are the standard print-preview commands.
    static constexpr UINT kExpandItem = 57609;
    static constexpr UINT kCollapseItem = 57610;
    static constexpr int kNodeImage = 42;
    static constexpr int kNodeSelectedImage = 65;
    static constexpr SHORT kItemHeight = 20;
    static constexpr const char* kFavouritesGroup = "我的收藏";
    // A favourites item found empty goes from the information frame's tree pages too; they live
    // above this folder, so the program installs what tells them.
    inline static ServiceSlot<void(const CString& caption)> EmptyFavouritesSink{
        "CNewsTreeCtrl::EmptyFavouritesSink"};
    static constexpr const char* kRecentFavourites = "最近收藏.fav";
    static constexpr const char* kProfileSection = "UserData";

    CNewsTreeCtrl();
    ~CNewsTreeCtrl() override;

    void SetMode(signed char mode) { m_mode = mode; }
    signed char GetMode() const { return m_mode; }
    void SetTreeFile(const CString& name) { m_treeFile = name; }
    const CString& GetTreeFile() const { return m_treeFile; }

    void ApplyLook();
    // The information trees' background, text colour, font and item height on any tree.
    static void ApplyLookTo(CTreeCtrl* tree);
    // Depth first from start (the root when null); case ignored; null for an empty text.
    HTREEITEM FindItemByText(const CString& text, HTREEITEM start = nullptr) const;
    HTREEITEM FindSibling(HTREEITEM start, const CString& text) const;
    // The node whose requests carry the key, at or below start; null when none.
    NewsTreeNode* FindNodeByRequester(DWORD key, HTREEITEM start = nullptr) const;
    // A new item last under the parent of that caption (root level when none has it); 0 when the
    // parent has an item of the caption already.
    HTREEITEM AddNode(const CString& parentCaption, const CString& caption, BYTE kind, const CString& section,
                      BOOL select);
    // Adds the entry to the recent favourites file and its item under "我的收藏".
    HTREEITEM AddFavorite(const InfoIndex* entry, BOOL select);
    // The same for an item listed under the code with the category texts of the location.
    HTREEITEM AddFavorite(const InfoIndex* entry, const CodeInfo* code, const CString& location, BOOL select);
    // Hangs a node on the item; the tree owns it from now on.
    void AttachNode(HTREEITEM item, std::unique_ptr<NewsTreeNode> node);
    NewsTreeNode* NodeOf(HTREEITEM item) const;

    void OpenNode(HTREEITEM item);
    // The information request of the selected (or restored) category item, owned by the caller, and
    // its instrument for a category of the current instrument; null for any other item, which opens.
    std::unique_ptr<BYTE[]> BuildCategoryRequest(CodeInfo* instrument, BYTE serial, WORD* length);
    HTREEITEM RestoreSelection();
    // Whether the tree file's checksum differs from the one stored when the tree was loaded.
    bool IsTreeFileChanged() const;
    // Stores the tree file's present checksum; hosts call it when they (re)load the tree.
    void StoreTreeChecksum();
    void FreeNodes(HTREEITEM start = nullptr);
    void ExpandAll(HTREEITEM item, UINT action);
    // The block file of a stock-selection answer; the block's name, or empty when nothing was written.
    CString WriteConditionBlock(const NewsTreeNode* node, const CString& answer);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnEraseMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    afx_msg void OnExpandCommand();
    afx_msg void OnCollapseCommand();
    afx_msg LRESULT OnCommData(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    HTREEITEM LabelAt(CPoint point) const;
    // An item with children toggles; a leaf opens.
    void ToggleOrOpen(HTREEITEM item);
    // The tree-file value check of the protected trees; false when nothing may open.
    bool PassesValueCheck(const NewsTreeNode& node) const;
    bool IsProtectedTreeFile() const;
    void SendCondition(NewsTreeNode& node);
    void OpenAddress(const NewsTreeNode& node);
    void OpenFavourites(HTREEITEM item, const NewsTreeNode& node);
    // The index request of a category; the requester key names the page frame that shows the answer
    // itself (0: a page takes it).
    std::unique_ptr<BYTE[]> MakeCategoryRequest(const NewsTreeNode& node, const CodeInfo* code, BYTE serial,
                                                WORD* length, DWORD requester) const;
    LRESULT TakeConditionAnswer(const BYTE* packet, int length);
    CString TreeFilePath() const;

    signed char m_mode = kNoHost;
    DWORD m_checksum = 0;
    CString m_treeFile = "InfoTree.ini";
};

// The address with each "%s" replaced by the code; nothing else of it is read as a format.
CString FillAddressCode(const CString& address, const CString& code);
