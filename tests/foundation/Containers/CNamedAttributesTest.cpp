#include <map>
#include <memory>
#include <string>
#include <vector>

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

// Past kIndexedFrom names the set looks them up through its index, which
// every change must keep true: a replaced value frees the text its name
// shared, a removed pair moves the last one into its place. After each
// step every name is looked up, against a plain map of what was set.
TEST(CNamedAttributesTest, ALargeSetStaysTrueThroughReplacesAndRemoves)
{
  CNamedAttributes attributes;
  CPairs expected;
  const auto check = [&](const std::string& step) {
    SCOPED_TRACE(step);
    for (const auto& pair : expected)
    {
      const char* value = attributes.GetValue(pair.first.c_str());
      ASSERT_NE(nullptr, value) << pair.first;
      EXPECT_EQ(pair.second, value) << pair.first;
    }
    EXPECT_EQ(expected, Pairs(attributes));
  };
  // "aF" and "bA" hash alike, as do "aFx" and "bAx": the index must tell
  // them apart.
  std::vector<std::string> names = {"aF", "bA", "aFx", "bAx"};
  for (std::size_t i = names.size(); i < 3 * CNamedAttributes::kIndexedFrom; ++i)
    names.push_back("name" + std::to_string(i));
  for (const std::string& name : names)
  {
    attributes.SetValue(name.c_str(), ("first " + name).c_str());
    expected[name] = "first " + name;
  }
  check("set");

  for (std::size_t i = 0; i < names.size(); ++i)
  {
    // Each value in turn, longer, shorter or of the same length: the
    // texts freed are of the sizes those that follow are made in.
    const std::string value = i % 3 == 0 ? "v" : i % 3 == 1 ? std::string(40, 'w') : "first " + names[i];
    attributes.SetValue(names[i].c_str(), value.c_str());
    expected[names[i]] = value;
    check("replaced " + names[i]);
  }

  // The name and the value given may be the set's own texts.
  const std::unique_ptr<TIConstValueIterator<const char*>> ownNames(attributes.GetNameIterator());
  const std::unique_ptr<TIConstValueIterator<const char*>> ownValues(attributes.GetValueIterator());
  ownNames->GoToFirst();
  ownValues->GoToFirst();
  const std::string own = ownNames->GetValue();
  attributes.SetValue(ownNames->GetValue(), ownValues->GetValue());
  check("set to itself");
  attributes.SetValue(ownNames->GetValue(), "after itself");
  expected[own] = "after itself";
  check("replaced through its own name");

  for (const std::string& name : {names[0], names[names.size() - 1], names[7], names[2], own})
  {
    attributes.Remove(name.c_str());
    expected.erase(name);
    EXPECT_EQ(nullptr, attributes.GetValue(name.c_str())) << name;
    check("removed " + name);
  }
  for (const std::string& name : {names[1], names[3], names[20]})
  {
    attributes.SetValue(name.c_str(), "again");
    expected[name] = "again";
  }
  attributes.SetValue("aF", "back");
  expected["aF"] = "back";
  check("replaced and added after removes");
}

} // namespace
