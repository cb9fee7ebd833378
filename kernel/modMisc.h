#pragma once
// modMisc: units, line styles, text escapes and XML helpers. Each group has its own header.
