#pragma once
// The library's share of the main program's formula objects: asked for once, with "Compile Data" 0,
// while the library has no formula maps. A main program that answers nothing leaves the library its
// own empty maps, so its formulas live only inside the library.
void ConnectToHostFormulaObjects();
