#pragma once

#include "binding/GUI/CreateInParent.h"
#include "foundation/Core/ICommand.h"

// Creates a tool tip or window inside its parent (P: IWidget or
// ILightWidget). Owns nothing.
//
// Threads: the GUI thread.
template <typename P>
class TOpenWindowCommand : public Tessel::Core::ICommand
{
public:
  TOpenWindowCommand(Tessel::GUI::IChildCreate& object, P& parent) : m_object(object), m_parent(parent) {}

  void Execute() override { CreateInParent(m_object, m_parent); }

private:
  Tessel::GUI::IChildCreate& m_object;
  P& m_parent;
};
