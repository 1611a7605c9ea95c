#include "high/High.h"
#include "low/side/Side.h"
