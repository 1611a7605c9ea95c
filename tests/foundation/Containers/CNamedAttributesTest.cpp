#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/Containers/CNamedAttributes.h"

using Tessel::Containers::CNamedAttributes;
using Tessel::Containers::TIConstValueIterator;

namespace {

using CPairs = std::map<std::string, std::string>;

// Every pair, walking a name and a value iterator in step.
CPairs Pairs(const CNamedAttributes& attributes)
{
  const std::unique_ptr<TIConstValueIterator<const char*>> names(attributes.GetNameIterator());
  const std::unique_ptr<TIConstValueIterator<const char*>> values(attributes.GetValueIterator());
  EXPECT_TRUE(names->IsAtEnd()) << "a new iterator stands at the end";
  CPairs pairs;
  for (names->GoToFirst(), values->GoToFirst(); !names->IsAtEnd(); names->GoToNext(), values->GoToNext())
  {
    EXPECT_FALSE(values->IsAtEnd());
    EXPECT_TRUE(pairs.emplace(names->GetValue(), values->GetValue()).second) << "name seen twice";
  }
  EXPECT_TRUE(values->IsAtEnd());
  return pairs;
}

TEST(CNamedAttributesTest, GetValueTellsAbsentFromEmpty)
{
  CNamedAttributes attributes;
  attributes.SetValue("empty", "");
  attributes.SetValue("null", nullptr);
  attributes.SetValue("Width", "12");
  EXPECT_STREQ("", attributes.GetValue("empty"));
  EXPECT_STREQ("", attributes.GetValue("null"));
  EXPECT_STREQ("12", attributes.GetValue("Width"));
  EXPECT_EQ(nullptr, attributes.GetValue("width")) << "names are case-sensitive";
  EXPECT_EQ(nullptr, attributes.GetValue("absent"));
}

TEST(CNamedAttributesTest, SettingANameAgainReplacesItsValueInPlace)
{
  CNamedAttributes attributes;
  attributes.SetValue("a", "1");
  attributes.SetValue("b", "2");
  const std::unique_ptr<TIConstValueIterator<const char*>> names(attributes.GetNameIterator());
  names->GoToFirst();
  const std::string first = names->GetValue();

  attributes.SetValue(first.c_str(), "replaced");
  EXPECT_EQ(first, names->GetValue()) << "replacing a value keeps iterators valid";
  CPairs expected{{"a", "1"}, {"b", "2"}};
  expected[first] = "replaced";
  EXPECT_EQ(expected, Pairs(attributes));
}

TEST(CNamedAttributesTest, RemoveAndClear)
{
  CNamedAttributes attributes;
  attributes.SetValue("a", "1");
  attributes.SetValue("b", "2");
  attributes.Remove("a");
  attributes.Remove("absent");
  EXPECT_EQ((CPairs{{"b", "2"}}), Pairs(attributes));
  attributes.Clear();
  EXPECT_EQ(CPairs{}, Pairs(attributes));
  const std::unique_ptr<TIConstValueIterator<const char*>> names(attributes.GetNameIterator());
  names->GoToFirst();
  EXPECT_TRUE(names->IsAtEnd());
}

TEST(CNamedAttributesTest, CopiesAreIndependent)
{
  CNamedAttributes source;
  source.SetValue("a", "1");
  source.SetValue("b", "2");
  const Tessel::Containers::IConstNamedAttributes& asInterface = source;
  CNamedAttributes copy(asInterface);
  source.SetValue("a", "changed");
  copy.SetValue("c", "3");
  EXPECT_EQ((CPairs{{"a", "1"}, {"b", "2"}, {"c", "3"}}), Pairs(copy));
  EXPECT_EQ((CPairs{{"a", "changed"}, {"b", "2"}}), Pairs(source));
}

TEST(CNamedAttributesTest, ManyNamesStayReadableAcrossRehashes)
{
  CNamedAttributes attributes;
  CPairs expected;
  for (int i = 0; i < 500; ++i)
  {
    const std::string name = "name" + std::to_string(i);
    attributes.SetValue(name.c_str(), std::to_string(i * 3).c_str());
    expected[name] = std::to_string(i * 3);
  }
  EXPECT_EQ(expected, Pairs(attributes));
  EXPECT_STREQ("579", attributes.GetValue("name193"));
}

} // namespace
