/*
 * Tests that a font description reports changes exactly when a field really changes. A small
 * counter listens to the changed event while single setters, whole copies and a reset run, and the
 * count is compared after each step. Counts add up over a test, so the order of the calls matters
 * within it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "foundation/Core/TCommand.h"
#include "graphics/CFontDescription.h"

using namespace Tessel::Graphics;

namespace {

// Counts the change events of a description.
struct CEventCounter
{
  explicit CEventCounter(CFontDescription& description)
    : m_description(description)
  {
    // The command member is already built when the constructor body runs, so it can be registered
    // here. The destructor removes it, so the counter must be destroyed before the description it
    // listens to, as happens when it is declared after it.
    description.GetChangedEvent().AddListener(m_command);
  }
  ~CEventCounter() { m_description.GetChangedEvent().RemoveListener(&m_command); }
  void Count() { ++count; }

  int count = 0;
  CFontDescription& m_description;
  Tessel::Core::TCommand<CEventCounter> m_command{this, &CEventCounter::Count};
};

} // namespace

TEST(CFontDescription, StartsWithTheDefaults)
{
  const CFontDescription d;
  EXPECT_STREQ("", d.GetFaceName());
  EXPECT_EQ(0, d.GetWidth());
  EXPECT_EQ(0, d.GetHeight());
  EXPECT_EQ(1, d.GetQuality());
  EXPECT_EQ(400, d.GetWeight());
  EXPECT_FALSE(d.GetItalic());
  EXPECT_FALSE(d.GetUnderline());
  EXPECT_FALSE(d.GetReservedStyle());
  EXPECT_EQ(0.0f, d.GetEscapement());
}

TEST(CFontDescription, SettersFireOnceAndOnlyOnARealChange)
{
  struct Case
  {
    const char* name;
    std::function<void(CFontDescription&)> setSame;
    std::function<void(CFontDescription&)> setNew;
    std::function<bool(const CFontDescription&)> changed;
  };
  // Each setSame passes a value that must count as no change from the defaults. A null face name
  // equals the empty one, and a NaN escapement leaves 0 in place, although NaN compares unequal to
  // everything. The last function tells whether the new value has arrived.
  const Case cases[] = {
    {"face", [](CFontDescription& d) { d.SetFaceName(nullptr); }, [](CFontDescription& d) { d.SetFaceName("Sans"); },
     [](const CFontDescription& d) { return std::string(d.GetFaceName()) == "Sans"; }},
    {"width", [](CFontDescription& d) { d.SetWidth(0); }, [](CFontDescription& d) { d.SetWidth(5); },
     [](const CFontDescription& d) { return d.GetWidth() == 5; }},
    {"height", [](CFontDescription& d) { d.SetHeight(0); }, [](CFontDescription& d) { d.SetHeight(12); },
     [](const CFontDescription& d) { return d.GetHeight() == 12; }},
    {"quality", [](CFontDescription& d) { d.SetQuality(1); }, [](CFontDescription& d) { d.SetQuality(3); },
     [](const CFontDescription& d) { return d.GetQuality() == 3; }},
    {"weight", [](CFontDescription& d) { d.SetWeight(400); }, [](CFontDescription& d) { d.SetWeight(700); },
     [](const CFontDescription& d) { return d.GetWeight() == 700; }},
    {"italic", [](CFontDescription& d) { d.SetItalic(false); }, [](CFontDescription& d) { d.SetItalic(true); },
     [](const CFontDescription& d) { return d.GetItalic(); }},
    {"underline", [](CFontDescription& d) { d.SetUnderline(false); },
     [](CFontDescription& d) { d.SetUnderline(true); }, [](const CFontDescription& d) { return d.GetUnderline(); }},
    {"reserved", [](CFontDescription& d) { d.SetReservedStyle(false); },
     [](CFontDescription& d) { d.SetReservedStyle(true); },
     [](const CFontDescription& d) { return d.GetReservedStyle(); }},
    {"escapement", [](CFontDescription& d) { d.SetEscapement(NAN); },
     [](CFontDescription& d) { d.SetEscapement(90.0f); },
     [](const CFontDescription& d) { return d.GetEscapement() == 90.0f; }},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // A fresh description for each case keeps one setter's change from affecting the next.
    CFontDescription d;
    CEventCounter events(d);
    c.setSame(d);
    EXPECT_EQ(0, events.count);
    EXPECT_FALSE(c.changed(d));
    c.setNew(d);
    EXPECT_EQ(1, events.count);
    EXPECT_TRUE(c.changed(d));
    // Setting the same new value again must not add a second event.
    c.setNew(d);
    EXPECT_EQ(1, events.count);
  }
}

TEST(CFontDescription, CopyFromTakesEveryFieldWithOneEventOnlyWhenSomethingDiffers)
{
  CFontDescription source;
  // Every field moves away from its default, so a field missed by the copy would make the
  // comparison with the source fail.
  source.SetFaceName("DejaVu Serif");
  source.SetWidth(3);
  source.SetHeight(17);
  source.SetQuality(3);
  source.SetWeight(700);
  source.SetItalic(true);
  source.SetUnderline(true);
  source.SetReservedStyle(true);
  source.SetEscapement(45.0f);

  CFontDescription target;
  CEventCounter events(target);
  target.CopyFrom(source);
  // Nine fields change but the copy counts as one event, so a listener is not called for
  // half-copied states.
  EXPECT_EQ(1, events.count);
  EXPECT_TRUE(target.Equals(source));
  // The two are equal now, so the count stays at 1.
  target.CopyFrom(source);
  EXPECT_EQ(1, events.count);

  source.SetUnderline(false); // differing only in underline
  // Passes the source by its interface type. Underline is the sole difference, so a comparison
  // that left it out would neither copy it nor fire.
  target.CopyFrom(static_cast<const IFontDescription&>(source));
  EXPECT_EQ(2, events.count);
  EXPECT_FALSE(target.GetUnderline());

  target.ResetToDefaults();
  // The reset changes several fields at once and still adds a single event, from 2 to 3.
  EXPECT_EQ(3, events.count);
  EXPECT_TRUE(target.Equals(CFontDescription()));

  // A copy has the fields and an event of its own.
  CFontDescription copy(source);
  EXPECT_TRUE(copy.Equals(source));
  copy.SetHeight(5);
  EXPECT_EQ(3, events.count);
}
