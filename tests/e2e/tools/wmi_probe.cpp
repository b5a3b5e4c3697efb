// A WMI query of our own, made apart from korvane: for each class named on the command line it
// connects to root\cimv2 (impersonation level impersonate), enumerates every instance in the
// order WMI delivers them and prints one JSON line per class, ASCII only (other characters as
// \uXXXX escapes), so that a test can read it whatever code page the console has:
//   {"class":"Win32_BIOS","connect":"0x00000000","definition":"0x00000000",
//    "enumerate":"0x00000000","next":"0x00000001",
//    "instances":[{"Name":{"cim":8,"vt":8,"value":"..."},...},...]}
// "value" is a text for texts and 64-bit numbers, a number, true/false, null for null, or the
// variant type alone for arrays and objects. With --bare N it instead makes, N times over (after
// one round to warm up), a connection and an enumeration of every instance for each class named,
// reading no property, and prints a line a round: the milliseconds of each class's connection
// and enumeration, in the order named (the yardstick of bench/sysinfo.py). --connect N does the
// same with the connections alone.
#include <windows.h>

#include <wbemidl.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "runtime/win32/com.h"

namespace {

using rt::win32::Bstr;
using rt::win32::ComPtr;

std::string Quote(const wchar_t* text, size_t length) {
  std::string out = "\"";
  char escape[8];
  for (size_t i = 0; i < length; ++i) {
    const wchar_t c = text[i];
    if (c == L'"' || c == L'\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      out += escape;
    }
  }
  return out + "\"";
}

std::string Quote(const wchar_t* text) { return Quote(text, std::wcslen(text)); }

std::string HexResult(HRESULT hr) {
  char text[16];
  std::snprintf(text, sizeof text, "\"0x%08lx\"", static_cast<unsigned long>(hr));
  return text;
}

std::string ValueJson(const VARIANT& value) {
  if ((value.vt & VT_ARRAY) != 0 || value.vt == VT_UNKNOWN || value.vt == VT_DISPATCH)
    return "{\"unsupported\":" + std::to_string(value.vt) + "}";
  switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL: return "null";
    case VT_BSTR: return Quote(value.bstrVal, SysStringLen(value.bstrVal));
    case VT_BOOL: return value.boolVal != VARIANT_FALSE ? "true" : "false";
    case VT_UI1: return std::to_string(value.bVal);
    case VT_I2: return std::to_string(value.iVal);
    case VT_I4: return std::to_string(value.lVal);
    case VT_R4: return std::to_string(value.fltVal);
    case VT_R8: return std::to_string(value.dblVal);
    default: return "{\"vt\":" + std::to_string(value.vt) + "}";
  }
}

// S_OK, or the failure of the call that stopped the connection.
HRESULT Connect(ComPtr<IWbemServices>& services) {
  ComPtr<IWbemLocator> locator;
  HRESULT hr = CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                                reinterpret_cast<void**>(locator.Out()));
  if (FAILED(hr)) return hr;
  Bstr ns(L"root\\cimv2");
  hr = locator->ConnectServer(ns.Get(), nullptr, nullptr, nullptr, 0, nullptr, nullptr,
                              services.Out());
  if (FAILED(hr)) return hr;
  hr = CoSetProxyBlanket(services.Get(), RPC_C_AUTHN_DEFAULT, RPC_C_AUTHZ_DEFAULT, nullptr,
                         RPC_C_AUTHN_LEVEL_DEFAULT, RPC_C_IMP_LEVEL_IMPERSONATE, nullptr,
                         EOAC_NONE);
  return hr == E_NOINTERFACE ? S_OK : hr;  // an in-process server has no proxy to set
}

void PrintClass(const wchar_t* className) {
  std::string line = "{\"class\":" + Quote(className);
  ComPtr<IWbemServices> services;
  HRESULT hr = Connect(services);
  line += ",\"connect\":" + HexResult(hr);
  std::vector<std::string> instances;
  if (SUCCEEDED(hr)) {
    ComPtr<IEnumWbemClassObject> enumerator;
    Bstr name(className);
    ComPtr<IWbemClassObject> definition;
    line += ",\"definition\":" +
            HexResult(services->GetObject(name.Get(), 0, nullptr, definition.Out(), nullptr));
    hr = services->CreateInstanceEnum(name.Get(), WBEM_FLAG_RETURN_IMMEDIATELY |
                                      WBEM_FLAG_FORWARD_ONLY, nullptr, enumerator.Out());
    line += ",\"enumerate\":" + HexResult(hr);
    while (SUCCEEDED(hr)) {
      IWbemClassObject* object = nullptr;
      ULONG returned = 0;
      hr = enumerator->Next(10000, 1, &object, &returned);
      if (hr != WBEM_S_NO_ERROR || returned == 0) {
        line += ",\"next\":" + HexResult(hr);
        break;
      }
      std::string instance = "{";
      object->BeginEnumeration(WBEM_FLAG_NONSYSTEM_ONLY);
      BSTR property = nullptr;
      VARIANT value;
      VariantInit(&value);
      CIMTYPE cim = 0;
      bool first = true;
      while (object->Next(0, &property, &value, &cim, nullptr) == WBEM_S_NO_ERROR) {
        if (!first) instance += ",";
        first = false;
        instance += Quote(property) + ":{\"cim\":" + std::to_string(cim) +
                    ",\"vt\":" + std::to_string(value.vt) + ",\"value\":" + ValueJson(value) + "}";
        SysFreeString(property);
        VariantClear(&value);
      }
      object->EndEnumeration();
      object->Release();
      instances.push_back(instance + "}");
    }
  }
  line += ",\"instances\":[";
  for (size_t i = 0; i < instances.size(); ++i) line += (i ? "," : "") + instances[i];
  line += "]}\n";
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
}

// The bare yardstick: connect, enumerate every instance, release; nothing read.
bool BareQuery(const wchar_t* className) {
  ComPtr<IWbemServices> services;
  if (FAILED(Connect(services))) return false;
  ComPtr<IEnumWbemClassObject> enumerator;
  Bstr name(className);
  if (FAILED(services->CreateInstanceEnum(name.Get(), WBEM_FLAG_RETURN_IMMEDIATELY |
                                          WBEM_FLAG_FORWARD_ONLY, nullptr, enumerator.Out())))
    return false;
  for (;;) {
    IWbemClassObject* object = nullptr;
    ULONG returned = 0;
    if (enumerator->Next(10000, 1, &object, &returned) != WBEM_S_NO_ERROR || returned == 0)
      return true;
    object->Release();
  }
}

}  // namespace

// Connects and releases; nothing queried.
bool ConnectOnly(const wchar_t*) {
  ComPtr<IWbemServices> services;
  return SUCCEEDED(Connect(services));
}

int wmain(int argc, wchar_t** argv) {
  rt::win32::ComApartment apartment;
  if (!apartment.Ok()) return 2;
  const bool bare = argc >= 3 && std::wcscmp(argv[1], L"--bare") == 0;
  const bool connect = argc >= 3 && std::wcscmp(argv[1], L"--connect") == 0;
  if (bare || connect) {
    const int rounds = _wtoi(argv[2]);
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    for (int round = 0; round <= rounds; ++round) {  // round 0 warms up: WMI's libraries load
      std::string line;
      for (int i = 3; i < argc; ++i) {
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        bare ? BareQuery(argv[i]) : ConnectOnly(argv[i]);
        QueryPerformanceCounter(&end);
        char ms[32];
        std::snprintf(ms, sizeof ms, "%s%.3f", i > 3 ? " " : "",
                      1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) /
                          static_cast<double>(frequency.QuadPart));
        line += ms;
      }
      if (round > 0) std::printf("%s\n", line.c_str());
    }
  } else {
    for (int i = 1; i < argc; ++i) PrintClass(argv[i]);
  }
  return 0;
}
