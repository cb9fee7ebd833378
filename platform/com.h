#pragma once
// The component layer: GUIDs, result codes, the abstract base interfaces, and creation
// of in-process classes by class id. A class is found under
// HKEY_CLASSES_ROOT\CLSID\{id}\InprocServer32 in platform/registry; its library is
// loaded once, its class factory kept, and the library unloaded only when it says it
// can be (CoFreeUnusedLibraries). Standard library and dlopen only.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace com {

using HRESULT = std::int32_t;
using ULONG = std::uint32_t;
using DISPID = std::int32_t;
using LCID = std::uint32_t;
using VARIANT_BOOL = std::int16_t;
using BSTR_CHAR = char16_t;  // wide texts cross interfaces as UTF-16
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

constexpr HRESULT MakeError(std::uint32_t code) { return static_cast<HRESULT>(code); }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = MakeError(0x80004001);
constexpr HRESULT E_NOINTERFACE = MakeError(0x80004002);
constexpr HRESULT E_POINTER = MakeError(0x80004003);
constexpr HRESULT E_FAIL = MakeError(0x80004005);
constexpr HRESULT E_UNEXPECTED = MakeError(0x8000FFFF);
constexpr HRESULT E_OUTOFMEMORY = MakeError(0x8007000E);
constexpr HRESULT E_INVALIDARG = MakeError(0x80070057);
constexpr HRESULT CLASS_E_NOAGGREGATION = MakeError(0x80040110);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = MakeError(0x80040111);
constexpr HRESULT REGDB_E_CLASSNOTREG = MakeError(0x80040154);
constexpr HRESULT CO_E_DLLNOTFOUND = MakeError(0x800401F8);
constexpr HRESULT CO_E_ERRORINDLL = MakeError(0x800401F9);
constexpr HRESULT DISP_E_UNKNOWNNAME = MakeError(0x80020006);
constexpr HRESULT DISP_E_BADINDEX = MakeError(0x8002000B);
constexpr HRESULT SELFREG_E_CLASS = MakeError(0x80040201);

// A platform error number (a registry result) as a result code.
constexpr HRESULT HResultFromError(long error) {
  return error == 0 ? S_OK : MakeError(0x80070000u | (static_cast<std::uint32_t>(error) & 0xFFFF));
}
constexpr bool Succeeded(HRESULT hr) { return hr >= 0; }
constexpr bool Failed(HRESULT hr) { return hr < 0; }

constexpr DISPID DISPID_UNKNOWN = -1;

constexpr std::uint32_t CLSCTX_INPROC_SERVER = 1;

struct GUID {
  std::uint32_t Data1 = 0;
  std::uint16_t Data2 = 0;
  std::uint16_t Data3 = 0;
  std::uint8_t Data4[8] = {};
  bool operator==(const GUID&) const = default;
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const GUID&;
using REFCLSID = const GUID&;

namespace detail {
constexpr int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
// Reads n hex digits at text[i] and advances i.
constexpr bool ReadHex(std::string_view text, size_t& i, int n, std::uint32_t& out) {
  out = 0;
  for (int k = 0; k < n; ++k, ++i) {
    if (i >= text.size() || HexDigit(text[i]) < 0) return false;
    out = out * 16 + std::uint32_t(HexDigit(text[i]));
  }
  return true;
}
constexpr bool Expect(std::string_view text, size_t& i, char c) {
  if (i >= text.size() || text[i] != c) return false;
  ++i;
  return true;
}
}  // namespace detail

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", hex digits in either case.
constexpr std::optional<GUID> ParseGuid(std::string_view text) {
  using namespace detail;
  GUID g;
  size_t i = 0;
  std::uint32_t v = 0;
  if (!Expect(text, i, '{') || !ReadHex(text, i, 8, v)) return std::nullopt;
  g.Data1 = v;
  if (!Expect(text, i, '-') || !ReadHex(text, i, 4, v)) return std::nullopt;
  g.Data2 = std::uint16_t(v);
  if (!Expect(text, i, '-') || !ReadHex(text, i, 4, v)) return std::nullopt;
  g.Data3 = std::uint16_t(v);
  if (!Expect(text, i, '-')) return std::nullopt;
  for (int k = 0; k < 8; ++k) {
    if (k == 2 && !Expect(text, i, '-')) return std::nullopt;
    if (!ReadHex(text, i, 2, v)) return std::nullopt;
    g.Data4[k] = std::uint8_t(v);
  }
  if (!Expect(text, i, '}') || i != text.size()) return std::nullopt;
  return g;
}
// For constants: the text must be a valid GUID (else all zeros).
constexpr GUID Guid(std::string_view text) { return ParseGuid(text).value_or(GUID{}); }
// The braced form, upper case.
std::string FormatGuid(const GUID& guid);

// ---- Base interfaces -----------------------------------------------------------------

class IUnknown {
 public:
  virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

 protected:
  ~IUnknown() = default;
};

class IClassFactory : public IUnknown {
 public:
  virtual HRESULT CreateInstance(IUnknown* pUnkOuter, REFIID riid, void** ppvObject) = 0;
  virtual HRESULT LockServer(bool fLock) = 0;

 protected:
  ~IClassFactory() = default;
};

// Automation structures are not built here; they stay opaque.
struct DISPPARAMS;
struct VARIANT;
struct EXCEPINFO;
class ITypeInfo;

class IDispatch : public IUnknown {
 public:
  virtual HRESULT GetTypeInfoCount(std::uint32_t* pctinfo) = 0;
  virtual HRESULT GetTypeInfo(std::uint32_t iTInfo, LCID lcid, ITypeInfo** ppTInfo) = 0;
  virtual HRESULT GetIDsOfNames(REFIID riid, const BSTR_CHAR* const* rgszNames, std::uint32_t cNames, LCID lcid,
                                DISPID* rgDispId) = 0;
  virtual HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, std::uint16_t wFlags,
                         DISPPARAMS* pDispParams, VARIANT* pVarResult, EXCEPINFO* pExcepInfo,
                         std::uint32_t* puArgErr) = 0;

 protected:
  ~IDispatch() = default;
};

class IPersist : public IUnknown {
 public:
  virtual HRESULT GetClassID(CLSID* pClassID) = 0;

 protected:
  ~IPersist() = default;
};

class IPersistFile : public IPersist {
 public:
  virtual HRESULT IsDirty() = 0;
  virtual HRESULT Load(const BSTR_CHAR* pszFileName, std::uint32_t dwMode) = 0;
  virtual HRESULT Save(const BSTR_CHAR* pszFileName, bool fRemember) = 0;
  virtual HRESULT SaveCompleted(const BSTR_CHAR* pszFileName) = 0;
  virtual HRESULT GetCurFile(BSTR_CHAR** ppszFileName) = 0;

 protected:
  ~IPersistFile() = default;
};

class ISupportErrorInfo : public IUnknown {
 public:
  virtual HRESULT InterfaceSupportsErrorInfo(REFIID riid) = 0;

 protected:
  ~ISupportErrorInfo() = default;
};

inline constexpr IID IID_IUnknown = Guid("{00000000-0000-0000-C000-000000000046}");
inline constexpr IID IID_IClassFactory = Guid("{00000001-0000-0000-C000-000000000046}");
inline constexpr IID IID_IDispatch = Guid("{00020400-0000-0000-C000-000000000046}");
inline constexpr IID IID_IPersist = Guid("{0000010C-0000-0000-C000-000000000046}");
inline constexpr IID IID_IPersistFile = Guid("{0000010B-0000-0000-C000-000000000046}");
inline constexpr IID IID_ISupportErrorInfo = Guid("{DF0B3D60-548F-101B-8E65-08002B2BD119}");

// The exports an in-process server library offers.
using DllGetClassObjectFn = HRESULT (*)(REFCLSID rclsid, REFIID riid, void** ppv);
using DllCanUnloadNowFn = HRESULT (*)();
using DllRegisterServerFn = HRESULT (*)();

// ---- Creation ------------------------------------------------------------------------

// Creates an object of a registered in-process class. REGDB_E_CLASSNOTREG when the class
// has no InprocServer32; CO_E_DLLNOTFOUND when that is not an absolute path to a regular
// file or cannot be loaded; CO_E_ERRORINDLL when it exports no DllGetClassObject.
HRESULT CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, std::uint32_t dwClsContext, REFIID riid,
                         void** ppv);
// The class factory (or other class object) of a registered class.
HRESULT CoGetClassObject(REFCLSID rclsid, std::uint32_t dwClsContext, REFIID riid, void** ppv);
// Releases the kept factories of every loaded library whose DllCanUnloadNow says S_OK,
// and unloads it.
void CoFreeUnusedLibraries();

// Sets *pp to nullptr and releases what it held.
template <class T>
void SafeRelease(T*& p) {
  if (p != nullptr) {
    p->Release();
    p = nullptr;
  }
}

}  // namespace com
