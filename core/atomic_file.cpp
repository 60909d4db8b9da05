/*
 * Passes the bytes to a QSaveFile and turns a failed open, write or commit into a FileError
 * carrying the path and Qt's error text.
 */
#include "core/atomic_file.h"

#include <QSaveFile>
#include <QString>

#include "platform/errors.h"

namespace numora {

AtomicFileWriter::AtomicFileWriter(const std::string& path)
    : path_(path), file_(std::make_unique<QSaveFile>(QString::fromStdString(path))) {
  if (!file_->open(QIODevice::WriteOnly)) {
    throw FileError("Cannot create file \"" + path_ + "\". " + file_->errorString().toStdString());
  }
}

// Defined here, where QSaveFile is a complete type, because the header only declares it and
// unique_ptr must be able to delete it.
AtomicFileWriter::~AtomicFileWriter() = default;

void AtomicFileWriter::Fail() {
  throw FileError("Write error on file \"" + path_ + "\". " + file_->errorString().toStdString());
}

void AtomicFileWriter::Write(std::string_view bytes) {
  const auto size = static_cast<qint64>(bytes.size());
  // A short count is treated as a failure just like the -1 of an error.
  if (file_->write(bytes.data(), size) != size) Fail();
}

void AtomicFileWriter::Commit() {
  if (!file_->commit()) Fail();
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  AtomicFileWriter writer(path);
  writer.Write(bytes);
  writer.Commit();
}

}  // namespace numora
