#pragma once

#include "high/High.h"
#include "tests/low/LowFixture.h"
