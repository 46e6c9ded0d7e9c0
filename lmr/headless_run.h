#pragma once
// For checks and machines without a display: with LMR_EXIT_AFTER=N the program ends N seconds
// after its message loop starts, first writing the main window's picture to "lmr.png" in the
// program folder. Without the variable nothing changes.
void ScheduleHeadlessExit();
