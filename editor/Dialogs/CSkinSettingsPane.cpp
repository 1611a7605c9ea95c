/*
 * Lays out the skin page and passes edits and browsed files to the caller's path text. The
 * controls are members that outlast a teardown, and BuildContent creates them in the host. With a
 * flag, one link runs from the check box's binding to a switch for each path control. Only those
 * switches and the labels' attachment are renewed with each build, so the teardown has to leave
 * the link ready for the next one.
 */
#include "editor/Dialogs/CSkinSettingsPane.h"

#include "datamodel/IBool.h"
#include "datamodel/Objects/CMultipleCaptureParamLink.h"
#include "editor/CEditorSkinChoice.h"
#include "editor/Settings/CEnabledBinding.h"
#include "editor/Settings/CFlagBinding.h"
#include "foundation/Core/Align.h"
#include "foundation/CoreUtilities/CFilePath.h"
#include "gui/Layout/CGroupLayoutCell.h"
#include "gui/Layout/CLayoutOptions.h"
#include "gui/Layout/CLightWidgetLayoutCell.h"
#include "gui/Layout/CWidgetLayoutCell.h"
#include "gui/Layout/ELayoutType.h"
#include "gui/LightWidgets/CTextLightWidget.h"
#include "gui/cocoa/CFileOpenDialog.h"

namespace Tessel::Audio::Plugin {

namespace {

constexpr int kInsetX = 15;
constexpr int kInsetY = 5;
constexpr int kSpacing = 5;
constexpr int kPathRowSpacing = 10;
constexpr int kPathFieldWidth = 450;
constexpr int kPathFieldHeight = 20;

} // namespace

CSkinSettingsPane::CSkinSettingsPane(DataModel::CCaptureText& skinPath, DataModel::IBool* useGlobalSkin)
  : m_pathEditBox(&skinPath)
{
  m_browseButton.GetClickedEvent().AddListener(m_browseCommand);
  // Without a flag, m_link, m_flagBinding and m_useGlobalBox stay null, and the other methods test
  // these pointers to tell the two dialogs apart.
  if (useGlobalSkin == nullptr)
    return;
  m_link = NewUseGlobalLink();
  // The binding must exist before the next two steps, as both the link and the box refer to it.
  m_flagBinding = NewFlagBinding(*useGlobalSkin);
  m_link->AddSource(m_flagBinding.get());
  m_useGlobalBox = std::make_unique<DataModel::GUIWidgets::CGUISysParamCheckBox>(*m_flagBinding);
}

CSkinSettingsPane::~CSkinSettingsPane()
{
  // Released here, while this class's members still exist: from a base destructor, a virtual call
  // would no longer reach this TearDownContent.
  ReleaseContent();
  m_browseButton.GetClickedEvent().RemoveListener(&m_browseCommand);
}

void CSkinSettingsPane::BuildContent()
{
  const Layout::CLayoutOptions centred;
  const Layout::CLayoutOptions left = Aligned(Core::Align::kHAlignLeft, Core::Align::kVAlignCenter);
  Layout::CGroupLayoutCell main(0, 0, kInsetX, kInsetY, kSpacing, Layout::kLayoutVertical);
  if (m_useGlobalBox != nullptr)
  {
    Layout::CGroupLayoutCell* row = NewRow(kSpacing);
    main.AddCell(row, left, 1);
    m_useGlobalBox->CreateInWidget(Host());
    m_useGlobalBox->Invalidate();
    row->AddCell(NewWidgetCell(*m_useGlobalBox), centred, 1);
    AddLabel(m_useGlobalLabel, "Use global skin", false);
    row->AddCell(NewLabelCell(m_useGlobalLabel), centred, 1);
  }
  // With the main spacing, an extra gap whether or not the row above is
  // there.
  main.AddCell(NewEmptyCell(), centred, 1);
  AddLabel(m_pathLabel, "Skin file path:", false);
  main.AddCell(NewLabelCell(m_pathLabel), left, 1);

  Layout::CGroupLayoutCell* pathRow = NewRow(kPathRowSpacing);
  main.AddCell(pathRow, left, 1);
  m_pathEditBox.CreateInWidget(Host());
  m_pathEditBox.SetSize(Core::C2DSize(kPathFieldWidth, kPathFieldHeight));
  m_pathEditBox.Invalidate();
  // The field and the button get switches, but the use-global box does not, so it can still be
  // unchecked while they are disabled.
  AddControlSwitch(m_pathEditBox);
  pathRow->AddCell(NewWidgetCell(m_pathEditBox), centred, 1);
  m_browseButton.CreateInWidget(Host());
  m_browseButton.SetTitle("Browse...");
  m_browseButton.Invalidate();
  AddControlSwitch(m_browseButton);
  pathRow->AddCell(NewWidgetCell(m_browseButton), centred, 1);

  FitHost(main);
}

void CSkinSettingsPane::TearDownContent()
{
  if (m_link != nullptr)
  {
    // Disconnecting drops the source too: it comes back, the targets do not.
    m_link->Disconnect();
    m_link->AddSource(m_flagBinding.get());
  }
  // Only after the disconnect, since the switches are the link's targets. Without a link the list
  // is already empty, because AddControlSwitch added nothing.
  m_switches.clear();
  RemoveLabels();
}

void CSkinSettingsPane::AddControlSwitch(Core::IEnable& control)
{
  if (m_link != nullptr)
    m_switches.push_back(NewControlSwitch(control, *m_link));
}

void CSkinSettingsPane::OnBrowse()
{
  GUI::Dialogs::CFileOpenDialog dialog;
  // The page of the preset's dialog has the flag, the global one's none.
  dialog.SetTitle(m_flagBinding != nullptr ? CEditorSkinChoice::kChoosePresetSkinTitle
                                           : CEditorSkinChoice::kChooseGlobalSkinTitle);
  dialog.AddFileType("Skin Files (*.xml)", "xml");
  DataModel::TICaptureValue<const char*>& path = *m_pathEditBox.GetTextValue();
  const char* current = path.GetValue();
  // With a null path or a file that does not exist, no starting file is set on the dialog.
  if (current != nullptr && CoreUtilities::CFilePath::Exists(current))
    dialog.SetFilePath(current);
  char* chosen = nullptr;
  if (dialog.Run(this, &chosen))
    path.SetValue(chosen);
  // The chosen text is this method's to free, and only after SetValue has used it. If the dialog
  // leaves it null, delete[] does nothing.
  delete[] chosen;
}

} // namespace Tessel::Audio::Plugin
