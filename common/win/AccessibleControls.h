// AccessibleControls.h — the names and roles a screen reader reads for the controls of both windows, where the
// system's own (a control's text, or the label just before it) say too little.
#pragma once

#include "common/win/AccessibleProxy.h"

namespace zi {

// The control reads with these traits for as long as it lives.
void Describe(HWND control, AccessibleTraits traits);

// A name read from a label beside the control, as the label shows it at the time.
std::function<String()> NameOfLabel(HWND label);
// A name that never changes.
std::function<String()> FixedName(String name);

// Tells screen readers that the control's name changed.
void AnnounceNameChange(HWND control);
// The same for a control whose every change is read out, as a live region.
void AnnounceLiveChange(HWND control);

}  // namespace zi
