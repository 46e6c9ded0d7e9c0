#pragma once
// The process-wide server clock: seconds since 1970 as the operator's time server gave them when the
// main frame started (its local time when the server did not answer), advanced once a second by the
// main frame's clock worker; 0 before. Read and written from any thread.
#include <ctime>

time_t GetServerClock();
void SetServerClock(time_t time);
void AdvanceServerClock();
