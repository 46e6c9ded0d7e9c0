// A stand-in for the dial-up library: every entry point the terminal binds, answering nothing. The
// partial build leaves out the last one.
extern "C" {
int RasEnumEntriesA() {
    return 0;
}
int RasGetEntryDialParamsA() {
    return 0;
}
int RasSetEntryDialParamsA() {
    return 0;
}
int RasDialA() {
    return 0;
}
int RasHangUpA() {
    return 0;
}
int RasGetErrorStringA() {
    return 0;
}
int RasEnumConnectionsA() {
    return 0;
}
#ifndef DIAL_MODULE_PARTIAL
int RasGetConnectStatusA() {
    return 0;
}
#endif
}
