#pragma once
// For checks and machines without a display: with LMR_EXIT_AFTER=N the program ends N seconds
// after its message loop starts, first writing the main window's picture to "lmr.png" in the
// program folder. A question still open then takes its default answer, so a start held by one (a
// quotes server that does not answer) goes on to its main window; a start that shows none within
// as long again ends with status 1. Without the variable nothing changes. With LMR_SERVICES_REPORT
// naming a file as well, that end first writes there every program service that is empty then, one
// a line: its name, a space and "program" or "test-seam" (the check of the assembled program reads
// it).
void ScheduleHeadlessExit();

// For the picture tour of the program (`make tour`): with LMR_TOUR naming a folder, the tour library
// that LMR_TOUR_LIBRARY names by its full path (it lies in the build folder, never in the program
// tree) is loaded and started before the application runs; it drives the program and writes its
// pictures and report into that folder. Without the variables, or without the library, nothing
// changes.
void StartTourWhenAsked();

// For the random walk of the program (`make walk`): with LMR_WALK naming a folder, the walk library
// that lies beside the program ("Walk.so") is loaded and started before the application runs; it
// drives the program with a seeded walk and writes its steps and findings into that folder.
void StartWalkWhenAsked();
