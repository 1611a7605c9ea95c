#pragma once

namespace Tessel::DataModel::GUIWidgets {

// How a 3D colour surface draws its quads. The skin publishes it as a
// parameter of range 1 to 2, "wireframe" and "solid".
enum E3DDrawStyle : int
{
  k3DDrawPoints = 0,
  k3DDrawWireframe = 1,
  k3DDrawSolid = 2,
};

} // namespace Tessel::DataModel::GUIWidgets
