#pragma once

#include <functional>
#include <utility>

#include "tests/widgets/CurveGraphFixture.h"
#include "widgets/CXYCurvesGraphics.h"

namespace Tessel::Testing {

// Two unit curves x(t) and y(t), each through its own viewer (so that the
// sample position t is the x curve's column position and the y curve's row
// position), drawn at its size by an XY drawer.
struct SXYCurvesGraph
{
  SXYCurvesGraph(int width, int height, std::function<float(float)> fx, std::function<float(float)> fy)
    : x(std::move(fx)), y(std::move(fy))
  {
    graphics.SetSize(Core::C2DSize(width, height));
  }

  SUnitCurve x;
  SUnitCurve y;
  DataModel::Controls::CCurveViewer xViewer{x.curve};
  DataModel::Controls::CCurveViewer yViewer{y.curve};
  DataModel::GUIWidgets::CXYCurvesGraphics graphics{xViewer, yViewer};
};

} // namespace Tessel::Testing
