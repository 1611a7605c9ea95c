#include "tests/batches/Shapes.h"

// The fault: compares shapes with an operator whose header only another
// test file includes.
bool Same(const SShape& a, const SShape& b)
{
  return a == b;
}
