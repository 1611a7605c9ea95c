#pragma once

#include "datamodel/Controls/CParamViewerConfig.h"
#include "graphics/CRGBColor.h"
#include "gui/OpenGL/C3DObjectBase.h"

namespace Tessel::DataModel::GUIWidgets {

// Reference lines of three axes in the viewer's unit cube: three orthogonal
// planes through the point of the axes' default values, each holding the
// lines of its two axes, one per position of the axis' mapping (11 for an
// axis without a positions count) and anchored at the default value. The
// axes follow their parameters' ranges, scales, zoom and reversal; a change
// of a mapping redraws while the grid is visible.
//
// Threads: the GUI thread.
class C3DGrid : public GUI::OpenGL::C3DObjectBase
{
public:
  // The infos are not owned and must outlive the grid.
  C3DGrid(Objects::IConstParamInfo& x, Objects::IConstParamInfo& y, Objects::IConstParamInfo& z);
  ~C3DGrid() override;

  void DrawObject() override;

  Controls::CParamViewerConfig& GetXConfig() { return m_x; }
  Controls::CParamViewerConfig& GetYConfig() { return m_y; }
  Controls::CParamViewerConfig& GetZConfig() { return m_z; }

private:
  Controls::CParamViewerConfig m_x;
  Controls::CParamViewerConfig m_y;
  Controls::CParamViewerConfig m_z;

public:
  // Set by the creator before the grid is shown; a later change shows from
  // the next redraw, which it does not ask for.
  Graphics::CRGBColor color{225, 225, 225};
};

} // namespace Tessel::DataModel::GUIWidgets
