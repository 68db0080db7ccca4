// AccessibleProxy.cpp — an IAccessible that answers what the traits state and hands every other question to the
// system's standard object for the control.
#include "common/win/AccessibleProxy.h"

#include "common/win/WinText.h"

namespace zi {
namespace {

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

HRESULT GiveText(const String& text, BSTR* out) {
  *out = SysAllocStringLen(W(text), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT GiveNumber(long value, VARIANT* out) {
  out->vt = VT_I4;
  out->lVal = value;
  return S_OK;
}

// COM interfaces have no virtual destructors; the object deletes itself as its own type.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

class AccessibleProxy final : public IAccessible {
 public:
  AccessibleProxy(HWND control, ComPtr<IAccessible> system, std::shared_ptr<const AccessibleTraits> traits)
      : control_(control), system_(std::move(system)), traits_(std::move(traits)) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid != __uuidof(IUnknown) && iid != __uuidof(IDispatch) && iid != __uuidof(IAccessible)) {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    *out = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) std::unique_ptr<AccessibleProxy> last(this);
    return static_cast<ULONG>(left);
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return system_->GetTypeInfoCount(count); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return system_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
    return system_->GetIDsOfNames(iid, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO* exception, UINT* argument) override {
    return system_->Invoke(id, iid, locale, flags, parameters, result, exception, argument);
  }

  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return system_->get_accParent(parent); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (!HasItems()) return system_->get_accChildCount(count);
    *count = traits_->Items.Count();
    return S_OK;
  }
  // Rows are simple elements of the list, not objects of their own.
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    if (!IsItem(child)) return system_->get_accChild(child, object);
    *object = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (IsItem(child)) return GiveText(traits_->Items.Name(child.lVal - 1), name);
    if (IsSelf(child) && Live() && traits_->Name) return GiveText(traits_->Name(), name);
    return system_->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return system_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (IsSelf(child) && Live() && traits_->Description) return GiveText(traits_->Description(), description);
    return system_->get_accDescription(child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (IsItem(child)) return GiveNumber(ROLE_SYSTEM_LISTITEM, role);
    if (IsSelf(child) && traits_->Role) return GiveNumber(*traits_->Role, role);
    return system_->get_accRole(child, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (IsItem(child)) return GiveNumber(traits_->Items.State(child.lVal - 1), state);
    const HRESULT result = system_->get_accState(child, state);
    if (SUCCEEDED(result) && IsSelf(child) && traits_->Hidden && state->vt == VT_I4) {
      state->lVal |= STATE_SYSTEM_INVISIBLE;
    }
    return result;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return system_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return system_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return system_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override { return system_->get_accFocus(child); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override { return system_->get_accSelection(children); }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return system_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override { return system_->accSelect(flags, child); }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
    return system_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return system_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    return system_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return system_->accDoDefaultAction(child); }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override { return system_->put_accName(child, name); }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return system_->put_accValue(child, value);
  }

 private:
  ~AccessibleProxy() = default;
  friend struct std::default_delete<AccessibleProxy>;

  // The traits may speak of the window's parts, which are gone once the control is.
  bool Live() const { return IsWindow(control_) != FALSE; }
  bool HasItems() const { return Live() && traits_->Items.Count; }
  bool IsItem(const VARIANT& child) const {
    return child.vt == VT_I4 && child.lVal > 0 && HasItems() && child.lVal <= traits_->Items.Count();
  }

  LONG references_ = 1;
  HWND control_;
  ComPtr<IAccessible> system_;
  std::shared_ptr<const AccessibleTraits> traits_;
};

#pragma GCC diagnostic pop

}  // namespace

ComPtr<IAccessible> MakeAccessibleProxy(HWND control, std::shared_ptr<const AccessibleTraits> traits) {
  ComPtr<IAccessible> system;
  if (FAILED(CreateStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible), system.Out()))) return {};
  auto proxy = std::make_unique<AccessibleProxy>(control, std::move(system), std::move(traits));
  return ComPtr<IAccessible>::Adopt(proxy.release());
}

}  // namespace zi
