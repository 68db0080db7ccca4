// BundleLayout.h — the bundle the compile stores in every installer and the installer unpacks at its
// start, and where in the builder's folder the compile finds the programs it bundles.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zi {

// The bundle is a ZIP archive kept as a resource of the installer's image, read in place from its file.
inline constexpr std::uint16_t kBundleResourceType = 10;            // RT_RCDATA: bytes the system never interprets
inline constexpr char16_t kBundleResourceName[] = u"SUPPORTFILES";  // the installer looks for no other
inline constexpr std::uint16_t kBundleResourceLanguage = 0x0800;    // neutral language, system default sublanguage

// Beside the bundle, in the same resource section, the record by which the installer checks every byte it
// reads from its own file before it writes anything. The compile writes it once the bundle is final; being
// inside the image, it is covered by a signature. Its fields, little-endian:
//   0  file length  the file's length without an Authenticode signature (without the certificate table)
//   8  bundle at    where the bundle's bytes lie in the file
//  16  bundle size  how many there are
//  24  SHA-256      of those bytes, 32 bytes
inline constexpr char16_t kBundleDigestResourceName[] = u"SUPPORTDIGEST";
inline constexpr std::size_t kDigestFileLength = 0;
inline constexpr std::size_t kDigestBundleOffset = 8;
inline constexpr std::size_t kDigestBundleSize = 16;
inline constexpr std::size_t kDigestSha256 = 24;
inline constexpr std::size_t kDigestRecordSize = 56;

// The bundle's entries, spelled as the compile writes them; they keep these names when unpacked.
inline constexpr char16_t kBundledScript[] = u"InstallScript.txt";   // the project, one value per line
inline constexpr char16_t kBundledArchive[] = u"Files.RAR";          // the application's files
inline constexpr char16_t kBundledLibrary[] = u"UnRar.dll";          // reads the archive; loaded by its full path
inline constexpr char16_t kBundledUninstaller[] = u"Installer.EXE";  // the runtime with the script and the logo only
inline constexpr char16_t kBundledLicence[] = u"EULA.RTF";           // only when the project names a licence
inline constexpr char16_t kBundledLogo[] = u"Logo.Bmp";              // only when the project names a logo
// Every entry a bundle may hold: what a compile or a start clears away before it writes any.
inline constexpr const char16_t* kBundledFiles[] = {kBundledScript,  kBundledUninstaller, kBundledLibrary,
                                                    kBundledArchive, kBundledLicence,     kBundledLogo};

// In the builder's folder: the runtime every installer is made from and the library bundled with it.
inline constexpr char16_t kRuntimeFolder[] = u"1032";  // what zoltas-compile's --runtime names the folder of
inline constexpr char16_t kBuilderRuntime[] = u"1032\\Software\\Installer.EXE";  // copied for every installer
inline constexpr char16_t kBuilderLibrary[] = u"1032\\Libs\\UnRar.dll";  // bundled, and the builder's own reader

}  // namespace zi
