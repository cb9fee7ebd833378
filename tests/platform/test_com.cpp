/*
 * Checks GUID text parsing and formatting, the turning of error numbers into HRESULTs, and how
 * CoCreateInstance fails for a class that is not registered. The two CoCreateInstance tests each
 * hold an OwnRegistryFolder for their whole body, and the second plants a FIFO in that folder
 * under the classes hive's file name.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/com.h"
#include "platform/registry.h"
#include "tests/support/registryFolder.h"

using namespace com;

TEST(Guid, ParsesTheBracedFormInEitherCase) {
  constexpr GUID g = Guid("{439A6242-364D-4a4c-80CF-A48382A5748B}");
  // The assertion holds at compile time, so Guid must stay usable in constant expressions.
  static_assert(g.Data1 == 0x439A6242 && g.Data2 == 0x364D && g.Data3 == 0x4A4C);
  EXPECT_EQ(g.Data4[0], 0x80);
  EXPECT_EQ(g.Data4[7], 0x8B);
  EXPECT_EQ(FormatGuid(g), "{439A6242-364D-4A4C-80CF-A48382A5748B}");
  EXPECT_EQ(ParseGuid(FormatGuid(g)), g);
  EXPECT_EQ(ParseGuid("{439a6242-364d-4A4C-80cf-a48382a5748b}"), g);

  // Each string breaks one rule: empty, no braces, no closing brace, a missing hyphen, text after
  // the brace, a non-hex digit, a short last group, a space for a hyphen.
  for (const char* bad : {"", "439A6242-364D-4a4c-80CF-A48382A5748B", "{439A6242-364D-4a4c-80CF-A48382A5748B",
                          "{439A6242-364D-4a4c-80CFA48382A5748B}", "{439A6242-364D-4a4c-80CF-A48382A5748B}x",
                          "{439A624G-364D-4a4c-80CF-A48382A5748B}", "{439A6242-364D-4a4c-80CF-A48382A5748}",
                          "{439A6242 364D-4a4c-80CF-A48382A5748B}"})
    EXPECT_FALSE(ParseGuid(bad).has_value()) << bad;
}

TEST(ComResults, ErrorNumbersBecomeFailures) {
  EXPECT_EQ(HResultFromError(0), S_OK);
  EXPECT_EQ(static_cast<std::uint32_t>(HResultFromError(5)), 0x80070005u);
  EXPECT_TRUE(Failed(E_FAIL));
  EXPECT_TRUE(Succeeded(S_FALSE));
}

TEST(CoCreateInstance, UnregisteredClassIsReportedAndNothingIsReturned) {
  const testsupport::OwnRegistryFolder registry;
  const GUID clsid = Guid("{12345678-1234-1234-1234-123456789ABC}");
  // Starts non-null so that the check below proves the failed call cleared it.
  IUnknown* obj = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&obj)),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, nullptr), E_POINTER);
}

TEST(CoCreateInstance, AClassesHiveThatIsAFifoReadsAsEmpty) {
  const testsupport::OwnRegistryFolder registry;
  const std::filesystem::path dir = registry.Path();
  const auto hive = dir / registry::HiveFileName(registry::HKEY_CLASSES_ROOT);
  ASSERT_EQ(::mkfifo(hive.c_str(), 0600), 0);
  // In a child that an alarm ends: opening the FIFO for reading would wait for a writer.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::alarm(30);
    // The child reports through its exit status, since a failed expectation recorded here would
    // not reach the parent's test result.
    IUnknown* obj = nullptr;
    const HRESULT hr = CoCreateInstance(Guid("{12345678-1234-1234-1234-123456789ABC}"), nullptr,
                                        CLSCTX_INPROC_SERVER, IID_IUnknown, reinterpret_cast<void**>(&obj));
    ::_exit(hr == REGDB_E_CLASSNOTREG && obj == nullptr ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // A child ended by the alarm has not exited normally, so a blocked open fails the test instead
  // of hanging it.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(std::filesystem::is_fifo(hive));
}
