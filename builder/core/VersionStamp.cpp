// VersionStamp.cpp — what the project says about the installer's identity.
#include "builder/core/VersionStamp.h"

#include <algorithm>

namespace zi {

// Builds the installer's version stamp from the project's name, publisher and display version.
// VersionNumbers takes the first four runs of digits, whatever separates them, and leaves missing
// parts at 0: "v1.2-70000" gives 1, 2, 65535, 0. VersionText joins four such numbers with dots.
std::array<std::uint16_t, 4> VersionNumbers(StringView text) {
  std::array<std::uint16_t, 4> numbers{};
  size_t found = 0;
  for (size_t i = 0; i < text.size() && found < numbers.size();) {
    if (text[i] < u'0' || text[i] > u'9') {
      ++i;
      continue;
    }
    std::uint32_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
      // Capping at each digit keeps the product at 655359 or below, so a long run of digits cannot
      // overflow 32 bits.
      value = std::min<std::uint32_t>(value * 10 + static_cast<std::uint32_t>(text[i] - u'0'), 0xFFFF);
    }
    numbers[found++] = static_cast<std::uint16_t>(value);
  }
  return numbers;
}

String VersionText(const std::array<std::uint16_t, 4>& version) {
  String text;
  for (std::uint16_t part : version) {
    if (!text.empty()) text += u'.';
    text += FromUtf8(std::to_string(part));
  }
  return text;
}

VersionStamp InstallerVersionStamp(const InstallerProject& project) {
  const String& name = project.Application.ApplicationName;
  return {name, project.PublishDetails[PublisherRow], name + u" Setup", u"Install.EXE",
          VersionNumbers(project.PublishDetails[DisplayVersionRow])};
}

}  // namespace zi
