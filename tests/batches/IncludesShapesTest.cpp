#include "tests/batches/ShapeOperators.h"

// Brings the shape and its operator into the batch.
bool SameAsSquare(const SShape& shape)
{
  return shape == SShape{4};
}
