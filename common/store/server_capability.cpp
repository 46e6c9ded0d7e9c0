#include "common/store/server_capability.h"

std::atomic<WORD> ServerCapabilityWord{0};
