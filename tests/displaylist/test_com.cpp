// The DisplayList class in libVyntra.so, reached as a client reaches it: registered in a
// temporary registry, created by class id, called through IDisplayList.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "displaylist/IDisplayList.h"
#include "platform/com.h"
#include "platform/gdi.h"
#include "platform/registry.h"
#include "platform/ui/RasterDevice.h"
#include "tests/support/registryFolder.h"

using namespace com;
namespace fs = std::filesystem;

namespace {

// The link is resolved first, then the file name and two folders are taken off, so the test binary
// must stay two levels below the build folder for the library and the tool to be found.
fs::path BuildDir() { return fs::canonical("/proc/self/exe").parent_path().parent_path().parent_path(); }
// canonical() throws if the library has not been built. It also gives the path without links, the
// form in which registration is expected to store it.
fs::path LibraryPath() { return fs::canonical(BuildDir() / "displaylist" / "libVyntra.so"); }

const std::string kClassKey = "CLSID\\{439A6242-364D-4a4c-80CF-A48382A5748B}";

// A key or value that cannot be read comes back as a marker text, so a failed comparison shows
// that it was missing and not merely different.
std::string Read(const std::string& key, const std::string& name = "") {
  std::string data;
  return registry::QueryValue(registry::HKEY_CLASSES_ROOT, key, name, data) == registry::Success ? data
                                                                                               : "<missing>";
}
bool Exists(const std::string& key) {
  registry::Key k;
  return registry::OpenKey(registry::HKEY_CLASSES_ROOT, key, k) == registry::Success;
}

// A client of Export that keeps what it is given.
class ExportClient final : public IDisplayListExport {
 public:
  struct Call {
    std::int32_t color, layer;
    std::vector<gdi::POINT> points;
  };
  // One entry per Polyline call, in the order in which Export makes them.
  std::vector<Call> calls;

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    // Hands out the object without counting, in line with AddRef and Release below.
    if (riid == IID_IUnknown || riid == IID_IDisplayListExport) {
      *ppv = this;
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  // The count is fixed because the client lives on the stack of a test. Release must not delete
  // it, and the test has to keep it alive for as long as Export runs.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  // Setup and the other calls down to Abort refuse, yet Export is expected to return S_OK with
  // this client, so the tests also show that Export does not depend on them.
  HRESULT Setup(std::intptr_t) override { return E_NOTIMPL; }
  HRESULT GetParams(double*, double*, double*) override { return E_NOTIMPL; }
  HRESULT Open(const char16_t*) override { return E_NOTIMPL; }
  HRESULT Close() override { return E_NOTIMPL; }
  HRESULT Abort() override { return E_NOTIMPL; }
  HRESULT Polyline(std::int32_t nColor, std::int32_t nLayer, std::int32_t nCount, gdi::POINT* points) override {
    // Copies the points, since the array belongs to the caller and is not promised to last beyond
    // the call.
    calls.push_back({nColor, nLayer, {points, points + nCount}});
    return S_OK;
  }
};

// An object that aggregates a DisplayList and counts its own references.
class Outer final : public IUnknown {
 public:
  // Starts at 1 for the test's own reference, so each interface taken on the aggregated object
  // shows as one more.
  ULONG refs = 1;
  // Refuses everything, including interfaces the inner object has. An answer of E_NOINTERFACE from
  // the inner object's interface therefore shows that the query went through here.
  HRESULT QueryInterface(REFIID, void** ppv) override {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++refs; }
  // Never deletes, as the object is a local variable of the test.
  ULONG Release() override { return --refs; }
};

// Each test gets its own registry folder and opens the library itself to call the exported
// functions directly. Objects are created through the registry instead, so a test must call
// registerServer_ before Create. Both ways reach the same loaded library, so canUnloadNow_ sees
// the objects that CoCreateInstance made.
class DisplayListCom : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.empty());
    // RTLD_NOW resolves all functions at once, so an unresolved one fails here with a message from
    // dlerror and not in the middle of a test.
    lib_ = ::dlopen(LibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib_, nullptr) << ::dlerror();
    registerServer_ = reinterpret_cast<DllRegisterServerFn>(::dlsym(lib_, "DllRegisterServer"));
    unregisterServer_ = reinterpret_cast<DllRegisterServerFn>(::dlsym(lib_, "DllUnregisterServer"));
    canUnloadNow_ = reinterpret_cast<DllCanUnloadNowFn>(::dlsym(lib_, "DllCanUnloadNow"));
    getClassObject_ = reinterpret_cast<DllGetClassObjectFn>(::dlsym(lib_, "DllGetClassObject"));
    // dlsym gives null for a name that is not exported. Stopping here keeps the tests from calling
    // through a null pointer.
    ASSERT_TRUE(registerServer_ && unregisterServer_ && canUnloadNow_ && getClassObject_);
  }
  void TearDown() override {
    // Lets the COM layer give up its hold on the library before the fixture drops its own.
    CoFreeUnusedLibraries();
    // TearDown also runs when SetUp stopped early, and then there may be no handle to close.
    if (lib_ != nullptr) ::dlclose(lib_);
  }

  // Uses EXPECT because an ASSERT can only stand in a function returning void. On failure the
  // result may be null, so callers check it. On success the caller holds one reference and must
  // release it.
  IDisplayList* Create() {
    IDisplayList* list = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_DisplayList, nullptr, CLSCTX_INPROC_SERVER, IID_IDisplayList,
                               reinterpret_cast<void**>(&list)),
              S_OK);
    return list;
  }

  // Must be declared before dir_, which is initialized from it. Members are destroyed after
  // TearDown, so the folder is still there while the libraries are being released.
  const testsupport::OwnRegistryFolder registry_;
  const fs::path dir_ = registry_.Path();
  void* lib_ = nullptr;
  DllRegisterServerFn registerServer_ = nullptr;
  DllRegisterServerFn unregisterServer_ = nullptr;
  DllCanUnloadNowFn canUnloadNow_ = nullptr;
  DllGetClassObjectFn getClassObject_ = nullptr;
};

}  // namespace

TEST_F(DisplayListCom, RegistrationWritesAndRemovesTheKeys) {
  // A stale subkey under the class key goes (ForceRemove); another class stays (NoRemove).
  registry::SetValue(registry::HKEY_CLASSES_ROOT, kClassKey + "\\Stale", "", "x");
  // An unrelated class that must survive both registering and unregistering.
  registry::SetValue(registry::HKEY_CLASSES_ROOT, "CLSID\\{00000000-1111-2222-3333-444444444444}", "", "other");
  ASSERT_EQ(registerServer_(), S_OK);

  const std::string lib = LibraryPath().string();
  const std::string list = "Interface\\{8AC26F8C-1923-4C85-8A1B-6E38E8F461F9}";
  // The same identifier names the export interface and, under CLSID, the proxy class that both
  // interfaces refer to. Removal must therefore clear it in two places.
  const std::string exp = "Interface\\{D68E1365-6E3E-403C-AF98-85BFD1AA6D92}";
  struct Expected {
    std::string key, name, value;
  };
  // Export's method count of 9 includes the three of IUnknown: those plus Setup, GetParams, Open,
  // Close, Abort and Polyline.
  const Expected expected[] = {
      {"LUMIVAR.VYNDL.3", "", "DisplayList Class"},
      {"LUMIVAR.VYNDL.3\\CLSID", "", "{439A6242-364D-4a4c-80CF-A48382A5748B}"},
      {"LUMIVAR.VYNDL", "", "DisplayList Class"},
      {"LUMIVAR.VYNDL\\CLSID", "", "{439A6242-364D-4a4c-80CF-A48382A5748B}"},
      {"LUMIVAR.VYNDL\\CurVer", "", "LUMIVAR.VYNDL.3"},
      {kClassKey, "", "DisplayList Class"},
      {kClassKey + "\\ProgID", "", "LUMIVAR.VYNDL.3"},
      {kClassKey + "\\VersionIndependentProgID", "", "LUMIVAR.VYNDL"},
      {kClassKey + "\\InprocServer32", "", lib},
      {kClassKey + "\\InprocServer32", "ThreadingModel", "Apartment"},
      {kClassKey + "\\TypeLib", "", "{4C656CAB-883E-4134-822B-3E058FCE32E7}"},
      {list, "", "IDisplayList"},
      {list + "\\NumMethods", "", "42"},
      {list + "\\ProxyStubClsid32", "", "{D68E1365-6E3E-403C-AF98-85BFD1AA6D92}"},
      {exp, "", "IDisplayListExport"},
      {exp + "\\NumMethods", "", "9"},
      {"CLSID\\{D68E1365-6E3E-403C-AF98-85BFD1AA6D92}\\InprocServer32", "ThreadingModel", "Both"},
      {"TypeLib\\{4C656CAB-883E-4134-822B-3E058FCE32E7}\\3.0", "", "Lumivar 3.0 Type Library"},
      // The library's locale is 0x409.
      {"TypeLib\\{4C656CAB-883E-4134-822B-3E058FCE32E7}\\3.0\\409\\linux", "", lib},
      {"TypeLib\\{4C656CAB-883E-4134-822B-3E058FCE32E7}\\3.0\\FLAGS", "", "0"},
  };
  // EXPECT rather than ASSERT, so one run lists all keys that differ.
  for (const Expected& e : expected) EXPECT_EQ(Read(e.key, e.name), e.value) << e.key << " " << e.name;
  EXPECT_TRUE(Exists(kClassKey + "\\Programmable"));
  EXPECT_FALSE(Exists(kClassKey + "\\Stale"));

  ASSERT_EQ(unregisterServer_(), S_OK);
  for (const char* gone : {"LUMIVAR.VYNDL.3", "LUMIVAR.VYNDL", "CLSID\\{439A6242-364D-4a4c-80CF-A48382A5748B}",
                           "CLSID\\{D68E1365-6E3E-403C-AF98-85BFD1AA6D92}",
                           "Interface\\{8AC26F8C-1923-4C85-8A1B-6E38E8F461F9}",
                           "Interface\\{D68E1365-6E3E-403C-AF98-85BFD1AA6D92}",
                           "TypeLib\\{4C656CAB-883E-4134-822B-3E058FCE32E7}"})
    EXPECT_FALSE(Exists(gone)) << gone;
  // Unregistering may take away only the library's own subkeys; the shared parent has to remain
  // for other classes.
  EXPECT_TRUE(Exists("CLSID"));
  EXPECT_EQ(Read("CLSID\\{00000000-1111-2222-3333-444444444444}"), "other");
  EXPECT_EQ(unregisterServer_(), S_OK);  // nothing left to remove is no failure
}

TEST_F(DisplayListCom, CreatedByClassIdRecordsRedrawsAndExports) {
  ASSERT_EQ(registerServer_(), S_OK);
  IDisplayList* list = Create();
  ASSERT_NE(list, nullptr);

  std::int32_t size = 0;
  EXPECT_EQ(list->Size(&size), S_OK);
  // A new list already holds one empty block, and Size reports capacity, not use.
  EXPECT_EQ(size, 4096);
  EXPECT_EQ(list->SetColor(7), S_OK);
  EXPECT_EQ(list->SetEntityID(5, 3), S_OK);
  EXPECT_EQ(list->DrawLine(100, 500, 800, 500), S_OK);

  // Redraw into an image with a palette whose entry 7 is red.
  QImage img(100, 100, QImage::Format_RGB32);
  img.fill(Qt::white);
  gdi::RasterDevice dc(img);
  gdi::LOGPALETTE lp;
  // Entry 7 matches SetColor(7) above: the recorded color is an index into the palette selected
  // into the device.
  lp.palNumEntries = 20;
  lp.palPalEntry[7] = {255, 0, 0, 0};
  gdi::HPALETTE pal = gdi::CreatePalette(&lp);
  gdi::SelectPalette(&dc, pal, 1);
  // The palette must be selected and realized before the redraw, or index 7 would not be drawn as
  // red.
  gdi::RealizePalette(&dc);
  // The pointer is converted to gdi::HDC before it becomes an integer, so that the integer holds
  // exactly the address the library turns back into an HDC. Casting the RasterDevice pointer
  // directly could give another address if the base is not at its start.
  const auto hdc = reinterpret_cast<std::intptr_t>(static_cast<gdi::HDC>(&dc));
  gdi::RECT rc{0, 0, 100, 100};
  // With origin (0, 1000) and divisor 10, the line at y 500 lands on row (1000 - 500) / 10 = 50,
  // from column 10 to 80. That is why (40, 50) is red and (40, 49) stays white.
  EXPECT_EQ(list->CompleteRedraw(hdc, &rc, 0, 1000, 10), S_OK);
  EXPECT_EQ(img.pixel(40, 50), qRgb(255, 0, 0));
  EXPECT_EQ(img.pixel(40, 49), qRgb(255, 255, 255));
  // A redraw must give the device back as it found it: the normal drawing mode and a stock pen.
  EXPECT_EQ(gdi::GetROP2(&dc), gdi::R2_COPYPEN);
  EXPECT_TRUE(dc.pen()->stock);

  // Invert mode twice restores the picture.
  const QImage before = img.copy();
  EXPECT_EQ(list->EraseDynRedraw(hdc, &rc, 0, 1000, 10, 0, 0), S_OK);
  // Without this check the comparison after the second call would also pass if neither call drew
  // anything.
  EXPECT_NE(img, before);
  EXPECT_EQ(list->EraseDynRedraw(hdc, &rc, 0, 1000, 10, 0, 0), S_OK);
  EXPECT_EQ(img, before);

  // An id that was never recorded fails a redraw, whereas highlighting or erasing it counts as
  // success with nothing to do.
  EXPECT_EQ(list->EntityRedraw(99, hdc, &rc, 0, 1000, 10, 0), E_FAIL);
  EXPECT_EQ(list->HiliteEntity(99, VARIANT_TRUE), S_OK);
  EXPECT_EQ(list->EraseEntity(99), S_OK);

  ExportClient client;
  // The page has its top above its bottom because Export maps y upward: 500 / 10 = 50, and x 100
  // to 800 becomes 10 to 80.
  gdi::RECT page{0, 100, 100, 0};
  EXPECT_EQ(list->Export(&client, &page, 0, 0, 10), S_OK);
  ASSERT_EQ(client.calls.size(), 1u);
  EXPECT_EQ(client.calls[0].color, 7);
  EXPECT_EQ(client.calls[0].layer, 3);
  EXPECT_EQ(client.calls[0].points, (std::vector<gdi::POINT>{{10, 50}, {80, 50}}));

  // The palette is taken out of the device before it is deleted; GDI objects must not be deleted
  // while selected.
  gdi::SelectPalette(&dc, static_cast<gdi::HPALETTE>(gdi::GetStockObject(gdi::DEFAULT_PALETTE)), 0);
  gdi::DeleteObject(pal);
  // Zero shows that neither the redraws nor Export kept a reference to the list.
  EXPECT_EQ(list->Release(), 0u);
}

// A search callback that counts its calls.
std::int32_t CountCalls(std::intptr_t pData, std::int32_t) {
  // The address of the test's counter travels through the search as a plain integer, so the
  // counter must outlive the search.
  ++*reinterpret_cast<int*>(pData);
  return 1;
}

TEST_F(DisplayListCom, NullPointerArgumentsAreRefusedAndNothingIsTouched) {
  ASSERT_EQ(registerServer_(), S_OK);
  IDisplayList* list = Create();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->SetEntityID(5, 0), S_OK);
  // Would cross pixel (50, 50) in each redraw at this origin and divisor, which is what makes the
  // white pixel checked below meaningful.
  ASSERT_EQ(list->DrawLine(0, 500, 1000, 500), S_OK);

  QImage img(100, 100, QImage::Format_RGB32);
  img.fill(Qt::white);
  gdi::RasterDevice dc(img);
  const auto hdc = reinterpret_cast<std::intptr_t>(static_cast<gdi::HDC>(&dc));
  int calls = 0;
  const auto func = reinterpret_cast<std::intptr_t>(&CountCalls);
  const auto data = reinterpret_cast<std::intptr_t>(&calls);
  std::int32_t widths[1] = {0};
  std::uint8_t layers[1] = {1};
  gdi::RECT page{0, 100, 100, 0};
  ExportClient client;

  struct Case {
    const char* method;
    std::function<HRESULT()> call;
  };
  // Each row passes good arguments except for a single null pointer, so E_POINTER can only be the
  // answer to that one. The lambdas hold references and run later in the loop, after entity 5 has
  // been put in the hash.
  const Case cases[] = {
      {"Size", [&] { return list->Size(nullptr); }},
      {"CompleteRedraw", [&] { return list->CompleteRedraw(hdc, nullptr, 0, 1000, 10); }},
      {"UpdateRedraw", [&] { return list->UpdateRedraw(hdc, nullptr, 0, 1000, 10); }},
      {"EntityRedraw", [&] { return list->EntityRedraw(5, hdc, nullptr, 0, 1000, 10, 0); }},
      {"HashRedraw", [&] { return list->HashRedraw(hdc, nullptr, 0, 1000, 10, 0); }},
      {"StartDynRedraw", [&] { return list->StartDynRedraw(hdc, nullptr, 0, 1000, 10, 0, 0); }},
      {"ContDynRedraw", [&] { return list->ContDynRedraw(hdc, nullptr, 0, 1000, 10, 0, 0); }},
      {"EraseDynRedraw", [&] { return list->EraseDynRedraw(hdc, nullptr, 0, 1000, 10, 0, 0); }},
      {"StartDynRedrawSR", [&] { return list->StartDynRedrawSR(hdc, nullptr, 0, 1000, 10, 0, 0, 0, 0, 1, 0); }},
      {"ContDynRedrawSR", [&] { return list->ContDynRedrawSR(hdc, nullptr, 0, 1000, 10, 0, 0, 0, 0, 1, 0); }},
      {"EraseDynRedrawSR", [&] { return list->EraseDynRedrawSR(hdc, nullptr, 0, 1000, 10, 0, 0, 0, 0, 1, 0); }},
      {"PlotRedraw", [&] { return list->PlotRedraw(hdc, nullptr, 0, 1000, 10); }},
      {"EntitySearch", [&] { return list->EntitySearch(500, 500, 10, func, data, layers, 1, nullptr); }},
      {"LayerRedraw", [&] { return list->LayerRedraw(hdc, nullptr, 0, 1000, 10, layers, 1); }},
      {"LayerUpdateRedraw", [&] { return list->LayerUpdateRedraw(hdc, nullptr, 0, 1000, 10, layers, 1); }},
      {"LayerRedrawWidth", [&] { return list->LayerRedrawWidth(hdc, nullptr, 0, 1000, 10, layers, 1, widths, 1); }},
      {"LayerUpdateRedrawWidth",
       [&] { return list->LayerUpdateRedrawWidth(hdc, nullptr, 0, 1000, 10, layers, 1, widths, 1); }},
      {"EntityRedrawWidth", [&] { return list->EntityRedrawWidth(5, hdc, nullptr, 0, 1000, 10, 0, widths, 1); }},
      {"HashRedrawWidth", [&] { return list->HashRedrawWidth(hdc, nullptr, 0, 1000, 10, 0, widths, 1); }},
      {"Export without a client", [&] { return list->Export(nullptr, &page, 0, 0, 10); }},
      {"Export without a rectangle", [&] { return list->Export(&client, nullptr, 0, 0, 10); }},
  };
  // Gives the two hash redraws something to draw; with an empty hash an untouched image would
  // prove nothing.
  ASSERT_EQ(list->AddEntityHash(5), S_OK);
  for (const Case& c : cases) EXPECT_EQ(c.call(), E_POINTER) << c.method;
  EXPECT_EQ(img.pixel(50, 50), qRgb(255, 255, 255));  // nothing drawn
  EXPECT_EQ(calls, 0);                                // nothing searched
  EXPECT_TRUE(client.calls.empty());                  // nothing exported

  // The same list still answers with every pointer given.
  std::int32_t found = -1;
  // Same arguments as the refused search except for the result pointer. The point (500, 500) lies
  // on the recorded line, so entity 5 is reported, which also shows that the refused calls did no
  // harm to the list.
  EXPECT_EQ(list->EntitySearch(500, 500, 10, func, data, layers, 1, &found), S_OK);
  EXPECT_EQ(found, 5);
  EXPECT_EQ(list->Export(&client, &page, 0, 0, 10), S_OK);
  EXPECT_EQ(client.calls.size(), 1u);
  EXPECT_EQ(list->Release(), 0u);
}

TEST_F(DisplayListCom, ClassesThatCannotBeLoadedAreRefused) {
  IUnknown* obj = nullptr;
  void** out = reinterpret_cast<void**>(&obj);
  // Nothing has been registered in this test's fresh registry yet.
  EXPECT_EQ(CoCreateInstance(CLSID_DisplayList, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, out),
            REGDB_E_CLASSNOTREG);

  struct Case {
    std::string path;
    HRESULT hr;
  };
  const Case cases[] = {
      {"libVyntra.so", CO_E_DLLNOTFOUND},                      // not absolute
      {dir_.string(), CO_E_DLLNOTFOUND},                       // a folder
      {(dir_ / "missing.so").string(), CO_E_DLLNOTFOUND},      // no such file
      {(dir_ / "registry.reg").string(), CO_E_DLLNOTFOUND},    // a file that is no library
      {"", REGDB_E_CLASSNOTREG},
  };
  std::FILE* f = std::fopen((dir_ / "registry.reg").c_str(), "w");
  std::fputs("not a library", f);
  std::fclose(f);
  for (const Case& c : cases) {
    // Writes the server path by hand, without registering, so the outcome depends on the path
    // alone.
    registry::SetValue(registry::HKEY_CLASSES_ROOT, kClassKey + "\\InprocServer32", "", c.path);
    EXPECT_EQ(CoCreateInstance(CLSID_DisplayList, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, out), c.hr)
        << c.path;
    // A failed creation must leave the caller's pointer null, whichever step failed.
    EXPECT_EQ(obj, nullptr);
  }

  // Unregistering is noticed by the next creation even though the factory was kept.
  ASSERT_EQ(registerServer_(), S_OK);
  IDisplayList* list = Create();
  ASSERT_NE(list, nullptr);
  list->Release();
  ASSERT_EQ(unregisterServer_(), S_OK);
  EXPECT_EQ(CoCreateInstance(CLSID_DisplayList, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, out),
            REGDB_E_CLASSNOTREG);
}

// Objects and server locks each keep the module in use on their own. The test takes one at a time
// and expects S_FALSE while it is held and S_OK once it is given back.
TEST_F(DisplayListCom, CanUnloadOnlyWithoutObjectsOrLocks) {
  ASSERT_EQ(registerServer_(), S_OK);
  EXPECT_EQ(canUnloadNow_(), S_OK);
  IDisplayList* list = Create();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(canUnloadNow_(), S_FALSE);
  CoFreeUnusedLibraries();  // the object keeps its library
  EXPECT_EQ(list->SetColor(3), S_OK);
  EXPECT_EQ(list->Release(), 0u);
  EXPECT_EQ(canUnloadNow_(), S_OK);

  IClassFactory* factory = nullptr;
  ASSERT_EQ(CoGetClassObject(CLSID_DisplayList, CLSCTX_INPROC_SERVER, IID_IClassFactory,
                             reinterpret_cast<void**>(&factory)),
            S_OK);
  // No object exists at this point, so the refusal comes from the lock alone.
  EXPECT_EQ(factory->LockServer(true), S_OK);
  EXPECT_EQ(canUnloadNow_(), S_FALSE);
  EXPECT_EQ(factory->LockServer(false), S_OK);
  // The factory pointer is still held here, so a reference to the factory by itself does not keep
  // the module in use; a client that needs that must call LockServer.
  EXPECT_EQ(canUnloadNow_(), S_OK);
  factory->Release();

  // After the unused library is let go, creation loads it again.
  CoFreeUnusedLibraries();
  // The fixture's own handle stays open throughout, so canUnloadNow_ and getClassObject_ remain
  // callable after the COM layer has let the library go.
  list = Create();
  ASSERT_NE(list, nullptr);
  list->Release();

  void* other = nullptr;
  // An interface id is passed where a class id belongs, which gives a well-formed but unknown
  // class.
  EXPECT_EQ(getClassObject_(IID_IDisplayList, IID_IClassFactory, &other), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(other, nullptr);
}

TEST_F(DisplayListCom, QueryInterfaceAnswersExactlyItsInterfaces) {
  ASSERT_EQ(registerServer_(), S_OK);
  IDisplayList* list = Create();
  ASSERT_NE(list, nullptr);
  IUnknown* identity = nullptr;
  // COM identity rests on this pointer: two interfaces belong to the same object exactly if asking
  // both for IUnknown gives equal addresses.
  ASSERT_EQ(list->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);

  struct Case {
    const char* name;
    IID iid;
    HRESULT hr;
    const char* sameAs;  // the interface it must be, by name
  };
  // A base interface shares the pointer of the one derived from it: IDispatch is answered with
  // IDisplayList and IPersist with IPersistFile. The last two rows are interfaces that other
  // objects implement, and the list must refuse them.
  const Case cases[] = {
      {"IUnknown", IID_IUnknown, S_OK, "IUnknown"},
      {"IDisplayList", IID_IDisplayList, S_OK, "IDisplayList"},
      {"IDispatch", IID_IDispatch, S_OK, "IDisplayList"},
      {"IPersistFile", IID_IPersistFile, S_OK, "IPersistFile"},
      {"IPersist", IID_IPersist, S_OK, "IPersistFile"},
      {"ISupportErrorInfo", IID_ISupportErrorInfo, S_OK, "ISupportErrorInfo"},
      {"IDisplayListPolyline", IID_IDisplayListPolyline, S_OK, "IDisplayListPolyline"},
      {"IDisplayListSince", IID_IDisplayListSince, S_OK, "IDisplayListSince"},
      {"IDisplayListExport", IID_IDisplayListExport, E_NOINTERFACE, nullptr},
      {"IClassFactory", IID_IClassFactory, E_NOINTERFACE, nullptr},
  };
  void* persistFile = nullptr;
  ASSERT_EQ(list->QueryInterface(IID_IPersistFile, &persistFile), S_OK);
  void* errorInfo = nullptr;
  ASSERT_EQ(list->QueryInterface(IID_ISupportErrorInfo, &errorInfo), S_OK);
  void* polyline = nullptr;
  ASSERT_EQ(list->QueryInterface(IID_IDisplayListPolyline, &polyline), S_OK);
  void* since = nullptr;
  ASSERT_EQ(list->QueryInterface(IID_IDisplayListSince, &since), S_OK);
  // Any name not listed falls through to errorInfo, so a row with a new interface needs its own
  // branch here.
  auto pointerOf = [&](const std::string& name) -> void* {
    if (name == "IUnknown") return identity;
    if (name == "IDisplayList") return list;
    if (name == "IPersistFile") return persistFile;
    if (name == "IDisplayListPolyline") return polyline;
    if (name == "IDisplayListSince") return since;
    return errorInfo;
  };
  for (const Case& c : cases) {
    // Starts as a pointer that is not null, so the null expected after a refusal must have been
    // written by QueryInterface.
    void* p = reinterpret_cast<void*>(1);
    EXPECT_EQ(list->QueryInterface(c.iid, &p), c.hr) << c.name;
    if (c.sameAs == nullptr) {
      EXPECT_EQ(p, nullptr) << c.name;
      continue;
    }
    EXPECT_EQ(p, pointerOf(c.sameAs)) << c.name;
    // Every interface leads back to the same identity.
    IUnknown* back = nullptr;
    // Treating the void pointer as IUnknown works because each COM interface begins with the three
    // IUnknown methods.
    static_cast<IUnknown*>(p)->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&back));
    EXPECT_EQ(back, identity) << c.name;
    // Both references taken in this round are given back, otherwise the final count at the end of
    // the test would not reach zero.
    back->Release();
    static_cast<IUnknown*>(p)->Release();
  }

  auto* persist = static_cast<IPersistFile*>(persistFile);
  CLSID clsid;
  EXPECT_EQ(persist->GetClassID(&clsid), S_OK);
  // FormatGuid writes capital letters, so the text differs from kClassKey in the case of 4A4C.
  EXPECT_EQ(FormatGuid(clsid), "{439A6242-364D-4A4C-80CF-A48382A5748B}");
  EXPECT_EQ(persist->Load(u"x.vyn", 0), E_NOTIMPL);
  EXPECT_EQ(persist->Save(u"x.vyn", true), E_NOTIMPL);
  EXPECT_EQ(persist->IsDirty(), E_NOTIMPL);
  auto* support = static_cast<ISupportErrorInfo*>(errorInfo);
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IDisplayList), S_OK);
  // S_FALSE is a success code, so callers must compare with S_OK and not merely test for failure.
  EXPECT_EQ(support->InterfaceSupportsErrorInfo(IID_IDisplayListExport), S_FALSE);

  // Late binding: names give dispatch ids; invocation by them is refused.
  struct Name {
    const char16_t* name;
    HRESULT hr;
    DISPID id;
  };
  // The lower-case "entityredraw" still finds id 11, so names are matched without regard to case.
  const Name names[] = {{u"Size", S_OK, 1},          {u"entityredraw", S_OK, 11},
                        {u"Export", S_OK, 35},       {u"HashRedrawWidth", S_OK, 34},
                        {u"Nothing", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN}};
  for (const Name& n : names) {
    // Set to 0 first, so that DISPID_UNKNOWN for the unknown name must come from the call.
    DISPID id = 0;
    EXPECT_EQ(list->GetIDsOfNames(IID_IUnknown, &n.name, 1, 0x409, &id), n.hr);
    EXPECT_EQ(id, n.id);
  }
  EXPECT_EQ(list->Invoke(1, IID_IUnknown, 0x409, 1, nullptr, nullptr, nullptr, nullptr), E_NOTIMPL);

  // One release for each interface pointer queried before the loop. The list's own reference goes
  // last and must bring the count to zero.
  persist->Release();
  support->Release();
  static_cast<IDisplayListPolyline*>(polyline)->Release();
  static_cast<IDisplayListSince*>(since)->Release();
  identity->Release();
  EXPECT_EQ(list->Release(), 0u);
}

TEST_F(DisplayListCom, APolylineIsRecordedAsItsLinesAndBadArgumentsAreRefused) {
  ASSERT_EQ(registerServer_(), S_OK);
  IDisplayList* list = Create();
  ASSERT_NE(list, nullptr);
  IDisplayListPolyline* poly = nullptr;
  ASSERT_EQ(list->QueryInterface(IID_IDisplayListPolyline, reinterpret_cast<void**>(&poly)), S_OK);
  // Three sides of a square: four points make three lines, and no closing line back to (0, 0) is
  // added.
  const std::int32_t xs[] = {0, 100, 100, 0}, ys[] = {0, 0, 100, 100};
  EXPECT_EQ(poly->DrawPolyline(-1, xs, ys), E_INVALIDARG);
  EXPECT_EQ(poly->DrawPolyline(4, nullptr, ys), E_POINTER);
  EXPECT_EQ(poly->DrawPolyline(4, xs, nullptr), E_POINTER);
  // With a count of zero the arrays are not needed, so null is accepted; with four points it is
  // refused.
  EXPECT_EQ(poly->DrawPolyline(0, nullptr, nullptr), S_OK);
  EXPECT_EQ(poly->DrawPolyline(1, xs, ys), S_OK);  // a single point draws no line
  ExportClient before;
  gdi::RECT page{0, 1000, 1000, 0};
  EXPECT_EQ(list->Export(&before, &page, 0, 0, 1), S_OK);
  // Shows that the refused calls and the two short ones recorded nothing, so the single call seen
  // later comes from the full polyline.
  EXPECT_TRUE(before.calls.empty());
  EXPECT_EQ(list->SetColor(2), S_OK);
  EXPECT_EQ(poly->DrawPolyline(4, xs, ys), S_OK);
  ExportClient client;
  EXPECT_EQ(list->Export(&client, &page, 0, 0, 1), S_OK);
  ASSERT_EQ(client.calls.size(), 1u);
  EXPECT_EQ(client.calls[0].color, 2);
  // Origin 0 and divisor 1 leave the coordinates unchanged, and the three lines arrive joined in
  // one call.
  EXPECT_EQ(client.calls[0].points, (std::vector<gdi::POINT>{{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
  poly->Release();
  EXPECT_EQ(list->Release(), 0u);
}

TEST_F(DisplayListCom, AggregatedObjectDelegatesToItsOuter) {
  ASSERT_EQ(registerServer_(), S_OK);
  IClassFactory* factory = nullptr;
  ASSERT_EQ(CoGetClassObject(CLSID_DisplayList, CLSCTX_INPROC_SERVER, IID_IClassFactory,
                             reinterpret_cast<void**>(&factory)),
            S_OK);
  Outer outer;
  void* p = nullptr;
  // An aggregating caller may ask only for IUnknown at creation, since it needs the inner object's
  // own unknown to control its lifetime.
  EXPECT_EQ(factory->CreateInstance(&outer, IID_IDisplayList, &p), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(p, nullptr);

  IUnknown* inner = nullptr;
  // This pointer does not delegate: it counts on the inner object and answers QueryInterface
  // itself, while all other interfaces pass both on to the outer object.
  ASSERT_EQ(factory->CreateInstance(&outer, IID_IUnknown, reinterpret_cast<void**>(&inner)), S_OK);
  IDisplayList* list = nullptr;
  ASSERT_EQ(inner->QueryInterface(IID_IDisplayList, reinterpret_cast<void**>(&list)), S_OK);
  EXPECT_EQ(outer.refs, 2u);  // the interface counts on the outer object
  EXPECT_EQ(list->DrawLine(0, 0, 10, 10), S_OK);
  void* none = nullptr;
  EXPECT_EQ(list->QueryInterface(IID_IPersist, &none), E_NOINTERFACE);  // asked of the outer
  // Drops the outer count from 2 back to 1. The inner object lives on, held by inner, and so the
  // module still counts as in use.
  list->Release();
  EXPECT_EQ(outer.refs, 1u);
  EXPECT_EQ(canUnloadNow_(), S_FALSE);
  // Releases the last hold on the inner object. The outer object is untouched and must still exist
  // at this point, as the interfaces handed out relied on it.
  EXPECT_EQ(inner->Release(), 0u);
  EXPECT_EQ(canUnloadNow_(), S_OK);
  factory->Release();
}

TEST_F(DisplayListCom, RegsvrToolRegistersAndUnregisters) {
  const fs::path tool = BuildDir() / "platform" / "tools" / "regsvr" / "regsvr";
  ASSERT_TRUE(fs::exists(tool));
  auto run = [&](const std::string& args) {
    // The tool runs in a child process with its output thrown away, so only the exit code is
    // judged. A child ended by a signal has no exit code and is reported as -1.
    const int status = std::system((tool.string() + " " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  // The exit code tells wrong usage, 2, from a library that cannot be registered, 1.
  EXPECT_EQ(run(""), 2);
  EXPECT_EQ(run((dir_ / "missing.so").string()), 1);
  EXPECT_EQ(run(LibraryPath().string()), 0);
  // Reads in this process what the child wrote, so both must be working on the registry folder set
  // up by the fixture.
  EXPECT_EQ(Read("LUMIVAR.VYNDL\\CurVer"), "LUMIVAR.VYNDL.3");
  EXPECT_EQ(run("-u " + LibraryPath().string()), 0);
  EXPECT_FALSE(Exists(kClassKey));
}
