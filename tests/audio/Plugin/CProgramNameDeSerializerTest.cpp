/*
 * Loads small XML states into a data object, lets the program name reader take each one, and
 * checks the returned flag together with the name held afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio/Plugin/CProgramNameDeSerializer.h"
#include "foundation/Serialization/CXmlDataObject.h"

using Tessel::Audio::Plugin::CProgramNameDeSerializer;
using Tessel::Serialization::CXmlDataObject;

TEST(CProgramNameDeSerializerTest, TakesOnlyTheProgramNameOfAStoredState)
{
  struct Case
  {
    const char* label;
    const char* state;
    bool read;
    const char* name;
  };
  const Case cases[] = {
      {"name among other keys", "<Preset><version>2</version><progName>Vibe</progName><bypass>0</bypass></Preset>",
       true, "Vibe"},
      {"empty name", "<Preset><progName></progName></Preset>", true, ""},
      {"UTF-8 name", "<Preset><progName>Phase \xC3\xA9t\xC3\xA9</progName></Preset>", true, "Phase \xC3\xA9t\xC3\xA9"},
      {"no name", "<Preset><version>2</version></Preset>", false, "kept"},
      {"name in a nested object only", "<Preset><model><progName>Inner</progName></model></Preset>", false, "kept"},
  };
  for (const Case& c : cases)
  {
    CXmlDataObject state("Preset", 0);
    ASSERT_TRUE(state.LoadFromBuffer(c.state, static_cast<int>(std::string(c.state).size()))) << c.label;
    CProgramNameDeSerializer reader;
    // A known text to start from shows that a read returning false leaves the name alone, whereas
    // a stored empty name returns true and replaces the text with an empty one.
    reader.GetName() = "kept";
    EXPECT_EQ(c.read, reader.DeSerialize(state)) << c.label;
    EXPECT_STREQ(c.name, reader.GetName().GetString()) << c.label;
  }
}
