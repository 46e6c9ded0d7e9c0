#pragma once
// The program-wide flag that the market initialisation (from a server or from the local store) has
// run, so pages may ask for data.
void SetPageLoadComplete(int nLoaded);
int GetPageLoadComplete();
