#pragma once
// The tour's report: index.html lists every step with its outcome, its pictures (the main window
// before and after, side by side, where the step changed it), its command id and caption, the
// windows that came up and the files it changed; summary.txt lists the steps that did nothing, the
// greyed items with their reasons, the items left out, the steps that changed stored state, the
// programs started and the errors, and ends with the counts; steps.tsv holds the same list for
// tools, a step a line.
#include "tools/tour/tour_step.h"

#include <string>
#include <vector>

// "steps N, windows W, page changed P, state changed S, did nothing D, greyed G, errors E": each
// step counts under its outcome once (the items left out on purpose are named in the summary
// only), errors counted by step.
std::string SummaryLine(const std::vector<TourStep>& steps);
// The remarks (what the tour learnt of the program's moving parts, say) lead the summary.
std::string SummaryText(const std::vector<TourStep>& steps, const std::vector<std::string>& remarks = {});
std::string IndexHtml(const std::vector<TourStep>& steps);
// Tab-separated: number, part, id, caption, the windows' classes (joined by ", "), "changed" or
// "same" for the main window, the outcome ("window", "page", "state", "nothing", "greyed", "left
// out"), the note, the classes that stayed open, the first line logged, the files changed (joined
// by ", "), the picture of the main window before the step, the classes the desktop did not show
// where the program has them (joined by ", ").
std::string StepsTable(const std::vector<TourStep>& steps);

// Writes index.html, summary.txt and steps.tsv into the folder; false when one cannot be written.
bool WriteTourReport(const std::string& folder, const std::vector<TourStep>& steps,
                     const std::vector<std::string>& remarks = {});
