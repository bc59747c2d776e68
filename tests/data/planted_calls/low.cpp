// A lower layer's object that calls up into the higher one: what the calls check must catch.
int plantedHigh();

int plantedLow() { return 1; }
int plantedLowCallsUp() { return plantedHigh() + 1; }
