// ScreenReader.h — reads a control of any process as a screen reader does: through its accessible object
// (AccessibleObjectFromWindow and IAccessible), for the tests under Wine. COM must be initialised.
#pragma once

#include <windows.h>
#include <oleacc.h>

#include "common/win/ComPtr.h"
#include "tests/support/WinTestSupport.h"

namespace zi::test {

struct Reading {
  String Name;
  long Role = 0;   // ROLE_SYSTEM_*
  long State = 0;  // STATE_SYSTEM_*
  String Description;
};

namespace detail {

inline VARIANT ChildId(long child) {
  VARIANT id{};
  id.vt = VT_I4;
  id.lVal = child;
  return id;
}

inline String Take(BSTR text) {
  const String taken = text ? FromW(text) : String();
  SysFreeString(text);
  return taken;
}

inline long Number(IAccessible& object, long child, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*)) {
  VARIANT value{};
  return SUCCEEDED((object.*get)(ChildId(child), &value)) && value.vt == VT_I4 ? value.lVal : 0;
}

inline String Text(IAccessible& object, long child, HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*)) {
  BSTR text = nullptr;
  return SUCCEEDED((object.*get)(ChildId(child), &text)) ? Take(text) : String();
}

}  // namespace detail

inline ComPtr<IAccessible> AccessibleOf(HWND control) {
  ComPtr<IAccessible> object;
  AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible), object.Out());
  return object;
}

// The control itself (child 0) or one of its items (from 1).
inline Reading ReadAloud(HWND control, long child = CHILDID_SELF) {
  const ComPtr<IAccessible> object = AccessibleOf(control);
  if (!object) return {u"(no accessible object)", 0, 0, u""};
  IAccessible& o = *object.Get();
  return {detail::Text(o, child, &IAccessible::get_accName), detail::Number(o, child, &IAccessible::get_accRole),
          detail::Number(o, child, &IAccessible::get_accState),
          detail::Text(o, child, &IAccessible::get_accDescription)};
}

// The names of a list's items, in order.
inline StringList ItemNames(HWND control) {
  const ComPtr<IAccessible> object = AccessibleOf(control);
  long count = 0;
  if (!object || FAILED(object->get_accChildCount(&count))) return {};
  StringList names;
  for (long child = 1; child <= count; ++child) names.push_back(ReadAloud(control, child).Name);
  return names;
}

inline bool IsReadOut(const Reading& reading) { return !(reading.State & STATE_SYSTEM_INVISIBLE); }

}  // namespace zi::test
