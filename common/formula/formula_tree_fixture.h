#pragma once
// Test fixture for evaluating hand-built trees: a formula whose names are series or numbers held by
// the test, and a tree that owns its nodes.
#include "common/formula/calc_param.h"
#include "common/formula/expression_base.h"
#include "common/formula/expression_node.h"
#include "common/formula/formula_test_util.h"
#include "common/formula/operator_eval.h"
#include "platform/base/cstring.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace formula_testing {

const double M = MissingValue;

inline std::vector<FormulaValue> MakeSeries(const std::vector<double>& values) {
    return std::vector<FormulaValue>(values.begin(), values.end());
}

inline std::vector<double> Values(const FormulaValue* series, int count) {
    std::vector<double> values;
    for (int i = 0; i < count; ++i)
        values.push_back(series[i].value);
    return values;
}

class Tree {
public:
    nodElement* Num(double value) {
        nodElement* node = Make(OpNumber);
        node->SetNumber(value);
        return node;
    }
    nodElement* Name(const char* name) {
        nodElement* node = Make(OpName);
        node->SetName(name);
        return node;
    }
    nodElement* Op(BYTE op, nodElement* left, nodElement* right = nullptr) {
        nodElement* node = Make(op);
        node->left = left;
        node->right = right;
        return node;
    }

private:
    nodElement* Make(BYTE op) {
        m_nodes.push_back(std::make_unique<nodElement>());
        m_nodes.back()->op = op;
        return m_nodes.back().get();
    }
    std::vector<std::unique_ptr<nodElement>> m_nodes;
};

// Names evaluate to a lent series, or to a number. A name listed in "liars" lends its series and
// still returns a number, as some functions do.
class TreeFormula : public CExpressionBase {
public:
    nodElement* root = nullptr;
    std::map<std::string, std::vector<FormulaValue>> series;
    std::map<std::string, double> numbers;
    std::map<std::string, double> liars;
    // Left in the record's index by a series name, as a style keyword would.
    LONG indexMark = 0;

    double CalcNode(nodElement* node, CalcParam* param) override {
        double value = 0;
        if (DispatchOperatorNode(this, node, param, &value))
            return value;
        const std::string name = node->GetName() ? node->GetName()->GetString() : "";
        if (auto it = numbers.find(name); it != numbers.end())
            return it->second;
        auto it = series.find(name);
        if (it == series.end() || !param)
            return MissingValue;
        param->BorrowSeries(it->second.data(), static_cast<int>(it->second.size()));
        if (indexMark)
            param->index = indexMark;
        auto liar = liars.find(name);
        return liar != liars.end() ? liar->second : SeriesResult;
    }
    nodElement* GetRootNode() override { return root; }
};

} // namespace formula_testing
