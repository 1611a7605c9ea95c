/*
 * Checks that a member function bound to an element name runs when the parser meets that element's
 * start or end. The fixture writes the text to a file and parses it; the bound members of
 * CTestHandler append what they were called with to one list, which the tests compare as a whole,
 * order included. Binding has to come before Parse.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Tessel/SkinEngine/UI/BindElementHandlers.h"
#include "foundation/CoreUtilities/CMemMessageLog.h"
#include "tests/Tessel/SkinEngine/SkinParserFixtures.h"

namespace Tessel::SkinEngine {
namespace {

using Containers::IConstNamedAttributes;

// Stands in for the skin builder's element handler.
class CTestHandler
{
public:
  bool OpenFirst(const IConstNamedAttributes& attributes) { return Record("first", attributes); }
  bool OpenSecond(const IConstNamedAttributes& attributes) { return Record("second", attributes); }
  // Records first and then refuses, so a test can tell a handler that failed from one that never
  // ran.
  bool OpenFailing(const IConstNamedAttributes& attributes)
  {
    Record("failing", attributes);
    return false;
  }
  bool Close()
  {
    calls.push_back("close");
    return true;
  }

  // Starts and ends share this list, so their relative order can be checked.
  std::vector<std::string> calls;

private:
  bool Record(const char* what, const IConstNamedAttributes& attributes)
  {
    // An absent attribute comes back as null, which must not be appended to a std::string;
    // "(none)" takes its place.
    const char* value = attributes.GetValue("x");
    calls.push_back(std::string(what) + " x=" + (value != nullptr ? value : "(none)"));
    return true;
  }
};

class BindElementHandlersTest : public ::testing::Test
{
protected:
  // The parser reads a file by name, so the text first goes into the fixture's folder.
  bool Parse(const std::string& text)
  {
    return m_parser.Parse(m_folder.Write("skin.xml", text).c_str());
  }

  // Declared before the parser that gets its address, so the log is destroyed after it.
  CoreUtilities::CMemMessageLog m_log;
  CSkinParser m_parser{&m_log};
  CTestHandler m_handler;

private:
  Testing::CSkinFolder m_folder;
};

TEST_F(BindElementHandlersTest, BoundMembersRunWhenTheirElementOpensAndCloses)
{
  EXPECT_TRUE(BindElementOpenHandler(m_parser, "SKIN", &m_handler, &CTestHandler::OpenFirst));
  EXPECT_TRUE(BindElementOpenHandler(m_parser, "W", &m_handler, &CTestHandler::OpenFirst));
  EXPECT_TRUE(BindElementCloseHandler(m_parser, "W", &m_handler, &CTestHandler::Close));
  // Close only: an element may have either handler.
  EXPECT_TRUE(BindElementCloseHandler(m_parser, "C", &m_handler, &CTestHandler::Close));

  EXPECT_TRUE(Parse("<SKIN><W x='1'/><C x='2'/></SKIN>"));

  // C has no start handler, so its x='2' is not recorded, and SKIN has no end handler, so there
  // are two closes and not three.
  EXPECT_EQ((std::vector<std::string>{"first x=(none)", "first x=1", "close", "close"}), m_handler.calls);
}

TEST_F(BindElementHandlersTest, BindingANameAgainKeepsTheSecondHandlerOnly)
{
  // The parser deletes the first command; the sanitizer reports a leak or a
  // second deletion.
  EXPECT_TRUE(BindElementOpenHandler(m_parser, "W", &m_handler, &CTestHandler::OpenFirst));
  // Replacing an earlier binding counts as success too.
  EXPECT_TRUE(BindElementOpenHandler(m_parser, "W", &m_handler, &CTestHandler::OpenSecond));

  EXPECT_TRUE(Parse("<W x='1'/>"));

  EXPECT_EQ((std::vector<std::string>{"second x=1"}), m_handler.calls);
}

TEST_F(BindElementHandlersTest, ARefusedRegistrationGivesFalse)
{
  // A null element name is what gets refused, for starts and ends alike.
  EXPECT_FALSE(BindElementOpenHandler(m_parser, nullptr, &m_handler, &CTestHandler::OpenFirst));
  EXPECT_FALSE(BindElementCloseHandler(m_parser, nullptr, &m_handler, &CTestHandler::Close));
}

TEST_F(BindElementHandlersTest, AHandlerResultReachesTheParse)
{
  EXPECT_TRUE(BindElementOpenHandler(m_parser, "W", &m_handler, &CTestHandler::OpenFailing));

  // The false returned by the start handler must become the result of the whole parse.
  EXPECT_FALSE(Parse("<W/>"));

  EXPECT_EQ((std::vector<std::string>{"failing x=(none)"}), m_handler.calls);
}

} // namespace
} // namespace Tessel::SkinEngine
