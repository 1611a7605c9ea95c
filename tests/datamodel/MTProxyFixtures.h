/*
 * Supplies what tests of thread proxies share: names for the read-only and writable proxies of
 * params, strings, curves and surfaces, an invoker that runs commands inline, and a recorder of
 * capture events. With the inline invoker on the source side and the queued one on the proxy side,
 * a single test thread can play both roles. The recorder is tied to the events of one object and
 * detaches itself when destroyed, so that object has to outlive it.
 */
#pragma once

// Invokers, event logs and sources of the proxy tests.

#include <functional>
#include <locale>
#include <sstream>
#include <string>
#include <utility>

#include "foundation/Core/IConstCapture.h"
#include "foundation/Core/IValueChangedEventProvider.h"
#include "datamodel/Objects/CParamFloatValueHolder.h"
#include "datamodel/Objects/CStringValueHolder.h"
#include "datamodel/Objects/IConstCurveInfo.h"
#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/Objects/IConstStringInfo.h"
#include "datamodel/Objects/IConstSurfaceInfo.h"
#include "datamodel/TCaptureValueMTProxy.h"
#include "datamodel/TICaptureObject.h"
#include "datamodel/TObjectMTProxy.h"
#include "math/IBinaryFunction.h"
#include "math/IFunction.h"
#include "foundation/Core/ICommand.h"
#include "foundation/Core/IEventProvider.h"
#include "foundation/System/IThreadInvoker.h"
#include "tests/support/CQueuedInvoker.h"

namespace Tessel::DataModel::Testing {

using ConstParam = TIConstCaptureObject<float, Objects::IConstParamInfo>;
using Param = TICaptureObject<float, Objects::IConstParamInfo>;
using ConstString = TIConstCaptureObject<const char*, Objects::IConstStringInfo>;
using String = TICaptureObject<const char*, Objects::IConstStringInfo>;
using ConstCurve = TIConstCaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>;
using Curve = TICaptureObject<const Math::IFunction&, Objects::IConstCurveInfo>;
using ConstSurface = TIConstCaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>;
using Surface = TICaptureObject<const Math::IBinaryFunction&, Objects::IConstSurfaceInfo>;

// The proxies the editor's model makes.
using CConstParamProxy =
  TConstCaptureValueMTProxy<ConstParam, Objects::IConstParamInfo, float, Objects::CParamFloatValueHolder>;
using CParamProxy =
  TCaptureValueMTProxy<Param, ConstParam, Objects::IConstParamInfo, float, Objects::CParamFloatValueHolder>;
using CConstStringProxy =
  TConstCaptureValueMTProxy<ConstString, Objects::IConstStringInfo, const char*, Objects::CStringValueHolder>;
using CStringProxy =
  TCaptureValueMTProxy<String, ConstString, Objects::IConstStringInfo, const char*, Objects::CStringValueHolder>;
using CConstCurveProxy = TConstObjectMTProxy<ConstCurve, Objects::IConstCurveInfo, Math::IFunction>;
using CCurveProxy = TObjectMTProxy<Curve, ConstCurve, Objects::IConstCurveInfo, Math::IFunction>;
using CConstSurfaceProxy = TConstObjectMTProxy<ConstSurface, Objects::IConstSurfaceInfo, Math::IBinaryFunction>;
using CSurfaceProxy = TObjectMTProxy<Surface, ConstSurface, Objects::IConstSurfaceInfo, Math::IBinaryFunction>;

class CAction : public virtual Core::ICommand
{
public:
  explicit CAction(std::function<void()> action = {}) : m_action(std::move(action)) {}
  void Execute() override
  {
    // A default-constructed action is empty, and calling an empty std::function throws
    // std::bad_function_call; such a command does nothing instead.
    if (m_action)
      m_action();
  }

private:
  std::function<void()> m_action;
};

// The source thread's invoker when the source lives on the test's thread:
// runs every command at once.
class CSyncInvoker : public virtual System::IThreadInvoker
{
public:
  // The command has finished when this returns, as a blocking call demands. The call is counted
  // before the command runs, so a command that looks at waits sees itself included.
  bool InvokeAndWait(Core::ICommand* command, bool owned) override
  {
    ++waits;
    Run(command, owned);
    return true;
  }
  bool InvokeAsync(Core::ICommand* command, bool owned) override
  {
    Run(command, owned);
    return true;
  }

  // Grows with InvokeAndWait and not with InvokeAsync, so a test can tell how often the other side
  // blocked.
  int waits = 0;

private:
  // Deletes the command after the run when owned is true; otherwise it stays with the caller. The
  // command must not be null.
  static void Run(Core::ICommand* command, bool owned)
  {
    command->Execute();
    if (owned)
      delete command;
  }
};

// The proxy thread's invoker.
using Tessel::Testing::CQueuedInvoker;

// Writes the events of a capture object to a log: "[" for a capture begin,
// "]" for a capture end, "=" and the value read at that moment for a value
// change. Declare it after the object it follows.
class CEventLog
{
public:
  template <typename TObject>
  CEventLog(TObject& object, std::function<std::string()> describe)
    : m_valueEvent(object.GetValueChangedEvent()),
      m_beginEvent(object.GetCaptureBeginEvent()),
      m_endEvent(object.GetCaptureEndEvent()),
      m_changed([this, describe] { m_log += "=" + describe(); }),
      m_begun([this] { m_log += "["; }),
      m_ended([this] { m_log += "]"; })
  {
    m_valueEvent.AddListener(m_changed);
    m_beginEvent.AddListener(m_begun);
    m_endEvent.AddListener(m_ended);
  }
  // The commands capture this and are registered by address. A copy would carry commands that
  // write to the original's log and that no event knows.
  CEventLog(const CEventLog&) = delete;
  CEventLog& operator=(const CEventLog&) = delete;
  ~CEventLog()
  {
    // The events know the listeners by address, so they must be removed before the commands are
    // destroyed along with this object.
    m_valueEvent.RemoveListener(&m_changed);
    m_beginEvent.RemoveListener(&m_begun);
    m_endEvent.RemoveListener(&m_ended);
  }

  // Returns what was logged since the last call and leaves the log empty.
  std::string Take()
  {
    std::string taken;
    taken.swap(m_log);
    return taken;
  }

private:
  Core::IEventProvider& m_valueEvent;
  Core::IEventProvider& m_beginEvent;
  Core::IEventProvider& m_endEvent;
  std::string m_log;
  CAction m_changed;
  CAction m_begun;
  CAction m_ended;
};

// Shortest text of a float ("0.5", "1").
inline std::string Text(float value)
{
  std::ostringstream text;
  // The classic locale fixes the decimal point as "." and adds no digit grouping, whatever the
  // global locale is. The stream's default precision keeps six significant digits, so 0.1f gives
  // "0.1" and 1234567 gives "1.23457e+06".
  text.imbue(std::locale::classic());
  text << value;
  return text.str();
}

} // namespace Tessel::DataModel::Testing
