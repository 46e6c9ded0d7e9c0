#pragma once
// The tour's report: index.html lists every step with its pictures, its command id and caption, the
// classes of the windows that came up, and marks the steps that opened nothing, left the main
// window's picture as it was, or logged an error; summary.txt names those steps and ends with the
// counts; steps.tsv holds the same list for tools, a step a line.
#include "tools/tour/tour_step.h"

#include <string>
#include <vector>

// "steps N, windows shown W, steps that opened nothing Z, errors E"
std::string SummaryLine(const std::vector<TourStep>& steps);
std::string SummaryText(const std::vector<TourStep>& steps);
std::string IndexHtml(const std::vector<TourStep>& steps);
// Tab-separated: number, part, id, caption, the windows' classes (joined by ", "), "changed" or
// "same" for the main window, "nothing" for a step that opened nothing, the note, the classes that
// stayed open, the first line logged.
std::string StepsTable(const std::vector<TourStep>& steps);

// Writes index.html, summary.txt and steps.tsv into the folder; false when one cannot be written.
bool WriteTourReport(const std::string& folder, const std::vector<TourStep>& steps);
