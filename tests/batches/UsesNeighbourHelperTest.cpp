#include <string>

// The fault: calls a helper that only another test file declares, which
// compiles in a batch after that file and nowhere else.
std::string BorrowsGreeting()
{
  return Greeting() + ", borrowed";
}
