// The information indexes the frame itself asks for (the featured lists of the information menus
// and the left tree's categories), which carry the frame's key as requester: an answer of the
// current request serial shows its titles on the information tree page; one that brings the
// report-information path's text instead makes it the report-information table, and the report
// page's rows are read again. Answers to the pages' own requests, and the announcements the server
// pushes to the news ticker, name other requesters.
#include "lmr/chart/framework/ask_records.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_report.h"

#include "common/config/report_info_table.h"
#include "platform/base/bounded_bytes.h"

#include <string>

namespace {

constexpr int kIndexSerialOffset = 2;
constexpr int kIndexRequesterOffset = 4;
constexpr char kReportInfoPattern[] = "%s报表资讯路径";

void RefreshReportPageRows() {
    auto* app = dynamic_cast<CUOControlApp*>(AfxGetApp());
    CUODocManager* documents = app != nullptr ? app->GetUODocManager() : nullptr;
    CUOChildFrame* frame =
        documents != nullptr ? documents->FindPageFrame(static_cast<int>(kReportPageId)) : nullptr;
    if (auto* report = frame != nullptr ? dynamic_cast<CViewReport*>(frame->GetCurrentPage()) : nullptr)
        report->RefreshTableRows();
}

} // namespace

void CUOChildFrame::OnInfoIndexAnswer(const BYTE* answer, int length) {
    InfoIndexAnswer index;
    if (length <= kIndexRequesterOffset + static_cast<int>(sizeof(DWORD)) ||
        answer[kIndexSerialOffset] != CurrentAskSerial() ||
        BoundedBytes(answer, static_cast<size_t>(length)).Field<DWORD>(kIndexRequesterOffset) !=
            RequesterKey() ||
        !ReadInfoIndexAnswer(answer, static_cast<size_t>(length), &index))
        return;
    if (index.count > 0) {
        InfoIndexArray entries;
        for (int i = 0; i < index.count; ++i)
            entries.Add(new InfoIndex(index.records[i]));
        KeepEntriesNamingStock(index.code, entries);
        if (entries.GetSize() > 0 && CUOChildFrame::InfoIndexSink)
            CUOChildFrame::InfoIndexSink(index, entries);
        DeleteInfoRecords(entries);
        return;
    }
    // An empty answer is a server with nothing newer: the table the program has stays.
    if (index.pattern == kReportInfoPattern && index.dataLength > 0 &&
        ReplaceReportInfoTable(reinterpret_cast<const char*>(index.data),
                               static_cast<int>(index.dataLength)) > 0)
        RefreshReportPageRows();
}
