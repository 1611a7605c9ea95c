#include <string>

// Declares the helper the other files name.
namespace {

std::string Greeting()
{
  return "hello";
}

} // namespace

std::string OwnerGreets()
{
  return Greeting();
}
