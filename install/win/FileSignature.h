// FileSignature.h — what the system's Authenticode check says of a file's signature.
#pragma once

#include "common/core/Text.h"
#include "install/core/start/SelfCheck.h"

namespace zi {

// WinVerifyTrust with the generic verify action, no UI and no network: Altered only for a signature whose
// digest does not match the file; an untrusted or unknown certificate is Intact.
SignatureVerdict VerifyFileSignature(const String& file);

}  // namespace zi
