#pragma once
// The bars each statement of a formula must compute when its caller reads only the last bars of the
// lines, as a selection judges an instrument by the last bar or two. A statement's value at a bar
// reads a fixed stretch of earlier bars when every node of its tree does: the operators read none,
// REF with a fixed period reads back that period, CROSS one bar, COUNT over a fixed period of two or
// more bars that period less one, each added to what its operands read. Any other node reads back to
// the first bar or its results depend on where the bars start (the averages, whose windows are summed
// afresh at steps counted from their first bar; EMA, SMA, SUM over all bars, BARSLAST and the like,
// whose value carries every earlier bar), so its statement, and every earlier statement it reads,
// runs from the first bar. A statement computes from the first bar any of its readers, or the caller,
// needs, less its own reach.
#include <vector>

class CExpValue;
class CExpression;

struct nodElement;

// How many bars before a bar the node's value there reads, as the plan reckons it; -1 when it reads
// back to the first bar.
long long NodeReach(CExpression* formula, const nodElement* node);

struct StatementFirstBar {
    CExpValue* entry;
    int first;
};

// The first bar to compute of each statement of formula over bars bars when the caller reads the
// last lastBars bars of every line, in entry order; empty when every statement starts at bar 0 or an
// entry is no statement the column evaluator takes.
std::vector<StatementFirstBar> StatementFirstBars(CExpression* formula, int bars, int lastBars);
