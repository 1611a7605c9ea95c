#pragma once

#include <functional>
#include <utility>

#include "datamodel/Controls/CCurveViewer.h"
#include "datamodel/Objects/CCaptureCurve.h"
#include "math/IFunction.h"
#include "widgets/CCurveGraphics.h"

namespace Tessel::Testing {

// A curve given as any function of x.
class CFunctionOf : public Math::IFunction
{
public:
  explicit CFunctionOf(std::function<float(float)> f) : m_f(std::move(f)) {}
  float Evaluate(float x) const override { return m_f(x); }
  IFunction* Clone() const override { return new CFunctionOf(m_f); }
  const char* GetClassGUID() const override { return nullptr; }
  bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
  bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }

private:
  std::function<float(float)> m_f;
};

// A model curve of f over continuous axes 0..1, so that positions are
// values.
struct SUnitCurve
{
  explicit SUnitCurve(std::function<float(float)> f)
  {
    Set(std::move(f));
    for (DataModel::Objects::CParamInfo* axis : {&curve.GetInfo().GetXInfo(), &curve.GetInfo().GetYInfo()})
    {
      axis->SetType(2);
      axis->SetMin(0.0f);
      axis->SetMax(1.0f);
    }
  }

  void Set(std::function<float(float)> f) { curve.SetValue(CFunctionOf(std::move(f))); }

  DataModel::Objects::CCaptureCurve curve;
};

// Such a curve, the y axis's default at yDefault, drawn at its size by a
// drawer through a viewer.
struct SCurveGraph : SUnitCurve
{
  SCurveGraph(int width, int height, std::function<float(float)> f, float yDefault = 0.0f)
    : SUnitCurve(std::move(f))
  {
    curve.GetInfo().GetYInfo().SetDefault(yDefault);
    graphics.SetSize(Core::C2DSize(width, height));
  }

  DataModel::Controls::CCurveViewer viewer{curve};
  DataModel::GUIWidgets::CCurveGraphics graphics{viewer};
};

} // namespace Tessel::Testing
