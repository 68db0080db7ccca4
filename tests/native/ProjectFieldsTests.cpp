// ProjectFieldsTests.cpp — the table of project values: names, lines, and the tagged lines that let the
// script grow past its fixed layout.
#include <gtest/gtest.h>

#include <set>

#include "common/core/project/ProjectFields.h"

namespace zi {
namespace {

String Upper(String text) {
  for (char16_t& c : text) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return text;
}

// Each value set by its name, in any case, stands on its own line and reads back from there.
TEST(ProjectFields, EveryValueIsFoundByItsNameAndHasALineOfItsOwn) {
  InstallScript script;
  std::set<int> lines;
  std::set<String> names;
  for (const ProjectField& field : ProjectFields()) {
    const ProjectField* found = FindProjectField(Upper(field.Name));
    ASSERT_EQ(found, &field) << ToUtf8(field.Name);
    found->Of(script) = u"value of " + String(field.Name);
    EXPECT_TRUE(field.Line == 0 || lines.insert(field.Line).second) << ToUtf8(field.Name);
    EXPECT_TRUE(names.insert(Upper(field.Name)).second) << ToUtf8(field.Name);
  }
  EXPECT_FALSE(lines.contains(3)) << "line 3 is reserved";
  EXPECT_EQ(FindProjectField(u"NoSuchField"), nullptr);
  const StringList written = InstallScriptLines(script);
  ASSERT_EQ(written.size(), 320u + OptionFields().size());
  const InstallScript back = InstallScriptFromLines(written);
  size_t tagged = 320;  // the options follow the fixed lines in the table's order
  for (const ProjectField& field : ProjectFields()) {
    const size_t at = field.Line > 0 ? static_cast<size_t>(field.Line - 1) : tagged++;
    const String tag = field.Line > 0 ? u"" : String(field.Name) + u"=";
    EXPECT_EQ(written[at], tag + u"value of " + String(field.Name));
    EXPECT_EQ(ValueOf(back, field), ValueOf(script, field)) << ToUtf8(field.Name);
  }
  EXPECT_EQ(ApplicationFields().size() + PublishFields().size() + OptionFields().size(), ProjectFields().size());
  EXPECT_EQ(String(PublishFields()[DisplayVersionRow].Name), u"DisplayVersion");
}

// A value added later goes on a tagged line after the fixed 320, only when it is set; a reader takes
// the names it knows and passes over the rest, as an older one passes over all of them.
TEST(ProjectFields, TaggedValuesFollowTheFixedLines) {
  const ProjectField tagged[] = {{u"Scope",
                                  0,
                                  [](InstallScript& s) -> String& { return s.PublishDetails[ReadMeRow]; },
                                  u"Scope",
                                  false,
                                  {EmptyValue::Info}}};
  InstallScript script;
  StringList lines(320);
  WriteFieldLines(script, tagged, lines);
  EXPECT_EQ(lines.size(), 320u) << "an empty value writes no line";

  script.PublishDetails[ReadMeRow] = u"a=b";
  WriteFieldLines(script, tagged, lines);
  ASSERT_EQ(lines.size(), 321u);
  EXPECT_EQ(lines.back(), u"Scope=a=b");

  lines.insert(lines.end() - 1, {u"Unknown=1", u"no tag here", u"=empty name"});
  InstallScript back;
  ReadFieldLines(lines, tagged, back);
  EXPECT_EQ(back.PublishDetails[ReadMeRow], u"a=b");
  const InstallScript older = InstallScriptFromLines(lines);
  EXPECT_EQ(older.PublishDetails[ReadMeRow], u"");
  EXPECT_EQ(InstallScriptLines(older), StringList(320)) << "the fixed lines read as before";
}

}  // namespace
}  // namespace zi
