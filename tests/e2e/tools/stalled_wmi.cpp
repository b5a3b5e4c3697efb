// A WMI locator that never answers: registered in a test prefix in place of Wine's (CLSID
// WbemLocator), its ConnectServer sleeps for kStallMs and then fails, as a WMI service that hangs
// would. For the end-to-end check that korvane's WMI calls end in bounded time.
#include <windows.h>

#include <wbemidl.h>

#include <atomic>

namespace {

constexpr DWORD kStallMs = 120000;
std::atomic<long> objects{0};

class StalledLocator final : public IWbemLocator, public IClassFactory {
 public:
  StalledLocator() { ++objects; }
  virtual ~StalledLocator() { --objects; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IWbemLocator) {
      *out = static_cast<IWbemLocator*>(this);
    } else if (iid == IID_IClassFactory) {
      *out = static_cast<IClassFactory*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const long left = --references_;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  HRESULT STDMETHODCALLTYPE ConnectServer(const BSTR, const BSTR, const BSTR, const BSTR, long,
                                          const BSTR, IWbemContext*, IWbemServices** services) override {
    if (services != nullptr) *services = nullptr;
    Sleep(kStallMs);
    return E_FAIL;
  }

  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    return outer != nullptr ? CLASS_E_NOAGGREGATION : Make(iid, out);
  }

  // A new object (locator and its own factory at once) as the interface asked for.
  static HRESULT Make(REFIID iid, void** out) {
    auto* object = new StalledLocator;
    const HRESULT hr = object->QueryInterface(iid, out);
    object->Release();
    return hr;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

 private:
  std::atomic<long> references_{1};
};

}  // namespace

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid,
                                                                         void** out) {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  return clsid == CLSID_WbemLocator ? StalledLocator::Make(iid, out) : CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE DllCanUnloadNow() {
  return objects == 0 ? S_OK : S_FALSE;
}
