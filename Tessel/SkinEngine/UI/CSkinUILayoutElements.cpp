/*
 * Turns layout elements and widgets of a skin into a tree of layout cells. Groups, tables and
 * widget cells all end in AddLayoutCell, which puts the cell into the current container, applies
 * its options and makes it the container for what is nested in it. The build context carries
 * containers, tables, text styles and widget parents from one element to the next, so the order of
 * the pushes matters. Attributes first set a cell's starting values; an element with an "id" then
 * has its cell's properties published with those values as defaults. Failures mostly travel in the
 * result while building goes on.
 */
#include "Tessel/SkinEngine/UI/CSkinUILayoutElements.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Tessel/SkinEngine/CSkinParser.h"
#include "Tessel/SkinEngine/SPropertyInfo.h"
#include "Tessel/SkinEngine/UI/CSkinUIElementsHandlerState.h"
#include "Tessel/SkinEngine/UI/CSkinUITextStyles.h"
#include "Tessel/SkinEngine/UI/CSkinUIWidgetAttributes.h"
#include "Tessel/SkinEngine/UI/ISkinUI.h"
#include "Tessel/SkinEngine/UI/PublishProperty.h"
#include "binding/PublishedPropertyWrappers.h"
#include "datamodel/Objects/CParamValueToText.h"
#include "foundation/Containers/IConstNamedAttributes.h"
#include "foundation/Containers/NamedAttributeReads.h"
#include "foundation/Core/C2DSize.h"
#include "gui/GUI/ICreatableWidget.h"
#include "gui/GUI/ILightWidget.h"
#include "gui/Layout/CGroupLayoutCell.h"
#include "gui/Layout/CLayoutOptions.h"
#include "gui/Layout/CLightWidgetLayoutCell.h"
#include "gui/Layout/CTableLayoutCell.h"
#include "gui/Layout/CWidgetLayoutCell.h"
#include "gui/Layout/ILayoutOptions.h"
#include "gui/native/GUI/CLightWidgetAdapter.h"

namespace Tessel::SkinEngine {

namespace {

using Containers::IConstNamedAttributes;
using DataModel::Objects::CParamInfo;
namespace Published = DataModel::PublishedProperties;

// These values are also positions in the "horizontal;vertical;stack" list of the published
// "layout_type", so both must keep the same order.
constexpr int kHorizontal = 0;
constexpr int kVertical = 1;
constexpr int kStack = 2;

// The published range of margins and spacing when the skin gives no "min_" or "max_" attribute for
// them.
constexpr int kDefaultMinRange = -100;
constexpr int kDefaultMaxRange = 100;
// Bounds the published property; the "flex" attribute itself is passed on as read.
constexpr float kMaxFlex = 100.0f;

// "left"/"top" 0, "right"/"bottom" 2, anything else centred.
int ReadAlignment(const IConstNamedAttributes& attributes, const char* name, const char* low, const char* high)
{
  // The results are also positions in the published lists "left;center;right" and
  // "top;center;bottom".
  if (Containers::IsAttributeEqual(attributes, name, low))
    return 0;
  if (Containers::IsAttributeEqual(attributes, name, high))
    return 2;
  return 1;
}

int ReadLayoutType(const IConstNamedAttributes& attributes)
{
  if (Containers::IsAttributeEqual(attributes, "layout_type", "row"))
    return kHorizontal;
  if (Containers::IsAttributeEqual(attributes, "layout_type", "layer_stack"))
    return kStack;
  // A missing or unknown "layout_type" means a column.
  return kVertical;
}

struct SGroupMetrics
{
  int hMargin;
  int vMargin;
  int spacing;
};

// "margin" is the fallback for both axes: "margin" 8 with "h_margin" 2 gives 2 horizontally and 8
// vertically.
SGroupMetrics ReadGroupMetrics(const IConstNamedAttributes& attributes)
{
  const int margin = Containers::GetIntAttribute(attributes, "margin", 0);
  return {Containers::GetIntAttribute(attributes, "h_margin", margin),
          Containers::GetIntAttribute(attributes, "v_margin", margin),
          Containers::GetIntAttribute(attributes, "spacing", 0)};
}

// A fixed size on the axes that have "width" or "height"; the others follow
// the content.
void ApplyFixedSize(Layout::IGroupLayoutCell& cell, const IConstNamedAttributes& attributes)
{
  // -1 stands for a missing attribute, so a written -1 also makes the axis automatic. "width" 200
  // alone gives a fixed width of 200 and an automatic height, with -1 as the unused height in the
  // fixed size.
  const int width = Containers::GetIntAttribute(attributes, "width", -1);
  const int height = Containers::GetIntAttribute(attributes, "height", -1);
  cell.SetAutoWidth(width == -1);
  cell.SetAutoHeight(height == -1);
  cell.SetFixedSize(Core::C2DSize(width, height));
}

// A text ending in '%' (its only '%' there) that starts with a number, as a
// fraction; NaN otherwise.
float ReadRatio(const IConstNamedAttributes& attributes, const char* name)
{
  const char* text = attributes.GetValue(name);
  if (text == nullptr || *text == 0)
    return NAN;
  // Finds the last '%' and requires the text to end right after it: "50%" passes, while "50" and
  // "50% " are no ratio.
  const char* percent = std::strrchr(text, '%');
  if (percent == nullptr || percent[1] != 0)
    return NAN;
  // "50%" reads as 50 and becomes 0.5. A text with no readable number stays NaN through the
  // multiplication, so callers need one test for every case.
  return Containers::GetFloatAttribute(attributes, name, NAN) * 0.01f;
}

// "%.0f" shows the number without decimals, so a flex of 2.6 reads as 3. This shapes the text; the
// value is not rounded here.
CParamInfo WholeNumberInfo(const char* name, const SPropertyInfo& property)
{
  CParamInfo info = PropertyInfo(name, property);
  info.SetValueToText(new DataModel::Objects::CParamValueToText("%.0f", false, "{value}"), 1);
  return info;
}

float RangeBound(const IConstNamedAttributes& attributes, const char* name, int defaultValue)
{
  return static_cast<float>(Containers::GetIntAttribute(attributes, name, defaultValue));
}

} // namespace

bool CSkinUILayoutElements::OpenColumn(const IConstNamedAttributes& attributes)
{
  return OpenGroup(attributes, kVertical);
}

bool CSkinUILayoutElements::OpenRow(const IConstNamedAttributes& attributes)
{
  return OpenGroup(attributes, kHorizontal);
}

// Lets the "layout_type" attribute choose the starting direction, where the column, row and layer
// stack openers pass a fixed one.
bool CSkinUILayoutElements::OpenCell(const IConstNamedAttributes& attributes)
{
  return OpenGroup(attributes, ReadLayoutType(attributes));
}

bool CSkinUILayoutElements::OpenLayerStack(const IConstNamedAttributes& attributes)
{
  return OpenGroup(attributes, kStack);
}

bool CSkinUILayoutElements::OpenGroup(const IConstNamedAttributes& attributes, int layoutType)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  const SGroupMetrics metrics = ReadGroupMetrics(attributes);
  auto* cell = new Layout::CGroupLayoutCell(Containers::GetIntAttribute(attributes, "width", 0),
                                            Containers::GetIntAttribute(attributes, "height", 0), metrics.hMargin,
                                            metrics.vMargin, metrics.spacing, layoutType);
  // A refused publication does not end the method: without AddLayoutCell the new cell would have
  // no place, and nested elements would land in the parent container instead.
  const bool applied = ApplyGroupLayoutAttributes(*cell, attributes);
  // Follows the constructor, which took 0 for a missing side, and settles which axes are fixed and
  // which follow the content.
  ApplyFixedSize(*cell, attributes);
  const bool added = AddLayoutCell(cell, attributes);
  return applied && added;
}

bool CSkinUILayoutElements::OpenTable(const IConstNamedAttributes& attributes)
{
  m_context.GetTextStyles().PushTextStyle(attributes);
  const SGroupMetrics metrics = ReadGroupMetrics(attributes);
  // -1 marks a missing value, which falls back to "spacing": "spacing" 4 with "h_spacing" 10 gives
  // 10 between columns and 4 between rows.
  const int hSpacing = Containers::GetIntAttribute(attributes, "h_spacing", -1);
  const int vSpacing = Containers::GetIntAttribute(attributes, "v_spacing", -1);
  auto* table = new Layout::CTableLayoutCell(0, 0, metrics.hMargin, metrics.vMargin,
                                             hSpacing == -1 ? metrics.spacing : hSpacing,
                                             vSpacing == -1 ? metrics.spacing : vSpacing);
  // The table is pushed twice for two uses: here so that OpenTableRow finds it, and in
  // AddLayoutCell as the container that receives the cells.
  m_context.PushTable(table);
  // A refused margin or display publication leaves the table usable.
  ApplyGroupCellAttributes(*table, attributes);
  ApplyFixedSize(*table, attributes);
  return AddLayoutCell(table, attributes);
}

bool CSkinUILayoutElements::OpenTableRow(const IConstNamedAttributes& attributes)
{
  // Pushed before the table is looked up, so a refused row has pushed its text style too.
  m_context.GetTextStyles().PushTextStyle(attributes);
  // A row is not a container of its own. It is added to the current table, which stays the
  // container for the cells that follow.
  Layout::CTableLayoutCell* table = m_context.GetCurrentTable();
  if (table == nullptr) {
    m_context.LogError("Cannot TABLE_ROW element outside a TABLE element.");
    return false;
  }
  Layout::CTableLayoutCell::SRowOptions row;
  const char* height = attributes.GetValue("height");
  // A missing or empty height leaves the row's default options. The test for empty also keeps the
  // index of the last character below from going under zero.
  if (height != nullptr && *height != 0) {
    // The last character decides the unit: "25%" gives a height ratio of 0.25, "25" a height of
    // 25.
    if (height[std::strlen(height) - 1] == '%') {
      // Unreadable or beyond the float range: no ratio.
      const float percent = Containers::GetFloatAttribute(attributes, "height", NAN);
      if (std::isfinite(percent))
        row.heightRatio = 0.01f * percent;
    }
    else
      row.height = Containers::GetIntAttribute(attributes, "height", row.height);
  }
  table->AddRow(row);
  // A row added to an inherited table belongs to this skin, not to the table's.
  if (table == m_context.GetSavedState().table) {
    // Asked right after AddRow, so the current row is the one just added; the skin UI is told of
    // it because the table itself is not this skin's.
    if (Layout::ITableLayoutRow* added = table->GetCurrentRow())
      m_context.GetSkinUI().AddTableRow(added);
  }
  return true;
}

bool CSkinUILayoutElements::AddLayoutCell(Layout::IGroupLayoutCell* cell, const IConstNamedAttributes& attributes)
{
  Layout::IGroupLayoutCell* parent = m_context.GetCurrentContainer();
  // With no container at all, the cell becomes the first one. It has no parent, so there are no
  // layout options to apply and it is not recorded as a root cell here.
  if (parent == nullptr)
  {
    m_context.PushContainer(cell);
    return true;
  }
  Layout::ILayoutOptions* options = parent->AddCell(cell, Layout::CLayoutOptions(), 1);
  // True when the cell goes straight into the container that was current before this skin's build,
  // which makes it one of the skin's root cells.
  const bool isRoot = parent == m_context.GetSavedState().container;
  bool result = true;
  if (options == nullptr)
  {
    // A table before its first row: nobody owns the cell but the skin UI.
    const char* element = m_context.GetParser() != nullptr ? m_context.GetParser()->GetCurrentElementName() : nullptr;
    // Without a parser or an element name the text falls back to "Cannot place an element in a
    // TABLE before its first TABLE_ROW."
    m_context.LogError(("Cannot place " + std::string(element != nullptr ? element : "an") +
                        " element in a TABLE before its first TABLE_ROW.")
                         .c_str());
    result = false;
    // A cell in the saved container is recorded by the isRoot test further down; this condition
    // keeps it from being recorded twice.
    if (!isRoot)
      m_context.GetSkinUI().AddRootCell(cell);
  }
  else
    result = ApplyLayoutOptions(options, attributes);
  if (isRoot)
    m_context.GetSkinUI().AddRootCell(cell);
  // Pushed even when the parent refused the cell, so that nested elements go into this cell and
  // not into the parent.
  m_context.PushContainer(cell);
  return result;
}

// Sets the starting values first and publishes afterwards, because the published defaults are read
// back from the options.
bool CSkinUILayoutElements::ApplyLayoutOptions(Layout::ILayoutOptions* options,
                                               const IConstNamedAttributes& attributes)
{
  if (options == nullptr)
    return true;
  options->SetHAlign(ReadAlignment(attributes, "h_align", "left", "right"));
  options->SetVAlign(ReadAlignment(attributes, "v_align", "top", "bottom"));
  // Positions are set only when written, so the options otherwise keep their own. Alignments and
  // flex are overwritten in any case, with centre and 0 for missing attributes.
  if (attributes.GetValue("h_position") != nullptr)
    options->SetHPosition(Containers::GetIntAttribute(attributes, "h_position", 0));
  if (attributes.GetValue("v_position") != nullptr)
    options->SetVPosition(Containers::GetIntAttribute(attributes, "v_position", 0));
  // "width" serves two purposes: a percentage becomes a ratio of the options here, while a plain
  // number gives NaN and leaves the ratio untouched.
  const float widthRatio = ReadRatio(attributes, "width");
  if (!std::isnan(widthRatio))
    options->SetWidthRatio(widthRatio);
  const float heightRatio = ReadRatio(attributes, "height");
  if (!std::isnan(heightRatio))
    options->SetHeightRatio(heightRatio);
  options->SetFlex(Containers::GetFloatAttribute(attributes, "flex", 0.0f));

  using Layout::ILayoutOptions;
  // The chain stops at the first refusal: if "h_align" cannot be published, "v_align" and "flex"
  // are not tried. The values set above stay in force.
  return PublishProperty(m_context, attributes, nullptr, "h_align",
                         [options](const char*) {
                           return Published::MakeParam<int>(
                             *options, &ILayoutOptions::GetHAlign, &ILayoutOptions::SetHAlign, nullptr,
                             PropertyInfo("H Align", {kInteger, 0.0f, 2.0f, float(options->GetHAlign()), nullptr,
                                                      "left;center;right"}));
                         }) &&
         PublishProperty(m_context, attributes, nullptr, "v_align",
                         [options](const char*) {
                           return Published::MakeParam<int>(
                             *options, &ILayoutOptions::GetVAlign, &ILayoutOptions::SetVAlign, nullptr,
                             PropertyInfo("V Align", {kInteger, 0.0f, 2.0f, float(options->GetVAlign()), nullptr,
                                                      "top;center;bottom"}));
                         }) &&
         PublishProperty(m_context, attributes, nullptr, "flex", [options](const char*) {
           // Flex is a real number, but its text is shown without decimals.
           return Published::MakeParam<float>(*options, &ILayoutOptions::GetFlex, &ILayoutOptions::SetFlex, nullptr,
                                              WholeNumberInfo("Flex", {kReal, 0.0f, kMaxFlex, options->GetFlex()}));
         });
}

// The part that tables share with the other group cells. Tables come here directly, the others
// through ApplyGroupLayoutAttributes, which adds the direction and the spacing.
bool CSkinUILayoutElements::ApplyGroupCellAttributes(Layout::IGroupLayoutCell& cell,
                                                     const IConstNamedAttributes& attributes)
{
  cell.SetInternalAlignment({ReadAlignment(attributes, "internal_h_align", "left", "right"),
                             ReadAlignment(attributes, "internal_v_align", "top", "bottom")});
  // Visible unless "display" is exactly "false"; a missing attribute shows the cell.
  cell.SetVisible(!Containers::IsAttributeEqual(attributes, "display", "false"));
  // Without an "id" nothing is published, and that counts as success.
  if (GetNonEmptyAttribute(attributes, "id") == nullptr)
    return true;

  using Layout::IGroupLayoutCell;
  using Layout::ILayoutCell;
  const float minH = RangeBound(attributes, "min_h_margin", kDefaultMinRange);
  const float maxH = RangeBound(attributes, "max_h_margin", kDefaultMaxRange);
  const float minV = RangeBound(attributes, "min_v_margin", kDefaultMinRange);
  const float maxV = RangeBound(attributes, "max_v_margin", kDefaultMaxRange);
  // The lambdas copy this pointer and the properties they make work on the cell itself, so the
  // cell must outlive them.
  IGroupLayoutCell* target = &cell;
  // The first refusal ends the chain and is returned, which also keeps ApplyGroupLayoutAttributes
  // from publishing "layout_type" and "spacing".
  return PublishProperty(m_context, attributes, nullptr, "h_margin",
                         [target, minH, maxH](const char*) {
                           // The default is the cell's current margin, which its constructor took
                           // from "h_margin" or "margin".
                           return Published::MakeParam<int>(
                             *target, &IGroupLayoutCell::GetHMargin, &IGroupLayoutCell::SetHMargin, nullptr,
                             WholeNumberInfo("H Margin", {kInteger, minH, maxH, float(target->GetHMargin())}));
                         }) &&
         PublishProperty(m_context, attributes, nullptr, "v_margin",
                         [target, minV, maxV](const char*) {
                           return Published::MakeParam<int>(
                             *target, &IGroupLayoutCell::GetVMargin, &IGroupLayoutCell::SetVMargin, nullptr,
                             WholeNumberInfo("V Margin", {kInteger, minV, maxV, float(target->GetVMargin())}));
                         }) &&
         PublishProperty(m_context, attributes, nullptr, "internal_h_align",
                         [target](const char*) {
                           return Published::MakeParam<int>(
                             *target, &IGroupLayoutCell::GetInternalHAlign, &IGroupLayoutCell::SetInternalHAlign,
                             nullptr,
                             PropertyInfo("Internal H-Align", {kInteger, 0.0f, 2.0f,
                                                               float(target->GetInternalHAlign()), nullptr,
                                                               "left;center;right"}));
                         }) &&
         PublishProperty(m_context, attributes, nullptr, "internal_v_align",
                         [target](const char*) {
                           return Published::MakeParam<int>(
                             *target, &IGroupLayoutCell::GetInternalVAlign, &IGroupLayoutCell::SetInternalVAlign,
                             nullptr,
                             PropertyInfo("Internal V-Align", {kInteger, 0.0f, 2.0f,
                                                               float(target->GetInternalVAlign()), nullptr,
                                                               "top;center;bottom"}));
                         }) &&
         PublishProperty(m_context, attributes, nullptr, "display", [target](const char*) {
           return Published::MakeParam<bool>(
             *target, &ILayoutCell::IsVisible, &ILayoutCell::SetVisible, nullptr,
             PropertyInfo("Display", {kBoolean, 0.0f, 1.0f, target->IsVisible() ? 1.0f : 0.0f, nullptr, "false;true"}));
         });
}

bool CSkinUILayoutElements::ApplyGroupLayoutAttributes(Layout::CGroupLayoutCell& cell,
                                                       const IConstNamedAttributes& attributes)
{
  if (!ApplyGroupCellAttributes(cell, attributes))
    return false;
  // Tested again because the call above also returns true for an element without an "id".
  if (GetNonEmptyAttribute(attributes, "id") == nullptr)
    return true;
  using Layout::CGroupLayoutCell;
  CGroupLayoutCell* target = &cell;
  if (!PublishProperty(m_context, attributes, nullptr, "layout_type", [target](const char*) {
        return Published::MakeParam<int>(*target, &CGroupLayoutCell::GetLayoutType, &CGroupLayoutCell::SetLayoutType,
                                         nullptr,
                                         PropertyInfo("Layout", {kInteger, 0.0f, 2.0f, float(target->GetLayoutType()),
                                                                 nullptr, "horizontal;vertical;stack"}));
      }))
    return false;
  const float minSpacing = RangeBound(attributes, "min_spacing", kDefaultMinRange);
  const float maxSpacing = RangeBound(attributes, "max_spacing", kDefaultMaxRange);
  return PublishProperty(m_context, attributes, nullptr, "spacing", [target, minSpacing, maxSpacing](const char*) {
    return Published::MakeParam<int>(
      *target, &CGroupLayoutCell::GetSpacing, &CGroupLayoutCell::SetSpacing, nullptr,
      WholeNumberInfo("Spacing", {kInteger, minSpacing, maxSpacing, float(target->GetSpacing())}));
  });
}

// Shared by the two kinds of widget cell, which both offer IsWidgetVisible and SetWidgetVisible.
// Null means that a step failed, not that there is no cell: by then it has been through
// AddLayoutCell and is the current container.
template <typename Cell>
Cell* CSkinUILayoutElements::FinishWidgetCell(Cell* cell, const IConstNamedAttributes& attributes,
                                              const Core::C2DSize& size, bool autoWidth, bool autoHeight,
                                              bool applySize)
{
  cell->SetAutoWidth(autoWidth);
  cell->SetAutoHeight(autoHeight);
  // One fixed axis is enough to need the size; with both automatic it would have no use.
  if (!(autoWidth && autoHeight) && applySize)
    cell->SetFixedSize(size);
  // Both steps run before either result is tested, so a failed publication still leaves the cell
  // placed.
  const bool applied = ApplyGroupLayoutAttributes(*cell, attributes);
  const bool added = AddLayoutCell(cell, attributes);
  if (!applied || !added)
    return nullptr;
  // "visible" switches the widget, whereas "display" switches the cell that holds it.
  const bool visible = PublishProperty(m_context, attributes, nullptr, "visible", [cell](const char* name) {
    return Published::MakeParam<bool>(
      *cell, &Cell::IsWidgetVisible, &Cell::SetWidgetVisible, nullptr,
      PropertyInfo(name, {kBoolean, 0.0f, 1.0f, cell->IsWidgetVisible() ? 1.0f : 0.0f, nullptr, "Hide;Show"}));
  });
  return visible ? cell : nullptr;
}

GUI::CLightWidgetLayoutCell* CSkinUILayoutElements::CreateLightWidgetCell(GUI::ILightWidget& widget,
                                                                          const IConstNamedAttributes& attributes,
                                                                          const Core::C2DSize& size, bool autoWidth,
                                                                          bool autoHeight, bool applySize)
{
  const SGroupMetrics metrics = ReadGroupMetrics(attributes);
  // A widget's cell is also the container of the elements nested in the widget, hence the margins,
  // spacing and "layout_type" of a group.
  return FinishWidgetCell(new GUI::CLightWidgetLayoutCell(&widget, metrics.hMargin, metrics.vMargin, metrics.spacing,
                                                          ReadLayoutType(attributes)),
                          attributes, size, autoWidth, autoHeight, applySize);
}

GUI::CWidgetLayoutCell* CSkinUILayoutElements::CreateWidgetCell(GUI::IWidget& widget,
                                                                const IConstNamedAttributes& attributes,
                                                                const Core::C2DSize& size, bool autoWidth,
                                                                bool autoHeight, bool applySize)
{
  const SGroupMetrics metrics = ReadGroupMetrics(attributes);
  return FinishWidgetCell(new GUI::CWidgetLayoutCell(&widget, metrics.hMargin, metrics.vMargin, metrics.spacing,
                                                     ReadLayoutType(attributes)),
                          attributes, size, autoWidth, autoHeight, applySize);
}

bool CSkinUILayoutElements::AddAdapterWidget(GUI::CLightWidgetAdapter& adapter,
                                             const IConstNamedAttributes& attributes, const Core::C2DSize& size,
                                             bool autoWidth, bool autoHeight, bool applySize)
{
  GUI::CWidgetLayoutCell* cell = CreateWidgetCell(adapter, attributes, size, autoWidth, autoHeight, applySize);
  // The current parent is still the outer one here. After the push below, it would be the
  // adapter's own root widget.
  if (cell != nullptr)
    cell->SetAttachedObject(m_context.GetCurrentParent().second);
  m_context.QueueWidgetOpen(adapter);
  // The root widget becomes the light parent, so light widgets nested in this one can be its
  // children without an adapter of their own.
  m_context.PushWidgetParent(&adapter, adapter.GetRootWidget());
  return cell != nullptr;
}

bool CSkinUILayoutElements::AddWidget(GUI::ILightWidget* widget, const IConstNamedAttributes& attributes,
                                      bool mouseSensitive, const Core::C2DSize& size, bool autoWidth,
                                      bool autoHeight, bool applySize)
{
  if (widget == nullptr)
    return false;
  // The second half of the parent pair is the light widget that can take children; it is null
  // directly inside a native widget.
  GUI::ILightWidget* host = m_context.GetCurrentParent().second;
  bool result = false;
  // An adapter is needed when there is no light parent, when light mode is off, or when the skin
  // asks for one with "system_widget".
  if (host == nullptr || !m_context.IsLightMode() || Containers::IsAttributeEqual(attributes, "system_widget", "true"))
  {
    auto* adapter = new GUI::CLightWidgetAdapter(widget, true);
    m_context.GetSkinUI().RegisterNativeWidget(adapter);
    const bool applied = m_context.GetWidgetAttributes().ApplyWidgetAttributes(*adapter, attributes);
    const bool added = AddAdapterWidget(*adapter, attributes, size, autoWidth, autoHeight, applySize);
    result = applied && added;
  }
  else
  {
    const bool applied = m_context.GetWidgetAttributes().ApplyLightWidgetAttributes(*widget, attributes);
    const bool created = CreateLightWidgetCell(*widget, attributes, size, autoWidth, autoHeight, applySize) != nullptr;
    result = applied && created;
    // Follows the cell's creation and does not depend on its result, so the widget joins its
    // parent and becomes the current one even when a publication was refused.
    host->AddChild(widget, true);
    m_context.GetSkinUI().RegisterLightWidget(widget);
    m_context.PushWidgetParent(nullptr, widget);
  }
  // The caller picks the default and the attribute overrides it: a sensitive widget is switched
  // off by "false", an insensitive one is switched on by "true", and other values change nothing.
  // This applies to the widget itself on both paths.
  widget->SetHitTestEnabled(mouseSensitive ? !Containers::IsAttributeEqual(attributes, "mouse_sensitive", "false")
                                           : Containers::IsAttributeEqual(attributes, "mouse_sensitive", "true"));
  return result;
}

bool CSkinUILayoutElements::AddNativeWidget(GUI::ICreatableWidget* widget, const IConstNamedAttributes& attributes,
                                            const Core::C2DSize& size, bool autoWidth, bool autoHeight,
                                            bool applySize)
{
  if (widget == nullptr)
    return false;
  GUI::CWidgetLayoutCell* cell = CreateWidgetCell(*widget, attributes, size, autoWidth, autoHeight, applySize);
  // Read before the push below, while the current parent is still the one around this widget.
  if (cell != nullptr)
    cell->SetAttachedObject(m_context.GetCurrentParent().second);
  m_context.QueueWidgetOpen(*widget);
  m_context.GetSkinUI().RegisterNativeWidget(widget);
  // With no light half in the pair, a light widget nested in this one finds no host in AddWidget
  // and gets an adapter.
  m_context.PushWidgetParent(widget, nullptr);
  return cell != nullptr;
}

} // namespace Tessel::SkinEngine
