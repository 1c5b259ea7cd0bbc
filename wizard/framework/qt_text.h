// Texts cross into Qt here. The program keeps text as bytes; widgets show
// them decoded in the locale's encoding, as file names are, and what a user
// types comes back encoded the same way.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace qm {

inline QString ToQString(std::string_view bytes) {
  return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string ToBytes(const QString& text) {
  const QByteArray bytes = text.toLocal8Bit();
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace qm
