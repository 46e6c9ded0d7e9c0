#pragma once
// "资讯浏览": the window in which the user reads information items. A title list above a content
// pane, a title line with a small tool bar between them. One floating instance serves the whole
// program; the published-information display embeds a second one. The creator hands it a browse
// request; the window lists it, asks the information server for the selected item's text, shows
// the replies, keeps items as favourites, saves, deletes and downloads attachments, and opens the
// information search.
#include "lmr/frame/tool_bar_xp.h"
#include "lmr/info/pages/info_browse_request.h"
#include "lmr/info/publish/info_item_record.h"
#include "lmr/info/publish/info_key_list.h"

#include "common/config/info_favourites.h"
#include "common/config/info_list_entry.h"
#include "common/controls/uo_splitter_base.h"
#include "common/controls/zov_base_dialog.h"
#include "common/controls/zov_list_ctrl_base.h"
#include "platform/controls/static_control.h"

#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class CViewInfo;
class CDlgInfoSearch;
class InfoBrowserOwner;
struct CommNotifyRecord;

class CDlgUOInfoDataBrowse : public CZovBaseDialog, public CUOSplitterBase {
public:
    enum : UINT {
        kFloatingTemplate = 10034,
        kEmbeddedTemplate = 30872,
        kTitleList = 10158,
        kTitleLine = 10283,
        kToolBarResource = 10125,
        kContentPane = 256,
        kAddToFavourites = 32881,
        kSaveAs = 32882,
        kUnused = 32883,
        kDeleteMenu = 32884,
        kOpenSearch = 32885,
    };
    // A web list's page has arrived (posted by its download).
    static constexpr UINT kWebListArrivedMessage = WM_APP + 1;
    // What the title list and the owner tell the window (WM_USER + 10).
    static constexpr UINT kListEvent = WM_USER + 10;
    static constexpr WPARAM kDownloadEvent = 22;
    static constexpr WPARAM kOwnerEvent = 24;
    // The display states: a normal list, and a list downloaded as a web page.
    static constexpr int kNormalDisplay = 1;
    static constexpr int kWebListDisplay = -2;
    // The row images.
    enum RowImage : int {
        kMineRow = 0,
        kFileRow = 1,
        kTodayUnread = 2,
        kTodayRead = 3,
        kOlderUnread = 4,
        kOlderRead = 5
    };

    // The window is created at once; the owner slot (or null) holds it while it lives. The embedded
    // window's parent is the display that owns it when it is an InfoBrowserOwner.
    CDlgUOInfoDataBrowse(CWnd* parent, CDlgUOInfoDataBrowse** ownerSlot, void* creator, UINT templateId,
                         BOOL listEnabled);
    ~CDlgUOInfoDataBrowse() override;

    void ShowInfoList(const InfoBrowseRequest& request);

    CZovListCtrlBase& TitleList() { return m_list; }
    CViewInfo* ContentPane() const { return m_content; }
    CToolBarXP& ToolBar() { return m_toolBar; }
    CString TitleLineText() const;
    int GetDisplayState() const { return m_displayState; }
    BOOL HasStarColumn() const { return m_starColumn; }
    UINT TemplateId() const { return m_templateId; }
    const CString& SourcePath() const { return m_sourcePath; }
    // The request serial of the item on show, which replies must carry.
    BYTE AskSerial() const { return m_askSerial; }
    // The entry of a row, or null.
    const InfoListEntry* RowEntry(int row) const;

    // The commands of the tool bar and of the delete menu, as the user gives them.
    void AddSelectedToFavourites();
    void SaveSelectedAs(const CString& path);
    void DeleteSelectedRows();
    void DeleteAllRows();

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL AttachPanes() override;

protected:
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    struct Row {
        InfoListEntry entry{};
        // A row of a favourites file keeps its whole record, which a rewrite puts back unchanged.
        std::optional<InfoFavouriteRecord> favourite;
        int image = kMineRow;
    };

    // Filling.
    void EmptyWindow(bool focusList);
    void PrepareColumns();
    bool ApplyCaption(const InfoBrowseRequest& request);
    void FillRecords(const InfoBrowseRequest& request);
    void FillIndexList(const InfoBrowseRequest& request);
    void FillMineDays(const InfoBrowseRequest& request);
    void FillPublishedItems(int column, bool ascending);
    bool IsCurrentList(const InfoBrowseRequest& request) const;
    int AddRow(std::unique_ptr<Row> row, const CString& text);
    void SelectRow(int row);
    int SelectedRow() const;
    void SortByColumn(int column);
    int PublishedImage(const Row& row) const;

    // The web list: downloaded by a worker, its text taken on the window's thread.
    void StartWebListDownload(const CString& address);
    void TakeWebListText();
    void ShowWebListText(const CString& text);
    void EndWebListDownload();

    // The item on show and the replies.
    void ShowEntry(const Row* row);
    // The 420-byte request of an item (its content or an attachment) for the requester.
    std::unique_ptr<BYTE[]> BuildItemRequest(const InfoListEntry& entry, WORD type, const BYTE* head,
                                             DWORD requester, BYTE serial, WORD* length) const;
    void AskContent(const InfoListEntry& entry, WORD type, const BYTE* head);
    void OnCommData(const CommNotifyRecord* record);
    void ShowContentReply(const BYTE* data, size_t length);
    void OnLinkClicked(CString link);
    void DownloadAttachment(int number);
    void ClearContent();
    void ContextTexts(const Row& row, CString texts[4], CodeInfo& code) const;

    // Layout, keys and the profile.
    void LayOut();
    void PlaceMaximised();
    void ReadPlacement();
    void WritePlacement();
    void OnListMoved(int offset);
    bool TakeKey(MSG* msg);
    void PopUpDeleteMenu();
    void OpenSearch();
    void SetButton(UINT command, bool enabled);

    UINT m_templateId;
    BOOL m_listEnabled;
    void* m_creator;
    CDlgUOInfoDataBrowse** m_ownerSlot;
    InfoBrowserOwner* m_owner = nullptr;
    CZovListCtrlBase m_list;
    CStatic m_titleLine;
    CViewInfo* m_content = nullptr;
    CToolBarXP m_toolBar;
    InfoAttachmentArray m_attachments;
    std::vector<BYTE> m_sortAscending;
    InfoKeyMap m_readMarks;
    CString m_extraCaption;
    std::vector<std::unique_ptr<Row>> m_rows;
    std::optional<CodeInfo> m_instrument;
    CString m_listName;
    CString m_sourcePath;
    CString m_sourceName;
    CString m_configFile;
    CString m_selectTitle;
    BOOL m_starColumn = FALSE;
    int m_displayState = kNormalDisplay;
    int m_topHeight = 100;
    BYTE m_askSerial = 0;
    DWORD m_requesterKey = 0;
    CDlgInfoSearch* m_search = nullptr;
    std::thread m_webListWorker;
    std::mutex m_webListLock;
    CString m_webListAddress;
    CString m_webListText;
};

// Whether a web list is being downloaded somewhere in the program (one at a time).
bool IsWebListDownloadPending();
