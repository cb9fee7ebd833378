#pragma once
// modMisc: units, line styles, text escapes and XML helpers. Each group has its own header.
#include "kernel/units.h"
#include "kernel/lineStyles.h"
#include "kernel/textEscapes.h"
#include "kernel/xmlHelpers.h"
#include "kernel/collectEntityId.h"
