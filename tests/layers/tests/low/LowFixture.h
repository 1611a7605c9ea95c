#pragma once

#include "low/Low.h"
#include "tests/support/AllocationCounter.h"
#include "tests/low/Other.h"
#include "tests/high/HighFixture.h"
#include "high/High.h"
#include "tests/nowhere/Fixture.h"
