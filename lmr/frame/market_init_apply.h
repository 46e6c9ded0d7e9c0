#pragma once
// A received market-initialisation packet applied: the store walks its market blocks and takes over
// each market that changed, and then the keyboard wizard learns the new codes through the keyboard
// order. The order reaches the formula library on the user-interface thread only: from any other
// thread the main window is asked to reload it.
struct CNI_ReceiveData;

// Takes the record over; 0.
int ApplyMarketInitPacket(CNI_ReceiveData* record, void* progressDialog);
