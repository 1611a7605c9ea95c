#pragma once

#include <map>
#include <memory>
#include <string>

#include "datamodel/Objects/IConstCurveInfo.h"
#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/Objects/IConstSurfaceInfo.h"
#include "datamodel/TIConstCaptureObject.h"
#include "datamodel/TIConstCaptureObjectWrapper.h"
#include "foundation/Core/INotify.h"
#include "foundation/Core/TCommand.h"
#include "math/IBinaryFunction.h"
#include "math/IFunction.h"
#include "math/TIParametrizedFunction.h"

namespace Tessel::DataModel::Objects {

// A read-only model object whose value is a compiled formula (F: IConstant,
// IFunction or IBinaryFunction) evaluated over named inputs that follow
// other model objects: parameters for the names in value position, curves
// for the names called with one argument, surfaces for those called with
// two. Base is the read-only object that presents the formula's function
// (CConstantToCaptureParamAdapter, CConstCaptureCurve, CConstCaptureSurface)
// and Wrapper the disconnectable interface the model keeps it under.
//
// Each bound input has a handler that listens to its source: a value change
// is pushed into the formula and announced once, when it is one (a
// parameter value equal to the one last pushed is none; a curve or surface
// that reports a change always is one). Gestures are counted over the
// inputs: the object announces one capture-begin when the first input
// begins a gesture and one capture-end when the last one ends; a handler
// counts only a gesture whose beginning it saw, and takes it out of the
// count when it is unbound during it. The object's own IsCaptured is the
// base's flag and does not follow the inputs.
//
// Binding a name again replaces its handler; Disconnect unbinds every input
// and keeps the values last pushed. Sources are not owned: the owner
// disconnects the object before they go.
//
// Threads: one, the thread of the model that owns the object and its
// sources; nothing is locked.
template <typename F, typename Base, typename Wrapper>
class TParametrizedCaptureObject : public Base, public virtual Wrapper
{
public:
  using Formula = Math::TIParametrizedFunction<F>;
  using ConstParam = TIConstCaptureObject<float, IConstParamInfo>;
  using ConstCurve = TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>;
  using ConstSurface = TIConstCaptureObject<const Math::IBinaryFunction&, IConstSurfaceInfo>;

  // Takes the formula over; the base presents its function.
  explicit TParametrizedCaptureObject(Formula* formula)
    : Base(formula->GetFunction(), 0),
      m_formula(formula),
      m_valueChanged(NotifierOf(this->GetValueChangedEvent())),
      m_captureBegin(NotifierOf(this->GetCaptureBeginEvent())),
      m_captureEnd(NotifierOf(this->GetCaptureEndEvent()))
  {
  }
  TParametrizedCaptureObject(const TParametrizedCaptureObject&) = delete;
  TParametrizedCaptureObject& operator=(const TParametrizedCaptureObject&) = delete;
  ~TParametrizedCaptureObject() override { TParametrizedCaptureObject::Disconnect(); }

  // Bind the input name to the source, pushing its current value at once.
  void ConnectParam(const char* name, ConstParam& source) { Bind(m_params, name, source); }
  void ConnectCurve(const char* name, ConstCurve& source) { Bind(m_curves, name, source); }
  void ConnectSurface(const char* name, ConstSurface& source) { Bind(m_surfaces, name, source); }

  void Disconnect() override
  {
    Unbind(m_params);
    Unbind(m_curves);
    Unbind(m_surfaces);
  }

  Formula& GetFormula() const { return *m_formula; }

  // One bound input.
  template <typename Source>
  class THandler
  {
  public:
    THandler(TParametrizedCaptureObject& owner, const char* name, Source& source)
      : m_owner(owner),
        m_name(name),
        m_source(source),
        m_captureBeginCommand(this, &THandler::OnCaptureBegin),
        m_captureEndCommand(this, &THandler::OnCaptureEnd),
        m_valueChangedCommand(this, &THandler::OnValueChanged)
    {
      m_source.GetCaptureBeginEvent().AddListener(m_captureBeginCommand);
      m_source.GetCaptureEndEvent().AddListener(m_captureEndCommand);
      m_source.GetValueChangedEvent().AddListener(m_valueChangedCommand);
    }
    THandler(const THandler&) = delete;
    THandler& operator=(const THandler&) = delete;
    // Leaves the source, and the gesture it counted.
    ~THandler()
    {
      m_source.GetCaptureBeginEvent().RemoveListener(&m_captureBeginCommand);
      m_source.GetCaptureEndEvent().RemoveListener(&m_captureEndCommand);
      m_source.GetValueChangedEvent().RemoveListener(&m_valueChangedCommand);
      OnCaptureEnd();
    }

    void OnValueChanged()
    {
      if (m_owner.Push(m_name.c_str(), m_source))
        m_owner.m_valueChanged->Notify();
    }
    void OnCaptureBegin()
    {
      if (m_capturing)
        return;
      m_capturing = true;
      if (m_owner.m_captureCount++ == 0)
        m_owner.m_captureBegin->Notify();
    }
    void OnCaptureEnd()
    {
      if (!m_capturing)
        return;
      m_capturing = false;
      if (--m_owner.m_captureCount == 0)
        m_owner.m_captureEnd->Notify();
    }

  private:
    TParametrizedCaptureObject& m_owner;
    std::string m_name;
    Source& m_source;
    Core::TCommand<THandler> m_captureBeginCommand;
    Core::TCommand<THandler> m_captureEndCommand;
    Core::TCommand<THandler> m_valueChangedCommand;
    bool m_capturing = false;
  };

private:
  template <typename Source>
  using TTable = std::map<std::string, std::unique_ptr<THandler<Source>>>;

  static Core::INotify* NotifierOf(Core::IEventProvider& event) { return dynamic_cast<Core::INotify*>(&event); }

  template <typename Source>
  void Bind(TTable<Source>& table, const char* name, Source& source)
  {
    if (name == nullptr)
      return;
    table.erase(name);
    auto handler = std::make_unique<THandler<Source>>(*this, name, source);
    THandler<Source>& bound = *handler;
    table[name] = std::move(handler);
    bound.OnValueChanged();
  }

  template <typename Source>
  static void Unbind(TTable<Source>& table)
  {
    // Moved out first: a capture-end fired while unbinding may reach back.
    TTable<Source> unbound;
    unbound.swap(table);
  }

  // Pushes the source's value; true when the formula's input changed.
  bool Push(const char* name, ConstParam& source)
  {
    const float value = source.GetValue();
    auto last = m_pushedValues.find(name);
    // Inputs start at 0 in the formula.
    if (last != m_pushedValues.end() ? last->second == value : value == 0.0f)
      return false;
    if (!m_formula->SetConstantParameter(name, value))
      return false;
    m_pushedValues[name] = value;
    return true;
  }
  bool Push(const char* name, ConstCurve& source) { return m_formula->SetFunctionParameter(name, source.GetValue()); }
  bool Push(const char* name, ConstSurface& source)
  {
    return m_formula->SetBinaryFunctionParameter(name, source.GetValue());
  }

  std::unique_ptr<Formula> m_formula;
  Core::INotify* m_valueChanged;
  Core::INotify* m_captureBegin;
  Core::INotify* m_captureEnd;
  std::map<std::string, float> m_pushedValues;
  int m_captureCount = 0;
  TTable<ConstParam> m_params;
  TTable<ConstCurve> m_curves;
  TTable<ConstSurface> m_surfaces;
};

} // namespace Tessel::DataModel::Objects
