#pragma once
// The runtime error of the program: a number and a description, as the user sees them.
#include <exception>
#include <string>

namespace platform {

// Error numbers the program raises or tests for.
namespace ErrNo {
constexpr int InvalidProcedureCall = 5;
constexpr int Overflow = 6;
constexpr int SubscriptOutOfRange = 9;
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
constexpr int ObjectNotSet = 91;
constexpr int KeyExists = 457;
constexpr int Cancel = 32755;           // a common dialog's Cancel
constexpr int ObjectError = -2147221504; // base of user-defined object errors
}  // namespace ErrNo

class Error : public std::exception {
 public:
  Error(int number, std::string description);
  explicit Error(int number);  // with the standard description of the number

  int Number() const noexcept { return number_; }
  const std::string& Description() const noexcept { return description_; }
  const char* what() const noexcept override { return description_.c_str(); }

 private:
  int number_;
  std::string description_;
};

// The standard description of an error number ("Overflow", "Type mismatch", ...).
std::string StandardDescription(int number);

[[noreturn]] void Raise(int number);
[[noreturn]] void Raise(int number, std::string description);

// Number and description of any caught exception: an Error gives its own; anything else
// is reported as error 5 with the exception's text (std::bad_alloc as error 7).
int NumberOf(const std::exception& e) noexcept;
std::string DescriptionOf(const std::exception& e);

}  // namespace platform
