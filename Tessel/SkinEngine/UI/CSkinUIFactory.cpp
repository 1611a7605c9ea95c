/*
 * Takes a skin through its two parser passes and turns the root element into the window's
 * settings, background and root cell. Parse runs PreParse unless one has already succeeded, then
 * replaces the handlers and reads the skin again. OpenSkin prepares the window and the state that
 * m_handler falls back on, the elements inside fill the cells, and CloseSkin pops the parents and
 * containers and builds the widgets. MakeRootCell records in m_rootLayerPushed how many levels it
 * stacked, and CloseSkin depends on it.
 */
#include "Tessel/SkinEngine/UI/CSkinUIFactory.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/ISkinModelExposure.h"
#include "Tessel/SkinEngine/SPropertyInfo.h"
#include "Tessel/SkinEngine/UI/BindElementHandlers.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandlerState.h"
#include "Tessel/SkinEngine/UI/ISkinUI.h"
#include "Tessel/SkinEngine/UI/ISkinWindow.h"
#include "Tessel/SkinEngine/UI/PublishProperty.h"
#include "binding/PublishedPropertyWrappers.h"
#include "datamodel/Objects/CParamValueToText.h"
#include "foundation/Containers/CNamedAttributes.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "graphics/CColorDrawer.h"
#include "graphics/CImageGraphics.h"
#include "graphics/ISharedBitmap.h"
#include "graphics/ISharedImage.h"
#include "gui/Layout/IGroupLayoutCell.h"
#include "gui/LightWidgets/CGraphicsLightWidget.h"

namespace Tessel::SkinEngine {

namespace {

using Containers::IConstNamedAttributes;
using Log = CoreUtilities::CMemMessageLog;
namespace Published = DataModel::PublishedProperties;

// Serves both as the attribute read from the root element and as the identifier of the published
// parameter.
constexpr const char kOpacityName[] = "window.opacity";
constexpr const char kLoadedName[] = "window.loaded";

constexpr int kNoRefreshPriority = 0;
constexpr int kNormalRefreshPriority = 1;
constexpr int kHighRefreshPriority = 2;

// "width" and "height" when absent.
constexpr int kUnsetLength = -1;

// A value other than "normal" or "high" gives kNoRefreshPriority.
int ReadRefreshPriority(const IConstNamedAttributes& attributes)
{
  if (Containers::IsAttributeEqual(attributes, "refresh_priority", "normal"))
    return kNormalRefreshPriority;
  if (Containers::IsAttributeEqual(attributes, "refresh_priority", "high"))
    return kHighRefreshPriority;
  return kNoRefreshPriority;
}

// NaN fails both comparisons and would come out unchanged, so the caller has to deal with it
// first.
float Clamped(float value)
{
  return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

} // namespace

struct CSkinUIFactory::SBackground
{
  // Moved to the window or released to the background widget by MakeRootCell, and empty
  // afterwards.
  std::unique_ptr<Graphics::I2DGraphics> drawer;
  // Keeps its default for a colour or a tiled image when neither "width" nor "height" is given.
  Core::C2DSize size;
  // False for an image that is not tiled: the root then keeps a fixed size instead of following
  // its content.
  bool canGrow = true;
};

// The log and the parser may be null. The window is kept by reference and must already have its
// skin UI, which the handler is given here.
CSkinUIFactory::CSkinUIFactory(CoreUtilities::CMemMessageLog* log, CSkinParser* parser, ISkinWindow& window,
                               GUI::CResourcesManager* resources)
  : m_log(log), m_parser(parser), m_window(window), m_handler(log, parser, window.GetSkinUI(), resources, nullptr)
{
  Reset();
  RegisterElementHandlers();
}

CSkinUIFactory::~CSkinUIFactory()
{
  Reset();
}

// The empty state goes in first, so the handler no longer holds borrowed pointers to the cells and
// widgets of the last build as its fallback.
void CSkinUIFactory::Reset()
{
  m_handler.SetState(CSkinUIElementsHandler::CHandlerState());
  m_handler.Reset();
}

void CSkinUIFactory::RegisterElementHandlers()
{
  if (m_parser == nullptr)
    return;
  BindElementOpenHandler(*m_parser, kRootElement, this, &CSkinUIFactory::OpenSkin);
  BindElementCloseHandler(*m_parser, kRootElement, this, &CSkinUIFactory::CloseSkin);
  m_handler.RegisterElementHandlers();
}

// Uses m_parser untested: both callers check it first. The reset keeps the passes apart, as an
// element like TEXT is bound to PreParseStringId in one and to OpenText in the other.
void CSkinUIFactory::PrepareParser()
{
  m_parser->ResetElementHandlers();
  m_parser->SetRootElementName(kRootElement);
}

// May be called ahead of Parse, which then skips this pass. Parse does not compare the paths, so
// both calls must be given the same one.
bool CSkinUIFactory::PreParse(const char* path)
{
  if (m_parser == nullptr)
    return false;
  PrepareParser();
  if (m_log != nullptr)
    m_log->Log(Log::kInformation, "Pre-Parsing the model...", 0);
  m_handler.RegisterPreParseHandlers();
  m_preParsed = m_handler.GetModelFactory().ParseDeclarations(path);
  return m_preParsed;
}

bool CSkinUIFactory::Parse(const char* path)
{
  // Without a parser this is false and the closing error below is still logged.
  bool parsed = m_parser != nullptr && (m_preParsed || PreParse(path));
  if (parsed)
  {
    if (m_log != nullptr)
      m_log->Log(Log::kInformation, "Parsing the skin...", 0);
    PrepareParser();
    RegisterElementHandlers();
    parsed = m_parser->Parse(path);
  }
  // Cleared on success and failure alike, so the next Parse makes a pre-parse of its own.
  m_preParsed = false;
  // Told after however many errors came before.
  if (!parsed && m_log != nullptr)
    m_log->LogClosing(Log::kError, "Fatal error: skin parsing failed");
  return parsed;
}

bool CSkinUIFactory::OpenSkin(const IConstNamedAttributes& attributes)
{
  // Nothing of an earlier build is inherited, its cells least of all.
  CSkinUIElementsHandler::CHandlerState state;
  state.lightMode = !Containers::IsAttributeEqual(attributes, "light_mode", "false");
  // Set now because the steps below already work through the handler, and again further down once
  // the root cell is known.
  m_handler.SetState(state);

  // A failure here is remembered in the result but does not stop the window and its root cell from
  // being set up.
  bool result = m_handler.OpenModel(attributes);
  m_handler.PushTextStyle(attributes);
  ApplyWindowAttributes(attributes);
  SBackground background = MakeBackground(attributes);
  if (Layout::IGroupLayoutCell* root = MakeRootCell(attributes, background, state.lightMode, result))
  {
    // Laid out once, when the widgets are built.
    root->EnableLayout(false);
    // Cells opened while the container stack is empty will land in the root.
    state.container = root;
  }
  m_handler.SetState(state);

  // Applied before publishing, so that the published default is the opacity the window really has:
  // 0.5 for "50%".
  const float opacity = ApplyWindowOpacity(attributes);
  const bool published = PublishWindowObjects(opacity);
  return result && published;
}

void CSkinUIFactory::ApplyWindowAttributes(const IConstNamedAttributes& attributes)
{
  // Information is off unless asked for; warnings are on unless refused.
  m_window.SetShowInfo(Containers::IsAttributeEqual(attributes, "show_info", "true"));
  m_window.SetShowWarnings(!Containers::IsAttributeEqual(attributes, "show_warnings", "false"));
  m_window.SetSkinName(attributes.GetValue("name"));
  m_window.SetSkinAuthor(attributes.GetValue("author"));
  m_window.SetSkinComment(attributes.GetValue("comment"));
  m_window.SetEngineVersion(kEngineVersion);
  m_window.SetRequiredEngineVersion(attributes.GetValue("language_version"));
  // Without the attribute the window keeps the priority it has.
  if (attributes.GetValue("refresh_priority") != nullptr)
    m_window.SetRefreshPriority(ReadRefreshPriority(attributes));
}

CSkinUIFactory::SBackground CSkinUIFactory::MakeBackground(const IConstNamedAttributes& attributes)
{
  SBackground background;
  Graphics::ISharedImage* loaded = nullptr;
  Graphics::ISharedBitmap* loadedMask = nullptr;
  // Both pointers come back owned by the caller, hence the unique_ptrs that follow.
  m_handler.LoadImageAttribute(attributes, "background_image", loaded, loadedMask);
  // The drawer takes shares of its own.
  const std::unique_ptr<Graphics::ISharedImage> image(loaded);
  const std::unique_ptr<Graphics::ISharedBitmap> mouseMask(loadedMask);
  if (image != nullptr)
  {
    auto drawer = std::make_unique<Graphics::CImageGraphics>();
    drawer->SetImage(*image, mouseMask.get());
    const bool repeat = Containers::IsAttributeEqual(attributes, "repeat", "true");
    if (repeat)
      drawer->SetDrawMode(Graphics::CImageGraphics::kTiled);
    // Tested after "repeat", so with both set the image is drawn stretched, yet it still counts as
    // repeated for the size and canGrow.
    if (Containers::IsAttributeEqual(attributes, "stretch", "true"))
      drawer->SetDrawMode(Graphics::CImageGraphics::kStretched);
    if (!repeat)
      background.size = drawer->GetImageSize();
    background.canGrow = repeat;
    background.drawer = std::move(drawer);
  }
  else
  {
    // Warns only when an image was named; a skin without one simply uses the colour.
    if (const char* path = attributes.GetValue("background_image"); path != nullptr && m_log != nullptr)
      m_log->Log(Log::kWarning,
                 ("SKIN, '" + std::string(path) + "' : cannot read the background image, using the background colour.")
                   .c_str(),
                 0);
    background.drawer = std::make_unique<Graphics::CColorDrawer>(
      Containers::GetColorAttribute(attributes, "background_color", Core::CRGBColor(0, 0, 0)), false);
  }

  const int width = Containers::GetIntAttribute(attributes, "width", kUnsetLength);
  const int height = Containers::GetIntAttribute(attributes, "height", kUnsetLength);
  // One given length replaces the whole size, and the other axis comes from the window, not from
  // the image. With a window of 800 by 600 and an image of 640 by 480, width="500" gives 500 by
  // 600.
  if (width != kUnsetLength || height != kUnsetLength)
  {
    const Core::C2DSize current = m_window.GetSize();
    background.size = Core::C2DSize(width != kUnsetLength ? width : current.width,
                                    height != kUnsetLength ? height : current.height);
  }
  return background;
}

// Builds the root in one of two ways: the window paints the background itself, or a light widget
// inside the window does. The result is only ever lowered, and null is returned when no cell was
// pushed.
Layout::IGroupLayoutCell* CSkinUIFactory::MakeRootCell(const IConstNamedAttributes& attributes,
                                                       SBackground& background, bool lightMode, bool& result)
{
  // An axis follows its content only if it has no length and the background can grow. A tiled
  // image with width="500" gives a fixed width and an automatic height.
  const bool autoWidth =
    background.canGrow && Containers::GetIntAttribute(attributes, "width", kUnsetLength) == kUnsetLength;
  const bool autoHeight =
    background.canGrow && Containers::GetIntAttribute(attributes, "height", kUnsetLength) == kUnsetLength;
  // The cell goes on the empty container stack and stays there even when a
  // later step of its making fails.
  Layout::IGroupLayoutCell* const before = m_handler.GetCurrentContainer();
  m_rootLayerPushed = lightMode && !Containers::IsAttributeEqual(attributes, "system_widget", "true");
  bool made = false;
  // In the layered form the window's cell gets no attributes and is automatic on both axes; the
  // element's attributes and size go to the background widget's cell below.
  if (m_rootLayerPushed)
    made = m_handler.CreateWidgetCell(m_window, Containers::CNamedAttributes(), Core::C2DSize(), true, true, false) !=
           nullptr;
  else
  {
    m_window.SetBackgroundGraphics(std::move(background.drawer));
    result = m_handler.ApplyWidgetAttributes(m_window, attributes) && result;
    made = m_handler.CreateWidgetCell(m_window, attributes, background.size, autoWidth, autoHeight, true) != nullptr;
  }
  // Read before the background widget is added, so that in the layered form this is the window's
  // cell and not the one inside it.
  Layout::IGroupLayoutCell* const root = m_handler.GetCurrentContainer();
  m_handler.PushWidgetParent(&m_window, nullptr);
  if (m_rootLayerPushed)
  {
    // No light host yet: the background gets an adapter of its own, which
    // hosts the top-level widgets.
    auto* widget = new GUI::LightWidgets::CGraphicsLightWidget(background.drawer.release(), true);
    result = m_handler.AddWidget(widget, attributes, false, background.size, autoWidth, autoHeight, true) && result;
  }
  result = result && made;
  // An unchanged container means that no cell was pushed, so there is no root to hand to the skin
  // UI.
  if (root == before)
    return nullptr;
  m_window.GetSkinUI().AddRootCell(root);
  return root;
}

// Returns the opacity to publish. When the attribute is absent or empty that is 1, and the window
// is left untouched.
float CSkinUIFactory::ApplyWindowOpacity(const IConstNamedAttributes& attributes)
{
  const char* text = attributes.GetValue(kOpacityName);
  if (text == nullptr || *text == 0)
    return 1.0f;
  // Both forms fall back on full opacity: 0.01 times 100, or 1. "75%" gives 0.75, while "150%"
  // gives 1.5 and is clamped to 1 below.
  float opacity = std::strchr(text, '%') != nullptr ? 0.01f * Containers::GetFloatAttribute(attributes, kOpacityName, 100.0f)
                                                    : Containers::GetFloatAttribute(attributes, kOpacityName, 1.0f);
  // "nan" reads as a number that no window can show.
  if (std::isnan(opacity))
    opacity = 1.0f;
  opacity = Clamped(opacity);
  m_window.SetOpacity(opacity);
  return opacity;
}

// Flags of zero leave an object unpublished, which is no failure. The second object is tried even
// if the first fails.
bool CSkinUIFactory::PublishWindowObjects(float opacity)
{
  ISkinModelExposure& exposure = m_handler.GetModelFactory().GetExposure();
  CSkinModel& model = m_window.GetSkinUI().GetModel();
  bool result = true;
  if (const int flags = exposure.GetParamExposureFlags(kOpacityName); flags != 0)
  {
    // The range is the one that Clamped enforces, and the default is the value just applied.
    DataModel::Objects::CParamInfo info = PropertyInfo("Window Opacity", {kReal, 0.0f, 1.0f, opacity});
    info.SetValueToText(new DataModel::Objects::CParamValueToText("%.2f", false, "{value}"), 1);
    result = PublishDetail::AddToModel(
               model, kOpacityName,
               Published::MakeParam<float>(m_window, &ISkinWindow::GetOpacity, &ISkinWindow::SetOpacity, nullptr, info),
               flags) &&
             result;
  }
  if (const int flags = exposure.GetParamExposureFlags(kLoadedName); flags != 0)
  {
    const DataModel::Objects::CParamInfo info =
      PropertyInfo("Window Loaded", {kBoolean, 0.0f, 1.0f, 0.0f, nullptr, "Not loaded;Loaded"});
    // Published as a constant parameter, with the window's loaded event passed along to go with
    // the value.
    result = PublishDetail::AddToModel(
               model, kLoadedName,
               Published::MakeConstParam<bool>(m_window, &ISkinWindow::IsLoaded, &m_window.GetLoadedEvent(), info),
               flags) &&
             result;
  }
  return result;
}

// Undoes MakeRootCell from the inside out: one parent and one container in the plain form, two of
// each when the background has a layer of its own.
bool CSkinUIFactory::CloseSkin()
{
  m_handler.PopWidgetParent();
  if (m_rootLayerPushed)
  {
    m_handler.PopWidgetParent();
    m_handler.PopContainer();
  }
  m_handler.PopContainer();
  // Comes last, when the stacks are unwound and the elements have added their cells; the root's
  // layout was held back until now.
  return m_handler.BuildWidgets();
}

} // namespace Tessel::SkinEngine
