// The plot window's picture: captured from the canvas, saved as a bitmap
// file or put on the clipboard.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "extensions/plot2d/bmp_file.h"
#include "extensions/plot2d/plot_window.h"
#include "platform/ui_service.h"

namespace numora::plot2d {

namespace {

std::string U8(const QString& s) { return s.toStdString(); }

}  // namespace

// Returns a null image for a canvas without area, which both callers take as nothing to do.
// Format_RGB32 stores four bytes per pixel, so SavePicture can read the scan lines as QRgb.
QImage PlotWindow::Capture() {
  if (canvas_->width() <= 0 || canvas_->height() <= 0) return {};
  return canvas_->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void PlotWindow::SavePicture() {
  const QImage image = Capture();
  if (image.isNull()) return;
  FileDialogRequest request;
  request.title = "将QN2D::Plot图像保存为文件";
  request.filter = "bmp Files (*.bmp)|*.bmp|所有文件(*.*)|*.*";
  request.initial_dir = U8(QDir::currentPath());
  request.owner = this;
  const std::optional<std::string> chosen = Ui().GetSaveFileName(request);
  if (!chosen) return;
  QString path = QString::fromStdString(*chosen);
  bool appended = false;
  // "plot" becomes "plot.bmp", while "plot.png", "plot." and paths of 255 or more characters stay
  // as they are.
  if (QFileInfo(path).suffix().isEmpty() && !path.endsWith('.') && path.size() < 255) {
    path += ".bmp";
    appended = true;
  }
  // The dialog asked about a name the user typed; a name the program
  // completed is asked about here.
  if (appended && QFileInfo::exists(path) &&
      Ui().MessageBox(U8(path), "QN2D::Plot：文件已经存在。是否覆盖文件？", MsgButtons::YesNo,
                      MsgIcon::Warning, this) != MsgResult::Yes) {
    // Declining ends in the same box as a failed open; the existing file is untouched, since
    // truncation happens only at the open below.
    Ui().MessageBox(U8(path), "QN2D::Plot：创建文件失败！", MsgButtons::Ok, MsgIcon::None, this);
    return;
  }
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    Ui().MessageBox(U8(path), "QN2D::Plot：创建文件失败！", MsgButtons::Ok, MsgIcon::None, this);
    return;
  }
  // Sized from the image, not the canvas, because grab() on a scaled screen yields more pixels
  // than the widget's logical size. The cast comes first so the product is not computed in int.
  std::vector<uint32_t> pixels(static_cast<std::size_t>(image.width()) * image.height());
  // Packs the rows from the top down without padding: at width 640, pixel x 5 of row 2 lands at
  // index 1285. The mask drops the unused top byte, so 0xff102030 becomes 0x102030.
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      pixels[static_cast<std::size_t>(y) * image.width() + x] = line[x] & 0xffffff;
  }
  const std::vector<uint8_t> bytes = EncodeBmp24(image.width(), image.height(), pixels);
  // QFile buffers its output, so a full disk may show only at the flush.
  if (file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) !=
          static_cast<qint64>(bytes.size()) ||
      !file.flush()) {
    Ui().MessageBox(U8(path), "QN2D::Plot：写文件失败！", MsgButtons::Ok, MsgIcon::None, this);
  }
}

void PlotWindow::CopyPicture() {
  const QImage image = Capture();
  if (!image.isNull()) Ui().SetClipboardImage(image);
}

}  // namespace numora::plot2d
