#pragma once
// The payloads of the call nodes that reach beyond the formula itself: a reference to a line of
// another formula, the data source of another instrument or period, and the sub-formula of an IF,
// ELSE or WHILE block. The node that owns a payload deletes it (see nodElement).
#include "common/formula/expression_node.h"
#include "platform/base/cstring.h"

#include <memory>

class CExpValue;
class CExpression;
class CUODataSource;

// A reference to another formula: a private compiled instance of it and the line named.
struct FormulaReference : NodePayload {
    // Owned: the instance built for this reference.
    CExpValue* target = nullptr;
    // Empty for the formula's last line.
    CString lineName;

    FormulaReference() = default;
    FormulaReference(const FormulaReference&) = delete;
    FormulaReference& operator=(const FormulaReference&) = delete;
    ~FormulaReference() override;
};

// The data source of another instrument or period, owned.
struct DataSourceHolder : NodePayload {
    CUODataSource* source = nullptr;

    explicit DataSourceHolder(CUODataSource* owned) : source(owned) {}
    DataSourceHolder(const DataSourceHolder&) = delete;
    DataSourceHolder& operator=(const DataSourceHolder&) = delete;
    ~DataSourceHolder() override;
};

// The sub-formula of a block. Statement entries evaluate copies of the block node, so the node and
// each copy hold a share and the sub-formula goes with the last of them.
struct BlockPayload : NodePayload {
    std::shared_ptr<CExpression> formula;

    explicit BlockPayload(std::shared_ptr<CExpression> shared) : formula(std::move(shared)) {}
};
