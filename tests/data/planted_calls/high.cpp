// A higher layer's object that calls down, as it may.
int plantedLow();

int plantedHigh() { return plantedLow() + 2; }
