#include "runtime/win32/wmi_win32.h"

#include <wbemidl.h>

#include <atomic>
#include <memory>
#include <string>

#include "runtime/win32/com.h"
#include "runtime/win32/gbk.h"
#include "runtime/win32/handles.h"

namespace rt::win32 {
namespace {

// One call's work, shared by the caller and its helper thread: whichever leaves last frees it.
struct Query {
  std::wstring className;
  std::vector<std::wstring> properties;
  ULONGLONG deadline = 0;
  UniqueHandle done;
  std::atomic<bool> abandoned{false};
  std::vector<WmiInstance> instances;  // the caller reads it only once `done` is signalled
};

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
void RunQuery(Query& query) {
  ComApartment apartment;
  if (!apartment.Ok()) return;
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

DWORD WINAPI QueryThread(void* parameter) {
  std::unique_ptr<std::shared_ptr<Query>> owner(static_cast<std::shared_ptr<Query>*>(parameter));
  Query& query = **owner;
  try {
    RunQuery(query);
  } catch (...) {
    query.instances.clear();  // out of memory: no answer
  }
  SetEvent(query.done.Get());
  return 0;
}

}  // namespace

std::vector<WmiInstance> Win32Wmi::InstancesOf(const Text& className,
                                               std::span<const Text> properties) {
  auto query = std::make_shared<Query>();
  query->className = ToWide(className);
  for (const Text& name : properties) query->properties.push_back(ToWide(name));
  query->deadline = GetTickCount64() + kCallLimitMs;
  query->done = UniqueHandle(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!query->done) return {};
  auto helperOwner = std::make_unique<std::shared_ptr<Query>>(query);
  UniqueHandle helper(CreateThread(nullptr, 0, QueryThread, helperOwner.get(), 0, nullptr));
  if (!helper) return {};
  helperOwner.release();  // the helper owns its share now
  // A little beyond the helper's own deadline, so that a last Next that runs out still answers.
  constexpr DWORD kGraceMs = 500;
  if (!uiThread_.WaitFor(query->done.Get(), kCallLimitMs + kGraceMs)) {
    query->abandoned = true;
    return {};
  }
  return std::move(query->instances);
}

}  // namespace rt::win32
