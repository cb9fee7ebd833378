#pragma once
// XML written straight as text, in the drawing file's form: no declaration, no whitespace
// between elements, an element without content closed as <name/>, attribute values in double
// quotes. Texts are escaped as the file has always had them: in attribute values & < " and
// every control character (tab and line ends too) as &#NN;, in element text & < > and the
// control characters but tab, CR and LF; every other byte (UTF-8 included) as it is. A value
// ends at its first NUL, as the file's texts always have.
#include <string>
#include <string_view>

namespace xmlText {

class Writer {
 public:
  explicit Writer(std::string& out) : out_(out) {}
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  // Starts the element name (a valid XML name) inside the one open.
  void Open(std::string_view name);
  // An attribute of the element just opened, its value escaped.
  void Attribute(std::string_view name, std::string_view value);
  // An attribute whose value needs no escaping (numbers, True and False).
  void PlainAttribute(std::string_view name, std::string_view value);
  // Text content of the open element, escaped.
  void Text(std::string_view text);
  // Ends the open element, which is name.
  void Close(std::string_view name);
  // Ends the start tag of the open element, whose content is then written apart.
  void BeginContent();

 private:
  std::string& out_;
  bool startOpen_ = false;
};

// value up to its first NUL.
std::string_view UpToNul(std::string_view value);

}  // namespace xmlText
