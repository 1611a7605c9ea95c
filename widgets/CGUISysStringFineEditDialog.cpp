#include "widgets/CGUISysStringFineEditDialog.h"

namespace Tessel::DataModel::GUIWidgets {

CGUISysStringFineEditDialog::CGUISysStringFineEditDialog(StringObject& string)
  : CGUISysFineEditDialog(string, m_editBox), m_editBox(string), m_string(string)
{
}

CGUISysStringFineEditDialog::~CGUISysStringFineEditDialog()
{
  // The window base would drop an open window without a destroy
  // notification, leaving the gesture open for good.
  Close();
}

} // namespace Tessel::DataModel::GUIWidgets
