#include "tools/tour/tour_report.h"

#include <fstream>

namespace {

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

std::string Named(const TourStep& step) {
    std::string name = std::to_string(step.number) + " " + step.part + ": " + step.id;
    if (!step.caption.empty())
        name += " " + step.caption;
    return name;
}

std::string Picture(const std::string& file) {
    const std::string name = Escaped(file);
    return "<a href=\"" + name + "\"><img src=\"" + name + "\" width=\"240\" alt=\"" + name + "\"></a>";
}

std::string Marks(const TourStep& step) {
    std::string marks;
    if (step.OpenedNothing())
        marks += "<span class=\"nothing\">opened nothing</span> ";
    else if (!step.mainChanged)
        marks += "<span class=\"same\">main window unchanged</span> ";
    if (!step.note.empty())
        marks += "<span class=\"note\">" + Escaped(step.note) + "</span> ";
    for (const std::string& window : step.leftOpen)
        marks += "<span class=\"error\">stayed open: " + Escaped(window) + "</span> ";
    if (!step.log.empty())
        marks += "<span class=\"error\">logged:</span><pre>" + Escaped(step.log) + "</pre>";
    return marks;
}

// A cell of the table: its tabs and line ends would cut it.
std::string TableCell(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return text;
}

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

bool WriteFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    return static_cast<bool>(file);
}

} // namespace

std::string SummaryLine(const std::vector<TourStep>& steps) {
    size_t windows = 0;
    size_t nothing = 0;
    size_t errors = 0;
    for (const TourStep& step : steps) {
        windows += step.shown.size();
        nothing += step.OpenedNothing() ? 1 : 0;
        errors += step.HasError() ? 1 : 0;
    }
    return "steps " + std::to_string(steps.size()) + ", windows shown " + std::to_string(windows) +
           ", steps that opened nothing " + std::to_string(nothing) + ", errors " + std::to_string(errors);
}

std::string SummaryText(const std::vector<TourStep>& steps) {
    std::string nothing;
    std::string errors;
    for (const TourStep& step : steps) {
        if (step.OpenedNothing())
            nothing += "  " + Named(step) + (step.note.empty() ? "" : " (" + step.note + ")") + "\n";
        if (step.HasError()) {
            errors += "  " + Named(step);
            for (const std::string& window : step.leftOpen)
                errors += "; stayed open: " + window;
            if (!step.log.empty())
                errors += "; logged: " + FirstLine(step.log);
            errors += "\n";
        }
    }
    return "Steps that opened nothing:\n" + nothing + "Steps with errors:\n" + errors + SummaryLine(steps) +
           "\n";
}

std::string IndexHtml(const std::vector<TourStep>& steps) {
    std::string html =
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>lmr tour</title>\n"
        "<style>body{font-family:sans-serif}td{vertical-align:top;border-top:1px solid #ccc}"
        ".nothing{color:#a60}.same{color:#777}.note{color:#06a}.error{color:#c00}"
        "pre{white-space:pre-wrap;max-width:40em}</style></head><body>\n<h1>lmr tour</h1>\n<p>" +
        Escaped(SummaryLine(steps)) +
        "</p>\n<table>\n<tr><th>step</th><th>part</th><th>command</th><th>caption</th>"
        "<th>windows that came up</th><th>marks</th><th>pictures</th></tr>\n";
    for (const TourStep& step : steps) {
        std::string windows;
        std::string pictures = step.mainPicture.empty() ? "" : Picture(step.mainPicture);
        for (const ShownWindow& window : step.shown) {
            windows.append(Escaped(window.windowClass));
            if (!window.caption.empty())
                windows.append(" &ldquo;").append(Escaped(window.caption)).append("&rdquo;");
            windows.append("<br>");
            if (!window.picture.empty())
                pictures.append(" ").append(Picture(window.picture));
        }
        html.append("<tr>");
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
        std::string classes;
        for (const ShownWindow& window : step.shown)
            classes.append(classes.empty() ? "" : ", ").append(window.windowClass);
        std::string stayed;
        for (const std::string& window : step.leftOpen)
            stayed.append(stayed.empty() ? "" : ", ").append(window);
        for (const std::string& cell :
             {std::to_string(step.number), step.part, step.id, step.caption, classes,
              std::string(step.mainChanged ? "changed" : "same"),
              std::string(step.OpenedNothing() ? "nothing" : ""), step.note, stayed, FirstLine(step.log)})
            table.append(TableCell(cell)).append("\t");
        table.back() = '\n';
    }
    return table;
}

bool WriteTourReport(const std::string& folder, const std::vector<TourStep>& steps) {
    const bool index = WriteFile(folder + "/index.html", IndexHtml(steps));
    const bool summary = WriteFile(folder + "/summary.txt", SummaryText(steps));
    const bool table = WriteFile(folder + "/steps.tsv", StepsTable(steps));
    return index && summary && table;
}
