#pragma once

#include "low/side/Side.h"
