/*
 * A plain aggregate, so SShape{4} builds one with four sides.
 */
#pragma once

struct SShape
{
  int sides = 0;
};
