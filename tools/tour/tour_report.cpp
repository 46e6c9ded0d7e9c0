/*
 * Turns the recorded steps into three texts, a page with pictures, a summary to read and a table
 * for tools, and writes them into one folder. Each text is built in memory by a function that only
 * reads the steps, so the builders can be called in any order and tested without files. How a step
 * is judged comes from its own Outcome() and HasError(); the code here only sorts, counts and
 * words the answers. The counts line is made in one place and used by both the summary and the
 * page. Text is made fit for its format where it is put in: escaped for HTML, stripped of tabs and
 * line ends for the table, left as it is in the summary.
 */
#include "tools/tour/tour_report.h"

#include <fstream>

namespace {

// Goes through the text once, so the & of an inserted entity is not escaped again: "<&>" becomes
// "&lt;&amp;&gt;". Bytes of UTF-8 characters match no case and pass unchanged. The double quote is
// covered because Picture puts names inside quoted attributes.
std::string Escaped(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// Gives, for instance, "3 main menu: 30003 Save"; without a caption it ends after the id with no
// trailing space. The result is plain text and not escaped.
std::string Named(const TourStep& step) {
    std::string name = std::to_string(step.number) + " " + step.part + ": " + step.id;
    if (!step.caption.empty())
        name += " " + step.caption;
    return name;
}

// These words are also the outcome column of steps.tsv, so changing one changes what tools reading
// the table find.
const char* OutcomeName(StepOutcome outcome) {
    switch (outcome) {
    case StepOutcome::OpenedWindow:
        return "window";
    case StepOutcome::ChangedPage:
        return "page";
    case StepOutcome::ChangedState:
        return "state";
    case StepOutcome::DidNothing:
        return "nothing";
    case StepOutcome::Greyed:
        return "greyed";
    case StepOutcome::LeftOut:
        return "left out";
    }
    return "";
}

// The class of the mark in the index: the steps that did nothing stand out.
const char* OutcomeClass(StepOutcome outcome) {
    // Both names must stay in step with the style rules in IndexHtml, or the marks lose their
    // colours.
    return outcome == StepOutcome::DidNothing ? "nothing" : "outcome";
}

// The file name is used as it stands for both link and image, so it has to be relative to the
// folder that holds index.html.
std::string Picture(const std::string& file) {
    const std::string name = Escaped(file);
    return "<a href=\"" + name + "\"><img src=\"" + name + "\" width=\"240\" alt=\"" + name + "\"></a>";
}

// The outcome always comes first; the other marks appear only when the step has something to tell.
// The log goes whole into a pre element, which keeps its line ends, whereas the summary and the
// table show only its first line.
std::string Marks(const TourStep& step) {
    std::string marks = "<span class=\"" + std::string(OutcomeClass(step.Outcome())) + "\">" +
                        OutcomeName(step.Outcome()) + "</span> ";
    if (!step.note.empty())
        marks += "<span class=\"note\">" + Escaped(step.note) + "</span> ";
    for (const std::string& file : step.filesChanged)
        marks += "<span class=\"file\">" + Escaped(file) + "</span> ";
    for (const std::string& window : step.leftOpen)
        marks += "<span class=\"error\">stayed open: " + Escaped(window) + "</span> ";
    for (const std::string& window : step.notOnDesktop)
        marks += "<span class=\"error\">opened headless, not on the desktop: " + Escaped(window) + "</span> ";
    if (!step.log.empty())
        marks += "<span class=\"error\">logged:</span><pre>" + Escaped(step.log) + "</pre>";
    return marks;
}

// The main window's pictures: before and after side by side where the step changed the page.
std::string MainPictures(const TourStep& step) {
    // A step without a main picture, such as a greyed item that was never chosen, gets none, even
    // if a picture from before were set.
    if (step.mainPicture.empty())
        return "";
    if (step.beforePicture.empty())
        return Picture(step.mainPicture);
    return "<span class=\"pair\">before " + Picture(step.beforePicture) + " after " +
           Picture(step.mainPicture) + "</span>";
}

std::string Joined(const std::vector<std::string>& parts, const char* separator) {
    std::string text;
    // The separator goes in only once there is text before it: {"a", "b"} gives "a, b" and an
    // empty list an empty string, but an empty first part leaves no mark.
    for (const std::string& part : parts)
        text.append(text.empty() ? "" : separator).append(part);
    return text;
}

// A cell of the table: its tabs and line ends would cut it.
std::string TableCell(std::string text) {
    // Replaces one character by one space, so "\r\n" becomes two. The text is taken by value, and
    // the step it came from keeps its own.
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return text;
}

std::string FirstLine(const std::string& text) {
    // Without a line end find gives npos, and substr then returns the whole text.
    return text.substr(0, text.find('\n'));
}

bool WriteFile(const std::string& path, const std::string& text) {
    // Binary mode keeps "\n" as written on every platform, and trunc replaces the report of an
    // earlier run. A file that cannot be opened sets the stream's failure state, so the one test
    // at the end covers that too.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file);
}

} // namespace

std::string SummaryLine(const std::vector<TourStep>& steps) {
    // One counter for each outcome, indexed by the enumerator's value. This relies on the values
    // running from 0 to 5; a new outcome needs a larger array.
    size_t counts[6] = {};
    size_t errors = 0;
    for (const TourStep& step : steps) {
        // Items left out are counted here but not printed, so the printed outcomes can add up to
        // less than the number of steps.
        ++counts[static_cast<int>(step.Outcome())];
        // Errors are counted beside the outcome: a step that opened a window and logged something
        // adds to both, and several errors in one step add only one.
        errors += step.HasError() ? 1 : 0;
    }
    auto count = [&counts](StepOutcome outcome) { return std::to_string(counts[static_cast<int>(outcome)]); };
    return "steps " + std::to_string(steps.size()) + ", windows " + count(StepOutcome::OpenedWindow) +
           ", page changed " + count(StepOutcome::ChangedPage) + ", state changed " +
           count(StepOutcome::ChangedState) + ", did nothing " + count(StepOutcome::DidNothing) +
           ", greyed " + count(StepOutcome::Greyed) + ", errors " + std::to_string(errors);
}

std::string SummaryText(const std::vector<TourStep>& steps, const std::vector<std::string>& remarks) {
    // Each string gathers the lines of one section during a single pass, so steps keep their order
    // within a section; the order of the sections is settled only where the text is put together.
    std::string nothing, greyed, leftOut, state, programs, errors;
    size_t left = 0;
    for (const TourStep& step : steps) {
        const std::string line = "  " + Named(step);
        const std::string note = step.note.empty() ? "" : " (" + step.note + ")";
        switch (step.Outcome()) {
        case StepOutcome::DidNothing:
            nothing += line + note + "\n";
            break;
        case StepOutcome::Greyed:
            greyed += line + ": " + step.note + "\n";
            break;
        case StepOutcome::LeftOut:
            leftOut += line + ": " + step.note + "\n";
            ++left;
            break;
        case StepOutcome::ChangedState:
            // Only steps whose outcome is the changed state come here. One that wrote a file and
            // also changed the page or opened a window has that other outcome and is not listed
            // with its files.
            state += line + ": " + Joined(step.filesChanged, ", ") + "\n";
            break;
        default:
            break;
        }
        // Outside the switch because this does not hang on the outcome: a step gets a line for
        // each program it started or item it handed to the opener.
        for (const ShownWindow& shown : step.shown)
            if (shown.windowClass == kStartedProgram || shown.windowClass == kDesktopOpener)
                programs += line + ": " + shown.caption + "\n";
        if (step.HasError()) {
            // All errors of a step share one line, each introduced by "; ", as in "1 main menu:
            // 30001 ...; stayed open: CWndKeyboard; logged: skin: no layout".
            errors += line;
            for (const std::string& window : step.leftOpen)
                errors += "; stayed open: " + window;
            for (const std::string& window : step.notOnDesktop)
                errors += "; opened headless, not on the desktop: " + window;
            for (const ShownWindow& window : step.shown)
                if (window.shownOtherwise)
                    errors += "; the desktop shows it otherwise than it drew itself: " + window.windowClass;
            if (!step.log.empty())
                errors += "; logged: " + FirstLine(step.log);
            errors += "\n";
        }
    }
    std::string text;
    for (const std::string& remark : remarks)
        text += remark + "\n";
    // The headings are written even when a section is empty, so the summary has the same shape for
    // every run.
    text += "Steps that did nothing:\n" + nothing +
            "Greyed items, with the reason the command routing gives:\n" + greyed +
            "Items left out on purpose (" + std::to_string(left) + "):\n" + leftOut +
            "Steps that changed stored state, with the files:\n" + state +
            "Programs started and what the desktop's opener was handed:\n" + programs +
            "Steps with errors:\n" + errors;
    // The counts stay the last line, followed by a single line end; the test finds them there by
    // searching backwards.
    return text + SummaryLine(steps) + "\n";
}

std::string IndexHtml(const std::vector<TourStep>& steps) {
    // The page declares UTF-8 because Escaped lets the bytes of captions through as they are. The
    // class names in the style are the ones that Marks, OutcomeClass and MainPictures write.
    std::string html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>lmr tour</title>\n"
        "<style>body{font-family:sans-serif}td{vertical-align:top;border-top:1px solid #ccc}"
        ".nothing{color:#a60}.outcome{color:#777}.note{color:#06a}.file{color:#585}.error{color:#c00}"
        ".pair{white-space:nowrap}pre{white-space:pre-wrap;max-width:40em}</style></head><body>\n"
        "<h1>lmr tour</h1>\n<p>" +
        Escaped(SummaryLine(steps)) +
        "</p>\n<table>\n<tr><th>step</th><th>part</th><th>command</th><th>caption</th>"
        "<th>windows that came up</th><th>marks</th><th>pictures</th></tr>\n";
    for (const TourStep& step : steps) {
        std::string windows;
        std::string pictures = MainPictures(step);
        // One pass fills two cells: the list of windows, and their pictures after those of the
        // main window. A window without a picture, such as a file chooser, still appears in the
        // list.
        for (const ShownWindow& window : step.shown) {
            windows.append(Escaped(window.windowClass));
            if (!window.caption.empty())
                windows.append(" &ldquo;").append(Escaped(window.caption)).append("&rdquo;");
            windows.append("<br>");
            if (!window.picture.empty())
                pictures.append(" ").append(Picture(window.picture));
        }
        html.append("<tr>");
        // The cells must follow the order of the header row. Text from the step is escaped here,
        // while the windows, marks and pictures are finished markup whose text was escaped as they
        // were built; escaping them again would show the tags.
        for (const std::string& cell : {std::to_string(step.number), Escaped(step.part), Escaped(step.id),
                                        Escaped(step.caption), windows, Marks(step), pictures})
            html.append("<td>").append(cell).append("</td>");
        html.append("</tr>\n");
    }
    return html + "</table>\n</body></html>\n";
}

std::string StepsTable(const std::vector<TourStep>& steps) {
    std::string table;
    for (const TourStep& step : steps) {
        std::vector<std::string> classes, offDisplay;
        for (const ShownWindow& window : step.shown) {
            classes.push_back(window.windowClass);
            if (window.offDisplay)
                offDisplay.push_back(window.windowClass);
        }
        // Thirteen cells in a fixed order and without a header line, so tools go by position.
        // Empty values still take their cell, and new ones belong at the end. The log is cut to
        // its first line before TableCell runs, since afterwards no line end would be left to cut
        // at.
        for (const std::string& cell :
             {std::to_string(step.number), step.part, step.id, step.caption, Joined(classes, ", "),
              std::string(step.mainChanged ? "changed" : "same"), std::string(OutcomeName(step.Outcome())),
              step.note, Joined(step.leftOpen, ", "), FirstLine(step.log), Joined(step.filesChanged, ", "),
              step.beforePicture, Joined(offDisplay, ", ")})
            table.append(TableCell(cell)).append("\t");
        // Every cell was followed by a tab; the last one becomes the line end, leaving twelve tabs
        // in a row of thirteen cells.
        table.back() = '\n';
    }
    return table;
}

bool WriteTourReport(const std::string& folder, const std::vector<TourStep>& steps,
                     const std::vector<std::string>& remarks) {
    // Each result is kept before they are combined, so a file that cannot be written does not stop
    // the others from being tried. The folder must already exist, because opening a file does not
    // create it.
    const bool index = WriteFile(folder + "/index.html", IndexHtml(steps));
    const bool summary = WriteFile(folder + "/summary.txt", SummaryText(steps, remarks));
    const bool table = WriteFile(folder + "/steps.tsv", StepsTable(steps));
    return index && summary && table;
}
