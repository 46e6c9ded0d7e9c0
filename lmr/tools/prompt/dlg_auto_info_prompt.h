#pragma once
// The small captionless pop-up at the bottom-right corner of the main window that shows one pushed
// item: pushed information (kept in "PrompList.dat" and opened in its column when clicked), a text
// notice with an address, or a formula alarm whose click shows the instrument's chart. Each source
// keeps its own registry of live pop-ups and reuses the one in it.
#include "lmr/account/prompt_list_file.h"
#include "lmr/info/web/alart_text_data.h"
#include "lmr/tools/prompt/info_push_record.h"

#include "common/controls/zov_base_dialog.h"
#include "platform/gdi/gdi_classes.h"

#include <set>

struct CommNotifyRecord;
class CDlgAutoInfoPrompt;
using AutoInfoPromptRegistry = std::set<CDlgAutoInfoPrompt*>;

class CDlgAutoInfoPrompt : public CZovBaseDialog {
public:
    enum : UINT { kTemplateId = 139, kPinArea = 1007, kCloseArea = 1008, kTextArea = 1011, kSpare = 1017 };
    static constexpr int kDragStrip = 20;
    // The background (304 x 114) and the close button (16 x 16) pictures.
    static constexpr UINT kBackgroundBitmap = 154;
    static constexpr UINT kCloseBitmap = 158;

    // Enters the registry, creates the window without a parent and shows it at the corner.
    CDlgAutoInfoPrompt(CWnd* parent, AutoInfoPromptRegistry* registry);
    ~CDlgAutoInfoPrompt() override;
    // The pop-up of the registry, made when there is none.
    static CDlgAutoInfoPrompt* Open(AutoInfoPromptRegistry& registry);
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    LRESULT OnCommData(const CommNotifyRecord* record);
    int ShowTextNotice(const CString& text, const CString& address, CWnd* anchor);
    void SetDisplayText(const CString& text);
    void ShowAlert(const AlartTextData& alert, int mode);
    // Where pushed records are kept: the account's temporary folder (empty: not kept).
    void SetPromptListFolder(const CString& folder) { m_listFolder = folder; }
    void PlaceAndShow();

    const InfoPushRecord& Record() const { return m_record; }
    const CString& ShownText() const { return m_shownText; }
    PushHeading CurrentHeading() const;
    CRect TextRect() const { return m_textRect; }
    CRect CloseRect() const { return m_closeRect; }
    CRect PinRect() const { return m_pinRect; }

private:
    void OnPaint();
    // 1 when the press was taken.
    bool OnLeftButtonDown(CPoint point);
    void OnTextClicked();

    InfoPushRecord m_record;
    CRect m_closeRect;
    CRect m_pinRect;
    CRect m_textRect;
    int m_noticeMode = 0;
    int m_hasRecord = 0;
    CString m_shownText;
    CString m_address;
    CWnd* m_anchor = nullptr;
    CFont m_textFont;
    CBitmap m_background;
    CBitmap m_closeBitmap;
    CString m_displayText;
    int m_alertMode = 0;
    CodeInfo m_alertCode{};
    LONG m_alertPeriod = 0;
    AutoInfoPromptRegistry* m_registry = nullptr;
    CString m_listFolder;
};

// The pop-up of pushed information items: the one of its own registry, made on the first item. It
// keeps the items in the quote server's "PrompList.dat" and shows the one of the notification.
CDlgAutoInfoPrompt* ShowPushedInformation(const CommNotifyRecord* record);
