#include "core/atomic_file.h"

#include <QSaveFile>
#include <QString>

#include "platform/errors.h"

namespace numora {

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  QSaveFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly)) {
    throw FileError("Cannot create file \"" + path + "\". " + file.errorString().toStdString());
  }
  const auto size = static_cast<qint64>(bytes.size());
  if (file.write(bytes.data(), size) != size || !file.commit()) {
    throw FileError("Write error on file \"" + path + "\". " + file.errorString().toStdString());
  }
}

}  // namespace numora
