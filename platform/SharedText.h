/*
 * Keeps each non-empty text in a reference-counted block and hands out one-pointer handles to it;
 * a null pointer stands for the empty text. Building or assigning from characters goes through
 * Make, which looks among the texts last used on the thread before it allocates, while copying a
 * handle only raises the count. Reads of the characters go through str(), so they work alike on a
 * held text and on the empty one. A block's text never changes, so handles on different threads
 * may share it, but one handle needs outside locking if a thread changes it while another uses it.
 */
#pragma once
// SharedText: an immutable text held by one pointer, for records that carry several texts
// most of which are empty or equal across records. Empty costs no allocation; equal texts
// set one after another on a thread share one copy. It reads as a const std::string& and is
// assigned from strings, so code written for a std::string member reads it unchanged.
#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

class SharedText {
 public:
  using size_type = std::string::size_type;
  static constexpr size_type npos = std::string::npos;

  SharedText() noexcept = default;
  SharedText(std::string_view text) : rep_(Make(text)) {}
  SharedText(const std::string& text) : SharedText(std::string_view(text)) {}
  SharedText(const char* text) : SharedText(std::string_view(text)) {}
  SharedText(const SharedText& other) noexcept : rep_(other.rep_) { Retain(rep_); }
  SharedText(SharedText&& other) noexcept : rep_(std::exchange(other.rep_, nullptr)) {}
  ~SharedText() { Release(rep_); }

  SharedText& operator=(const SharedText& other) noexcept {
    // Retained before the old block is released: when a handle with the only reference is assigned
    // to itself, the count goes 1, 2, 1 instead of reaching 0 and deleting the text.
    Retain(other.rep_);
    Release(std::exchange(rep_, other.rep_));
    return *this;
  }
  SharedText& operator=(SharedText&& other) noexcept {
    if (this != &other) Release(std::exchange(rep_, std::exchange(other.rep_, nullptr)));
    return *this;
  }
  // The temporary copies or finds the text before the old block is let go, so the argument may be
  // a view into this handle's own text.
  SharedText& operator=(std::string_view text) { return *this = SharedText(text); }
  SharedText& operator=(const std::string& text) { return *this = SharedText(text); }
  SharedText& operator=(const char* text) { return *this = SharedText(text); }

  // The reference lasts only while some holder keeps the block; assigning to this handle may end
  // it.
  const std::string& str() const noexcept { return rep_ ? rep_->text : Empty(); }
  operator const std::string&() const noexcept { return str(); }
  operator std::string_view() const noexcept { return str(); }

  // Enough as a test because Make returns null for an empty text, so no block holds one.
  bool empty() const noexcept { return rep_ == nullptr; }
  size_type size() const noexcept { return str().size(); }
  size_type length() const noexcept { return str().size(); }
  const char* c_str() const noexcept { return str().c_str(); }
  const char* data() const noexcept { return str().data(); }
  char operator[](size_type i) const { return str()[i]; }
  char front() const { return str().front(); }
  char back() const { return str().back(); }
  std::string::const_iterator begin() const noexcept { return str().begin(); }
  std::string::const_iterator end() const noexcept { return str().end(); }
  std::string substr(size_type pos = 0, size_type n = npos) const { return str().substr(pos, n); }
  size_type find(std::string_view s, size_type pos = 0) const noexcept { return str().find(s, pos); }
  size_type find(char c, size_type pos = 0) const noexcept { return str().find(c, pos); }
  size_type rfind(std::string_view s, size_type pos = npos) const noexcept { return str().rfind(s, pos); }
  size_type rfind(char c, size_type pos = npos) const noexcept { return str().rfind(c, pos); }
  bool starts_with(std::string_view s) const noexcept { return str().starts_with(s); }
  bool ends_with(std::string_view s) const noexcept { return str().ends_with(s); }
  int compare(std::string_view s) const noexcept { return str().compare(s); }

  // True when both hold the same copy (or both are empty).
  bool SharesWith(const SharedText& other) const noexcept { return rep_ == other.rep_; }

  friend bool operator==(const SharedText& a, const SharedText& b) noexcept {
    // The pointer test is only a shortcut: equal texts made on different threads, or far apart on
    // one, sit in separate blocks.
    return a.rep_ == b.rep_ || a.str() == b.str();
  }
  friend bool operator==(const SharedText& a, std::string_view b) noexcept { return a.str() == b; }
  friend bool operator==(const SharedText& a, const std::string& b) noexcept { return a.str() == b; }
  friend bool operator==(const SharedText& a, const char* b) noexcept { return a.str() == b; }
  friend std::strong_ordering operator<=>(const SharedText& a, std::string_view b) noexcept {
    return std::string_view(a.str()) <=> b;
  }
  friend std::string operator+(const SharedText& a, std::string_view b) { return a.str() + std::string(b); }
  friend std::string operator+(std::string_view a, const SharedText& b) { return std::string(a) + b.str(); }
  friend std::string operator+(const SharedText& a, const char* b) { return a.str() + b; }
  friend std::string operator+(const char* a, const SharedText& b) { return a + b.str(); }
  friend std::string operator+(const SharedText& a, const std::string& b) { return a.str() + b; }
  friend std::string operator+(const std::string& a, const SharedText& b) { return a + b.str(); }
  friend std::ostream& operator<<(std::ostream& out, const SharedText& t) { return out << t.str(); }

 private:
  struct Rep {
    explicit Rep(std::string_view t) : text(t) {}
    std::atomic<std::uint32_t> refs{1};
    const std::string text;
  };

  static const std::string& Empty() noexcept {
    static const std::string empty;
    return empty;
  }
  static void Retain(Rep* rep) noexcept {
    // Relaxed order is enough, as the caller already has a reference that keeps the block alive.
    if (rep) rep->refs.fetch_add(1, std::memory_order_relaxed);
  }
  static void Release(Rep* rep) noexcept {
    // fetch_sub returns the count before the decrement, so 1 means this was the last reference.
    // The acquire and release order puts other threads' uses of the text before the delete.
    if (rep && rep->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete rep;
  }

  // The texts last used on this thread, most recent first, shared by the next equal ones:
  // records are mostly filled one after another with the same font, prefix or suffix.
  struct Recent {
    static constexpr int kSize = 4;
    Rep* reps[kSize] = {};
    // Drops only the list's own references; a block still held by handles outlives the thread.
    ~Recent() {
      for (Rep* r : reps) Release(r);
    }
  };

  static Rep* Make(std::string_view text) {
    if (text.empty()) return nullptr;
    thread_local Recent recent;
    Rep** reps = recent.reps;
    int at = 0;
    while (at < Recent::kSize && !(reps[at] && reps[at]->text == text)) ++at;
    Rep* rep = nullptr;
    if (at < Recent::kSize) {
      rep = reps[at];
    } else {
      rep = new Rep(text);
      at = Recent::kSize - 1;
      // The new block's first reference belongs to the list, and the least recent entry gives up
      // its slot. It is released only after the copy above, so the text may be a view into it.
      Release(std::exchange(reps[at], rep));
    }
    // Moves the used entry to the front and the ones before it back by one: with A, B, C, D and a
    // hit on C, the list becomes C, A, B, D.
    for (; at > 0; --at) std::swap(reps[at], reps[at - 1]);
    // A second reference, for the handle being built; a new block leaves here with a count of 2.
    Retain(rep);
    return rep;
  }

  Rep* rep_ = nullptr;
};

}  // namespace platform
