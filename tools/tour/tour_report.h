#pragma once
// The tour's report: index.html lists every step with its pictures, its command id and caption, the
// classes of the windows that came up, and marks the steps that opened nothing, left the main
// window's picture as it was, or logged an error; summary.txt names those steps and ends with the
// counts.
#include "tools/tour/tour_step.h"

#include <string>
#include <vector>

// "steps N, windows shown W, steps that opened nothing Z, errors E"
std::string SummaryLine(const std::vector<TourStep>& steps);
std::string SummaryText(const std::vector<TourStep>& steps);
std::string IndexHtml(const std::vector<TourStep>& steps);

// Writes index.html and summary.txt into the folder; false when either cannot be written.
bool WriteTourReport(const std::string& folder, const std::vector<TourStep>& steps);
