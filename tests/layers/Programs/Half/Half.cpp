// A second program's own folder, nested in the first's (as the host's GUI
// half sits in the host's folder): its sources answer to what it links,
// high and low, not low/side, and not to what the outer program links.
#include "high/High.h"
#include "low/side/Side.h"
