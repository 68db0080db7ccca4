// ResourceTable.cpp — the three-level resource directory (type, name, language) of the PE format.
#include "builder/core/pe/ResourceTable.h"

#include "builder/core/pe/PeLayout.h"
#include "common/core/LittleEndian.h"

namespace zi {
namespace {

// Turns the resource directory of a PE image into a sorted table and turns such a table back into
// the bytes of a new section. Reading walks the three levels recursively, collecting type, name
// and language in one key, and records where each resource's bytes lie in the image file without
// loading them. Writing groups the sorted table by level, measures every part, then fills in the
// directory bytes. Resource bytes are only given offsets here, through pointers into the caller's
// table, so that table has to outlive the layout. Offsets inside the directory count from its
// start, while data entries hold RVAs.
constexpr std::uint32_t kDirectoryHeaderSize = 16;
constexpr std::uint32_t kEntrySize = 8;
constexpr std::uint32_t kDataEntrySize = 16;
// In a name field this bit marks the offset of a string; in a target field it marks the offset of
// a subdirectory.
constexpr std::uint32_t kHighBit = 0x80000000u;
constexpr std::uint32_t kDataAlignment = 8;
// More entries than any real image carries means the directory is damaged.
constexpr size_t kMostEntries = 1u << 16;

// Walks one directory tree and gathers its resources. A single malformed or unreadable part fails
// the whole walk, so a partly read table is never handed out. The constructor arguments are kept
// by reference and must outlive the reader.
class DirectoryReader {
 public:
  DirectoryReader(std::uint32_t rootRva, const ImageReader& read, const ImageOffsets& offsets, const String& file)
      : root_(rootRva), read_(read), offsets_(offsets), file_(file) {}

  // Reads the directory at offset and everything below it. The key is shared by the whole descent:
  // each level overwrites its own part, and ReadData copies the key once all three are set.
  bool ReadLevel(std::uint32_t offset, int level, ResourceKey& key) {
    const std::optional<std::string> header = At(offset, kDirectoryHeaderSize);
    if (!header) return false;
    const std::uint32_t count = Get16(*header, 12) + Get16(*header, 14);
    // The total runs over the whole walk, not one directory, so directories that point to each
    // other cannot multiply the work without end. It also keeps count * kEntrySize within 32 bits.
    total_ += count;
    if (total_ > kMostEntries) return false;
    const std::optional<std::string> entries = At(offset + kDirectoryHeaderSize, count * kEntrySize);
    if (!entries) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
      const std::uint32_t nameField = Get32(*entries, i * kEntrySize);
      const std::uint32_t target = Get32(*entries, i * kEntrySize + 4);
      const bool isDirectory = (target & kHighBit) != 0;
      // Types and names (levels 0 and 1) must lead to a subdirectory, languages (level 2) to a
      // data entry. This also ends the recursion at the third level, even when an offset points
      // back to the root.
      if (isDirectory != (level < 2)) return false;
      if (!Visit(level, nameField, target & ~kHighBit, key)) return false;
    }
    return true;
  }

  ResourceTable Table() { return std::move(table_); }

 private:
  bool Visit(int level, std::uint32_t nameField, std::uint32_t target, ResourceKey& key) {
    if (level == 2) {
      key.Language = static_cast<std::uint16_t>(nameField);
      return ReadData(target, key);
    }
    std::optional<ResourceName> name = Name(nameField);
    if (!name) return false;
    (level == 0 ? key.Type : key.Name) = std::move(*name);
    return ReadLevel(target, level + 1, key);
  }

  std::optional<ResourceName> Name(std::uint32_t field) {
    // Without the high bit the field is the number itself, of which the low 16 bits are kept.
    if ((field & kHighBit) == 0) return ResourceName::Number(static_cast<std::uint16_t>(field));
    const std::uint32_t offset = field & ~kHighBit;
    const std::optional<std::string> length = At(offset, 2);
    if (!length) return std::nullopt;
    const std::uint32_t units = Get16(*length, 0);
    const std::optional<std::string> text = At(offset + 2, units * 2);
    // An empty string is refused because a ResourceName with empty Text counts as a number.
    if (!text || units == 0) return std::nullopt;
    ResourceName name;
    for (std::uint32_t i = 0; i < units; ++i) name.Text.push_back(static_cast<char16_t>(Get16(*text, i * 2)));
    return name;
  }

  bool ReadData(std::uint32_t offset, const ResourceKey& key) {
    const std::optional<std::string> entry = At(offset, kDataEntrySize);
    if (!entry) return false;
    const std::uint32_t rva = Get32(*entry, 0), size = Get32(*entry, 4);
    // The data entry gives an RVA, unlike the directory's own offsets; it is turned into a file
    // offset so the bytes can be copied from the file later.
    const std::optional<std::uint64_t> fileOffset = offsets_(rva, size);
    if (!fileOffset) return false;
    ResourceData data;
    data.CodePage = Get32(*entry, 8);
    data.Size = size;
    // This is the address of the caller's string, not a copy, so the image file's name must live
    // as long as the table.
    data.File = &file_;
    data.Offset = *fileOffset;
    table_[key] = std::move(data);
    return true;
  }

  std::optional<std::string> At(std::uint32_t offset, std::uint32_t size) {
    // Added in 64 bits, so a large offset from the file cannot wrap round to a small RVA.
    if (std::uint64_t{root_} + offset + size > UINT32_MAX) return std::nullopt;
    return read_(root_ + offset, size);
  }

  std::uint32_t root_;
  const ImageReader& read_;
  const ImageOffsets& offsets_;
  const String& file_;
  size_t total_ = 0;
  ResourceTable table_;
};

// The table grouped by level, in directory order.
struct NameGroup {
  ResourceName Name;
  std::vector<std::pair<std::uint16_t, const ResourceData*>> Languages;
};
struct TypeGroup {
  ResourceName Type;
  std::vector<NameGroup> Names;
};

// One pass is enough because the map is sorted by type, then name, then language: equal types and
// names are neighbours, so comparing with the last group finds every change. The groups point at
// the table's own data.
std::vector<TypeGroup> Grouped(const ResourceTable& table) {
  std::vector<TypeGroup> types;
  for (const auto& [key, data] : table) {
    if (types.empty() || !(types.back().Type == key.Type)) types.push_back({key.Type, {}});
    std::vector<NameGroup>& names = types.back().Names;
    if (names.empty() || !(names.back().Name == key.Name)) names.push_back({key.Name, {}});
    names.back().Languages.emplace_back(key.Language, &data);
  }
  return types;
}

std::uint32_t DirectorySize(size_t entries) {
  return kDirectoryHeaderSize + static_cast<std::uint32_t>(entries) * kEntrySize;
}

// Lays the directory out as the root, one directory per type, one per name, the data entries and
// the strings, with the resource bytes after them. Write moves the result out, so a writer serves
// once.
class SectionWriter {
 public:
  SectionWriter(const std::vector<TypeGroup>& types, std::uint32_t sectionRva) : types_(types), rva_(sectionRva) {}

  ResourceSectionImage Write() {
    // Measuring comes first: it sets the start of each part and the offsets of the data, which the
    // entries written below refer to.
    Measure();
    // Zero-filled to its full size, so parts can be written in any order and fields not set stay
    // zero.
    image_.Directory.assign(stringsEnd_, '\0');
    std::uint32_t typeDir = DirectorySize(types_.size()), nameDir = namesStart_, dataEntry = dataEntriesStart_;
    Header(0, types_, [](const TypeGroup& t) -> const ResourceName& { return t.Type; });
    for (size_t t = 0; t < types_.size(); ++t) {
      SetEntry(0, t, types_[t].Type, kHighBit | typeDir);
      Header(typeDir, types_[t].Names, [](const NameGroup& n) -> const ResourceName& { return n.Name; });
      for (size_t n = 0; n < types_[t].Names.size(); ++n) {
        const NameGroup& name = types_[t].Names[n];
        SetEntry(typeDir, n, name.Name, kHighBit | nameDir);
        WriteLanguages(nameDir, name, dataEntry);
        nameDir += DirectorySize(name.Languages.size());
      }
      typeDir += DirectorySize(types_[t].Names.size());
    }
    return std::move(image_);
  }

 private:
  // One type with one name, the text "ICON", in one language: the root takes 24 bytes, the type's
  // directory 24 more, so namesStart_ is 48. The name's directory ends at 72, the data entry at
  // 88, and the string takes 2 + 8 bytes up to 98. Ordinary data then starts at 104, the next
  // multiple of 8; produced data would start at 4096.
  void Measure() {
    std::uint32_t directories = DirectorySize(types_.size()), names = 0, entries = 0, strings = 0;
    for (const TypeGroup& type : types_) {
      names += DirectorySize(type.Names.size());
      strings += StringSize(type.Type);
      for (const NameGroup& name : type.Names) {
        directories += DirectorySize(name.Languages.size());
        entries += static_cast<std::uint32_t>(name.Languages.size()) * kDataEntrySize;
        strings += StringSize(name.Name);
      }
    }
    namesStart_ = DirectorySize(types_.size()) + names;
    dataEntriesStart_ = directories + names;
    stringsStart_ = dataEntriesStart_ + entries;
    stringsEnd_ = stringsStart_ + strings;
    nextString_ = stringsStart_;
    image_.Size = stringsEnd_;
    // Held and copied resources first, a produced one after them.
    for (const bool produced : {false, true}) {
      for (const TypeGroup& type : types_) {
        for (const NameGroup& name : type.Names) {
          for (const auto& [language, data] : name.Languages) {
            // Each resource is placed in just one of the two passes. With the produced one last,
            // nothing behind it moves when its size becomes known.
            if (static_cast<bool>(data->Produce) != produced) continue;
            image_.Size = AlignUp(image_.Size, produced ? kPageSize : kDataAlignment);
            offsets_[data] = image_.Size;
            image_.Placed.emplace_back(image_.Size, data);
            image_.Size += data->Size;
          }
        }
      }
    }
  }

  static std::uint32_t StringSize(const ResourceName& name) {
    return name.IsText() ? 2 + 2 * static_cast<std::uint32_t>(name.Text.size()) : 0;
  }

  template <typename Group, typename NameOf>
  void Header(std::uint32_t at, const std::vector<Group>& groups, NameOf nameOf) {
    std::uint32_t named = 0;
    // The format wants string entries before numbered ones. The table's order already gives that,
    // so counting the strings is enough to split the list.
    for (const Group& g : groups) named += nameOf(g).IsText() ? 1u : 0u;
    Put16(image_.Directory, at + 12, named);
    Put16(image_.Directory, at + 14, static_cast<std::uint32_t>(groups.size()) - named);
  }

  void SetEntry(std::uint32_t directory, size_t index, const ResourceName& name, std::uint32_t target) {
    const size_t at = directory + kDirectoryHeaderSize + index * kEntrySize;
    // Strings are added in the order the entries are written, once per type and once per name
    // within a type. Measure counts them the same way, so they fill the reserved space exactly.
    Put32(image_.Directory, at, name.IsText() ? (kHighBit | AddString(name.Text)) : name.Id);
    Put32(image_.Directory, at + 4, target);
  }

  std::uint32_t AddString(const String& text) {
    const std::uint32_t at = nextString_;
    Put16(image_.Directory, at, static_cast<std::uint32_t>(text.size()));
    for (size_t i = 0; i < text.size(); ++i) Put16(image_.Directory, at + 2 + 2 * i, text[i]);
    nextString_ += 2 + 2 * static_cast<std::uint32_t>(text.size());
    return at;
  }

  // dataEntry is a reference so that the data entries run on from one name to the next.
  void WriteLanguages(std::uint32_t at, const NameGroup& name, std::uint32_t& dataEntry) {
    Put16(image_.Directory, at + 14, static_cast<std::uint32_t>(name.Languages.size()));
    for (size_t l = 0; l < name.Languages.size(); ++l) {
      const auto& [language, data] = name.Languages[l];
      const size_t entry = at + kDirectoryHeaderSize + l * kEntrySize;
      Put32(image_.Directory, entry, language);
      // Without the high bit, this offset leads to a data entry instead of another directory.
      Put32(image_.Directory, entry + 4, dataEntry);
      // Here the loader expects an RVA, so the section's own address is added to the offset.
      Put32(image_.Directory, dataEntry, rva_ + static_cast<std::uint32_t>(offsets_.at(data)));
      Put32(image_.Directory, dataEntry + 4, static_cast<std::uint32_t>(data->Size));
      Put32(image_.Directory, dataEntry + 8, data->CodePage);
      dataEntry += kDataEntrySize;
    }
  }

  const std::vector<TypeGroup>& types_;
  std::uint32_t rva_;
  std::uint32_t namesStart_ = 0, dataEntriesStart_ = 0, stringsStart_ = 0, stringsEnd_ = 0, nextString_ = 0;
  std::map<const ResourceData*, std::uint64_t> offsets_;
  ResourceSectionImage image_;
};

}  // namespace

// Strings sort before numbers whatever their values; two of a kind compare by text or by number.
bool ResourceName::operator<(const ResourceName& other) const {
  if (IsText() != other.IsText()) return IsText();
  return IsText() ? Text < other.Text : Id < other.Id;
}

bool ResourceKey::operator<(const ResourceKey& other) const {
  if (Type < other.Type || other.Type < Type) return Type < other.Type;
  if (Name < other.Name || other.Name < Name) return Name < other.Name;
  return Language < other.Language;
}

// Starts at the root, level 0, with an empty key that the walk fills in.
std::optional<ResourceTable> ReadResourceTable(std::uint32_t rootRva, const ImageReader& read,
                                               const ImageOffsets& offsets, const String& imageFile) {
  DirectoryReader reader(rootRva, read, offsets, imageFile);
  ResourceKey key;
  if (!reader.ReadLevel(0, 0, key)) return std::nullopt;
  return reader.Table();
}

ResourceSectionImage LayOutResources(const ResourceTable& table, std::uint32_t sectionRva) {
  // The writer keeps a reference to the groups, so they need a name here. The result points into
  // table, not into them.
  const std::vector<TypeGroup> types = Grouped(table);
  return SectionWriter(types, sectionRva).Write();
}

}  // namespace zi
