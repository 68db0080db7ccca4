// VolumeNames.h — the name of the volume that follows a given one.
#pragma once

#include "common/core/Text.h"

namespace zi::unrar {

// New naming (name.part1.rar, name.part2.rar, ...): the number before the
// extension counts up and the extension becomes ".rar" (a first volume may be
// an executable). Old naming: name.rar, name.r00 ... name.r99, name.s00 ...
String NextVolumeName(const String& current, bool newNumbering);

}  // namespace zi::unrar
