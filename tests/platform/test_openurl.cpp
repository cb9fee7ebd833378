/*
 * Checks that OpenURL passes an accepted address unchanged to the installed hook, raises
 * InvalidProcedureCall for a bad one before anything is recorded, and lets the hook's own error
 * through. Tests that replace the hook put the previous one back, because it outlasts the call
 * that set it.
 */
#include <gtest/gtest.h>

#include "platform/Error.h"
#include "platform/ui/dialogs.h"
#include "tests/support/errors.h"
#include "tests/support/messages.h"

namespace {

using testsupport::ErrorNumberOf;

TEST(OpenURL, GivesTheAddressToTheBrowserAsWritten) {
  dialogs::OpenURL("https://www.example.com/page?a=1");
  dialogs::OpenURL("www.example.com");  // no scheme: a web address
  EXPECT_EQ(testsupport::Urls(), (std::vector<std::string>{"https://www.example.com/page?a=1", "www.example.com"}));
}

TEST(OpenURL, RefusesAnEmptyOrMalformedAddress) {
  for (const char* address : {"", " ", "http://[::1", "http://", "www.exa mple.com"}) {
    EXPECT_EQ(ErrorNumberOf([&] { dialogs::OpenURL(address); }), platform::ErrNo::InvalidProcedureCall) << address;
  }
  EXPECT_TRUE(testsupport::Urls().empty());
}

TEST(OpenURL, AFailingBrowserReachesTheCaller) {
  dialogs::UrlHook old = dialogs::SetUrlHook([](const std::string&) { platform::Raise(5, "no browser"); });
  EXPECT_EQ(ErrorNumberOf([] { dialogs::OpenURL("www.example.com"); }), 5);
  dialogs::SetUrlHook(old);
}

TEST(OpenURL, WithoutAHookOrScreenNothingIsOpened) {
  dialogs::UrlHook old = dialogs::SetUrlHook({});
  // ErrorNumberOf gives 0 when nothing is raised, so a missing hook is silently accepted here.
  EXPECT_EQ(ErrorNumberOf([] { dialogs::OpenURL("www.example.com"); }), 0);
  dialogs::SetUrlHook(old);
  EXPECT_TRUE(testsupport::Urls().empty());
}

}  // namespace
