// Block statistics: one figure over the traded members of a block, from the member list the block
// report passes as the payload of the call's first node. A formula that calls them itself has no
// such list and gets the missing value.
#include "common/formula/block_member_quote.h"
#include "common/formula/builtin_functions.h"
#include "common/formula/formula_definition.h"
#include "common/formula/uo_data_source.h"
#include "common/stock/stock_user_info.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr double kBlockNearZero = 0.0001;
constexpr int kFigureStatus = -10000;
constexpr int kCountStatus = -20000;
constexpr int kPositionStatus = 0;
constexpr int kEarningsPerShareId = 11195;

struct VisitedMember {
    int position;
    const BlockMemberQuote* quote;
};

const BlockMemberList* MemberList(ExpressionNodeList* args) {
    const nodElement* node = args ? args->GetAt(0) : nullptr;
    return node ? dynamic_cast<const BlockMemberList*>(node->callData) : nullptr;
}

// The traded members in list order; null entries are skipped.
std::vector<VisitedMember> TradedMembers(const BlockMemberList& list) {
    std::vector<VisitedMember> traded;
    for (INT_PTR i = 0; i < list.members.GetSize(); ++i) {
        const BlockMemberQuote* quote = list.members[i];
        if (quote && quote->lastPrice > 0)
            traded.push_back({static_cast<int>(i), quote});
    }
    return traded;
}

// Points the bound source at the member and loads its finance record.
void VisitMember(CUODataSource& source, const BlockMemberQuote& member) {
    DataSourceRequest request{};
    request.code = member.code;
    source.SetPeriod(&request, 0);
    source.LoadFinanceRecord(&member.code);
}

// The member's capital after visiting it; 0 when it has none.
double MemberCapital(CUODataSource& source, const BlockMemberQuote& member) {
    VisitMember(source, member);
    const double capital = source.GetCapital().value;
    return capital == LowestValue || std::fabs(capital) <= kBlockNearZero ? 0 : capital;
}

// The base of a member's change: the host's previous close of the instrument, else the record's.
double MemberBase(const BlockMemberQuote& member) {
    char code[sizeof(member.code.code) + 1] = {};
    std::memcpy(code, member.code.code, sizeof(member.code.code));
    const auto* stock =
        reinterpret_cast<const StockUserInfo*>(CUODataSource::AskHost(HostStockByCodeText, code));
    return stock ? stock->prevClose : member.preClose;
}

double MemberChange(const BlockMemberQuote& member, double base) {
    return (member.lastPrice - base) * 100 / base;
}

FormulaValue& BlockAnswer(FormulaValue& result, double value) {
    return SetResultNumber(result, value);
}

// The call's preamble: the member list, the bound source when needed, and the status.
struct BlockCall {
    const BlockMemberList* list = nullptr;
    CUODataSource* source = nullptr;
    std::vector<VisitedMember> members;

    bool Open(CExpression* expr, ExpressionNodeList* args, int* ok, int status, bool needsSource) {
        if (ok)
            *ok = status;
        list = MemberList(args);
        source = expr ? expr->GetBoundDataSource() : nullptr;
        if (!list || list->members.GetSize() <= 0 || (needsSource && !source))
            return false;
        members = TradedMembers(*list);
        return true;
    }

    // The figures over the traded members: their status, and no figure without such a member.
    bool OpenFigure(CExpression* expr, ExpressionNodeList* args, int* ok, bool needsSource) {
        return Open(expr, args, ok, kFigureStatus, needsSource) && !members.empty();
    }
};

// A figure call over the members' capitals: the call opened with the bound source, then the capitals
// in list order, visiting each member; false when the call has no figure or a member has no capital.
bool OpenWithCapitals(BlockCall& call, CExpression* expr, ExpressionNodeList* args, int* ok,
                      std::vector<double>& capitals) {
    if (!call.OpenFigure(expr, args, ok, true))
        return false;
    for (const VisitedMember& m : call.members) {
        const double c = MemberCapital(*call.source, *m.quote);
        if (c == 0)
            return false;
        capitals.push_back(c);
    }
    return true;
}

// The sum of a quote field over the traded members; the bound source is not needed.
template <class Term>
FormulaValue& MemberSum(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, int* ok,
                        Term term) {
    BlockCall call;
    if (!call.OpenFigure(expr, args, ok, false))
        return BlockAnswer(result, MissingValue);
    double sum = 0;
    for (const VisitedMember& m : call.members)
        sum += term(*m.quote);
    return BlockAnswer(result, sum);
}

// The position of the member with the largest rise (Sign 1) or fall (Sign -1); -1 when none moved
// that way. A member without a base has no change and is left out.
template <int Sign>
FormulaValue& BlockLeader(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, int* ok) {
    BlockCall call;
    if (!call.Open(expr, args, ok, kPositionStatus, true))
        return BlockAnswer(result, MissingValue);
    int leader = -1;
    double best = 0;
    for (const VisitedMember& m : call.members) {
        const double base = MemberBase(*m.quote);
        if (base == 0)
            continue;
        const double change = MemberChange(*m.quote, base) * Sign;
        if (change > best) {
            best = change;
            leader = m.position;
        }
    }
    return BlockAnswer(result, leader);
}

} // namespace

FormulaValue& BuiltinBkVol(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam*,
                           int* ok) {
    return MemberSum(result, expr, args, ok, [](const BlockMemberQuote& quote) {
        return quote.volumeUnitFlag > 0 ? quote.volume : quote.volume / 100;
    });
}

FormulaValue& BuiltinBkAmount(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam*,
                              int* ok) {
    return MemberSum(result, expr, args, ok, [](const BlockMemberQuote& quote) { return quote.amount; });
}

FormulaValue& BuiltinBkDeal(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam*,
                            int* ok) {
    BlockCall call;
    std::vector<double> capitals;
    if (!OpenWithCapitals(call, expr, args, ok, capitals))
        return BlockAnswer(result, MissingValue);
    double volume = 0;
    double capital = 0;
    for (size_t i = 0; i < capitals.size(); ++i) {
        volume += call.members[i].quote->volume;
        capital += capitals[i];
    }
    return BlockAnswer(result, volume / capital);
}

FormulaValue& BuiltinBkHuanShouLv(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                  CalcParam*, int* ok) {
    BlockCall call;
    std::vector<double> capitals;
    if (!OpenWithCapitals(call, expr, args, ok, capitals))
        return BlockAnswer(result, MissingValue);
    double sum = 0;
    for (size_t i = 0; i < capitals.size(); ++i)
        sum += call.members[i].quote->volume / capitals[i];
    return BlockAnswer(result, sum / static_cast<double>(call.members.size()));
}

FormulaValue& BuiltinBkShiYing(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam*,
                               int* ok) {
    BlockCall call;
    if (!call.Open(expr, args, ok, kFigureStatus, true))
        return BlockAnswer(result, MissingValue);
    double sum = 0;
    int count = 0;
    for (const VisitedMember& m : call.members) {
        VisitMember(*call.source, *m.quote);
        const double earnings = call.source->GetFinanceItem(kEarningsPerShareId).value;
        if (earnings == 0 || earnings == LowestValue)
            continue;
        const LRESULT answer = CUODataSource::AskHost(HostPriceUnit, &m.quote->code);
        const double unit = answer == 0 ? 1 : static_cast<double>(answer);
        sum += m.quote->lastPrice / (earnings * unit);
        ++count;
    }
    return BlockAnswer(result, count > 0 ? sum / count : MissingValue);
}

FormulaValue& BuiltinBkZhangDieFuDu(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                    CalcParam*, int* ok) {
    BlockCall call;
    if (!call.OpenFigure(expr, args, ok, true))
        return BlockAnswer(result, MissingValue);
    double sum = 0;
    for (const VisitedMember& m : call.members) {
        const double base = MemberBase(*m.quote);
        sum += MemberChange(*m.quote, base == 0 ? 1 : base);
    }
    return BlockAnswer(result, sum / static_cast<double>(call.members.size()));
}

FormulaValue& BuiltinBkQZhangDieFuDu(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                     CalcParam*, int* ok) {
    BlockCall call;
    if (!call.OpenFigure(expr, args, ok, true))
        return BlockAnswer(result, MissingValue);
    double weighted = 0;
    double weights = 0;
    for (const VisitedMember& m : call.members) {
        const double capital = MemberCapital(*call.source, *m.quote);
        const double w = capital == 0 ? 1 : capital;
        const double base = MemberBase(*m.quote);
        weighted += w * MemberChange(*m.quote, base == 0 ? 1 : base);
        weights += w;
    }
    return BlockAnswer(result, std::fabs(weights) <= kBlockNearZero ? MissingValue : weighted / weights);
}

FormulaValue& BuiltinBkLingZhang(FormulaValue& result, CExpression* expr, ExpressionNodeList* args,
                                 CalcParam*, int* ok) {
    return BlockLeader<1>(result, expr, args, ok);
}

FormulaValue& BuiltinBkLingDie(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam*,
                               int* ok) {
    return BlockLeader<-1>(result, expr, args, ok);
}

FormulaValue& BuiltinBkNum(FormulaValue& result, CExpression* expr, ExpressionNodeList* args, CalcParam*,
                           int* ok) {
    BlockCall call;
    if (!call.Open(expr, args, ok, kCountStatus, false))
        return BlockAnswer(result, MissingValue);
    return BlockAnswer(result, static_cast<double>(call.list->members.GetSize()));
}
