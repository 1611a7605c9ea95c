#pragma once

#include <memory>

#include "gui/GUI/CWidgetEventsTarget.h"
#include "gui/cocoa/CScrollablePane.h"
#include "gui/native/GUI/CLightWidgetAdapter.h"

// The pages build from these; a page's source includes what it uses.
namespace Tessel::Core {
class IEnable;
}
namespace Tessel::DataModel {
class IBool;
}
namespace Tessel::DataModel::Objects {
class CMultipleCaptureParamLink;
class CParamInfo;
} // namespace Tessel::DataModel::Objects
namespace Tessel::Layout {
class CGroupLayoutCell;
class CLayoutOptions;
class ILayoutCell;
} // namespace Tessel::Layout
namespace Tessel::GUI {
class CLightWidgetLayoutCell;
class CWidgetLayoutCell;
} // namespace Tessel::GUI
namespace Tessel::GUI::LightWidgets {
class CTextLightWidget;
}

namespace Tessel::Audio::Plugin {

class CEnabledBinding;
class CFlagBinding;

// What every page of the settings dialog shares: a scroll pane whose
// document is a host filled with the system's text-background colour,
// holding the page's native controls and its text labels. The page builds
// its content once, when its native view is made, lays it out once and
// sizes the host to it; the widgets keep those places while the dialog
// lives. A page with a use-global flag gives each control it wants switched
// a control switch on its use-global link, so that the controls are enabled
// exactly while the flag is clear; labels are never switched.
//
// A derived page builds in BuildContent and undoes it in TearDownContent,
// which runs when the native view goes and again, harmlessly, from the
// page's destructor (ReleaseContent), so a page destroyed with its view
// alive, or never shown, leaves nothing behind.
//
// Threads: GUI thread only.
class CSettingsPane : public GUI::Widgets::CScrollablePane, protected GUI::CWidgetEventsTarget
{
public:
  ~CSettingsPane() override;
  CSettingsPane(const CSettingsPane&) = delete;
  CSettingsPane& operator=(const CSettingsPane&) = delete;

  GUI::IWidgetEventsTarget& GetWidgetEventsTarget() override { return *this; }
  // The page's view exists: the host becomes the pane's document (not
  // owned) and the content is built in it. Always true.
  bool OnOpen(const GUI::IWindowCreateEvent& event) override;
  // The page's view is going: the host leaves the pane and the content is
  // torn down.
  void OnDestroy(const GUI::IEvent& event) override;

protected:
  // Nothing native is made here.
  CSettingsPane();

  // Creates the controls inside Host(), adds the labels to Background(),
  // lays them out with FitHost.
  virtual void BuildContent() = 0;
  // Detaches and deletes what BuildContent made, in the page's order, the
  // labels last (RemoveLabels); safe to run twice.
  virtual void TearDownContent() = 0;

  // For the derived destructor, first: takes the host out of the pane and
  // runs the teardown while the derived page still stands.
  void ReleaseContent();

  GUI::CLightWidgetAdapter& Host() { return m_host; }
  GUI::ILightWidget& Background() { return *m_background; }

  // Gives the label its text and shows it on the background: a member
  // label is not owned, one allocated during the build is.
  void AddLabel(GUI::LightWidgets::CTextLightWidget& label, const char* text, bool owned);
  // A new opaque label, owned by the background.
  GUI::LightWidgets::CTextLightWidget& NewLabel(const char* text);
  // Detaches every label: the owned ones are deleted, the members stay.
  void RemoveLabels();

  // Lays the top cell out once and sizes the host to it.
  void FitHost(Layout::ILayoutCell& top);

  // Group cells, allocated for their parent to own, in the dialog's shape.
  static Layout::CGroupLayoutCell* NewRow(int spacing);
  static Layout::CGroupLayoutCell* NewEmptyCell();
  static GUI::CWidgetLayoutCell* NewWidgetCell(GUI::IWidget& widget);
  static GUI::CLightWidgetLayoutCell* NewLabelCell(GUI::ILightWidget& label);
  static Layout::CLayoutOptions Aligned(int hAlign, int vAlign);

  // The boolean info of the flags and switches: type 0, 0 to 1, default 0.
  static DataModel::Objects::CParamInfo BooleanInfo();
  // The use-global link: connected and reversed, so that its targets read 0
  // while its source reads 1.
  static std::unique_ptr<DataModel::Objects::CMultipleCaptureParamLink> NewUseGlobalLink();
  static std::unique_ptr<CFlagBinding> NewFlagBinding(DataModel::IBool& flag);
  // A control switch over the control, made a target of the link (which
  // sets the control's state at once).
  static std::unique_ptr<CEnabledBinding> NewControlSwitch(Core::IEnable& control,
                                                           DataModel::Objects::CMultipleCaptureParamLink& link);

private:
  // Owned by the host, which owns the drawer in turn.
  GUI::ILightWidget* m_background;
  GUI::CLightWidgetAdapter m_host;
};

} // namespace Tessel::Audio::Plugin
