// A program's own source (a "Programs" folder is never a test folder):
// the program links low, not high.
#include "low/Low.h"
#include "high/High.h"
