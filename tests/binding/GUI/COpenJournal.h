#pragma once

#include <string>
#include <vector>

#include "gui/GUI/CLightWidget.h"
#include "gui/GUI/ICreatableWidget.h"
#include "tests/gui/GUI/CWidgetRootStub.h"

namespace Tessel::Testing {

// What the creation doubles were asked, in order: "<name> in widget",
// "<name> in light", "<name> above <other>".
struct CJournal
{
  std::vector<std::string> calls;
};

// A widget without a view, as a parent; what the platform half would add is
// not needed.
class CWidgetParent : public CWidgetRootStub
{
};

// A light widget without graphics, as a parent.
class CLightParent : public GUI::CLightWidget
{
public:
  Graphics::I2DGraphics* GetGraphics() override { return nullptr; }
  const Graphics::I2DGraphics* GetGraphics() const override { return nullptr; }
};

// A tool tip or window to create, recording its creation.
class CRecordingChild : public virtual GUI::IChildCreate
{
public:
  CRecordingChild(CJournal& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}

  bool CreateInLightWidget(GUI::ILightWidget& parent) override
  {
    lightParent = &parent;
    m_journal.calls.push_back(m_name + " in light");
    return true;
  }
  bool CreateInWidget(GUI::IWidget& parent) override
  {
    widgetParent = &parent;
    m_journal.calls.push_back(m_name + " in widget");
    return true;
  }
  bool CreateInWindow(GUI::IWindow&) override
  {
    m_journal.calls.push_back(m_name + " in window");
    return true;
  }

  GUI::ILightWidget* lightParent = nullptr;
  GUI::IWidget* widgetParent = nullptr;

protected:
  CJournal& m_journal;
  std::string m_name;
};

// A widget to create that records its creation and ordering instead of
// making a view.
class CCreatableWidget : public CWidgetParent, public virtual GUI::ICreatableWidget, public CRecordingChild
{
public:
  using CRecordingChild::CRecordingChild;

  void PlaceAbove(GUI::IWidget& other) override
  {
    const auto* named = dynamic_cast<CCreatableWidget*>(&other);
    m_journal.calls.push_back(m_name + " above " + (named != nullptr ? named->m_name : "?"));
  }
};

} // namespace Tessel::Testing
