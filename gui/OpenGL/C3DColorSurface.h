#pragma once

#include "datamodel/Controls/CSurfaceViewer.h"
#include "foundation/Core/TNCDynamicVector.h"
#include "graphics/CHSVColorGradient.h"
#include "graphics/CRGBColor.h"
#include "gui/OpenGL/C3DObjectBase.h"
#include "gui/OpenGL/E3DDrawStyle.h"

namespace Tessel::DataModel::GUIWidgets {

// A model surface as a mesh of quads over the viewer's x-y square, each
// vertex at the surface's height there and coloured by it: the HSV gradient
// from the low colour (height 0) to the high colour (height 1), heights
// beyond the range taking the colour of the nearer end. Axes without a
// positions count are sampled 128 times. A change of the surface or of its
// axes redraws while the object is visible.
//
// Frames are computed row by row with one previous row of heights and
// colours kept in member caches: once they are large enough, drawing
// allocates nothing.
//
// Threads: the GUI thread.
class C3DColorSurface : public GUI::OpenGL::C3DObjectBase
{
public:
  using Surface = Controls::CSurfaceViewer::Surface;

  // The surface is not owned and must outlive the object.
  explicit C3DColorSurface(Surface& surface);
  ~C3DColorSurface() override;

  // Leaves the polygon mode of the draw style set.
  void DrawObject() override;

  E3DDrawStyle GetDrawStyle() const { return m_drawStyle; }
  void SetDrawStyle(E3DDrawStyle style);
  void SetLowColor(const Graphics::CRGBColor& color);
  void SetHighColor(const Graphics::CRGBColor& color);

  Controls::CSurfaceViewer& GetViewer() { return m_viewer; }

private:
  struct SColor
  {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
  };

  // On a change of stored: stores the colour, gives it to the gradient's
  // end and notifies.
  void ChangeColor(Graphics::CRGBColor& stored, const Graphics::CRGBColor& color,
                   void (Graphics::CHSVColorGradient::*setGradientEnd)(const Graphics::CRGBColor&));
  // The height of the surface at (x, y) and its colour.
  float Sample(float x, float y, SColor& color) const;
  void Emit(float x, float y, float height, const SColor& color, float opacity) const;

  Controls::CSurfaceViewer m_viewer;
  Graphics::CRGBColor m_lowColor{0, 0, 0};
  Graphics::CRGBColor m_highColor{255, 255, 255};
  E3DDrawStyle m_drawStyle = k3DDrawSolid;
  Graphics::CHSVColorGradient m_gradient;
  Core::TNCDynamicVector<float> m_heights;
  Core::TNCDynamicVector<SColor> m_colors;
  // The sample counts last refused and logged, per axis.
  int m_refusedXCount = 0;
  int m_refusedYCount = 0;
};

} // namespace Tessel::DataModel::GUIWidgets
