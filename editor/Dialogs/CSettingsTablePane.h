#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "datamodel/IBool.h"
#include "datamodel/Objects/IConstParamInfo.h"
#include "datamodel/TICaptureObject.h"
#include "datamodel/TIConstCaptureObject.h"
#include "editor/Dialogs/CSettingsPane.h"
#include "foundation/Containers/TIVector.h"
#include "graphics/CSharedFont.h"

namespace Tessel::DataModel::Objects {
class CMultipleCaptureParamLink;
}
namespace Tessel::Layout {
class CTableLayoutCell;
}

namespace Tessel::Audio::Plugin {

// What the pages with a table of parameter settings share (the MIDI and the
// automation pages): below an optional "Use global setting" row, a table of
// a header row, an empty row, the "All Parameters " row, a 5-pixel gap and
// a row per parameter, for the first min(settings, parameters); the first
// column holds "Parameter Name", "All Parameters " and the parameters'
// names, the page fills the other columns. The page scrolls 5 pixels
// across and 20 down per line step. Everything a build makes is kept in
// lists (controls, values and bindings, multi links), torn down in one
// order: the links let go of their sources and targets and go, then the
// controls, the labels, and last the values, from the front.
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

  // Neither is owned. A null flag (the global settings' dialog) means no
  // switch and nothing ever disabled.
  CSettingsTablePane(Params& params, DataModel::IBool* useGlobal);
  ~CSettingsTablePane() override;

  void BuildContent() override;
  virtual int GetSettingsCount() = 0;
  // The page's cells of the header row, the "All Parameters " row and
  // parameter i's row, after the first column's.
  virtual void AddHeaderCells(Layout::CTableLayoutCell& table, const SFonts& fonts) = 0;
  virtual void AddAllParametersCells(Layout::CTableLayoutCell& table, const SFonts& fonts) = 0;
  virtual void AddParameterCells(Layout::CTableLayoutCell& table, int index, const SFonts& fonts) = 0;

  Params& GetParams() { return m_params; }
  // A label in the font, in its cell.
  Layout::ILayoutCell* NewLabelCell(const char* text, const Graphics::CSharedFont& font);
  using CSettingsPane::NewLabelCell;
  // A check box over the value, made inside the host, with its switch.
  Layout::ILayoutCell* NewCheckBox(EditedParam& value);
  // The "All Parameters " enable box added to the table, and the link (in
  // the list) whose source it is: connected, then modify-only, so that the
  // rows it gets as targets are written only when the box changes.
  CMultiLink& AddAllEnableCell(Layout::CTableLayoutCell& table);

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
  // The use-global link, and with a flag the row of its check box and label
  // at the top of main.
  void AddUseGlobalRow(Layout::CGroupLayoutCell& main);
  // The first header label, in the title font, and the page's header
  // cells; makes the fonts.
  void AddHeaderRow(Layout::CTableLayoutCell& table, std::unique_ptr<SFonts>& fonts);
  // From the first header label's font: the caption font (height 14), the
  // title font (the caption in bold) and the "All Parameters " font (the
  // title in italic).
  static std::unique_ptr<SFonts> NewFonts(GUI::LightWidgets::CTextLightWidget& first);

  Params& m_params;
  DataModel::IBool* m_useGlobal;
  std::vector<std::unique_ptr<GUI::CWidget>> m_widgets;
  // Deleted from the front.
  std::deque<std::unique_ptr<Value>> m_values;
  std::vector<std::unique_ptr<CMultiLink>> m_multiLinks;
  // Set while the content is built; in the link list.
  CMultiLink* m_useGlobalLink = nullptr;
};

} // namespace Tessel::Audio::Plugin
