#include "runtime/win32/wmi_win32.h"

#include <wbemidl.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "runtime/win32/com.h"
#include "runtime/win32/gbk.h"
#include "runtime/win32/handles.h"

namespace rt::win32 {

// One call's work, shared by the caller and the worker that runs it: whichever leaves last
// frees it.
struct WmiQuery {
  std::wstring className;
  std::vector<std::wstring> properties;
  ULONGLONG deadline = 0;
  UniqueHandle done;
  std::atomic<bool> abandoned{false};
  std::vector<WmiInstance> instances;  // the caller reads it only once `done` is signalled
};

// A helper thread in COM's multithreaded apartment that runs the queries handed to it, one at a
// time, so that neither a thread nor COM's apartment is set up again for each call. It ends when
// stopped, or after a query its caller stopped waiting for.
class WmiWorker {
 public:
  // A worker whose thread runs; null when Windows starts no thread.
  static std::shared_ptr<WmiWorker> Start();
  void Hand(std::shared_ptr<WmiQuery> query);
  // The thread ends once the query it runs (if any) is done.
  void Stop();

 private:
  static DWORD WINAPI Main(void* parameter);

  UniqueHandle wake_;  // auto-reset: a query or the stop is waiting
  std::mutex mutex_;
  std::shared_ptr<WmiQuery> next_;
  bool stop_ = false;
};

namespace {

// Impersonation level impersonate on a proxy. An in-process object has no proxy (Wine's WMI is
// one), which is no failure.
bool SetImpersonation(IUnknown* proxy) {
  const HRESULT hr = CoSetProxyBlanket(proxy, RPC_C_AUTHN_DEFAULT, RPC_C_AUTHZ_DEFAULT, nullptr,
                                       RPC_C_AUTHN_LEVEL_DEFAULT, RPC_C_IMP_LEVEL_IMPERSONATE,
                                       nullptr, EOAC_NONE);
  return SUCCEEDED(hr) || hr == E_NOINTERFACE;
}

// A property value as WMI types it: the CIM type tells an unsigned 16- or 32-bit number from the
// signed automation type it travels in.
WmiValue ValueOf(const VARIANT& v, CIMTYPE cimType) {
  if ((v.vt & VT_ARRAY) != 0) return WmiValue::Other();
  const bool isUnsigned = cimType == CIM_UINT8 || cimType == CIM_UINT16 || cimType == CIM_UINT32;
  switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL: return WmiValue::Null();
    case VT_BSTR:
      return WmiValue::OfText(ToGbk(v.bstrVal, static_cast<int>(SysStringLen(v.bstrVal))));
    case VT_BOOL: return WmiValue::Boolean(v.boolVal != VARIANT_FALSE);
    case VT_UI1: return WmiValue::Uint8(v.bVal);
    case VT_I1: return WmiValue::Sint8(static_cast<std::int8_t>(v.cVal));
    case VT_I2:
      return isUnsigned ? WmiValue::Uint16(static_cast<std::uint16_t>(v.iVal)) : WmiValue::Sint16(v.iVal);
    case VT_UI2: return WmiValue::Uint16(v.uiVal);
    case VT_I4:
      return isUnsigned ? WmiValue::Uint32(static_cast<std::uint32_t>(v.lVal)) : WmiValue::Sint32(v.lVal);
    case VT_UI4: return WmiValue::Uint32(v.ulVal);
    case VT_INT: return WmiValue::Sint32(v.intVal);
    case VT_UINT: return WmiValue::Uint32(v.uintVal);
    case VT_I8: return WmiValue::Sint64(v.llVal);
    case VT_UI8: return WmiValue::Uint64(v.ullVal);
    case VT_R4: return WmiValue::Real32(v.fltVal);
    case VT_R8: return WmiValue::Real64(v.dblVal);
    default: return WmiValue::Other();
  }
}

// The asked properties of one instance; false when one cannot be read (a property the class
// does not have reads as null).
bool ReadInstance(IWbemClassObject* object, const std::vector<std::wstring>& properties,
                  WmiInstance& values) {
  values.reserve(properties.size());
  for (const std::wstring& name : properties) {
    Variant value;
    CIMTYPE cimType = CIM_EMPTY;
    const HRESULT hr = object->Get(name.c_str(), 0, value.Out(), &cimType, nullptr);
    if (hr == static_cast<HRESULT>(WBEM_E_NOT_FOUND)) {
      values.push_back(WmiValue::Null());
      continue;
    }
    if (FAILED(hr)) return false;
    values.push_back(ValueOf(value.Get(), cimType));
  }
  return true;
}

DWORD TimeLeft(ULONGLONG deadline) {
  const ULONGLONG now = GetTickCount64();
  return now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
}

// Connects, enumerates and reads; leaves what it could read in query.instances.
void RunQuery(WmiQuery& query) {
  ComPtr<IWbemLocator> locator;
  if (FAILED(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                              reinterpret_cast<void**>(locator.Out()))))
    return;
  ComPtr<IWbemServices> services;
  Bstr nameSpace(L"root\\cimv2");
  if (FAILED(locator->ConnectServer(nameSpace.Get(), nullptr, nullptr, nullptr,
                                    WBEM_FLAG_CONNECT_USE_MAX_WAIT, nullptr, nullptr,
                                    services.Out())))
    return;
  if (!SetImpersonation(services.Get()) || query.abandoned) return;
  ComPtr<IEnumWbemClassObject> enumerator;
  Bstr className(query.className);
  if (FAILED(services->CreateInstanceEnum(className.Get(),
                                          WBEM_FLAG_RETURN_IMMEDIATELY | WBEM_FLAG_FORWARD_ONLY,
                                          nullptr, enumerator.Out())))
    return;
  if (!SetImpersonation(enumerator.Get())) return;
  std::vector<WmiInstance> instances;
  for (;;) {
    if (query.abandoned) return;
    IWbemClassObject* object = nullptr;
    ULONG returned = 0;
    const HRESULT hr = enumerator->Next(static_cast<LONG>(TimeLeft(query.deadline)), 1, &object,
                                        &returned);
    if (hr != WBEM_S_NO_ERROR || returned != 1 || object == nullptr) {
      // The end (WBEM_S_FALSE), time up (WBEM_S_TIMEDOUT) or a failure: what came is kept,
      // except on a failure.
      if (object != nullptr) object->Release();
      if (FAILED(hr)) return;
      break;
    }
    WmiInstance values;
    const bool read = ReadInstance(object, query.properties, values);
    object->Release();
    if (!read) return;
    instances.push_back(std::move(values));
  }
  query.instances = std::move(instances);
}

}  // namespace

std::shared_ptr<WmiWorker> WmiWorker::Start() {
  auto worker = std::make_shared<WmiWorker>();
  worker->wake_ = UniqueHandle(CreateEventW(nullptr, FALSE, FALSE, nullptr));
  if (!worker->wake_) return nullptr;
  auto threadOwner = std::make_unique<std::shared_ptr<WmiWorker>>(worker);
  UniqueHandle thread(CreateThread(nullptr, 0, Main, threadOwner.get(), 0, nullptr));
  if (!thread) return nullptr;
  threadOwner.release();  // the thread owns its share now; nobody waits for it
  return worker;
}

void WmiWorker::Hand(std::shared_ptr<WmiQuery> query) {
  {
    std::lock_guard lock(mutex_);
    next_ = std::move(query);
  }
  SetEvent(wake_.Get());
}

void WmiWorker::Stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  SetEvent(wake_.Get());
}

DWORD WINAPI WmiWorker::Main(void* parameter) {
  std::unique_ptr<std::shared_ptr<WmiWorker>> owner(static_cast<std::shared_ptr<WmiWorker>*>(parameter));
  WmiWorker& worker = **owner;
  ComApartment apartment;
  for (;;) {
    WaitForSingleObject(worker.wake_.Get(), INFINITE);
    std::shared_ptr<WmiQuery> query;
    {
      std::lock_guard lock(worker.mutex_);
      if (worker.stop_) return 0;
      query = std::move(worker.next_);
    }
    if (!query) continue;
    try {
      if (apartment.Ok()) RunQuery(*query);
    } catch (...) {
      query->instances.clear();  // out of memory: no answer
    }
    SetEvent(query->done.Get());
    if (query->abandoned) return 0;
  }
}

Win32Wmi::~Win32Wmi() {
  if (idle_) idle_->Stop();
}

std::vector<WmiInstance> Win32Wmi::InstancesOf(const Text& className,
                                               std::span<const Text> properties) {
  auto query = std::make_shared<WmiQuery>();
  query->className = ToWide(className);
  for (const Text& name : properties) query->properties.push_back(ToWide(name));
  query->deadline = GetTickCount64() + kCallLimitMs;
  query->done = UniqueHandle(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!query->done) return {};
  std::shared_ptr<WmiWorker> worker;
  {
    std::lock_guard lock(mutex_);
    worker = std::move(idle_);
  }
  if (!worker) worker = WmiWorker::Start();
  if (!worker) return {};
  worker->Hand(query);
  // A little beyond the query's own deadline, so that a last Next that runs out still answers.
  constexpr DWORD kGraceMs = 500;
  if (!uiThread_.WaitFor(query->done.Get(), kCallLimitMs + kGraceMs)) {
    query->abandoned = true;
    worker->Stop();  // it ends once WMI lets it go; the next call gets a worker of its own
    return {};
  }
  {
    std::lock_guard lock(mutex_);
    if (!idle_) {
      idle_ = std::move(worker);
    } else {
      worker->Stop();  // another caller's worker came back first
    }
  }
  return std::move(query->instances);
}

}  // namespace rt::win32
