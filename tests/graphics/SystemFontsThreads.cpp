#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "graphics/CFontManager.h"
#include "graphics/SystemFonts.h"

using namespace Tessel::Graphics;

// The process-wide fonts may be first asked for from several threads at once:
// every thread gets the same objects, made once.
TEST(SystemFonts, FirstUseFromSeveralThreadsMakesOneOfEach)
{
  constexpr int kThreads = 4;
  std::vector<const IFontDescription*> fonts(kThreads);
  std::vector<CFontManager*> managers(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      managers[i] = CFontManager::GetInstance();
      fonts[i] = &GetDefaultFontDescription();
    });
  for (std::thread& t : threads)
    t.join();
  for (int i = 1; i < kThreads; ++i)
  {
    EXPECT_EQ(fonts[0], fonts[i]);
    EXPECT_EQ(managers[0], managers[i]);
  }
  EXPECT_STREQ("DejaVu Sans", fonts[0]->GetFaceName());
}
