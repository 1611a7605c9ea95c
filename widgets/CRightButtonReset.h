#pragma once

#include "datamodel/Controls/IParamControl.h"

namespace Tessel::DataModel::GUIWidgets {

// The right button's reset to the default value: a gesture of its own from
// press to release, or, pressed inside a gesture already open (a left
// press's), part of that one, which its release leaves open.
//
// Threads: the GUI thread.
class CRightButtonReset
{
public:
  void Press(Controls::IParamControl& control)
  {
    m_ownGesture = !control.IsCaptured();
    control.BeginCapture();
    control.ResetToDefault();
  }
  void Release(Controls::IParamControl& control)
  {
    if (m_ownGesture)
      control.EndCapture();
    m_ownGesture = false;
  }

private:
  bool m_ownGesture = false;
};

} // namespace Tessel::DataModel::GUIWidgets
