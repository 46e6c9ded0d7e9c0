#pragma once
// The settings records of one trading-system test: which formula and period, which instruments and
// how much money, when and how much to buy, when to close a position. The optimisation ranges are
// exch_optimize.h. Every record streams through the class library's archive; a short stream raises
// the archive's exception and the caller catches it.
#include "common/formula/selection_conditions.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/carray.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CArchive;
class CExpression;
class CMapVariabile;

// Kinds of the settings records.
constexpr BYTE kExchKindExp = 1;
constexpr BYTE kExchKindModel = 2;
constexpr BYTE kExchKindBuy = 3;
constexpr BYTE kExchKindSell = 4;
constexpr BYTE kExchKindOptimize = 5;

class TExchHead {
public:
    explicit TExchHead(BYTE recordKind) : kind(recordKind) {}
    virtual ~TExchHead() = default;
    // The kind byte alone.
    virtual void Serialize(CArchive& ar);

    BYTE kind;
};

class TExchExp : public TExchHead {
public:
    TExchExp() : TExchHead(kExchKindExp) {}
    TExchExp(const TExchExp& other) : TExchHead(kExchKindExp) { Assign(other); }
    TExchExp& operator=(const TExchExp& other) {
        Assign(other);
        return *this;
    }
    // The formula reference is copied, never the formula.
    void Assign(const TExchExp& other);

    // Name, kind, readOption and period; an empty name and kind 0 without a formula.
    void StoreFormula(CArchive& ar) const;
    // Looks the upper-cased name up with its kind in table; the formula becomes null when it is not
    // there.
    void LoadFormula(CArchive& ar, CMapVariabile* table);

    // "技术指标", "条件选股", "交易系统", "五彩Ｋ线"; empty for other kinds and without a formula.
    CString KindName() const;
    // "(5,2.5,10)": the current parameter values; empty without a formula or a parameter table.
    CString ParameterText() const;

    CExpression* formula = nullptr;
    // The data period code of the test's requests.
    int period = 6;
    int readOption = 1;
};

// Maps a stored code record to the instrument it names, or null.
typedef StockUserInfo* (*FindStockProc)(const CodeInfo* code);

class TExchModel : public TExchHead {
public:
    TExchModel() : TExchHead(kExchKindModel) {}
    TExchModel(const TExchModel& other) : TExchHead(kExchKindModel) { Assign(other); }
    TExchModel& operator=(const TExchModel& other) {
        Assign(other);
        return *this;
    }
    void Assign(const TExchModel& other);
    // Loading appends one entry per stored instrument (null when findStock is not set or does not
    // know it) and replaces the engine-wide fee rate.
    void Serialize(CArchive& ar) override;

    // 0: the whole-market model with the limits below; else every instrument trades alone.
    int perStockModel = 1;
    short maxHeldStocks = 30;
    int buyAllSignalled = 1;
    short maxStocksPerBuy = 10;
    int modelOption1 = 1;
    int modelOption2 = 0;
    SingleSelCondition condition;
    double initialCapital = 100000.0;
    FindStockProc findStock = nullptr;
    // Not owned.
    CArray<StockUserInfo*, StockUserInfo*> stocks;
};

// Buy condition codes; 8 to 10 use the trading system's own buy line.
constexpr BYTE kBuyGreater = 0;
constexpr BYTE kBuyLess = 1;
constexpr BYTE kBuyEqual = 2;
constexpr BYTE kBuyBetween = 3;
constexpr BYTE kBuyCrossAbove = 4;
constexpr BYTE kBuyCrossBelow = 5;
constexpr BYTE kBuyStayThenCrossAbove = 6;
constexpr BYTE kBuyStayThenCrossBelow = 7;

class TExchBuy : public TExchHead {
public:
    TExchBuy();
    TExchBuy(const TExchBuy& other) : TExchHead(kExchKindBuy) { Assign(other); }
    TExchBuy& operator=(const TExchBuy& other) {
        Assign(other);
        return *this;
    }
    void Assign(const TExchBuy& other);
    // Loading replaces the engine-wide test dates.
    void Serialize(CArchive& ar) override;
    // Comparison 0 with both values "5"; the buy line becomes the formula's first output line, or
    // defaultName when it has none.
    void TakeFormulaLine(CExpression* formulaToTake, LPCSTR defaultName);

    // The test length in days as the wizard gives it; the series capacity follows from it.
    int barCount = 0;
    int excludeForcedClose = 0;
    CString lineName;
    // kind is the buy condition code, operand1 and operand2 its two values.
    SelCompare compare;
    // 0 all money, 1 amount percent of it, 2 amount yuan, 3 amount shares.
    short amountMode = 0;
    float amount = 30.0f;
    // A further signal while held: 0 no buy, 1 the same, 2 repeatPercent less, 3 repeatPercent more.
    short repeatMode = 0;
    float repeatPercent = 50.0f;
    int ignoreRepeats = 0;
    short ignorePeriods = 10;
};

class TExchSell : public TExchHead {
public:
    TExchSell() : TExchHead(kExchKindSell) {}
    TExchSell(const TExchSell& other) : TExchHead(kExchKindSell) { Assign(other); }
    TExchSell& operator=(const TExchSell& other) {
        Assign(other);
        return *this;
    }
    void Assign(const TExchSell& other);
    // 44 bytes, without the kind byte.
    void Serialize(CArchive& ar) override;

    int closeAfterEnabled = 1;
    int takeProfitEnabled = 0;
    int stopLossEnabled = 0;
    int fallBackEnabled = 0;
    int sidewaysEnabled = 0;
    float closeAfterPeriods = 20.0f;
    float takeProfitPercent = 10.0f;
    float stopLossPercent = 4.0f;
    short fallBackPercent = 4;
    short sidewaysPercent = 4;
    short fallBackPeriods = 10;
    short sidewaysPeriods = 20;
};

// "%.2f" without trailing zeros and without a trailing point: 5.00 gives 5, 2.50 gives 2.5.
CString TrimmedNumberText(double value);
// The values, each trimmed so, between brackets and parted by commas: "(5,2.5,10)".
CString BracketedNumbersText(const double* values, int count);
// The current values of the formula's parameters in order; a parameter that cannot be read gives 0.
// False without a formula or a parameter table.
bool ReadFormulaParameters(CExpression* formula, CArray<double, double>& values);
