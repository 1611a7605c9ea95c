#pragma once

#include <memory>
#include <vector>

#include "datamodel/CCaptureText.h"
#include "datamodel/IBool.h"
#include "editor/Dialogs/CSettingsPane.h"
#include "foundation/Core/TCommand.h"
#include "gui/cocoa/CButton.h"
#include "gui/LightWidgets/CTextLightWidget.h"
#include "gui/cocoa/CTextEditBoxBase.h"
#include "widgets/CGUISysParamCheckBox.h"

namespace Tessel::Audio::Plugin {

// The "Skin" page of the settings dialog: the skin file's path, typed into
// a field or picked with "Browse...", and, in the current preset's dialog,
// a "Use global skin" check box that disables both while it is checked.
// Edits go straight into the caller's path text and flag. Nothing checks
// the path here: the editor checks the skin when it loads it.
//
// Top to bottom, left-aligned, 15 pixels in: the check box and its label
// (with a flag only), a gap, "Skin file path:", then the 450-pixel field and
// "Browse..." 10 pixels apart.
//
// Threads: GUI thread only.
class CSkinSettingsPane : public CSettingsPane
{
public:
  // Neither is owned; both must outlive the page. Without a flag (the
  // global settings' dialog) there is no check box and nothing is disabled.
  CSkinSettingsPane(DataModel::CCaptureText& skinPath, DataModel::IBool* useGlobalSkin);
  ~CSkinSettingsPane() override;

  // Runs the open panel for a skin file, titled for the preset's skin or
  // the global one, starting on the file the field names when it exists; a
  // file chosen replaces the field's text.
  void OnBrowse();

private:
  void BuildContent() override;
  // Empties the link's targets, deletes the control switches and detaches
  // the labels.
  void TearDownContent() override;
  void AddControlSwitch(Core::IEnable& control);

  Core::TCommand<CSkinSettingsPane> m_browseCommand{this, &CSkinSettingsPane::OnBrowse};
  GUI::Widgets::CTextEditBoxBase m_pathEditBox;
  GUI::LightWidgets::CTextLightWidget m_pathLabel{false};
  GUI::Widgets::CButton m_browseButton;
  GUI::LightWidgets::CTextLightWidget m_useGlobalLabel{false};
  // With a flag only. Declared in this order so that the link goes first,
  // then the box, then the binding they both use.
  std::unique_ptr<CFlagBinding> m_flagBinding;
  std::unique_ptr<DataModel::GUIWidgets::CGUISysParamCheckBox> m_useGlobalBox;
  std::unique_ptr<DataModel::Objects::CMultipleCaptureParamLink> m_link;
  std::vector<std::unique_ptr<CEnabledBinding>> m_switches;
};

} // namespace Tessel::Audio::Plugin
