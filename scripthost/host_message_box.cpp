/*
 * Shows message boxes requested by extension libraries, from whichever thread they call.
 * HostMessageBox converts the texts and makes sure ShowOnThisThread runs on the GUI thread,
 * waiting for it if the caller is on another.
 */
#include "scripthost/host_message_box.h"

#include <QApplication>
#include <QThread>
#include <QWidget>

#include "extensions/common/message_box_hook.h"
#include "platform/ui_service.h"
#include "platform/utf16_convert.h"

namespace numora {

namespace {

int32_t ShowOnThisThread(const std::string& text, const std::string& caption, int32_t style) {
  MessageBoxRequest request;
  request.text = text;
  request.caption = caption;
  // The low byte selects the icon; other values keep the request's default. The owner flag is
  // tested separately.
  switch (style & 0xff) {
    case ext::kMessageBoxIconInformation:
      request.icon = MsgIcon::Information;
      break;
    case ext::kMessageBoxIconQuestion:
      request.icon = MsgIcon::Question;
      break;
    default:
      break;
  }
  // Focus widgets exist only in a widget application, hence the cast. Without a focused widget the
  // owner stays unset.
  if ((style & ext::kMessageBoxOwnedByFocus) && qobject_cast<QApplication*>(QCoreApplication::instance()))
    if (QWidget* focus = QApplication::focusWidget()) request.owner = focus->window();
  Ui().ShowMessageBox(request);
  return 1;
}

}  // namespace

extern "C" int32_t HostMessageBox(const char16_t* text, const char16_t* caption, int32_t style) {
  const std::string text8 = Utf16ToUtf8(text ? text : u"");
  const std::string caption8 = Utf16ToUtf8(caption ? caption : u"");
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() == app->thread()) return ShowOnThisThread(text8, caption8, style);
  // From the thread running a script: the box belongs to the GUI thread.
  int32_t result = 0;
  // The call blocks until the box closes, which keeps the captured locals alive. On the GUI thread
  // itself it would deadlock, so that case returned above.
  QMetaObject::invokeMethod(
      app, [&] { result = ShowOnThisThread(text8, caption8, style); }, Qt::BlockingQueuedConnection);
  return result;
}

}  // namespace numora
