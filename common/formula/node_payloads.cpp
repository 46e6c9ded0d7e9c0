/*
 * The owned objects are deleted here because the header only forward-declares their classes.
 */
#include "common/formula/node_payloads.h"

#include "common/formula/formula_definition.h"
#include "common/formula/uo_data_source.h"
#include "common/formula/value_kinds.h"

FormulaReference::~FormulaReference() {
    delete target;
}

DataSourceHolder::~DataSourceHolder() {
    delete source;
}
