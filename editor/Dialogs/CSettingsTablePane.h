#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "datamodel/IBool.h"
#include "datamodel/Objects/CMultipleCaptureParamLink.h"
#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/TICaptureObject.h"
#include "datamodel/TIConstCaptureObject.h"
#include "editor/Dialogs/CSettingsPane.h"
#include "foundation/Containers/TIVector.h"
#include "graphics/CSharedFont.h"
#include "gui/cocoa/CWidget.h"

namespace Tessel::Audio::Plugin {

// What the pages with a table of parameter settings share (the MIDI and the
// automation pages): a table below an optional "Use global setting" row,
// scrolled 5 pixels across and 20 down per line step, and the lists of
// everything a build makes (controls, values and bindings, multi links),
// torn down in one order: the links let go of their sources and targets
// and go, then the controls, the labels, and last the values, from the
// front.
//
// Threads: GUI thread only.
class CSettingsTablePane : public CSettingsPane
{
public:
  using Param = DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>;
  using Params = Containers::TIVector<Param>;

protected:
  // Everything of the page that has a float value: parameters and bindings.
  using Value = Param;
  using EditedParam = DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>;
  using CMultiLink = DataModel::Objects::CMultipleCaptureParamLink;

  // The table's fonts, shared while the content is built.
  struct SFonts
  {
    Graphics::CSharedFont caption;
    Graphics::CSharedFont title;
    Graphics::CSharedFont allParameters;
  };

  // The flag is not owned; null (the global settings' dialog) means no
  // switch and nothing ever disabled.
  explicit CSettingsTablePane(DataModel::IBool* useGlobal);

  // Starts a build: the use-global link, and with a flag the row of its
  // check box and label at the top of main.
  void AddUseGlobalRow(Layout::CGroupLayoutCell& main);
  // From the first header label's font: the caption font (height 14), the
  // title font (the caption in bold) and the "All Parameters " font (the
  // title in italic).
  static std::unique_ptr<SFonts> NewFonts(GUI::LightWidgets::CTextLightWidget& first);
  // A label in the font, in its cell.
  Layout::ILayoutCell* NewLabelCell(const char* text, const Graphics::CSharedFont& font);
  using CSettingsPane::NewLabelCell;
  // Ends a build: lays main out, sizes the host and shows both scrollers.
  void FinishBuild(Layout::CGroupLayoutCell& main);

  // A check box over the value, made inside the host, with its switch.
  Layout::ILayoutCell* NewCheckBox(EditedParam& value);

  // Takes the control into the widget list and makes it inside the host.
  template <typename T>
  T& AddWidget(std::unique_ptr<T> widget)
  {
    T& added = *widget;
    m_widgets.push_back(std::move(widget));
    added.CreateInWidget(Host());
    return added;
  }
  // Takes the value into the value list, at its end or at its front (a
  // value deleted before those already there).
  template <typename T>
  T& Keep(std::unique_ptr<T> value)
  {
    T& kept = *value;
    m_values.push_back(std::move(value));
    return kept;
  }
  template <typename T>
  T& KeepFirst(std::unique_ptr<T> value)
  {
    T& kept = *value;
    m_values.push_front(std::move(value));
    return kept;
  }
  // A new link in the link list, not yet connected.
  CMultiLink& AddMultiLink(bool modifyOnly);
  // With a flag: the control's switch on the use-global link.
  void AddControlSwitch(Core::IEnable& control);

  void TearDownContent() override;

private:
  DataModel::IBool* m_useGlobal;
  std::vector<std::unique_ptr<GUI::CWidget>> m_widgets;
  // Deleted from the front.
  std::deque<std::unique_ptr<Value>> m_values;
  std::vector<std::unique_ptr<CMultiLink>> m_multiLinks;
  // Set while the content is built; in the link list.
  CMultiLink* m_useGlobalLink = nullptr;
};

} // namespace Tessel::Audio::Plugin
