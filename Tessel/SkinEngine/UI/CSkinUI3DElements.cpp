/*
 * Builds the 3D elements of a skin: a viewer over an empty scene, and the grids, curve pairs and
 * colour surfaces hung in it. Opening a view pushes its scene root as the current 3D parent in the
 * shared build context, where the object elements opened afterwards look for it. Objects start on
 * the model's not-found placeholders and are then connected through their attributes. Values are
 * applied before they are published, because the published infos take their starting values from
 * the getters. Once a view or object exists, a failed step makes the result false but does not
 * stop the remaining steps.
 */
#include "Tessel/SkinEngine/UI/CSkinUI3DElements.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "Tessel/SkinEngine/CSkinModelFactory.h"
#include "Tessel/SkinEngine/SPropertyInfo.h"
#include "Tessel/SkinEngine/UI/CSkinUILayoutElements.h"
#include "Tessel/SkinEngine/UI/CSkinUIModelBindings.h"
#include "Tessel/SkinEngine/UI/CSkinUITextStyles.h"
#include "Tessel/SkinEngine/UI/CSkinUIWidgetAttributes.h"
#include "Tessel/SkinEngine/UI/ISkinUI.h"
#include "Tessel/SkinEngine/UI/PublishProperty.h"
#include "binding/PublishedPropertyWrappers.h"
#include "datamodel/Objects/CEnumToText.h"
#include "datamodel/Objects/CStringInfo.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/Core/C2DSize.h"
#include "foundation/Core/CRGBColor.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "gui/OpenGL/C3DColorSurface.h"
#include "gui/OpenGL/C3DCompositeObject.h"
#include "gui/OpenGL/C3DGrid.h"
#include "gui/OpenGL/C3DXYZCurves.h"
#include "gui/native/OpenGL/CGUI3DObjectViewer.h"

namespace Tessel::SkinEngine {

namespace {

using Containers::IConstNamedAttributes;
using DataModel::GUIWidgets::C3DColorSurface;
using DataModel::GUIWidgets::C3DGrid;
using DataModel::GUIWidgets::C3DXYZCurves;
using DataModel::GUIWidgets::E3DDrawStyle;
using GUI::OpenGL::COpenGLWidget;
using GUI::OpenGL::COpenGLWidgetBase;
using GUI::OpenGL::I3DObject;
namespace Published = DataModel::PublishedProperties;

// The model's add flags a driver text is published with.
constexpr int kTextFlags = 7;
constexpr int kDefaultPositionsCount = 1024;
// The largest int, 2147483647, has no exact float; this is the float nearest to it, 2 to the power
// 31.
constexpr float kMaxPositionsCount = 2147483648.0f;

const Core::CRGBColor kBlack(0, 0, 0);
const Core::CRGBColor kWhite(255, 255, 255);

// A float attribute; one that is no finite number ("nan", "inf" read as
// numbers too) takes the default, since no view can show it.
float ReadFinite(const IConstNamedAttributes& attributes, const char* name, float defaultValue)
{
  const float value = Containers::GetFloatAttribute(attributes, name, defaultValue);
  // The default is returned unchecked, so callers must pass a finite one.
  return std::isfinite(value) ? value : defaultValue;
}

// A published parameter of the view: its name after the id, its range and
// the widget's members over it; the ratios announce nothing.
struct SViewParam
{
  // Joined to the view's id with a dot: id "view" and suffix "x_ratio" publish "view.x_ratio".
  const char* suffix;
  float min;
  float max;
  // Member pointers rather than bound calls, so that one constant table serves any number of
  // views; the view is supplied when the wrapper is made.
  float (COpenGLWidget::*get)() const;
  void (COpenGLWidget::*set)(float);
  // Null for a parameter without a change event; MakeViewParam tests for that before calling
  // through it.
  Core::IEventProvider& (COpenGLWidget::*changed)();
};

const SViewParam kRatios[] = {
  {"x_ratio", 0.0f, 1.0f, &COpenGLWidget::GetXRatio, &COpenGLWidget::SetXRatio, nullptr},
  {"y_ratio", 0.0f, 1.0f, &COpenGLWidget::GetYRatio, &COpenGLWidget::SetYRatio, nullptr},
  {"z_ratio", 0.0f, 1.0f, &COpenGLWidget::GetZRatio, &COpenGLWidget::SetZRatio, nullptr},
};

// In degrees, as the widget takes and gives them.
const SViewParam kTransforms[] = {
  {"transform.rx", -180.0f, 180.0f, &COpenGLWidget::GetRotationX, &COpenGLWidget::SetRotationX,
   &COpenGLWidget::GetRotationXChangedEvent},
  {"transform.ry", -180.0f, 180.0f, &COpenGLWidget::GetRotationY, &COpenGLWidget::SetRotationY,
   &COpenGLWidget::GetRotationYChangedEvent},
  {"transform.rz", -180.0f, 180.0f, &COpenGLWidget::GetRotationZ, &COpenGLWidget::SetRotationZ,
   &COpenGLWidget::GetRotationZChangedEvent},
  {"transform.tx", -10.0f, 10.0f, &COpenGLWidget::GetTranslationX, &COpenGLWidget::SetTranslationX,
   &COpenGLWidget::GetTranslationXChangedEvent},
  {"transform.ty", -10.0f, 10.0f, &COpenGLWidget::GetTranslationY, &COpenGLWidget::SetTranslationY,
   &COpenGLWidget::GetTranslationYChangedEvent},
  {"transform.tz", -20.0f, 0.0f, &COpenGLWidget::GetTranslationZ, &COpenGLWidget::SetTranslationZ,
   &COpenGLWidget::GetTranslationZChangedEvent},
};

struct SViewText
{
  // Joined to the id in the same way as a parameter's suffix; a text has neither a range nor a
  // setter.
  const char* suffix;
  const char* (COpenGLWidgetBase::*get)() const;
};

const SViewText kTexts[] = {
  {"vendor", &COpenGLWidgetBase::GetGLVendor},
  {"renderer", &COpenGLWidgetBase::GetGLRenderer},
  {"version", &COpenGLWidgetBase::GetGLVersion},
};

IParamWrapper* MakeViewParam(COpenGLWidget& view, const SViewParam& param, const char* name,
                             const Published::TGesture<COpenGLWidget>& gesture)
{
  // The test has to come first: calling through a null member pointer is undefined behaviour.
  Core::IEventProvider* changed = param.changed != nullptr ? &(view.*param.changed)() : nullptr;
  // The last number of the info is what the view holds at this moment, so the viewpoint must have
  // been read from the attributes by now. A view without "transform.tz" is published with -2, not
  // with 0.
  return Published::MakeParam<float>(view, param.get, param.set, changed,
                                     PropertyInfo(name, {kReal, param.min, param.max, (view.*param.get)()}), gesture);
}

// Read-only, read afresh on every request; the driver tells no changes.
IConstStringWrapper* MakeViewText(COpenGLWidgetBase& view, const SViewText& text, const char* name)
{
  // The three null arguments leave the wrapper without events, so a listener hears nothing; a
  // reader has to ask again.
  auto* wrapper = new DataModel::TConstCaptureValueWrapper<COpenGLWidgetBase, DataModel::Objects::IConstStringInfo,
                                                           DataModel::Objects::CStringInfo, const char*>(
    &view, text.get, nullptr, nullptr, nullptr);
  // The constructor is not given the name, so it is set here, before the wrapper reaches the
  // model.
  wrapper->GetConfigurableInfo().SetName(name);
  return wrapper;
}

// What the three object elements share: the object made over the model's
// placeholders, given to the current 3D parent and made the parent of what
// the element nests, and its common attributes applied. Null, with an
// error, outside a view.
template <typename Make>
auto Open3DObject(CSkinUI3DElements& elements, CSkinUIBuildContext& context, const IConstNamedAttributes& attributes,
                  Make make, bool& applied) -> decltype(make(context.GetSkinUI().GetModel()))
{
  // Fetched for the test alone; Hang3DObject is what attaches the object.
  I3DObject* parent = context.GetCurrent3DParent();
  if (parent == nullptr) {
    context.LogError("Cannot create 3D Object outside of a 3D Viewer");
    // Nothing has been allocated yet, and "applied" is left untouched, so callers must test for
    // null before they use it.
    return nullptr;
  }
  // The return type follows from "make", so each caller gets its concrete class back and needs no
  // cast.
  auto* object = make(context.GetSkinUI().GetModel());
  context.Hang3DObject(object);
  applied = elements.Apply3DObjectAttributes(*object, attributes);
  // Returned even when an attribute failed: the object already hangs in the scene, and the caller
  // goes on to configure it and reports the failure through "applied".
  return object;
}

// The view's ratios and default viewpoint, then the view reset to it.
void ReadViewpoint(GUI::OpenGL::CGUI3DObjectViewer& view, const IConstNamedAttributes& attributes)
{
  // The ratios are set directly, while the translations and rotations below are set as defaults,
  // which the reset at the end puts into force.
  view.SetXRatio(ReadFinite(attributes, "x_ratio", 1.0f));
  view.SetYRatio(ReadFinite(attributes, "y_ratio", 1.0f));
  view.SetZRatio(ReadFinite(attributes, "z_ratio", 1.0f));
  view.SetDefaultTranslationX(ReadFinite(attributes, "transform.tx", 0.0f));
  view.SetDefaultTranslationY(ReadFinite(attributes, "transform.ty", 0.0f));
  // In front of the eye: at 0 the scene would sit on the camera.
  view.SetDefaultTranslationZ(ReadFinite(attributes, "transform.tz", -2.0f));
  view.SetDefaultRotationX(ReadFinite(attributes, "transform.rx", 0.0f));
  view.SetDefaultRotationY(ReadFinite(attributes, "transform.ry", 0.0f));
  view.SetDefaultRotationZ(ReadFinite(attributes, "transform.rz", 0.0f));
  // Must follow the six default setters, and must run before PublishView, which reads the
  // resulting viewpoint as the parameters' starting values.
  view.ResetView();
}

} // namespace

bool CSkinUI3DElements::OpenView3D(const IConstNamedAttributes& attributes)
{
  // Pushed before the nesting test, so that a refused view has a text style for its close to pop,
  // just as an accepted one has.
  m_context.GetTextStyles().PushTextStyle(attributes);
  if (m_context.GetCurrent3DParent() != nullptr) {
    // Each opening pushes one entry, true or false, so that the close can tell a refused view from
    // a built one even when they are nested.
    m_context.PushViewRefusal(true);
    m_context.LogError("Cannot instantiate a 3D viewer within another");
    return false;
  }
  m_context.PushViewRefusal(false);
  auto* root = new GUI::OpenGL::C3DCompositeObject();
  // The same root goes to the context and to the viewer below, so whatever nested elements hang on
  // it appears in this view.
  m_context.Push3DParent(root);
  auto* view = new GUI::OpenGL::CGUI3DObjectViewer(root);

  ReadViewpoint(*view, attributes);
  // -1 stands for an absent attribute, so a written "-1" counts as absent too.
  const int width = Containers::GetIntAttribute(attributes, "width", -1);
  const int height = Containers::GetIntAttribute(attributes, "height", -1);
  // A negative size becomes 0. With no width and a height of 200 the view starts at 0 by 200, and
  // the layout is later told that the width alone was not given. A written "-5" also becomes 0 but
  // still counts as given.
  view->SetSize(Core::C2DSize(std::max(width, 0), std::max(height, 0)));

  const char* id = GetNonEmptyAttribute(attributes, "id");
  // Having no id is not a failure: there is then no name to publish under. The three results are
  // kept in variables so that a failure in one does not skip the next.
  const bool published = id == nullptr || PublishView(*view, attributes, id);
  const bool applied = m_context.GetWidgetAttributes().ApplyWidgetAttributes(*view, attributes);
  // Comes last because it takes the view's size as it stands after the widget attributes were
  // applied.
  const bool added =
    m_context.GetLayout().AddNativeWidget(view, attributes, view->GetSize(), width == -1, height == -1, true);
  return added && applied && published;
}

bool CSkinUI3DElements::PublishView(GUI::OpenGL::CGUI3DObjectViewer& view, const IConstNamedAttributes& attributes,
                                    const char* id)
{
  // Collected with &=, which, unlike &&, still makes the next call after a failure, so one refused
  // name does not hold back the others.
  bool published = true;
  const bool persistent = Containers::IsAttributeEqual(attributes, "persistent_viewpoint", "true");
  ISkinModelExposure& exposure = m_context.GetModelFactory().GetExposure();
  CSkinModel& model = m_context.GetSkinUI().GetModel();
  const auto publishParam = [&](const SViewParam& param, const Published::TGesture<COpenGLWidget>& gesture,
                                bool keep) {
    const std::string name = std::string(id) + "." + param.suffix;
    const int flags = exposure.GetParamExposureFlags(name.c_str());
    // No flags means that the skin does not refer to this name. That is a success, and no wrapper
    // is made for it.
    if (flags == 0)
      return true;
    const bool added =
      model.AddDisconnectableParam(name.c_str(), MakeViewParam(view, param, name.c_str(), gesture), flags, 1);
    // A name the model refused is not registered as persistent, since there would be no parameter
    // behind it.
    if (added && keep)
      m_context.GetModelFactory().AddPersistentId(name.c_str());
    return added;
  };
  // No gesture and never persistent: "persistent_viewpoint" covers the six transforms, not the
  // ratios.
  for (const SViewParam& ratio : kRatios)
    published &= publishParam(ratio, {}, false);
  // A drag of the view is one gesture of the skin, and of its viewpoint.
  Core::CCapture& capture = view.GetCapture();
  // Connected even if no transform is published, so a drag counts as a gesture of the skin either
  // way.
  m_context.GetSkinUI().ConnectCaptureObject(&capture);
  const Published::TGesture<COpenGLWidget> drag{nullptr, nullptr, &capture.GetCaptureBeginEvent(),
                                                &capture.GetCaptureEndEvent()};
  for (const SViewParam& transform : kTransforms)
    published &= publishParam(transform, drag, persistent);
  for (const SViewText& text : kTexts) {
    const std::string name = std::string(id) + "." + text.suffix;
    // The exposure's flags merely decide whether the text is published; the flags passed on are
    // the fixed ones.
    if (exposure.GetObjectExposureFlags(name.c_str()) != 0)
      published &= model.AddDisconnectableConstString(name.c_str(), MakeViewText(view, text, name.c_str()),
                                                      kTextFlags, 1);
  }
  return published;
}

bool CSkinUI3DElements::Apply3DObjectAttributes(I3DObject& object, const IConstNamedAttributes& attributes)
{
  // Applied as read: only its published range keeps to 0 and 1.
  object.SetOpacity(ReadFinite(attributes, "opacity", 1.0f));
  // Any value other than "false", or none, shows the object.
  object.SetVisible(!Containers::IsAttributeEqual(attributes, "visible", "false"));
  object.SetPosition({ReadFinite(attributes, "x_position", 0.0f), ReadFinite(attributes, "y_position", 0.0f),
                      ReadFinite(attributes, "z_position", 0.0f)});
  const bool opacity = PublishProperty(m_context, attributes, nullptr, "opacity", [&object](const char* name) {
    return Published::MakeParam<float>(object, &I3DObject::GetOpacity, &I3DObject::SetOpacity, nullptr,
                                       PropertyInfo(name, {kReal, 0.0f, 1.0f, object.GetOpacity()}));
  });
  const bool visible = PublishProperty(m_context, attributes, nullptr, "visible", [&object](const char* name) {
    // The info holds numbers, so the flag becomes 0 or 1, in step with the order of the texts: 0
    // is "false", 1 is "true".
    const float shown = object.IsVisible() ? 1.0f : 0.0f;
    return Published::MakeParam<bool>(object, &I3DObject::IsVisible, &I3DObject::SetVisible, nullptr,
                                      PropertyInfo(name, {kBoolean, 0.0f, 1.0f, shown, nullptr, "false;true"}));
  });
  return opacity && visible;
}

bool CSkinUI3DElements::OpenGrid3D(const IConstNamedAttributes& attributes)
{
  bool result = false;
  C3DGrid* grid = Open3DObject(
    *this, m_context, attributes,
    [](CSkinModel& model) {
      // The grid needs three infos at construction, before any axis is connected, so one
      // placeholder stands in for all three.
      DataModel::Objects::IConstParamInfo& notFound = model.GetNotFoundParam().GetInfo();
      return new C3DGrid(notFound, notFound, notFound);
    },
    result);
  if (grid == nullptr)
    return false;
  // Pairs each axis with its attribute prefix, so that the three run through the same two calls.
  const std::pair<DataModel::Controls::CParamViewerConfig*, const char*> axes[] = {
    {&grid->GetXConfig(), "x_"}, {&grid->GetYConfig(), "y_"}, {&grid->GetZConfig(), "z_"}};
  for (const auto& [axis, prefix] : axes) {
    // Adds to the result of the common attributes, so an earlier failure is kept while the later
    // axes are still configured.
    result &= m_context.GetWidgetAttributes().ApplyParamViewerConfig(*axis, attributes, prefix);
    m_context.GetModelBindings().ConnectParamInfo(*axis, attributes, prefix);
  }
  return result;
}

bool CSkinUI3DElements::OpenXYCurves3D(const IConstNamedAttributes& attributes)
{
  bool applied = false;
  // Both viewers start on the same placeholder curve and are connected separately below, each
  // under its own prefix.
  C3DXYZCurves* curves = Open3DObject(
    *this, m_context, attributes,
    [](CSkinModel& model) { return new C3DXYZCurves(model.GetNotFoundCurve(), model.GetNotFoundCurve()); }, applied);
  if (curves == nullptr)
    return false;
  m_context.GetModelBindings().ConnectConstCurve(curves->GetXCurveViewer(), attributes, "x_");
  m_context.GetModelBindings().ConnectConstCurve(curves->GetYCurveViewer(), attributes, "y_");
  // Both viewers are configured before the results are combined, so a bad attribute on x does not
  // leave y unconfigured.
  const bool x =
    m_context.GetWidgetAttributes().ApplyCurveViewerAttributes(curves->GetXCurveViewer(), attributes, "x_curve.");
  const bool y =
    m_context.GetWidgetAttributes().ApplyCurveViewerAttributes(curves->GetYCurveViewer(), attributes, "y_curve.");
  curves->SetColor(Containers::GetColorAttribute(attributes, "color", m_context.GetCurrentTextColor()));
  curves->SetPositionsCount(Containers::GetIntAttribute(attributes, "positions_count", kDefaultPositionsCount));
  const bool count = PublishProperty(m_context, attributes, nullptr, "positions_count", [curves](const char* name) {
    // Read back from the object rather than from the attribute, so the info shows the count
    // actually held; the setter therefore has to run first.
    const float current = static_cast<float>(curves->GetPositionsCount());
    return Published::MakeParam<int>(*curves, &C3DXYZCurves::GetPositionsCount, &C3DXYZCurves::SetPositionsCount,
                                     nullptr, PropertyInfo(name, {kInteger, 0.0f, kMaxPositionsCount, current}));
  });
  return applied && x && y && count;
}

bool CSkinUI3DElements::OpenColorSurface3D(const IConstNamedAttributes& attributes)
{
  bool applied = false;
  C3DColorSurface* surface = Open3DObject(
    *this, m_context, attributes, [](CSkinModel& model) { return new C3DColorSurface(model.GetNotFoundSurface()); },
    applied);
  if (surface == nullptr)
    return false;
  m_context.GetModelBindings().ConnectConstSurface(surface->GetViewer(), attributes);
  const bool configured =
    m_context.GetWidgetAttributes().ApplySurfaceViewerConfigs(surface->GetViewer(), attributes, nullptr);
  surface->SetLowColor(Containers::GetColorAttribute(attributes, "low_color", kBlack));
  surface->SetHighColor(Containers::GetColorAttribute(attributes, "high_color", kWhite));
  // Has to precede the publishing below, which reads the style back as the starting value.
  surface->SetDrawStyle(CSkinUITextStyles::GetDrawStyleAttribute(attributes, nullptr));
  // Points are drawn but not offered: the published style runs from
  // wireframe to solid.
  const bool style = PublishProperty(m_context, attributes, nullptr, "draw_style", [surface](const char* name) {
    DataModel::Objects::CParamInfo info =
      PropertyInfo(name, {kInteger, 1.0f, 2.0f, static_cast<float>(surface->GetDrawStyle())});
    // The names count from 1 to match the range: 1 reads "wireframe" and 2 reads "solid".
    info.SetValueToText(new DataModel::Objects::CEnumToText("wireframe;solid", 1), 1);
    return Published::MakeParam<E3DDrawStyle>(*surface, &C3DColorSurface::GetDrawStyle,
                                                   &C3DColorSurface::SetDrawStyle, nullptr, info);
  });
  return applied && configured && style;
}

} // namespace Tessel::SkinEngine
