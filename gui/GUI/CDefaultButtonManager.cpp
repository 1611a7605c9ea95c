/*
 * Moves the default mark from button to button and gives each button one focus command, the first
 * time it is made default. Forgetting the default keeps the registrations, so a later focus change
 * can bring a button back.
 */
#include "gui/GUI/CDefaultButtonManager.h"

#include <algorithm>

#include "gui/GUI/IButton.h"

namespace Tessel::GUI {

void CDefaultButtonManager::CButtonFocusCommand::Execute()
{
  m_manager.SetDefaultButton(&m_button);
}

CDefaultButtonManager::~CDefaultButtonManager()
{
  for (SRegistration& registration : m_registrations)
    registration.button->GetFocusChangedEvent().RemoveListener(registration.command, true);
}

void CDefaultButtonManager::SetDefaultButton(IButton* button)
{
  if (button == nullptr)
  {
    m_defaultButton = nullptr;
    return;
  }
  const bool registered = std::any_of(m_registrations.begin(), m_registrations.end(),
                                      [button](const SRegistration& r) { return r.button == button; });
  if (!registered)
  {
    Core::ICommand* command = new CButtonFocusCommand(*this, *button);
    // Room is made before the listener is added, so that push_back cannot fail and leave a command
    // the destructor does not know of.
    m_registrations.reserve(m_registrations.size() + 1);
    button->GetFocusChangedEvent().AddListener(command);
    m_registrations.push_back({button, command});
  }
  if (m_defaultButton != nullptr)
    m_defaultButton->SetDefault(false);
  button->SetDefault(true);
  m_defaultButton = button;
}

} // namespace Tessel::GUI
