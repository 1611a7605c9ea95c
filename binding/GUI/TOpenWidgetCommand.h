#pragma once

#include "binding/GUI/CreateInParent.h"
#include "foundation/Core/ICommand.h"
#include "gui/GUI/ICreatableWidget.h"

// Creates a widget's native view inside its parent (P: IWidget or
// ILightWidget) and, with a reference widget, places it directly above that
// one. Owns nothing: the widget tree owns the widgets.
//
// Threads: the GUI thread.
template <typename P>
class TOpenWidgetCommand : public Tessel::Core::ICommand
{
public:
  TOpenWidgetCommand(Tessel::GUI::ICreatableWidget& widget, P& parent, Tessel::GUI::IWidget* reference = nullptr)
    : m_widget(widget), m_parent(parent), m_reference(reference)
  {
  }

  void Execute() override
  {
    // A failed creation is the toolkit's concern (it logs it).
    CreateInParent(m_widget, m_parent);
    if (m_reference)
      m_widget.PlaceAbove(*m_reference);
  }

private:
  Tessel::GUI::ICreatableWidget& m_widget;
  P& m_parent;
  Tessel::GUI::IWidget* m_reference;
};
