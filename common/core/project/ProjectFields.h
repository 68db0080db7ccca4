// ProjectFields.h — every project value in one table: where the install script and the project
// file keep it, what the builder calls it, the name a command-line compile sets it by, whether it
// names a file, and how the report judges it. Reading, writing, the window, the report, `--set`
// and the compilers' usage all take it from here, so a new value is one new row.
#pragma once

#include <optional>
#include <span>

#include "common/core/project/InstallScript.h"

namespace zi {

// The finding an empty value gives; None: an option left at its default adds no row.
enum class EmptyValue { Error, Warning, Info, None };

// What the file a value names must hold; the installer shows the licence as rich text (plain text
// reads as itself), the logo as a bitmap, and the compile puts the icon into Install.EXE.
enum class FileKind { Any, Licence, Bitmap, Icon };

struct FieldReport {
  EmptyValue WhenEmpty;
  // The findings for a value and for none; without them the publish wording, from the label:
  // "Success - Field <label> Is Populated", "Error - Field <label> Not Populated" or "Info - ...".
  const char16_t* Present = nullptr;
  const char16_t* Missing = nullptr;
  // A value must also be of this form; the error when it is not.
  bool (*Acceptable)(StringView) = nullptr;
  const char16_t* Unacceptable = nullptr;
  // A value that names a file names one of this kind; File is what the errors call it:
  // "Error - <File> Not Found: <path>", "... Cannot Be Read: ..." or "... Is Not <kind>: ...".
  FileKind Holds = FileKind::Any;
  const char16_t* File = nullptr;
};

struct ProjectField {
  // "--set <Name>=<value>", matched without regard to case; also the tag of a tagged line.
  const char16_t* Name;
  // The install script's line; the project file's is one more, after its signature. 0: the value is
  // a tagged line "<Name>=<value>" after the fixed lines, written only when it is not empty.
  int Line;
  String& (*Of)(InstallScript& script);
  // What the builder shows beside the value; "&" marks the access key.
  const char16_t* Label;
  // A path on the building machine; relative, it is taken from the project file's folder.
  bool NamesAFile;
  FieldReport Report;
};

// Every value in the order of its line, tagged values last: the seven application details
// (DetailBox order), the fifteen publish details (PublishDetailRow order), then the options.
std::span<const ProjectField> ProjectFields();
std::span<const ProjectField> ApplicationFields();
std::span<const ProjectField> PublishFields();
std::span<const ProjectField> OptionFields();

const String& ValueOf(const InstallScript& script, const ProjectField& field);

// The field of this name, in any case; none for an unknown name.
const ProjectField* FindProjectField(StringView name);

// The lines of the fields: the fixed ones in place (the slots' lines are the item lists'), the
// tagged ones after them. Older installers and builders read only the fixed lines, so a new value
// goes on a tagged line.
void WriteFieldLines(const InstallScript& script, std::span<const ProjectField> fields, StringList& lines);
// Takes the fields back; a tagged line of an unknown name is passed over.
void ReadFieldLines(std::span<const String> lines, std::span<const ProjectField> fields, InstallScript& script);

}  // namespace zi
