// Thin owners for COM: an interface pointer, a BSTR, a VARIANT, and COM itself on a thread. Each
// releases what it holds in its destructor and is never copied; one that holds nothing releases
// nothing.
#pragma once

#include <windows.h>

#include <oleauto.h>

#include <string>

namespace rt::win32 {

template <class T>
class ComPtr {
 public:
  ComPtr() = default;
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  ~ComPtr() {
    if (p_ != nullptr) p_->Release();
  }
  // For a call that hands out an interface; the pointer must hold nothing yet.
  T** Out() { return &p_; }
  T* operator->() const { return p_; }
  T* Get() const { return p_; }

 private:
  T* p_ = nullptr;
};

class Bstr {
 public:
  // Holds nothing when Windows has no memory for it.
  explicit Bstr(const std::wstring& text)
      : b_(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  ~Bstr() { SysFreeString(b_); }
  BSTR Get() const { return b_; }

 private:
  BSTR b_;
};

class Variant {
 public:
  Variant() { VariantInit(&v_); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  ~Variant() { VariantClear(&v_); }
  // For a call that fills the variant; it must be empty.
  VARIANT* Out() { return &v_; }
  const VARIANT& Get() const { return v_; }

 private:
  VARIANT v_;
};

// COM on the calling thread, in the multithreaded apartment, for the scope's life.
class ComApartment {
 public:
  ComApartment() : ok_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {}
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment() {
    if (ok_) CoUninitialize();
  }
  // False when COM could not be initialised here (nothing of COM may then be used).
  bool Ok() const { return ok_; }

 private:
  bool ok_;
};

}  // namespace rt::win32
