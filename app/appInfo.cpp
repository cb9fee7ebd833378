#include "app/appInfo.h"

#include <QCoreApplication>
#include <QStringList>

namespace appinfo {
namespace {

// The leading digits of a version part as a number; 0 when it has none or too many.
unsigned PartNumber(const QString& part) {
  qsizetype digits = 0;
  while (digits < part.size() && part[digits].isDigit() && part[digits].unicode() < 128) ++digits;
  bool ok = false;
  unsigned value = part.left(digits).toUInt(&ok);
  return ok ? value : 0;
}

}  // namespace

std::string Title() {
  QString name = QCoreApplication::applicationName();
  return name.isEmpty() ? std::string("Kelvaro") : name.toStdString();
}

std::string VersionText(const std::string& version) {
  QStringList parts = QString::fromStdString(version).trimmed().split(QLatin1Char('.'));
  std::string text = "Version ";
  for (int i = 0; i < 3; ++i) {
    if (i > 0) text += '.';
    text += std::to_string(i < parts.size() ? PartNumber(parts[i].trimmed()) : 0u);
  }
  return text;
}

std::string VersionText() { return VersionText(QCoreApplication::applicationVersion().toStdString()); }

}  // namespace appinfo
