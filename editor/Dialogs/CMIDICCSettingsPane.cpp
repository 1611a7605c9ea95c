/*
 * Builds the table that edits each parameter's MIDI control-change setting, through bindings that
 * write straight into that setting. Three kinds of links feed the bindings besides their own
 * controls: the upper row's links set a channel, enable state or response in all rows, the learn
 * links copy the last message into one row, and the learn group keeps a single row learning.
 * BuildContent makes the shared sources first, the upper row makes its links next, and the
 * parameter rows then attach to both. TearDownContent undoes this in a fixed order, because links,
 * gates and switches refer to one another.
 */
#include "editor/Dialogs/CMIDICCSettingsPane.h"

#include "binding/TConstCaptureValueWrapper.h"
#include "datamodel/IBool.h"
#include "datamodel/Objects/CMultipleCaptureParamLink.h"
#include "datamodel/Objects/CParamInfo.h"
#include "editor/Settings/CEnabledBinding.h"
#include "editor/Settings/CLearnLinkGate.h"
#include "editor/Settings/CMIDICCCurveBinding.h"
#include "editor/Settings/CMIDICCLimitBinding.h"
#include "editor/Settings/CMIDICCNumberBinding.h"
#include "editor/Settings/CParamRelayBinding.h"
#include "foundation/Core/Align.h"
#include "foundation/Core/CCharString.h"
#include "graphics/CTextFormat.h"
#include "gui/GUI/CCursor.h"
#include "gui/Layout/CGroupLayoutCell.h"
#include "gui/Layout/CLayoutOptions.h"
#include "gui/Layout/CLightWidgetLayoutCell.h"
#include "gui/Layout/CWidgetLayoutCell.h"
#include "gui/Layout/ELayoutType.h"
#include "math/EParamValueCurve.h"
#include "widgets/CGUIParamTextControl.h"
#include "widgets/CGUISysParamCheckBox.h"
#include "widgets/CGUISysParamDropDownList.h"
#include "widgets/CGUISysParamTextEditBox.h"

namespace Tessel::Audio::Plugin {

namespace {

using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CCaptureParamLink;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using CLastMessageValue =
  DataModel::TConstCaptureValueWrapper<IConstMIDICCMessage, IConstParamInfo, CParamInfo, int, Core::IEventProvider>;

constexpr int kNumberBoxWidth = 30;
constexpr int kNumberBoxHeight = 20;
constexpr int kListWidth = 72;
constexpr int kListHeight = 22;
constexpr int kLearnWidth = 60;
constexpr int kLearnHeight = 25;
constexpr int kValueTextWidth = 70;
constexpr int kMinTextHeight = 14;
constexpr int kMaxTextHeight = 10;
// Dragging over a value text covers the whole range in this many pixels.
constexpr int kValueTextPixelRange = 100;
constexpr int kVerticalSizeCursor = 7;

constexpr int kTypeInteger = 1;
constexpr int kMaxChannel = 16;
constexpr int kMaxController = 127;
constexpr int kDefaultController = 65;

CParamInfo MakeInfo(int type, float min, float max, float defaultValue)
{
  CParamInfo info;
  info.SetMin(min);
  info.SetMax(max);
  info.SetDefault(defaultValue);
  info.SetType(type);
  return info;
}

CParamInfo CurveInfo()
{
  // The value is a position in the curve list, hence a highest value of the count less one: four
  // curves would give 0 to 3. NewResponseList adds its labels by that position, so labels and
  // curve values must keep the same order.
  return MakeInfo(kTypeInteger, 0.0f, float(DataModel::Objects::kParamValueCurveCount - 1),
                  float(DataModel::Objects::kParamValueCurveLinear));
}

// The combination of the learn group: whichever row changed, every other
// row's toggle goes off.
float CombineOff(DataModel::Objects::CMultipleCaptureParamLink::ValueIterator&) { return 0.0f; }

} // namespace

CMIDICCSettingsPane::CMIDICCSettingsPane(IConstMIDICCMessage& lastMessage, Params& params, Settings& settings,
                                         DataModel::IBool* useGlobal)
  : CSettingsTablePane(params, useGlobal), m_lastMessage(lastMessage), m_settings(settings)
{
}

// The content has to go while this class is still whole: its learn links and gates are members and
// would be destroyed before the base destructor runs, and that destructor could not reach this
// class's TearDownContent.
CMIDICCSettingsPane::~CMIDICCSettingsPane() { ReleaseContent(); }

CParamInfo CMIDICCSettingsPane::ChannelInfo() const
{
  // An output page gets 1 to 16 with default 1, an input page 0 to 16 with default 0. The heading
  // in AddHeaderCells states the same ranges and has to change with them. The infos are copied
  // into the parameters, so m_output must be settled before the content is built.
  const float first = m_output ? 1.0f : 0.0f;
  return MakeInfo(kTypeInteger, first, float(kMaxChannel), first);
}

void CMIDICCSettingsPane::BuildContent()
{
  // The parameter rows take the two last-message values and the learn group through member
  // pointers, so all three are made before the base class builds the table.
  const CParamInfo channelInfo = ChannelInfo();
  auto lastChannel = std::make_unique<CLastMessageValue>(&m_lastMessage, &IConstMIDICCMessage::GetChannel,
                                                         &m_lastMessage.GetChangedEvent(), nullptr, nullptr);
  // The learned channel gets the same range as the row parameter it is linked to; the controller
  // number below likewise gets 0 to 127.
  lastChannel->GetConfigurableInfo().CopyFrom(channelInfo);
  m_lastChannel = &Keep(std::move(lastChannel));
  auto lastController = std::make_unique<CLastMessageValue>(&m_lastMessage, &IConstMIDICCMessage::GetNumber,
                                                            &m_lastMessage.GetChangedEvent(), nullptr, nullptr);
  lastController->GetConfigurableInfo().CopyFrom(MakeInfo(kTypeInteger, 0.0f, float(kMaxController), 0.0f));
  m_lastController = &Keep(std::move(lastController));

  m_learnGroupLink = &AddMultiLink(true);
  m_learnGroupLink->SetEnabled(true);
  m_learnGroupLink->SetCombineFunction(&CombineOff);

  CSettingsTablePane::BuildContent();
}

void CMIDICCSettingsPane::AddHeaderCells(Layout::CTableLayoutCell& table, const SFonts& fonts)
{
  const Layout::CLayoutOptions top = Aligned(Core::Align::kHAlignCenter, Core::Align::kVAlignTop);
  auto twoLines = [&](const char* titleText, const char* captionText) {
    auto* group = new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::kLayoutVertical);
    group->SetLayoutType(Layout::kLayoutVertical);
    group->AddCell(NewLabelCell(titleText, fonts.title), Layout::CLayoutOptions(), 1);
    group->AddCell(NewLabelCell(captionText, fonts.caption), Layout::CLayoutOptions(), 1);
    table.AddCell(group, top, 1);
  };
  auto empty = [&] { table.AddCell(NewEmptyCell(), Layout::CLayoutOptions(), 1); };

  // Ten columns: an empty one, channel, controller, enable, three without a heading of which the
  // first holds the Learn toggle, then response, minimum and maximum. AddParameterCells adds its
  // ten cells in this order, so a column inserted here has to be inserted there and in the upper
  // row too.
  empty();
  twoLines("Channel", m_output ? "(1-16)" : "(0-16)");
  twoLines("CC", "(0-127)");
  twoLines("Enable", "MIDI");
  empty();
  empty();
  empty();
  for (const char* text : {"Response", "Min", "Max"})
    table.AddCell(NewLabelCell(text, fonts.title), top, 1);
}

void CMIDICCSettingsPane::AddAllParametersCells(Layout::CTableLayoutCell& table, const SFonts& fonts)
{
  const Layout::CLayoutOptions centred;
  table.AddCell(NewEmptyCell(), centred, 1);

  auto& allChannel = Keep(std::make_unique<CCaptureParam>());
  allChannel.GetParamInfo().CopyFrom(ChannelInfo());
  // The starting value is set before the link exists and before any row is its target, so opening
  // the page writes no channel into the settings. The response below follows the same order.
  allChannel.SetValue(allChannel.GetInfo().GetDefault());
  table.AddCell(NewNumberBox(allChannel), centred, 1);
  // The relays go first in the list: each is deleted before its parameter.
  m_allChannelLink = &AddMultiLink(true);
  m_allChannelLink->AddSource(&KeepFirst(std::make_unique<CParamRelayBinding>(allChannel)));
  m_allChannelLink->SetEnabled(true);
  // The controller column stays empty in this row, and the row ends after the response: controller
  // number, Learn and the two limits can be set per parameter only.
  table.AddCell(NewEmptyCell(), centred, 1);

  m_allEnableLink = &AddAllEnableCell(table);
  for (int i = 0; i < 3; ++i)
    table.AddCell(NewEmptyCell(), centred, 1);

  auto& allResponse = Keep(std::make_unique<CCaptureParam>());
  allResponse.GetParamInfo().CopyFrom(CurveInfo());
  allResponse.SetValue(allResponse.GetInfo().GetDefault());
  table.AddCell(NewResponseList(allResponse, fonts), centred, 1);
  m_allResponseLink = &AddMultiLink(true);
  m_allResponseLink->AddSource(&KeepFirst(std::make_unique<CParamRelayBinding>(allResponse)));
  m_allResponseLink->SetEnabled(true);
}

void CMIDICCSettingsPane::AddParameterCells(Layout::CTableLayoutCell& table, int index, const SFonts& fonts)
{
  const Layout::CLayoutOptions centred;
  IMIDICCSetting& setting = m_settings.GetAt(index);
  const IConstParamInfo& paramInfo = GetParams().GetAt(index).GetInfo();

  // The learn links, off until the row's toggle switches them on.
  m_learnLinks.push_back(std::make_unique<CCaptureParamLink>(m_lastChannel));
  CCaptureParamLink& channelLearn = *m_learnLinks.back();
  m_learnLinks.push_back(std::make_unique<CCaptureParamLink>(m_lastController));
  CCaptureParamLink& controllerLearn = *m_learnLinks.back();
  channelLearn.SetEnabled(false);
  controllerLearn.SetEnabled(false);
  // Learn waits for a message when none was heard yet.
  m_learnGates.push_back(std::make_unique<CLearnLinkGate>(channelLearn, m_lastMessage));
  CLearnLinkGate& channelGate = *m_learnGates.back();
  m_learnGates.push_back(std::make_unique<CLearnLinkGate>(controllerLearn, m_lastMessage));
  CLearnLinkGate& controllerGate = *m_learnGates.back();
  // These turn a gate's enabled state into a parameter that a link can write. The chain for one
  // row is the Learn toggle, the row's link, the two switches, the two gates and finally the two
  // learn links.
  auto& channelLearnSwitch = Keep(std::make_unique<CEnabledBinding>(channelGate, BooleanInfo()));
  auto& controllerLearnSwitch = Keep(std::make_unique<CEnabledBinding>(controllerGate, BooleanInfo()));

  table.AddCell(NewEmptyCell(), centred, 1);

  auto& channel = Keep(std::make_unique<CMIDICCNumberBinding>(setting, CMIDICCNumberBinding::kChannel, ChannelInfo()));
  // With this row's Learn on, a message on channel 3 with controller 74 changes the two
  // last-message values; this link writes 3 into the channel binding and the other writes 74 into
  // the controller binding, and both pass it on to the setting. Rows whose Learn is off have
  // disabled links and keep their numbers.
  channelLearn.SetTarget(&channel);
  m_allChannelLink->AddTarget(&channel);
  table.AddCell(NewNumberBox(channel), centred, 1);

  auto& controller = Keep(std::make_unique<CMIDICCNumberBinding>(
    setting, CMIDICCNumberBinding::kController,
    MakeInfo(kTypeInteger, 0.0f, float(kMaxController), float(kDefaultController))));
  controllerLearn.SetTarget(&controller);
  table.AddCell(NewNumberBox(controller), centred, 1);

  auto& enable = Keep(std::make_unique<CEnabledBinding>(setting, BooleanInfo()));
  m_allEnableLink->AddTarget(&enable);
  table.AddCell(NewCheckBox(enable), centred, 1);

  auto& learn = Keep(std::make_unique<CCaptureParam>());
  learn.GetParamInfo().CopyFrom(BooleanInfo());
  // Every toggle is both source and target of the group. Switching Learn on in row 5 while row 2
  // is learning thus makes the group write 0 into row 2, and one message can never be learned by
  // two rows.
  m_learnGroupLink->AddSource(&learn);
  m_learnGroupLink->AddTarget(&learn);
  // One toggle has to drive two switches, for the channel and for the controller, so the row gets
  // a link of its own. When the group turns the toggle off, this link carries that on to both
  // gates.
  CMultiLink& rowLearn = AddMultiLink(false);
  rowLearn.AddSource(&learn);
  rowLearn.AddTarget(&channelLearnSwitch);
  rowLearn.AddTarget(&controllerLearnSwitch);
  rowLearn.SetEnabled(true);
  table.AddCell(NewLearnToggle(learn), centred, 1);
  table.AddCell(NewEmptyCell(), centred, 1);
  table.AddCell(NewEmptyCell(), centred, 1);

  auto& response = Keep(std::make_unique<CMIDICCCurveBinding>(setting, CurveInfo()));
  m_allResponseLink->AddTarget(&response);
  table.AddCell(NewResponseList(response, fonts), centred, 1);

  // The limits are given in the parameter's own units, which is why they take the parameter's info
  // and not a MIDI range.
  table.AddCell(NewLimit(setting, paramInfo, false, fonts), centred, 1);
  table.AddCell(NewLimit(setting, paramInfo, true, fonts), centred, 1);
}

Layout::ILayoutCell* CMIDICCSettingsPane::NewNumberBox(EditedParam& value)
{
  auto& box = AddWidget(std::make_unique<DataModel::GUIWidgets::CGUISysParamTextEditBox>(value));
  box.GetConverter().SetTemplate("{value}");
  box.Invalidate();
  box.SetSize(Core::C2DSize(kNumberBoxWidth, kNumberBoxHeight));
  // The controls of this page are all registered like this, so that they follow the page's global
  // switch; a new kind of control needs the same call.
  AddControlSwitch(box);
  return NewWidgetCell(box);
}

Layout::ILayoutCell* CMIDICCSettingsPane::NewResponseList(EditedParam& value, const SFonts& fonts)
{
  auto& list = AddWidget(std::make_unique<DataModel::GUIWidgets::CGUISysParamDropDownList>(value));
  // The list has no values of its own: the position of a label is the curve it selects.
  for (const char* label : DataModel::Objects::ParamValueCurveLabels)
    list.AddItem(label);
  list.Invalidate();
  list.SetSize(Core::C2DSize(kListWidth, kListHeight));
  list.SetFont(fonts.caption);
  AddControlSwitch(list);
  return NewWidgetCell(list);
}

Layout::ILayoutCell* CMIDICCSettingsPane::NewLearnToggle(EditedParam& learn)
{
  auto toggle = std::make_unique<DataModel::GUIWidgets::CGUISysParamCheckBox>(learn);
  toggle->SetPushLike(true);
  auto& created = AddWidget(std::move(toggle));
  // The pointer was moved from above and is empty now, so the rest of the setup goes through the
  // returned reference.
  created.SetLabel("Learn");
  created.Invalidate();
  created.SetSize(Core::C2DSize(kLearnWidth, kLearnHeight));
  AddControlSwitch(created);
  return NewWidgetCell(created);
}

Layout::ILayoutCell* CMIDICCSettingsPane::NewValueText(EditedParam& value, int height, const SFonts& fonts)
{
  auto* text = new DataModel::GUIWidgets::CGUIParamTextControl(value, false);
  Background().AddChild(text, true);
  // A parameter may have a null or an empty unit. Both get the template without one, since the
  // space before the unit would otherwise remain and push the right-aligned text away from the
  // edge. A value of 6 with unit dB reads "6 dB", without a unit just "6".
  const char* unit = value.GetInfo().GetUnit();
  DataModel::Objects::CParamDataToText& converter = text->GetConverter();
  converter.SetTemplate(unit != nullptr && unit[0] != 0 ? "{text_value} {unit}" : "{text_value}");
  converter.SetUsePrefix(true);
  Graphics::CTextDrawer& drawer = text->GetGraphics()->GetTextDrawer();
  drawer.SetFont(fonts.caption);
  drawer.SetTextFormat(
    Graphics::CTextFormat(Graphics::CTextFormat::kSingleLine, Core::Align::kVAlignCenter, Core::Align::kHAlignRight));
  text->GetGraphics()->SetSize(Core::C2DSize(kValueTextWidth, height));
  drawer.SetAutoSize(false, true);
  text->SetPixelRange(kValueTextPixelRange);
  const std::unique_ptr<GUI::CCursor> cursor(GUI::CCursor::CreateSystemCursor(kVerticalSizeCursor));
  text->SetCursor(cursor.get());
  AddControlSwitch(*text);
  return NewLabelCell(*text);
}

Layout::ILayoutCell* CMIDICCSettingsPane::NewLimit(IMIDICCSetting& setting, const IConstParamInfo& paramInfo, bool max,
                                                   const SFonts& fonts)
{
  // Works on a copy, as the parameter's own info must keep its name and default. For a parameter
  // Cutoff from 20 to 20000 the copy becomes "Min Cutoff" with default 20 or "Max Cutoff" with
  // default 20000, so the two defaults together span the full range.
  CParamInfo info(paramInfo);
  info.SetDefault(max ? paramInfo.GetMax() : paramInfo.GetMin());
  Core::CCharString name(max ? "Max " : "Min ");
  name.Append(paramInfo.GetName());
  info.SetName(name.GetString());
  auto& limit = Keep(
    std::make_unique<CMIDICCLimitBinding>(setting, max ? CMIDICCLimitBinding::kMax : CMIDICCLimitBinding::kMin, info));
  return NewValueText(limit, max ? kMaxTextHeight : kMinTextHeight, fonts);
}

void CMIDICCSettingsPane::TearDownContent()
{
  // The learn links point at the last-message values and at the rows' bindings, which the base
  // class is about to release. They are disconnected while both ends still exist, but not yet
  // deleted, because the gates still refer to them.
  for (const auto& link : m_learnLinks)
    link->Disconnect();
  CSettingsTablePane::TearDownContent();
  // After the switches over them, before the links they switch.
  m_learnGates.clear();
  m_learnLinks.clear();
  // These pointed into content that is gone now; BuildContent and the upper row set them anew.
  m_learnGroupLink = m_allChannelLink = m_allEnableLink = m_allResponseLink = nullptr;
  m_lastChannel = m_lastController = nullptr;
}

} // namespace Tessel::Audio::Plugin
