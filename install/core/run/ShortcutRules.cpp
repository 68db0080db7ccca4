// ShortcutRules.cpp — paths below the install folder, working folders, path comparison and a
// group's own shortcuts.
#include "install/core/run/ShortcutRules.h"

#include <algorithm>

namespace zi {
namespace {

char16_t Normal(char16_t c) { return c == u'/' ? u'\\' : AsciiLower(c); }

}  // namespace

String PathBelow(const String& folder, const String& relative) {
  String path = folder + u"\\" + relative;
  std::replace(path.begin() + static_cast<std::ptrdiff_t>(folder.size()), path.end(), u'/', u'\\');
  return path;
}

String WorkingFolderOf(const String& target) {
  const size_t last = target.find_last_of(u"\\/:");
  return last == String::npos ? String{} : target.substr(0, last + 1);
}

bool SamePath(const String& a, const String& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Normal(a[i]) != Normal(b[i])) return false;
  }
  return true;
}

}  // namespace zi
