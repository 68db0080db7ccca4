// AccessibleControls.cpp — WM_GETOBJECT answered for a control's client area with its traits; every other
// request left to the control.
#include "common/win/AccessibleControls.h"

#include <commctrl.h>

#include "common/core/AccessKey.h"
#include "common/win/ControlText.h"

namespace zi {
namespace {

using SharedTraits = std::shared_ptr<const AccessibleTraits>;

// EVENT_OBJECT_LIVEREGIONCHANGED, which Windows 7 does not know and ignores.
constexpr DWORD kLiveRegionChanged = 0x8019;

LRESULT CALLBACK AnswerAccessibility(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                     DWORD_PTR data) {
  // data is the heap-held shared pointer that Describe handed over; it stays valid until
  // WM_NCDESTROY.
  auto* traits = reinterpret_cast<SharedTraits*>(data);
  if (message == WM_NCDESTROY) {
    // The subclass comes off before its data is freed, so no later message can reach the freed
    // pointer. The control still gets this message through DefSubclassProc.
    RemoveWindowSubclass(control, &AnswerAccessibility, 0);
    const std::unique_ptr<SharedTraits> gone(traits);
  } else if (message == WM_GETOBJECT && static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT)) {
    // Only the low 32 bits of lParam were compared, because OBJID_CLIENT is negative and may
    // arrive sign-extended or not in 64 bits. Without a proxy the request falls through to the
    // control's own answer.
    const ComPtr<IAccessible> proxy = MakeAccessibleProxy(control, *traits);
    if (proxy) return LresultFromObject(__uuidof(IAccessible), wParam, proxy.Get());
  }
  return DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace

void Describe(HWND control, AccessibleTraits traits) {
  // If subclassing fails, owned frees the traits on return and the control keeps its standard
  // accessibility.
  auto owned = std::make_unique<SharedTraits>(std::make_shared<const AccessibleTraits>(std::move(traits)));
  if (SetWindowSubclass(control, &AnswerAccessibility, 0, reinterpret_cast<DWORD_PTR>(owned.get()))) {
    owned.release();  // the subclass owns it until WM_NCDESTROY
  }
}

std::function<String()> NameOfLabel(HWND label) {
  // The text is read at each call, so the name follows later changes of the label.
  return [label] { return ShownCaption(TextOf(label)); };
}

std::function<String()> FixedName(String name) {
  return [name = std::move(name)] { return name; };
}

void AnnounceNameChange(HWND control) { NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, control, OBJID_CLIENT, CHILDID_SELF); }

void AnnounceLiveChange(HWND control) {
  // Both events name the client object, the one AnswerAccessibility answers for.
  AnnounceNameChange(control);
  NotifyWinEvent(kLiveRegionChanged, control, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace zi
