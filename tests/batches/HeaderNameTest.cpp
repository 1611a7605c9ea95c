#include <string>

#include "tests/batches/Fixture.h"

// Names Greeting of its own header.
std::string GreetsThroughItsHeader()
{
  return Fixture::Greeting();
}
