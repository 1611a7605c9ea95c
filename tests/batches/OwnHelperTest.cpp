#include <string>

// Declares a Greeting of its own (in a namespace of its own, so that a
// batch holding this file and HelperOwnerTest.cpp still compiles).
namespace Own {

std::string Greeting()
{
  return "mine";
}

std::string GreetsWithItsOwn()
{
  return Greeting();
}

} // namespace Own
