#pragma once

#include "widgets/CGUICurveAxisRuler.h"

namespace Tessel::DataModel::GUIWidgets {

// The horizontal ruler of the x axis of a curve viewer.
class CGUIXCurveRuler : public CGUICurveAxisRuler
{
public:
  explicit CGUIXCurveRuler(Curve& curve) : CGUICurveAxisRuler(curve, false) {}
};

} // namespace Tessel::DataModel::GUIWidgets
