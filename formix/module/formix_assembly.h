#pragma once
// The formula library assembled with the tools above it: the tools' openers go into the library's
// request table when its manager is made, the tools end when it closes, and a formula chosen in the
// trading-system test shows its notes in the manager's notes window. The module does this when it is
// loaded.
void AssembleFormixModule();
