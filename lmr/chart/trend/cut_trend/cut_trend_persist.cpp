// The trend pane in a page file: after the pane base's record, the ids of the lines it shows and,
// from page-file version 3 on, the formula of each of its five main figures by name and kind.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/draw_trend_series.h"
#include "lmr/chart/trend/draw_trend_volume.h"

#include "common/formula/formula_definition.h"
#include "common/formula/stock_link_param.h"
#include "lmr/settings/public_data.h"
#include "platform/base/archive.h"

namespace {

constexpr WORD kPersistFirstFigureVersion = 3;
constexpr int kPersistFigureCount = 5;

} // namespace

CExpression* CCutStockTrend::GetFigureFormula(CDrawTechKLine* figure) {
    CTechAnalysisObj* indicator = figure != nullptr ? figure->GetIndicator() : nullptr;
    return indicator != nullptr ? indicator->GetExpression() : nullptr;
}

std::vector<CDrawTechKLine*> CCutStockTrend::StoredFigures() const {
    return {trendFigure, volumeFigure, volumeRatioFigure, buySellPowerFigure, totalHoldingFigure};
}

void CCutStockTrend::Serialize(CArchive& ar) {
    CCutBase::Serialize(ar);
    const bool withFigures = GetPageFileVersion() >= kPersistFirstFigureVersion;
    if (ar.IsStoring()) {
        const std::vector<WORD> ids = lineMap.AllIds();
        ar << static_cast<int>(ids.size());
        for (WORD id : ids)
            ar << id;
        if (!withFigures)
            return;
        ar << kPersistFigureCount;
        for (CDrawTechKLine* figure : StoredFigures()) {
            CExpression* formula = GetFigureFormula(figure);
            ar << (formula != nullptr ? 1 : 0);
            if (formula == nullptr)
                continue;
            ar << formula->GetName();
            ar << static_cast<int>(formula->GetType());
        }
        return;
    }
    int count = 0;
    ar >> count;
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    for (int i = 0; i < count; ++i) {
        WORD id = 0;
        ar >> id;
        // Ids outside the line table name nothing this pane can draw.
        if (id < LineRegistry::kLineCount)
            lineMap.AddLines({id});
    }
    if (!withFigures)
        return;
    int figures = 0;
    ar >> figures;
    if (figures < 0)
        AfxThrowArchiveException(CArchiveException::badIndex);
    const std::vector<CDrawTechKLine*> targets = StoredFigures();
    for (int i = 0; i < figures; ++i) {
        int hasFormula = 0;
        ar >> hasFormula;
        if (hasFormula == 0)
            continue;
        CString name;
        int kind = 0;
        ar >> name;
        ar >> kind;
        CDrawTechKLine* figure = i < kPersistFigureCount ? targets[static_cast<size_t>(i)] : nullptr;
        CExpression* formula = figure != nullptr ? GetPublicData()->FindFormula(name, static_cast<BYTE>(kind)) : nullptr;
        if (formula == nullptr)
            continue;
        // Loading restores a formula; one the figure already shows stays on.
        CTechAnalysisObj* shown = figure->GetIndicator();
        if (shown == nullptr || !shown->UsesFormula(formula))
            figure->SetIndicatorByName("", formula);
    }
    ComputeFormulas();
}
