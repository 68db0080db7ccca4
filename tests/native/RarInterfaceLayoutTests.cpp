// RarInterfaceLayoutTests.cpp — the component's declarations and the library's exports lay the structures out alike.
#include <gtest/gtest.h>

#include <cstddef>

#include "common/core/UnRarInterface.h"
#include "unrar/api/UnRarApi.h"

namespace zi {
namespace {

// Compares two separately declared sets of structures by total size and by the offset of selected
// fields. The macro takes both types and one field name, so a field missing from either side, or
// named differently, stops the build. An offset that differs is reported under the field's name,
// and the remaining checks still run.
#define ZI_SAME_FIELD(Library, Component, field) \
  EXPECT_EQ(offsetof(Library, field), offsetof(Component, field)) << #field

// Size and offsets complement each other: swapped fields can leave the size equal, while a
// difference after the last compared field shows only in the size.
TEST(RarInterfaceLayout, OpenStructuresMatchFieldByField) {
  EXPECT_EQ(sizeof(RAROpenArchiveDataEx), sizeof(UnRarOpenData));
  ZI_SAME_FIELD(RAROpenArchiveDataEx, UnRarOpenData, ArcNameW);
  ZI_SAME_FIELD(RAROpenArchiveDataEx, UnRarOpenData, OpenMode);
  ZI_SAME_FIELD(RAROpenArchiveDataEx, UnRarOpenData, OpenResult);
  ZI_SAME_FIELD(RAROpenArchiveDataEx, UnRarOpenData, Flags);
  ZI_SAME_FIELD(RAROpenArchiveDataEx, UnRarOpenData, OpFlags);
  ZI_SAME_FIELD(RAROpenArchiveDataEx, UnRarOpenData, CmtBufW);
  ZI_SAME_FIELD(RAROpenArchiveDataEx, UnRarOpenData, Callback);
  ZI_SAME_FIELD(RAROpenArchiveDataEx, UnRarOpenData, UserData);
  ZI_SAME_FIELD(RAROpenArchiveDataEx, UnRarOpenData, MarkOfTheWeb);
  ZI_SAME_FIELD(RAROpenArchiveDataEx, UnRarOpenData, Reserved);
}

// Not every field has to be named: one that is wider on one side usually shifts the next compared
// offset. Padding can hide such a change, so equal offsets do not prove equal field types.
TEST(RarInterfaceLayout, HeaderStructuresMatchFieldByField) {
  EXPECT_EQ(sizeof(RARHeaderDataEx), sizeof(UnRarHeaderData));
  ZI_SAME_FIELD(RARHeaderDataEx, UnRarHeaderData, FileNameW);
  ZI_SAME_FIELD(RARHeaderDataEx, UnRarHeaderData, Flags);
  ZI_SAME_FIELD(RARHeaderDataEx, UnRarHeaderData, PackSizeHigh);
  ZI_SAME_FIELD(RARHeaderDataEx, UnRarHeaderData, UnpSizeHigh);
  ZI_SAME_FIELD(RARHeaderDataEx, UnRarHeaderData, FileAttr);
  ZI_SAME_FIELD(RARHeaderDataEx, UnRarHeaderData, CmtBuf);
  ZI_SAME_FIELD(RARHeaderDataEx, UnRarHeaderData, DictSize);
  ZI_SAME_FIELD(RARHeaderDataEx, UnRarHeaderData, Hash);
  ZI_SAME_FIELD(RARHeaderDataEx, UnRarHeaderData, RedirType);
  ZI_SAME_FIELD(RARHeaderDataEx, UnRarHeaderData, RedirName);
  ZI_SAME_FIELD(RARHeaderDataEx, UnRarHeaderData, DirTarget);
  ZI_SAME_FIELD(RARHeaderDataEx, UnRarHeaderData, AtimeHigh);
  ZI_SAME_FIELD(RARHeaderDataEx, UnRarHeaderData, ArcNameEx);
  ZI_SAME_FIELD(RARHeaderDataEx, UnRarHeaderData, FileNameEx);
  ZI_SAME_FIELD(RARHeaderDataEx, UnRarHeaderData, FileNameExSize);
  ZI_SAME_FIELD(RARHeaderDataEx, UnRarHeaderData, Reserved);
}

}  // namespace
}  // namespace zi
