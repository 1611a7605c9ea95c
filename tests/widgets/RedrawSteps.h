#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics/I2DGraphics.h"
#include "tests/graphics/CRecordingDrawers.h"
#include "tests/graphics/TestPictures.h"

namespace Tessel::Testing {

// One change made to a drawer or what it shows, and whether it should ask
// for a redraw.
struct SRedrawStep
{
  const char* name;
  std::function<void()> change;
  bool redraws;
};

// Makes the changes in order: each that redraws must ask for the area
// ("x,y wxh") and nothing else, each other for nothing.
inline void ExpectRedrawSteps(Graphics::I2DGraphics& drawer, const std::vector<SRedrawStep>& steps,
                              const std::string& area)
{
  CRedrawRecorder redraws;
  drawer.GetRedrawEvent().AddListener(redraws);
  for (const SRedrawStep& step : steps)
  {
    SCOPED_TRACE(step.name);
    redraws.requests.clear();
    step.change();
    if (!step.redraws)
    {
      EXPECT_TRUE(redraws.requests.empty());
      continue;
    }
    EXPECT_FALSE(redraws.requests.empty());
    for (const Core::C2DRectangle& requested : redraws.requests)
      EXPECT_EQ(area, RectText(requested));
  }
  drawer.GetRedrawEvent().RemoveListener(&redraws);
}

// The same, each redraw asking for the drawer's whole area.
inline void ExpectRedraws(Graphics::I2DGraphics& drawer, const std::vector<SRedrawStep>& steps)
{
  ExpectRedrawSteps(drawer, steps, RectText(Core::C2DRectangle(Core::C2DPoint(), drawer.GetSize())));
}

} // namespace Tessel::Testing
