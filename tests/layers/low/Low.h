#pragma once

#include <vector>

#include "low/Other.h"
#include "outside/Header.h"
