// The figure's ".dawline" file in the per-user drawing folder: a head of four words (0, 1, 0, 0),
// the count of lines, then per line its tool id and its record; a line still being placed, or one
// of two anchors on one spot, is no line the user drew and is neither written nor read. Saving
// writes a new file beside the old one and renames it over, so a crash or a failed write never
// empties the lines; a file that cannot be read is moved aside as "<name>.bad" and the lines read
// before the damage stay.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/line_periods.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_factory.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/tables/command_ids.h"

#include "common/config/program_logs.h"
#include "common/config/user_path.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/base/file_functions.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

constexpr int kDrawingFolder = 1;
constexpr int kDipStick = 30166;
constexpr DWORD kMainFigureId = 0x20000;
constexpr const char* kMainFigureName = "KLINE0";
constexpr int kHeadWords[4] = {0, 1, 0, 0};
constexpr double kLargestTime = 4294967295.0;

// A name part that could leave the folder or name another file: separators, a drive colon, "..",
// control characters. A GBK pair is skipped whole, so a trail byte 0x5C is part of its character.
bool IsUnsafeNamePart(const CString& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(static_cast<const char*>(text));
    const int n = text.GetLength();
    for (int i = 0; i < n; ++i) {
        if (p[i] >= 0x81 && p[i] <= 0xFE && i + 1 < n) {
            ++i;
            continue;
        }
        if (p[i] < 0x20 || p[i] == 0x7F || p[i] == '\\' || p[i] == '/' || p[i] == ':')
            return true;
        if (p[i] == '.' && i + 1 < n && p[i + 1] == '.')
            return true;
    }
    return false;
}

bool IsSoundTime(double t) {
    return std::isfinite(t) && t >= 0 && t <= kLargestTime;
}

bool IsSoundPoint(const CDoublePoint& p) {
    return IsSoundTime(p.x) && std::isfinite(p.y);
}

// A line the user is still placing has no second anchor yet, and a line of two anchors placed on one
// spot (a press that never became a drag) shows nothing the user drew: neither is written, and one
// found in a file is dropped. One-press tools stand on one spot by nature.
bool IsDrawnLine(const CDrawLine& line) {
    if (line.drawState == CDrawLine::kPlacing)
        return false;
    const LineToolInfo* tool = FindLineTool(line.toolId);
    return tool == nullptr || tool->placing == LinePlacing::OneClick ||
           line.anchors.first.x != line.anchors.second.x || line.anchors.first.y != line.anchors.second.y;
}

// Every data position a read line holds is on the time axis with a finite price.
bool HasSoundPoints(const CDrawLine& line) {
    const std::vector<CDoublePoint> extra = line.GetExtraPoints();
    return IsSoundPoint(line.anchors.first) && IsSoundPoint(line.anchors.second) &&
           std::isfinite(line.thirdPoint.x) && std::isfinite(line.thirdPoint.y) &&
           std::all_of(extra.begin(), extra.end(), IsSoundPoint);
}

} // namespace

CString DrawLineHost::BuildFilePath(const StockUserInfo* stock) const {
    char code[7] = {};
    std::memcpy(code, stock->code.code, 6);
    CString codeText = code;
    codeText.TrimRight();
    const CString& figureName = m_figure->GetFigureName();
    if (codeText.IsEmpty() || IsUnsafeNamePart(codeText) ||
        (!IsTrendFigure() && IsUnsafeNamePart(figureName))) {
        WriteRunLog("drawing lines: the code or figure name cannot name a file, nothing read or written");
        return CString();
    }
    CString name = codeText;
    if (IsTrendFigure())
        name += "_Fenshi";
    else if (figureName != kMainFigureName)
        name += "_" + figureName;
    return GetUserPath(kDrawingFolder, 0) + name + ".dawline";
}

void DrawLineHost::GetDrawLineFileName(StockUserInfo* stock, int save) {
    if (selLine != nullptr && selLine->toolId == kDipStick)
        return;
    if (!IsTrendFigure() && m_figure->GetObjectID() != kMainFigureId &&
        m_figure->GetFigureName().CompareNoCase(kMainFigureName) == 0)
        return;
    const StockUserInfo* target = GetStock(stock);
    if (target == nullptr || target->code.code[0] == '\0')
        return;
    loadPeriod = GetPeriod();
    const CString path = BuildFilePath(target);
    if (path.IsEmpty())
        return;
    if (save) {
        SerializeDrawLineFile(path, 0);
        return;
    }
    if (GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES)
        return;
    // Only a file that holds no lines goes; one with lines this program cannot place is kept.
    if (SerializeDrawLineFile(path, 1) && m_lastReadCount == 0)
        DeleteFile(path);
}

int DrawLineHost::SerializeDrawLineFile(const CString& path, int load) {
    if (load) {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary))
            return 0;
        bool damaged = false;
        try {
            CArchive ar(&file, CArchive::load, 4096);
            int head[4] = {};
            for (int& word : head)
                ar >> word;
            Serialize(ar);
        } catch (CException* e) {
            e->Delete();
            damaged = true;
        }
        file.Close();
        if (damaged) {
            MoveFileEx(path, path + ".bad", MOVEFILE_REPLACE_EXISTING);
            return 0;
        }
        return 1;
    }
    const CString temporary = path + ".new";
    CFile file;
    if (!file.Open(temporary,
                   CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone | CFile::typeBinary))
        return 0;
    bool written = true;
    try {
        CArchive ar(&file, CArchive::store, 4096);
        for (int word : kHeadWords)
            ar << word;
        Serialize(ar);
        ar.Close();
        file.Close();
    } catch (CException* e) {
        e->Delete();
        written = false;
    }
    if (!written || !MoveFileEx(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFile(temporary);
        return 0;
    }
    return 1;
}

void DrawLineHost::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        std::vector<CDrawLine*> drawn;
        std::copy_if(lines.begin(), lines.end(), std::back_inserter(drawn),
                     [](const CDrawLine* line) { return IsDrawnLine(*line); });
        ar << static_cast<int>(drawn.size());
        for (CDrawLine* line : drawn) {
            line->anchorPeriod = loadPeriod;
            ar << line->toolId;
            line->Serialize(ar);
        }
        return;
    }
    int count = 0;
    ar >> count;
    m_lastReadCount = count;
    const StockUserInfo* stock = GetStock();
    const WORD market = stock != nullptr ? stock->code.market : 0;
    for (int i = 0; i < count; ++i) {
        int id = 0;
        ar >> id;
        CDrawLine* line = CreateLine(this, id, RECT{0, 0, 0, 0});
        if (line == nullptr) {
            // The trade line is stored without a record; any other unknown tool hides where the
            // next record starts.
            if (id == kTradeLineToolCommand)
                continue;
            return;
        }
        try {
            line->Serialize(ar);
        } catch (...) {
            delete line;
            throw;
        }
        line->toolId = id;
        if (!HasSoundPoints(*line) || !IsDrawnLine(*line)) {
            delete line;
            continue;
        }
        line->SetView(GetView());
        line->host = this;
        line->TakeSavedCopies();
        if (line->version != 0)
            line->OnPeriodChanged(loadPeriod, market);
        line->committed = 0;
        AppendLine(line);
        line->inList = 0;
    }
}
