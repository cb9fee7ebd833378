#pragma once
// The toolbar pictures, drawn by the program: one small picture per button tag.
#include <QIcon>
#include <string>

namespace toolbarart {

// The picture of the button with this tag ("New", "Line", "Zoom In" ...); a tag without a
// picture of its own gets its initials.
QIcon Picture(const std::string& tag);

}  // namespace toolbarart
