#pragma once

#include <memory>

#include "datamodel/Controls/CStringControl.h"
#include "graphics/CTextDrawer.h"
#include "gui/GUI/CLightWidget.h"
#include "gui/GUI/CMouseTarget.h"
#include "widgets/CGUISysStringFineEditDialog.h"

namespace Tessel::DataModel::GUIWidgets {

// Shows the text of a model string and lets the user edit it: a left click
// opens the string's fine-edit dialog at the click point (a new one in place
// of the last), a right press puts the string back to its default text in
// one gesture. Shown text follows the string whoever changes it, the
// dialog at every keystroke.
//
// Threads: the GUI thread.
class CGUIStringEditableViewer : public GUI::CLightWidget
{
public:
  using StringObject = Controls::CStringControl::EditedStringObject;

  // Edits string until the control is connected to another one; string
  // must outlive that. Transparent: no background is filled.
  CGUIStringEditableViewer(StringObject& string, bool transparent);
  ~CGUIStringEditableViewer() override;

  Graphics::CTextDrawer* GetGraphics() override { return &m_drawer; }
  const Graphics::CTextDrawer* GetGraphics() const override { return &m_drawer; }
  GUI::IMouseTarget& GetUserMouseTarget() override { return m_mouseEvents; }
  // Binds the widget to the string a skin names; the skin's capture relay
  // watches its gestures.
  Controls::CStringControl& GetControl() { return m_control; }
  // The dialog the last click opened, or null.
  CGUISysStringFineEditDialog* GetDialog() const { return m_mouseEvents.GetDialog(); }

private:
  // Handles the left click and the right press, forwards the rest to the
  // widget's idle target. It owns the dialog, so the dialog, and with it
  // the string's gesture, ends before the control goes.
  class CMouseEvents : public GUI::CMouseTarget
  {
  public:
    explicit CMouseEvents(CGUIStringEditableViewer& viewer);

    void OnLeftClick(const GUI::IMouseEvent& event) override;
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;

    CGUISysStringFineEditDialog* GetDialog() const { return m_dialog.get(); }

  private:
    CGUIStringEditableViewer& m_viewer;
    std::unique_ptr<CGUISysStringFineEditDialog> m_dialog;
  };

  Controls::CStringControl m_control;
  Graphics::CTextDrawer m_drawer{m_control};
  CMouseEvents m_mouseEvents{*this};
};

} // namespace Tessel::DataModel::GUIWidgets
