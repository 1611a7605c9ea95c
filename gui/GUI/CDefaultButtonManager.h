#pragma once

#include <vector>

#include "foundation/Core/ICommand.h"

namespace Tessel::GUI {

class IButton;

// A window's default button: the one last made default. A button once made
// default becomes the default again whenever its keyboard focus changes
// (gained or lost), through a command on its focus-changed event.
//
// Threads: the GUI thread.
class CDefaultButtonManager
{
public:
  // Makes its button the default.
  class CButtonFocusCommand : public Core::ICommand
  {
  public:
    CButtonFocusCommand(CDefaultButtonManager& manager, IButton& button) : m_manager(manager), m_button(button) {}

    void Execute() override;

  private:
    CDefaultButtonManager& m_manager;
    IButton& m_button;
  };

  CDefaultButtonManager() = default;
  CDefaultButtonManager(const CDefaultButtonManager&) = delete;
  CDefaultButtonManager& operator=(const CDefaultButtonManager&) = delete;
  // Removes every command from its button's focus-changed event, which
  // deletes it. Registered buttons must outlive the manager.
  ~CDefaultButtonManager();

  IButton* GetDefaultButton() const { return m_defaultButton; }
  // Null forgets the default without telling any button (the old one keeps
  // showing as default). Otherwise the old default is told it no longer is
  // and the new one that it is, also when they are the same button.
  void SetDefaultButton(IButton* button);

private:
  struct SRegistration
  {
    IButton* button;
    Core::ICommand* command;
  };

  IButton* m_defaultButton = nullptr;
  std::vector<SRegistration> m_registrations;
};

} // namespace Tessel::GUI
