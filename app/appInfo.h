#pragma once
// What the windows show of the program itself: its title, version and the maker's pages.
#include <string>

namespace appinfo {

// The maker's web page and the page of this product on it.
inline constexpr const char* MakerWebPage = "https://www.tarvellon.example/";
inline constexpr const char* MakerWebAddress = "www.tarvellon.example";  // as shown to the user
inline constexpr const char* ProductPage = "https://www.tarvellon.example/kelvaro/";

// The application's title (its name), "Kelvaro" when none is set.
std::string Title();

// "Version " and the application's major, minor and revision numbers ("Version 2.0.15").
std::string VersionText();
// The same from a version string "major.minor.revision": parts that are missing or hold
// no number count as 0, leading zeros are dropped.
std::string VersionText(const std::string& version);

}  // namespace appinfo
