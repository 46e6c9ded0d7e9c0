#include "tools/tour/tour_comparison.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <tuple>

namespace {

using StepKey = std::tuple<std::string, std::string, std::string>;

// The columns of a steps.tsv line the comparison reads (see StepsTable).
enum Column { kNumber, kPart, kId, kCaption, kWindows, kColumnsRead };

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// What a step showed that is a window of the program's own: a program it started or a page it handed
// the desktop's opener shows no window of ours on either display.
bool OwnWindow(const std::string& windowClass) {
    return windowClass != kStartedProgram && windowClass != kDesktopOpener;
}

// The pop-ups only a server's push or the program's own timer opens (pushed information and alarm
// prompts, the timed advertisement): they come at a moment, not at a step, so the two tours, whose
// steps take different times, meet them at different steps or not at all.
bool PushedWindow(const std::string& windowClass) {
    return windowClass == "CDlgAutoInfoPrompt" || windowClass == "CDlgAdverEx";
}

// The windows, class by class, that came up headless but did not show on the desktop's step.
std::vector<std::string> Missing(const RecordedStep& headless, const TourStep& desktop) {
    std::map<std::string, int> wanted;
    for (const std::string& windowClass : headless.windows)
        ++wanted[windowClass];
    std::map<std::string, int> shown, off;
    for (const ShownWindow& window : desktop.shown)
        ++(window.offDisplay ? off : shown)[window.windowClass];
    std::vector<std::string> missing;
    for (const auto& [windowClass, count] : wanted) {
        const int onScreen = shown[windowClass];
        if (onScreen >= count)
            continue;
        const bool opened = onScreen + off[windowClass] >= count;
        missing.push_back(windowClass + (opened ? ": not shown by the X server where the program has it"
                                                : ": did not open"));
    }
    return missing;
}

} // namespace

std::vector<RecordedStep> ReadStepsTable(const std::string& table) {
    std::vector<RecordedStep> steps;
    std::istringstream lines(table);
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> cells = Split(line, "\t");
        if (cells.size() < kColumnsRead)
            continue;
        char* end = nullptr;
        const long number = std::strtol(cells[kNumber].c_str(), &end, 10);
        if (cells[kNumber].empty() || *end != '\0' || number <= 0)
            continue;
        RecordedStep step{static_cast<int>(number), cells[kPart], cells[kId], cells[kCaption], {}};
        if (!cells[kWindows].empty())
            for (const std::string& windowClass : Split(cells[kWindows], ", "))
                if (OwnWindow(windowClass) && !PushedWindow(windowClass))
                    step.windows.push_back(windowClass);
        steps.push_back(std::move(step));
    }
    return steps;
}

std::vector<std::string> CompareWithHeadless(const std::vector<RecordedStep>& headless,
                                             std::vector<TourStep>& desktop) {
    // The desktop's steps by their key, in their order: the n-th headless step of a key meets the
    // n-th desktop step of it.
    std::map<StepKey, std::vector<TourStep*>> byKey;
    for (TourStep& step : desktop)
        byKey[{step.part, step.id, step.caption}].push_back(&step);
    std::map<StepKey, size_t> met;
    std::vector<std::string> notCome;
    for (const RecordedStep& step : headless) {
        const StepKey key{step.part, step.id, step.caption};
        const size_t nth = met[key]++;
        if (step.windows.empty())
            continue;
        const auto found = byKey.find(key);
        if (found == byKey.end() || nth >= found->second.size()) {
            notCome.push_back(std::to_string(step.number) + " " + step.part + ": " + step.id + " " +
                              step.caption);
            continue;
        }
        TourStep& there = *found->second[nth];
        for (std::string& missing : Missing(step, there))
            there.notOnDesktop.push_back(std::move(missing));
    }
    return notCome;
}
