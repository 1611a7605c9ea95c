/*
 * Compares two shapes by their number of sides alone.
 */
#pragma once

#include "tests/batches/Shapes.h"

inline bool operator==(const SShape& a, const SShape& b)
{
  return a.sides == b.sides;
}
