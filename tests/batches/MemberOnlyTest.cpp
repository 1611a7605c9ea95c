#include <string>

// Names Greeting only as a member of its own type.
namespace {

struct SProbe
{
  std::string Greeting() const { return "member"; }
};

} // namespace

std::string AsksItsProbe()
{
  const SProbe probe;
  return probe.Greeting();
}
