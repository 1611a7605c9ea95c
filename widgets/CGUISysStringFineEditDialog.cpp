#include "widgets/CGUISysStringFineEditDialog.h"

#include <cstring>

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

void CGUISysStringFineEditDialog::KeepOpeningValue()
{
  m_openingText = m_string.GetValue();
}

void CGUISysStringFineEditDialog::RestoreOpeningValue()
{
  const char* now = m_string.GetValue();
  if (std::strcmp(now != nullptr ? now : "", m_openingText.GetString()) != 0)
    m_string.SetValue(m_openingText.GetString());
}

} // namespace Tessel::DataModel::GUIWidgets
