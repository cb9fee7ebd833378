#pragma once
// The text that the entity information command shows for one entity: its type, defining
// points and the measures derived from them, in the drawing's display unit and precision.
// Every line ends with CR LF. Types without a description give no text at all.
#include <string>

class clsDrgEntity;

namespace entityinfo {

std::string Describe(const clsDrgEntity& entity);

}  // namespace entityinfo
