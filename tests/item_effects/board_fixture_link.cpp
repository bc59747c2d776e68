// The board fixture is shared with the board tests; this binary builds its own copy.
#include "board/board_fixture.cpp"  // NOLINT(bugprone-suspicious-include)
