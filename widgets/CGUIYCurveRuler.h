#pragma once

#include "widgets/CGUICurveAxisRuler.h"

namespace Tessel::DataModel::GUIWidgets {

// The vertical ruler of the y axis of a curve viewer.
class CGUIYCurveRuler : public CGUICurveAxisRuler
{
public:
  explicit CGUIYCurveRuler(Curve& curve) : CGUICurveAxisRuler(curve, true) {}
};

} // namespace Tessel::DataModel::GUIWidgets
