#pragma once
// The formula library assembled with the tools above it: the tools' openers go into the library's
// request table when its manager is made, and the tools end when it closes. The module does this when
// it is loaded.
void AssembleFormixModule();
