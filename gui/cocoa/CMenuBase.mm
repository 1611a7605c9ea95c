#include "gui/cocoa/CMenuBase.h"

#import <AppKit/AppKit.h>

#include <cstdio>

#include "datamodel/Objects/IConstAction.h"
#include "gui/cocoa/CAutoreleasePool.h"
#include "gui/cocoa/OSXGUIUtils.h"

namespace Tessel::GUI {

namespace {

NSMenu* AsMenu(NativeObjectHandle menu)
{
  return reinterpret_cast<NSMenu*>(menu);
}

// Whether menu is other or lies somewhere inside it.
bool IsWithin(NSMenu* menu, NSMenu* other)
{
  for (NSMenu* m = menu; m != nil; m = [m supermenu])
    if (m == other)
      return true;
  return false;
}

} // namespace

CMenuBase::CItemData::CItemData(DataModel::Objects::IConstAction* action, IMenu* submenu, bool owned, int index,
                                CMenuBase* menu)
  : m_action(action, owned ? 1 : 0),
    m_submenu(submenu, owned ? 1 : 0),
    m_enabledCommand(this, &CItemData::OnEnabledChanged),
    m_index(index),
    m_menu(menu)
{
  if (action != nullptr)
    action->GetEnabledChangedEvent().AddListener(m_enabledCommand);
}

CMenuBase::CItemData::~CItemData()
{
  if (m_action.GetObject() != nullptr)
    m_action.GetObject()->GetEnabledChangedEvent().RemoveListener(&m_enabledCommand);
}

void CMenuBase::CItemData::OnEnabledChanged()
{
  m_menu->SetItemEnabled(m_index, m_action.GetObject()->IsEnabled());
}

CMenuBase::CMenuBase(const char* title) : m_menuCommand(this, &CMenuBase::OnItemSelected)
{
  CAutoreleasePool pool;
  m_itemTarget = reinterpret_cast<NativeObjectHandle>(OSXGUIUtils::CreateMenuItemTarget(&m_menuCommand, nil));
  NSMenu* menu = [[NSMenu alloc] init];
  // Items keep the enabled state set here; Cocoa would validate them
  // against their target instead.
  [menu setAutoenablesItems:NO];
  m_menu = reinterpret_cast<NativeObjectHandle>(menu);
  OSXGUIUtils::SetMenuItemTargetMenu(reinterpret_cast<id>(m_itemTarget), menu);
  NSString* text = OSXGUIUtils::ToNSString(title);
  [menu setTitle:text];
  [text release];
}

CMenuBase::~CMenuBase()
{
  ReleaseItems(false);
  // A menu that borrowed this one keeps its native menu in an item: choosing
  // one of its items then does nothing, rather than reach the target freed
  // here.
  CAutoreleasePool pool;
  NSMenu* menu = AsMenu(m_menu);
  for (NSInteger i = 0; i < [menu numberOfItems]; ++i)
  {
    NSMenuItem* item = [menu itemAtIndex:i];
    [item setTarget:nil];
    [item setAction:nullptr];
  }
  [AsMenu(m_menu) release];
  [reinterpret_cast<id>(m_itemTarget) release];
}

const char* CMenuBase::GetTitle()
{
  return [[AsMenu(m_menu) title] UTF8String];
}

void CMenuBase::AddTargetedItem(const char* title)
{
  NSString* text = OSXGUIUtils::ToNSString(title);
  id<NSMenuItem> item = [AsMenu(m_menu) addItemWithTitle:text action:@selector(menuItemSelected:) keyEquivalent:@""];
  [item setTarget:reinterpret_cast<id>(m_itemTarget)];
  [text release];
}

void CMenuBase::AddAction(const DataModel::Objects::IConstAction* action, bool owned)
{
  if (action == nullptr)
  {
    std::fprintf(stderr, "menu: a null action is not added\n");
    return;
  }
  // The menu listens to the action and executes it: it needs the object
  // itself, which the const only promises not to reconfigure.
  auto* held = const_cast<DataModel::Objects::IConstAction*>(action);
  CAutoreleasePool pool;
  AddTargetedItem(held->GetInfo().GetName());
  const int index = static_cast<int>(m_items.size());
  m_items.push_back(std::make_unique<CItemData>(held, nullptr, owned, index, this));
  SetItemEnabled(index, held->IsEnabled());
}

void CMenuBase::AddItem(const char* text)
{
  CAutoreleasePool pool;
  AddTargetedItem(text);
  m_items.push_back(nullptr);
}

void CMenuBase::AddSeparator()
{
  CAutoreleasePool pool;
  [AsMenu(m_menu) addItem:[NSMenuItem separatorItem]];
  m_items.push_back(nullptr);
}

void CMenuBase::AddSubMenu(IMenu* submenu, bool owned)
{
  if (submenu == nullptr)
  {
    std::fprintf(stderr, "menu: a null submenu is not added\n");
    return;
  }
  CAutoreleasePool pool;
  NSMenu* menu = AsMenu(m_menu);
  NSMenu* native = AsMenu(submenu->GetNativeMenu());
  if (native == nil || [native supermenu] != nil || IsWithin(menu, native))
  {
    // Cocoa raises for the first and never ends tracking the second.
    std::fprintf(stderr, "menu: a submenu already in a menu, or holding this one, is not added\n");
    return;
  }
  NSString* text = OSXGUIUtils::ToNSString(submenu->GetTitle());
  // No action: the submenu's own item target reports its items.
  id<NSMenuItem> item = [menu addItemWithTitle:text action:nullptr keyEquivalent:@""];
  [menu setSubmenu:native forItem:item];
  [text release];
  const int index = static_cast<int>(m_items.size());
  m_items.push_back(std::make_unique<CItemData>(nullptr, submenu, owned, index, this));
}

void CMenuBase::ReleaseItems(bool recursive)
{
  for (std::unique_ptr<CItemData>& item : m_items)
  {
    if (item == nullptr)
      continue;
    if (recursive && item->GetSubMenu() != nullptr)
      item->GetSubMenu()->ReleaseItems(true);
    // Stops listening, then deletes what is owned.
    item.reset();
  }
}

void CMenuBase::SetItemChecked(int index, bool checked)
{
  if (!IsItemIndex(index))
  {
    std::fprintf(stderr, "menu: no item %d to check\n", index);
    return;
  }
  [[AsMenu(m_menu) itemAtIndex:index] setState:checked ? NSOnState : NSOffState];
}

CMenuBase::CHeldChoice* CMenuBase::s_heldChoice = nullptr;

CMenuBase::CHeldChoice::CHeldChoice() : m_outer(s_heldChoice)
{
  s_heldChoice = this;
}

CMenuBase::CHeldChoice::~CHeldChoice()
{
  s_heldChoice = m_outer;
}

Core::ICommand* CMenuBase::CHeldChoice::Take()
{
  Core::ICommand* action = m_action;
  m_action = nullptr;
  return action;
}

void CMenuBase::ExecuteChosen(Core::ICommand* action)
{
  if (action == nullptr)
    return;
  if (s_heldChoice != nullptr)
    s_heldChoice->m_action = action;
  else
    action->Execute();
}

Core::ICommand* CMenuBase::GetAction(int index)
{
  if (index < 0 || index >= static_cast<int>(m_items.size()) || m_items[index] == nullptr)
    return nullptr;
  return m_items[index]->GetAction();
}

int CMenuBase::IndexOfAction(const DataModel::Objects::IConstAction* action) const
{
  for (std::size_t i = 0; i < m_items.size(); ++i)
    if (action != nullptr && m_items[i] != nullptr && m_items[i]->GetAction() == action)
      return static_cast<int>(i);
  return -1;
}

bool CMenuBase::IsItemIndex(int index)
{
  return index >= 0 && index < [AsMenu(m_menu) numberOfItems];
}

void CMenuBase::SetItemEnabled(int index, bool enabled)
{
  // An item that is gone (nothing removes them yet) is skipped.
  if (IsItemIndex(index))
    [[AsMenu(m_menu) itemAtIndex:index] setEnabled:enabled];
}

} // namespace Tessel::GUI
