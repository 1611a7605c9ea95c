#pragma once

#include <cstdint>

// A control moved over the file by --automate, in control values.
struct SRamp
{
  int32_t number;
  double from;
  double to;
};
