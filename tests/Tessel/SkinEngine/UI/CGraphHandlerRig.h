#pragma once

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "widgets/CGUIRulerGraphics.h"
#include "foundation/Containers/TI2WaysIterator.h"
#include "tests/Tessel/SkinEngine/UI/CHostedHandlerRig.h"
#include "tests/widgets/CRecordingSurface.h"

namespace Tessel::SkinEngine::Testing {

// "rrggbb" of a recorded colour.
inline std::string Hex(int rgb)
{
  char text[8];
  std::snprintf(text, sizeof text, "%06x", rgb);
  return text;
}

// A line or point call of a drawer, with the colour and pen it was drawn in.
struct SDrawnShape
{
  Tessel::Testing::CRecordingSurface::SCall call;
  std::string color;
  int pen;
};

// What the drawer draws over its whole area, in order.
inline std::vector<SDrawnShape> DrawnShapes(Graphics::I2DGraphics& drawer)
{
  const Core::C2DSize size = drawer.GetSize();
  Tessel::Testing::CRecordingSurface surface(std::max(size.width, 1), std::max(size.height, 1), false);
  drawer.Draw(surface, nullptr);
  std::vector<SDrawnShape> shapes;
  int color = 0;
  int pen = 0;
  for (const Tessel::Testing::CRecordingSurface::SCall& call : surface.calls)
  {
    if (call.kind == "color")
      color = call.arg;
    else if (call.kind == "pen")
      pen = call.arg;
    else if (call.kind.find("line") != std::string::npos || call.kind.find("point") != std::string::npos)
      shapes.push_back({call, Hex(color), pen});
  }
  return shapes;
}

// The lines a drawer drew, each as "V" (vertical) or "H", its colour and
// its pen style; the slanted ones as "S".
inline std::set<std::string> Lines(Graphics::I2DGraphics& drawer)
{
  std::set<std::string> lines;
  for (const SDrawnShape& shape : DrawnShapes(drawer))
    if (shape.call.kind == "line")
    {
      const auto& points = shape.call.points;
      const char* way = points[0].x == points[1].x ? "V" : (points[0].y == points[1].y ? "H" : "S");
      lines.insert(std::string(way) + " " + shape.color + " " + std::to_string(shape.pen));
    }
  return lines;
}

// The label anchors of a ruler along its axis: the left edge (or middle,
// centred) of the leftmost label of a horizontal ruler, the top (or
// middle) of the topmost label of a vertical one.
inline int FirstAnchor(DataModel::GUIWidgets::CGUIRulerGraphics& ruler, bool vertical, bool centred)
{
  const Core::C2DSize size = ruler.GetSize();
  Tessel::Testing::CRecordingSurface surface(std::max(size.width, 1), std::max(size.height, 1), false);
  ruler.Draw(surface, nullptr);
  int anchor = 1 << 30;
  for (const Tessel::Testing::CRecordingSurface::SCall& call : surface.Texts())
  {
    const int at = vertical ? int(call.points[0].y) : int(call.points[0].x);
    const int extent = vertical ? int(call.points[1].y) : int(call.points[1].x);
    anchor = std::min(anchor, at + (centred ? extent / 2 : 0));
  }
  return anchor;
}

// The hosted rig as the graph and viewer element tests use it: skin text
// parsed into a cell of 400 x 300, its bindings resolved and the root laid
// out over the host; the widgets made are the host's children.
class CGraphHandlerRig : public CHostedHandlerRig
{
public:
  // True when the parse and the build succeeded; each message logged is a
  // failure otherwise.
  bool Build(const std::string& elements, const std::string& cell = "")
  {
    const bool parsed = rig.Parse(R"(<CELL width="400" height="300" )" + cell + ">" + elements + "</CELL>");
    const bool built = rig.handler.BuildWidgets();
    root.Layout(Core::C2DRectangle(0, 0, 400, 300));
    if (!parsed || !built)
      for (const std::string& message : Messages(rig.log))
        ADD_FAILURE() << message;
    return parsed && built;
  }

  // The host's last child as a W, null when it is none.
  template <typename W>
  W* Last()
  {
    std::unique_ptr<Containers::TI2WaysIterator<GUI::ILightWidget>> children(host.GetChildren());
    children->Last();
    return children->IsDone() ? nullptr : dynamic_cast<W*>(&children->Current());
  }
  // The host's children that are Ws, in order.
  template <typename W = GUI::ILightWidget>
  std::vector<W*> Widgets()
  {
    std::vector<W*> widgets;
    std::unique_ptr<Containers::TI2WaysIterator<GUI::ILightWidget>> children(host.GetChildren());
    for (children->First(); !children->IsDone(); children->Next())
      if (auto* widget = dynamic_cast<W*>(&children->Current()))
        widgets.push_back(widget);
    return widgets;
  }
  int CountWidgets() { return static_cast<int>(Widgets().size()); }

  // The warnings logged since the log was last cleared.
  std::vector<std::string> Warnings()
  {
    std::vector<std::string> warnings;
    for (const std::string& message : Messages(rig.log))
      if (message.rfind("W: ", 0) == 0)
        warnings.push_back(message);
    return warnings;
  }

  // As the pre-parse would for a skin that names it.
  void Refer(const char* name) { rig.handler.GetModelFactory().GetExposure().DeclareReference(name); }
};

} // namespace Tessel::SkinEngine::Testing
