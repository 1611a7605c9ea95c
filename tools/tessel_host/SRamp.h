#pragma once

#include <cstdint>

// A control moved over the file by --automate, in control values.
//
// Threads: a plain value, made and read on the thread that renders.
struct SRamp
{
  int32_t number;
  double from;
  double to;
};
