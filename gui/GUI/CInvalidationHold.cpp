#include <algorithm>
#include <vector>

#include "gui/GUI/CLightWidget.h"
#include "gui/GUI/IWidget.h"

namespace Tessel::GUI {

namespace {

// Per thread: light widgets are the GUI thread's, but a tree drawn off
// screen on another thread keeps its own.
struct SHeld
{
  int holds = 0;
  // The hosts to ask for a redraw, each once.
  std::vector<IWidget*> hosts;
};

thread_local SHeld t_held;

} // namespace

CLightWidget::CInvalidationHold::CInvalidationHold() { ++t_held.holds; }

CLightWidget::CInvalidationHold::~CInvalidationHold()
{
  if (--t_held.holds > 0)
    return;
  // Taken out first: a redraw request may reach a light widget again.
  std::vector<IWidget*> hosts;
  hosts.swap(t_held.hosts);
  for (IWidget* host : hosts)
    host->Invalidate();
}

bool CLightWidget::CInvalidationHold::IsHeld() { return t_held.holds > 0; }

void CLightWidget::CInvalidationHold::NoteHost(IWidget* host)
{
  // Few hosts, asked many times each: the most recent one is checked first.
  std::vector<IWidget*>& hosts = t_held.hosts;
  if (std::find(hosts.rbegin(), hosts.rend(), host) == hosts.rend())
    hosts.push_back(host);
}

void CLightWidget::CInvalidationHold::ForgetHost(IWidget* host)
{
  std::vector<IWidget*>& hosts = t_held.hosts;
  hosts.erase(std::remove(hosts.begin(), hosts.end(), host), hosts.end());
}

} // namespace Tessel::GUI
