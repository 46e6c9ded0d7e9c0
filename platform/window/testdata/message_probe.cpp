// A module loaded at run time that registers window messages through its own link to the layer.
#include "platform/window/message_api.h"

extern "C" __attribute__((visibility("default"))) UINT ProbeRegisterWindowMessage(const char* name) {
    return RegisterWindowMessage(name);
}
