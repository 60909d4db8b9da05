#include "core/word_report.h"

#include <QBuffer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextTable>
#include <filesystem>

#include "core/atomic_file.h"
#include "core/table_file.h"
#include "platform/errors.h"
#include "platform/ui_service.h"

namespace numora {

namespace {

QString Q(std::u16string_view text) {
  return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::string WordReportBytes(const GridDocument& grid) {
  const UsedExtent extent = FindUsedExtent(grid, ExtentPurpose::Export);
  QTextDocument document;
  if (extent.last_row > 0 && extent.last_col > 0) {
    QTextCursor cursor(&document);
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellPadding(2);
    format.setCellSpacing(0);
    format.setHeaderRowCount(1);
    QTextTable* table = cursor.insertTable(extent.last_row, extent.last_col, format);
    for (int r = 1; r <= extent.last_row; ++r) {
      for (int c = 1; c <= extent.last_col; ++c) {
        const std::u16string_view text = grid.CellView(c, r);
        if (!text.empty()) table->cellAt(r - 1, c - 1).firstCursorPosition().insertText(Q(text));
      }
    }
  }

  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QTextDocumentWriter writer(&buffer, "odf");
  if (!writer.write(&document))
    throw FileError("Cannot write the document: " + writer.device()->errorString().toStdString());
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void ExportWord(const GridDocument& grid) {
  const std::string path = (std::filesystem::current_path() / std::string(kWordReportFile)).string();
  WriteFileAtomically(path, WordReportBytes(grid));
  if (!Ui().OpenWithDesktop(path)) Ui().MessageBox(kNoWordMessage, kAppTitle, MsgButtons::Ok, MsgIcon::Error);
}

}  // namespace numora
