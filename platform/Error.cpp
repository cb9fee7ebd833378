/*
 * Makes the errors the program throws and reads a number and a text back from a caught exception.
 * Raise throws an Error carrying the caller's text or the one StandardDescription finds; NumberOf
 * and DescriptionOf test the exception's type in the same order, so their answers match.
 */
#include "platform/Error.h"

#include <new>

namespace platform {

Error::Error(int number, std::string description)
    : number_(number), description_(std::move(description)) {}

Error::Error(int number) : Error(number, StandardDescription(number)) {}

std::string StandardDescription(int number) {
  switch (number) {
    case ErrNo::InvalidProcedureCall: return "Invalid procedure call or argument";
    case ErrNo::Overflow: return "Overflow";
    // ErrNo has no name for 7; NumberOf and DescriptionOf repeat the literal, so the three must
    // change together.
    case 7: return "Out of memory";
    case ErrNo::SubscriptOutOfRange: return "Subscript out of range";
    case ErrNo::DivisionByZero: return "Division by zero";
    case ErrNo::TypeMismatch: return "Type mismatch";
    case ErrNo::FileNotFound: return "File not found";
    case ErrNo::ObjectNotSet: return "Object variable or With block variable not set";
    case ErrNo::KeyExists: return "This key is already associated with an element of this collection";
    case ErrNo::Cancel: return "Cancel was selected.";
    // Unlisted numbers, such as 1000 or ErrNo::ObjectError, share this text.
    default: return "Application-defined or object-defined error";
  }
}

void Raise(int number) { throw Error(number); }
void Raise(int number, std::string description) { throw Error(number, std::move(description)); }

int NumberOf(const std::exception& e) noexcept {
  // Casting a pointer yields null on a mismatch; a reference cast would throw and, under noexcept,
  // terminate.
  if (auto* err = dynamic_cast<const Error*>(&e)) return err->Number();
  if (dynamic_cast<const std::bad_alloc*>(&e)) return 7;
  return ErrNo::InvalidProcedureCall;
}

std::string DescriptionOf(const std::exception& e) {
  if (auto* err = dynamic_cast<const Error*>(&e)) return err->Description();
  // The text of bad_alloc's what() varies by library, so the fixed one is used.
  if (dynamic_cast<const std::bad_alloc*>(&e)) return StandardDescription(7);
  return e.what();
}

}  // namespace platform
