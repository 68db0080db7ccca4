// VolumeNames.cpp — counting up volume numbers with carry, keeping the letters' case.
#include "unrar/archive/VolumeNames.h"

namespace zi::unrar {
namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Position of the extension's dot within the last path level, or npos.
size_t ExtensionDot(const String& name) {
  const size_t dot = name.find_last_of(u'.');
  const size_t slash = name.find_last_of(u"/\\");
  if (dot == String::npos || (slash != String::npos && dot < slash)) return String::npos;
  return dot;
}

// Adds one to the decimal digits in [first, last), widening the number when it carries out.
void Increment(String& name, size_t first, size_t last) {
  for (size_t i = last; i > first; --i) {
    if (name[i - 1] != u'9') {
      ++name[i - 1];
      return;
    }
    name[i - 1] = u'0';
  }
  name.insert(first, 1, u'1');
}

String NextNewStyle(const String& current, size_t dot) {
  size_t first = dot;
  while (first > 0 && IsDigit(current[first - 1])) --first;
  if (first == dot) return String{};
  String next = current.substr(0, dot) + u".rar";
  Increment(next, first, dot);
  return next;
}

String NextOldStyle(const String& current, size_t dot) {
  const String ext = dot == String::npos ? String{} : current.substr(dot + 1);
  const String stem = dot == String::npos ? current : current.substr(0, dot);
  const bool numbered = ext.size() == 3 && IsDigit(ext[1]) && IsDigit(ext[2]);
  if (!numbered) {
    const bool upper = !ext.empty() && ext[0] >= u'A' && ext[0] <= u'Z';
    return stem + (upper ? u".R00" : u".r00");
  }
  String next = current;
  Increment(next, dot + 2, dot + 4);
  if (next.size() > current.size()) {  // .r99 became .r100: go on with the next letter, .s00
    next = current;
    ++next[dot + 1];
    next[dot + 2] = u'0';
    next[dot + 3] = u'0';
  }
  return next;
}

}  // namespace

String NextVolumeName(const String& current, bool newNumbering) {
  const size_t dot = ExtensionDot(current);
  if (newNumbering && dot != String::npos) {
    String next = NextNewStyle(current, dot);
    if (!next.empty()) return next;
  }
  return NextOldStyle(current, dot);
}

}  // namespace zi::unrar
