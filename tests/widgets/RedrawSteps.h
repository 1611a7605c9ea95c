#pragma once

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/I2DGraphics.h"
#include "tests/graphics/CRecordingDrawers.h"
#include "tests/graphics/TestPictures.h"

namespace Tessel::Testing {

// One change made to a drawer and whether it must ask for a redraw.
struct SRedrawStep
{
  const char* name;
  std::function<void()> change;
  bool redraws;
};

// Makes each change in turn: one that redraws must ask for the drawer's
// whole area and nothing else, any other for nothing.
inline void ExpectRedraws(Graphics::I2DGraphics& drawer, const std::vector<SRedrawStep>& steps)
{
  CRedrawRecorder redraws;
  drawer.GetRedrawEvent().AddListener(redraws);
  const Core::C2DRectangle whole(Core::C2DPoint(), drawer.GetSize());
  for (const SRedrawStep& step : steps)
  {
    SCOPED_TRACE(step.name);
    redraws.requests.clear();
    step.change();
    if (step.redraws)
    {
      EXPECT_FALSE(redraws.requests.empty());
      for (const Core::C2DRectangle& area : redraws.requests)
        EXPECT_EQ(RectText(whole), RectText(area));
    }
    else
      EXPECT_TRUE(redraws.requests.empty());
  }
  drawer.GetRedrawEvent().RemoveListener(&redraws);
}

} // namespace Tessel::Testing
