// A small run of the framework's foundation, until the plug-in renders audio.
#include <cstdio>

#include "foundation/Core/CCharString.h"
#include "foundation/Core/CCharStringTokenizer.h"

using Tessel::Core::CCharString;
using Tessel::Core::CCharStringTokenizer;

int main()
{
  CCharString product("Quorvane's Stereo Phaser");
  CCharString version;
  version.Reserve(50, true);
  version.Format("%.2f", 2.51);
  std::printf("%s %s\n", product.GetString(), version.GetString());

  const CCharString labels("Off;Slow;;Fast");
  CCharStringTokenizer tokens(labels, ';');
  int count = 0;
  for (tokens.MoveFirst(); !tokens.IsAtEnd(); tokens.MoveNext())
    std::printf("token %d: '%s'\n", count++, tokens.GetString());

  const bool matched = CCharString::MatchWildcard("default.xml", "*.XML", false, 0);
  std::printf("wildcard: %s\n", matched ? "match" : "no match");
  // Exits 0 when all three checks hold. The count of 4 includes the empty field between the two
  // semicolons, the wildcard has to match although its extension is in the other letter case, and
  // the version has to keep its two decimals.
  return (count == 4 && matched && version == "2.51") ? 0 : 1;
}
