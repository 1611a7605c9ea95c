/*
 * Tests element definitions: the defaults they give to a use, their replacement and removal, the
 * ones refused, and their storage in a data object. Define adds a definition, and Resolve follows
 * a use through its chain of base types and puts the outcome into one string, which the tests
 * compare. A memory log passed to the parser shows which warnings and errors it raised; a null log
 * must change nothing but that.
 */
#include <string>

#include <gtest/gtest.h>

#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "foundation/Serialization/CMemDataObject.h"
#include "Tessel/SkinEngine/CDefineParser.h"
#include "tests/Tessel/SkinEngine/CRecordingElementHandler.h"

using namespace Tessel::SkinEngine;
using namespace Tessel::SkinEngine::Testing;
using Tessel::Containers::CNamedAttributes;
using Tessel::CoreUtilities::CMemMessageLog;

namespace {

// The attributes a use of name gets after following its chain of
// definitions, as the skin parser does; "-> base" names the element it is
// finally dispatched as.
std::string Resolve(const CDefineParser& definitions, const char* name, CNamedAttributes written)
{
  // The same attribute set goes through every step and gains the defaults it still lacks, so the
  // nearest definition fills a name first. For BIG_KNOB the calls return MY_KNOB, then
  // IMAGE_PARAM_KNOB, then null, and the last name that was not null is kept.
  std::string element = name;
  for (const char* base = definitions.ResolveDefinedElement(name, written); base != nullptr;
       base = definitions.ResolveDefinedElement(base, written))
    element = base;
  return Describe(written) + " -> " + element;
}

// Taking the set by value lets the const rows of a case table be passed, and leaves them unchanged
// for a second run.
void Define(CDefineParser& definitions, const char* name, CNamedAttributes attributes)
{
  definitions.Define(name, attributes);
}

TEST(CDefineParser, UsesGetTheDefaultsTheyLack)
{
  CDefineParser definitions(nullptr);
  Define(definitions, "MY_KNOB", Attributes({{"base_type", "IMAGE_PARAM_KNOB"}, {"image", "k.png"}}));
  Define(definitions, "BIG_KNOB", Attributes({{"base_type", "MY_KNOB"}, {"image", "big.png"}, {"size", "2"}}));
  struct Case
  {
    const char* name;
    CNamedAttributes written;
    const char* result;
  };
  // A use of BIG_KNOB keeps base_type=MY_KNOB although it ends as IMAGE_PARAM_KNOB: the farther
  // definition's base_type finds the name already taken. The last row shows that names are
  // case-sensitive; with no attributes the text before the arrow is empty.
  const Case cases[] = {
    {"MY_KNOB", Attributes({{"param_id", "gain"}}),
     "base_type=IMAGE_PARAM_KNOB image=k.png param_id=gain -> IMAGE_PARAM_KNOB"},
    {"MY_KNOB", Attributes({{"image", "other.png"}}), "base_type=IMAGE_PARAM_KNOB image=other.png -> IMAGE_PARAM_KNOB"},
    // The nearer definition's defaults win over the farther one's, written values over both.
    {"BIG_KNOB", {}, "base_type=MY_KNOB image=big.png size=2 -> IMAGE_PARAM_KNOB"},
    {"BIG_KNOB", Attributes({{"size", "3"}}), "base_type=MY_KNOB image=big.png size=3 -> IMAGE_PARAM_KNOB"},
    {"IMAGE_PARAM_KNOB", Attributes({{"a", "1"}}), "a=1 -> IMAGE_PARAM_KNOB"},
    {"my_knob", {}, " -> my_knob"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::string(c.name) + " " + Describe(c.written));
    EXPECT_EQ(c.result, Resolve(definitions, c.name, c.written));
  }
  // GetBaseType goes one step only: it gives MY_KNOB, not the end of the chain.
  EXPECT_STREQ("MY_KNOB", definitions.GetBaseType("BIG_KNOB"));
  EXPECT_EQ(nullptr, definitions.GetBaseType("IMAGE_PARAM_KNOB"));
}

TEST(CDefineParser, ReplacementAndUndefinition)
{
  CMemMessageLog log;
  CDefineParser definitions(&log);
  Define(definitions, "K", Attributes({{"base_type", "KNOB"}, {"image", "k.png"}, {"size", "1"}}));
  EXPECT_EQ(0, log.GetMessagesCount());
  Define(definitions, "K", Attributes({{"base_type", "SLIDER"}, {"image", "s.png"}}));
  // ASSERT leaves the test when the count is wrong, so the lines below do not index an empty list.
  ASSERT_EQ(1, log.GetMessagesCount());
  EXPECT_EQ(CMemMessageLog::kWarning, log.GetMessages()[0].kind);
  EXPECT_STREQ("K: this element has already been defined. The new definition overrides the previous one.",
               log.GetMessages()[0].text.GetString());
  EXPECT_EQ("base_type=SLIDER image=s.png -> SLIDER", Resolve(definitions, "K", {})) << "the first one's size is gone";

  // A replacement is not checked: without base_type the use keeps its name.
  Define(definitions, "K", Attributes({{"image", "n.png"}}));
  EXPECT_EQ("image=n.png -> K", Resolve(definitions, "K", {}));
  EXPECT_EQ(nullptr, definitions.GetBaseType("K"));

  definitions.Undefine("K");
  EXPECT_EQ(" -> K", Resolve(definitions, "K", {}));
  // The log still holds the warning from the replacement; once it is cleared, the zero below
  // speaks for the two Undefine calls alone.
  log.Clear();
  definitions.Undefine("K");
  definitions.Undefine("NEVER");
  EXPECT_EQ(0, log.GetMessagesCount());
}

TEST(CDefineParser, RefusedDefinitions)
{
  struct Case
  {
    CNamedAttributes attributes;
    const char* message;
  };
  // The first row lacks base_type, which the test above shows to be accepted when K is already
  // defined. The refusal concerns a new name.
  const Case cases[] = {
    {Attributes({{"image", "k.png"}}), "K: invalid definition, the mandatory 'base_type' attribute is not defined"},
    {Attributes({{"base_type", "K"}}), "K: base_type cannot be the same as the defined element name."},
  };
  for (const Case& c : cases)
    for (const bool withLog : {true, false})
    {
      SCOPED_TRACE(std::string(c.message) + (withLog ? ", with a log" : ", without a log"));
      CMemMessageLog log;
      // A new parser for each run keeps K undefined, so that these checks apply.
      CDefineParser definitions(withLog ? &log : nullptr);
      Define(definitions, "K", c.attributes);
      EXPECT_EQ(" -> K", Resolve(definitions, "K", {})) << "not added";
      if (withLog)
      {
        ASSERT_EQ(1, log.GetMessagesCount());
        EXPECT_EQ(CMemMessageLog::kError, log.GetMessages()[0].kind);
        EXPECT_STREQ(c.message, log.GetMessages()[0].text.GetString());
      }
    }
}

TEST(CDefineParser, RoundTripThroughADataObject)
{
  CDefineParser definitions(nullptr);
  Define(definitions, "A", Attributes({{"base_type", "X"}, {"v", "1"}}));
  Define(definitions, "B", Attributes({{"base_type", "A"}}));
  Tessel::Serialization::CMemDataObject stored;
  ASSERT_TRUE(definitions.Serialize(stored));

  CDefineParser restored(nullptr);
  // B is defined before the restore with another base type, so the stored B meets an existing
  // entry while A is new.
  Define(restored, "B", Attributes({{"base_type", "KEPT"}}));
  ASSERT_TRUE(restored.DeSerialize(stored));
  EXPECT_EQ("base_type=X v=1 -> X", Resolve(restored, "A", {}));
  EXPECT_STREQ("KEPT", restored.GetBaseType("B")) << "a definition already present stays";

  restored.Clear();
  EXPECT_EQ(nullptr, restored.GetBaseType("A"));
  Tessel::Serialization::CMemDataObject hostile;
  // This object claims 1 << 30, or 1073741824, items and holds none. DeSerialize must return false
  // for it, as for the object below that has no count at all.
  hostile.WriteInt("itemsCount", 1 << 30);
  EXPECT_FALSE(restored.DeSerialize(hostile));
  Tessel::Serialization::CMemDataObject empty;
  EXPECT_FALSE(restored.DeSerialize(empty));
}

} // namespace
