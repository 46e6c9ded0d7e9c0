#pragma once
// The process-wide server clock: the server's calendar time as the main frame last set it (it
// advances it once a second); 0 until a server has told its time.
#include <ctime>

time_t GetServerClock();
void SetServerClock(time_t time);
