#include "app/startWarmUp.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <system_error>

#include "platform/ui/fonts.h"

namespace startwarmup {

namespace {

// The format of a one-pixel PNG, asked without naming it: the reader loads every image
// format plugin to try it, as the first icon read from a file does.
void LoadImageFormatPlugins() {
  QByteArray png = QByteArray::fromBase64(
      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==");
  QBuffer device(&png);
  if (!device.open(QIODevice::ReadOnly)) return;
  QImageReader reader(&device);
  (void)reader.format();
}

}  // namespace

std::jthread Start() {
  try {
    return std::jthread([] {
      fonts::LoadConfiguration();
      LoadImageFormatPlugins();
    });
  } catch (const std::system_error&) {
    return {};
  }
}

}  // namespace startwarmup
