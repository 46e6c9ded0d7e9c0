#pragma once
// One step of the tour as the report shows it: what was done, what appeared, the pictures taken and
// what the step left behind.
#include <string>
#include <vector>

struct ShownWindow {
    std::string windowClass;
    std::string caption; // UTF-8
    // The picture's file name in the tour's folder; empty for a chooser, which shows nothing here.
    std::string picture;
};

struct TourStep {
    int number = 0;
    std::string part;    // the part of the tour: "start", a page, "main menu"
    std::string id;      // a command id, a key's name or a place clicked
    std::string caption; // UTF-8
    std::string mainPicture;
    std::vector<ShownWindow> shown;
    bool mainChanged = false;
    // Why a step did less than its input asks (a greyed item, an item that would end the program).
    std::string note;
    // What the program wrote to its standard error during the step.
    std::string log;
    // Windows the step opened that stayed open after the tour closed them.
    std::vector<std::string> leftOpen;

    bool OpenedNothing() const { return shown.empty() && !mainChanged; }
    bool HasError() const { return !log.empty() || !leftOpen.empty(); }
};
