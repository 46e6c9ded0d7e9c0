#include "common/store/uo_trend_file.h"

#include "common/config/user_path.h"
#include "common/stock/bourse_info.h"

namespace {

constexpr int kTrendFolderKind = 18;

} // namespace

CUOTrendFile::CUOTrendFile(CUOBourseInfo* market) {
    OpenForMarket(market, FALSE);
}

BOOL CUOTrendFile::OpenForMarket(CUOBourseInfo* market, BOOL truncate) {
    if (!market)
        return FALSE;
    if (IsTrendFileReady(market->trendFile))
        return TRUE;
    m_map = &market->GetPositionIndex();
    return OpenFile(PathForMarket(market->key), truncate);
}

BOOL CUOTrendFile::IsReady() const {
    return m_map && m_map->GetCount() > 0;
}

CString CUOTrendFile::PathForMarket(WORD market) {
    CString name;
    name.Format("%u.fen", static_cast<unsigned>(market));
    return GetUserPath(kTrendFolderKind, market) + name;
}
