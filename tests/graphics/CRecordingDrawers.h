#pragma once

#include <vector>

#include "foundation/Core/C2DRectangle.h"
#include "foundation/Core/CEventProvider.h"
#include "foundation/Core/ICommand.h"
#include "foundation/Core/TIArgCommand.h"
#include "foundation/Core/TIConstValue.h"

namespace Tessel::Testing {

// Counts its runs (size changes).
class CCounter : public Core::ICommand
{
public:
  void Execute() override { ++count; }
  int count = 0;
};

// Collects the rectangles of a drawer's redraw requests.
class CRedrawRecorder : public Core::TIArgCommand<const Core::C2DRectangle&>
{
public:
  void Execute(const Core::C2DRectangle& rectangle) override { requests.push_back(rectangle); }

  std::vector<Core::C2DRectangle> requests;
};

// A text value that the test changes.
class CTextSource : public Core::TIConstValue<const char*>
{
public:
  explicit CTextSource(const char* text) : m_text(text) {}

  Core::IEventProvider& GetValueChangedEvent() override { return m_changed; }
  const char* GetValue() const override { return m_text; }
  void Set(const char* text)
  {
    m_text = text;
    m_changed.Notify();
  }

private:
  const char* m_text;
  Core::CEventProvider m_changed;
};

} // namespace Tessel::Testing
