#pragma once

#include <string>

// A header that brings its own Greeting: a file including it may name it.
namespace Fixture {

inline std::string Greeting()
{
  return "from the header";
}

} // namespace Fixture
