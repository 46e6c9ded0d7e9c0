/*
 * Lets the user pick a data file and hands an install request to the active page window, closing
 * the property sheet afterwards.
 */
#include "lmr/tools/data/data_job_send.h"

#include "lmr/views/page_frame_base.h"

#include "common/controls/zov_file_dialog_base.h"
#include "common/messages/registered_messages.h"
#include "platform/controls/property_sheet.h"
#include "platform/window/message_box.h"

// Cancelling empties path, so an earlier choice is not kept.
void ChooseDataFile(BOOL open, const char* caption, const char* description, CString& path, CWnd* parent) {
    const CString filter = CString(description) + "|*.dfx;*.day;*.nmn;*.dat;*.dad;*.zip|所有文件 (*.*)|*.*||";
    CZovFileDialogBase dialog(open, "dfx", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter, parent);
    dialog.m_ofn.lpstrTitle = caption;
    path = dialog.DoModal() == IDOK ? dialog.GetPathName() : CString();
}

void SendDataJob(CPropertyPage* page, WPARAM kind, DataInstallRequest& request) {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr) {
        AfxMessageBox("没有打开的页面窗口，数据任务没有开始！", MB_OK | MB_ICONWARNING);
        return;
    }
    // Returns only after the frame has handled the message, so the request need only outlive this
    // call. The sheet is closed whatever the frame answers.
    frame->SendMessage(messages::DownloadDataMessage(), kind, reinterpret_cast<LPARAM>(&request));
    if (CWnd* sheet = page->GetParent())
        sheet->SendMessage(PSM_PRESSBUTTON, PSBTN_CANCEL);
}
