/*
 * Sends synthetic mouse and key events to a GridView and compares the start, end and current
 * cells, the selection rectangle and the document's text with what a user would expect. Cells are
 * in document coordinates, column first and data from 1, and rectangles exclude their right and
 * bottom edges. A test usually builds a Shown, turns cells into viewport points with Center, and
 * acts through Drag or EditCell, which need the view exposed and the cell on screen. Document
 * changes are made directly on the document, and the view must follow them.
 */
#include "platform/grid_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "platform/scripted_ui.h"

// Lets QVariant carry these types, which the test-data columns and the recorded signal arguments
// rely on. The macro has to stand at global scope, outside the namespace.
Q_DECLARE_METATYPE(numora::GridCell)
Q_DECLARE_METATYPE(numora::GridRect)

namespace QTest {
// QCOMPARE prints failing values through this. The test library frees the result with delete[], so
// the text must be a qstrdup copy, not a pointer into the temporary byte array.
template <>
char* toString(const numora::GridCell& cell) {
  return qstrdup(QString("(%1, %2)").arg(cell.col).arg(cell.row).toUtf8().constData());
}
template <>
char* toString(const numora::GridRect& rect) {
  return qstrdup(QString("{L %1, T %2, R %3, B %4}")
                     .arg(rect.Left)
                     .arg(rect.Top)
                     .arg(rect.Right)
                     .arg(rect.Bottom)
                     .toUtf8()
                     .constData());
}
}  // namespace QTest

namespace numora {

class GridViewTest : public QObject {
  Q_OBJECT

 private:
  // A shown view over a fresh document of the given size.
  struct Shown {
    // Must stay above the view: members are built in this order and destroyed in reverse, so the
    // document exists for the view's whole life.
    GridDocument doc;
    GridView view;
    Shown(int cols, int rows) : doc(cols, rows), view(doc) {
      view.resize(900, 700);
      view.show();
      // Mouse positions come from the laid-out cells, so the window has to be on screen before a
      // test asks for them.
      QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
  };

  // Subtracts the header row and column and swaps the order: cell {2, 3} is model index (2, 1).
  // The point is in viewport coordinates, as the mouse helpers expect.
  static QPoint Center(const GridView& view, GridCell cell) {
    return view.visualRect(view.model()->index(cell.row - 1, cell.col - 1)).center();
  }

  // The events go to the viewport, because an item view receives its mouse input there and not on
  // its outer frame. When both cells are the same, the moves stay on one point and the drag acts
  // as a click.
  static void Drag(GridView& view, GridCell from, GridCell to) {
    QWidget* port = view.viewport();
    QTest::mousePress(port, Qt::LeftButton, {}, Center(view, from));
    // Through the cell between, as a hand would.
    QTest::mouseMove(port, (Center(view, from) + Center(view, to)) / 2);
    QTest::mouseMove(port, Center(view, to));
    QTest::mouseRelease(port, Qt::LeftButton, {}, Center(view, to));
  }

 private slots:
  void initTestCase() { qRegisterMetaType<GridCell>(); }

  void DragReportsStartEndRectangleAndCurrentCell_data() {
    QTest::addColumn<GridCell>("from");
    QTest::addColumn<GridCell>("to");
    QTest::addColumn<GridRect>("rect");
    QTest::newRow("down and right") << GridCell{2, 3} << GridCell{4, 6} << GridRect{2, 3, 5, 7};
    // Dragging backwards must still give an ordered rectangle: columns 4 to 2 and rows 6 to 3
    // become left 2, top 3, right 4 + 1 = 5, bottom 6 + 1 = 7. Start and end keep the direction of
    // the drag.
    QTest::newRow("up and left") << GridCell{4, 6} << GridCell{2, 3} << GridRect{2, 3, 5, 7};
    QTest::newRow("down and left") << GridCell{5, 2} << GridCell{3, 4} << GridRect{3, 2, 6, 5};
    QTest::newRow("up and right") << GridCell{2, 5} << GridCell{6, 1} << GridRect{2, 1, 7, 6};
    QTest::newRow("along one row, leftwards") << GridCell{6, 4} << GridCell{1, 4} << GridRect{1, 4, 7, 5};
    QTest::newRow("single cell") << GridCell{3, 3} << GridCell{3, 3} << GridRect{3, 3, 4, 4};
  }

  void DragReportsStartEndRectangleAndCurrentCell() {
    QFETCH(GridCell, from);
    QFETCH(GridCell, to);
    QFETCH(GridRect, rect);
    Shown g(21, 41);
    QList<GridCell> downs, ups;
    connect(&g.view, &GridView::CellMouseDown, [&](GridCell cell, Qt::MouseButton button) {
      QCOMPARE(button, Qt::LeftButton);
      downs << cell;
    });
    connect(&g.view, &GridView::CellMouseUp, [&](GridCell cell, Qt::MouseButton) { ups << cell; });

    Drag(g.view, from, to);

    // However many moves lie between, one press and one release are reported, and the current cell
    // follows the end of the drag.
    QCOMPARE(downs, QList<GridCell>{from});
    QCOMPARE(ups, QList<GridCell>{to});
    QCOMPARE(g.view.StartCell(), from);
    QCOMPARE(g.view.EndCell(), to);
    QCOMPARE(g.view.SelectionRect(), rect);
    QCOMPARE(g.view.CurrentCell(), to);
  }

  void MouseDownReportsTheStartBeforeTheDragMoves() {
    Shown g(21, 41);
    // Column 0, row 0 is no data cell, so this value would remain if the handler never ran.
    GridCell at_down{0, 0};
    // Reads the view from inside the signal: the start has to be stored before CellMouseDown is
    // emitted, or a handler sees the previous selection.
    connect(&g.view, &GridView::CellMouseDown, [&] { at_down = g.view.StartCell(); });
    QTest::mousePress(g.view.viewport(), Qt::LeftButton, {}, Center(g.view, {7, 9}));
    QCOMPARE(at_down, (GridCell{7, 9}));
    QCOMPARE(g.view.EndCell(), (GridCell{7, 9}));
    QTest::mouseRelease(g.view.viewport(), Qt::LeftButton, {}, Center(g.view, {7, 9}));
  }

  void ShiftClickAndShiftArrowsExtendFromTheStart() {
    Shown g(21, 41);
    QTest::mouseClick(g.view.viewport(), Qt::LeftButton, {}, Center(g.view, {5, 6}));
    // Shift moves only the end; the start stays as the anchor. From (5, 6) back to (2, 3) the
    // rectangle spans columns 2-5 and rows 3-6.
    QTest::mouseClick(g.view.viewport(), Qt::LeftButton, Qt::ShiftModifier, Center(g.view, {2, 3}));
    QCOMPARE(g.view.StartCell(), (GridCell{5, 6}));
    QCOMPARE(g.view.EndCell(), (GridCell{2, 3}));
    QCOMPARE(g.view.SelectionRect(), (GridRect{2, 3, 6, 7}));

    // A plain click drops the old anchor, so the arrows below extend from (2, 2).
    QTest::mouseClick(g.view.viewport(), Qt::LeftButton, {}, Center(g.view, {2, 2}));
    QTest::keyClick(&g.view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&g.view, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(g.view.StartCell(), (GridCell{2, 2}));
    QCOMPARE(g.view.EndCell(), (GridCell{3, 3}));
    QCOMPARE(g.view.SelectionRect(), (GridRect{2, 2, 4, 4}));
  }

  void OtherButtonsAndClicksBesideTheCellsKeepTheSelection() {
    Shown g(4, 4);  // 3 x 3 cells, far smaller than the view
    Drag(g.view, {1, 1}, {2, 3});
    QSignalSpy downs(&g.view, &GridView::CellMouseDown);
    QSignalSpy ups(&g.view, &GridView::CellMouseUp);

    QTest::mouseClick(g.view.viewport(), Qt::RightButton, {}, Center(g.view, {3, 1}));
    QTest::mouseClick(g.view.viewport(), Qt::LeftButton, {}, QPoint(850, 600));  // no cell there

    QCOMPARE(g.view.StartCell(), (GridCell{1, 1}));
    QCOMPARE(g.view.EndCell(), (GridCell{2, 3}));
    QCOMPARE(g.view.SelectionRect(), (GridRect{1, 1, 3, 4}));
    // The handlers still hear every press and release.
    QCOMPARE(downs.count(), 2);
    QCOMPARE(ups.count(), 2);
    QCOMPARE(downs[0][1].value<Qt::MouseButton>(), Qt::RightButton);
    // The right click was on (3, 1), yet its release reports (2, 3), the end of the kept
    // selection, and not the cell under the pointer.
    QCOMPARE(ups[0][0].value<GridCell>(), (GridCell{2, 3}));
  }

  void DragPastTheLastCellEndsOnTheLastCellReached() {
    Shown g(4, 4);
    QWidget* port = g.view.viewport();
    QTest::mousePress(port, Qt::LeftButton, {}, Center(g.view, {1, 1}));
    QTest::mouseMove(port, Center(g.view, {3, 3}));
    // This point is far outside the 3 x 3 cells, so the move must leave the end at (3, 3) instead
    // of clearing it or making it invalid.
    QTest::mouseMove(port, QPoint(850, 600));
    QTest::mouseRelease(port, Qt::LeftButton, {}, QPoint(850, 600));
    QCOMPARE(g.view.StartCell(), (GridCell{1, 1}));
    QCOMPARE(g.view.EndCell(), (GridCell{3, 3}));
    QCOMPARE(g.view.SelectionRect(), (GridRect{1, 1, 4, 4}));
  }

  void SelectAllCoversEveryDataCellAndKeepsTheCurrentCell() {
    Shown g(21, 41);
    QTest::mouseClick(g.view.viewport(), Qt::LeftButton, {}, Center(g.view, {4, 5}));
    g.view.SelectAll();
    // The data cells are columns 1-20 and rows 1-40; with exclusive edges the right and bottom
    // equal the document's own sizes.
    QCOMPARE(g.view.SelectionRect(), (GridRect{1, 1, 21, 41}));
    QCOMPARE(g.view.CurrentCell(), (GridCell{4, 5}));

    // Puts the current cell inside the coming selection, away from its corners. It then cannot
    // serve as the anchor, and the start falls back to the top left.
    QTest::mouseClick(g.view.viewport(), Qt::LeftButton, {}, Center(g.view, {2, 2}));
    QTest::keyClick(&g.view, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(g.view.SelectionRect(), (GridRect{1, 1, 21, 41}));
    QCOMPARE(g.view.StartCell(), (GridCell{1, 1}));  // the current cell is no corner
  }

  void ProgrammaticSelectionIsClampedToTheCells() {
    Shown g(6, 5);  // 5 x 4 cells
    // A new view already has its first cell current and selected, before any input.
    QCOMPARE(g.view.CurrentCell(), (GridCell{1, 1}));
    QCOMPARE(g.view.SelectionRect(), (GridRect{1, 1, 2, 2}));
    g.view.SetSelectionRect({4, 2, 9, 9});
    // Right and bottom 9 are cut to 6 and 5, one past the last column and row. EndCell is
    // inclusive, hence (5, 4) below.
    QCOMPARE(g.view.SelectionRect(), (GridRect{4, 2, 6, 5}));
    QCOMPARE(g.view.StartCell(), (GridCell{4, 2}));
    QCOMPARE(g.view.EndCell(), (GridCell{5, 4}));
    // Each coordinate is raised to 1 on its own, and setting the current cell also collapses the
    // selection to it.
    g.view.SetCurrentCell({0, -3});
    QCOMPARE(g.view.CurrentCell(), (GridCell{1, 1}));
    QCOMPARE(g.view.SelectionRect(), (GridRect{1, 1, 2, 2}));
  }

  void CurrentCellAndSelectionSurviveRowAndColumnChanges() {
    Shown g(21, 41);
    Drag(g.view, {2, 2}, {4, 5});
    // An insertion resets the model, which by itself would clear a view's selection, so the view
    // has to restore it. It is kept by position: the same coordinates stay selected although the
    // contents below row 1 moved down.
    g.doc.InsertRows(1, 2);
    QCOMPARE(g.view.CurrentCell(), (GridCell{4, 5}));
    QCOMPARE(g.view.SelectionRect(), (GridRect{2, 2, 5, 6}));
    QCOMPARE(g.view.model()->rowCount(), 42);

    g.doc.Resize(4, 4);  // 3 x 3 cells left
    // Both parts are clamped to what is left: current (4, 5) becomes (3, 3), and the rectangle's
    // right 5 and bottom 6 become 4.
    QCOMPARE(g.view.CurrentCell(), (GridCell{3, 3}));
    QCOMPARE(g.view.SelectionRect(), (GridRect{2, 2, 4, 4}));
  }

  void ColumnWidthAndRowHeight() {
    Shown g(6, 5);
    for (int col = 1; col <= 5; ++col) QCOMPARE(g.view.ColWidth(col), 73);
    QCOMPARE(g.view.DefaultColWidth(), 73);
    QCOMPARE(g.view.DefaultRowHeight(), 24);
    // Header sections count from zero, so this is column 2. Setting the default below must
    // override it too.
    g.view.horizontalHeader()->resizeSection(1, 200);  // a column widened by hand

    g.view.SetDefaultColWidth(120);
    g.view.SetDefaultRowHeight(30);
    for (int col = 1; col <= 5; ++col) QCOMPARE(g.view.ColWidth(col), 120);
    for (int row = 1; row <= 4; ++row) QCOMPARE(g.view.RowHeight(row), 30);

    // Five data columns plus three make 8. The widths must hold after the model reset that an
    // insertion causes.
    g.doc.InsertCols(2, 3);  // new columns take the default too
    for (int col = 1; col <= 8; ++col) QCOMPARE(g.view.ColWidth(col), 120);
    // A tiny width must be taken as given, not raised to a header's minimum section size.
    g.view.SetDefaultColWidth(5);
    QCOMPARE(g.view.ColWidth(8), 5);
  }

 private:
  // Double-click, type, Enter, as a hand edits a cell; false when no editor
  // opened or it did not close.
  template <class Type>
  static bool EditCell(Shown& g, GridCell cell, Type&& type) {
    QTest::mouseClick(g.view.viewport(), Qt::LeftButton, {}, Center(g.view, cell));
    QTest::mouseDClick(g.view.viewport(), Qt::LeftButton, {}, Center(g.view, cell));
    QList<QLineEdit*> editors = g.view.viewport()->findChildren<QLineEdit*>();
    editors.removeIf([](const QLineEdit* e) { return !e->isVisible(); });  // closed, not yet deleted
    if (editors.size() != 1) return false;
    // The view may delete the editor while events are processed below; the guarded pointer then
    // turns null, which counts as closed.
    const QPointer<QLineEdit> editor = editors[0];
    type(*editor);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the delegate commits through a queued call
    return !editor || !editor->isVisible();
  }

  // Different first and last characters make a lost end or a shifted text show up in a comparison.
  // The length must be at least 1, since front() and back() need a character.
  static std::u16string LongText(std::size_t length) {
    std::u16string text(length, u'7');
    text.front() = u'1';
    text.back() = u'9';
    return text;
  }

 private slots:
  // The editor holds a long cell whole (a line edit's default limit cut it
  // to 32,767 characters when committed unchanged), and typing edits it.
  void TheEditorTakesALongCellWhole_data() {
    QTest::addColumn<int>("length");
    QTest::newRow("beyond a line edit's default") << 40'000;
    // The limit itself must still open; only longer texts are refused.
    QTest::newRow("the longest edited in place") << int(GridView::kMaxEditChars);
  }

  void TheEditorTakesALongCellWhole() {
    QFETCH(int, length);
    Shown g(4, 4);
    const std::u16string text = LongText(length);
    g.doc.SetCell(1, 1, text);
    // Nothing is typed, so this checks that opening and committing alone leave the text whole.
    QVERIFY(EditCell(g, {1, 1}, [](QLineEdit&) {}));
    QVERIFY(g.doc.CellView(1, 1) == text);

    QVERIFY(EditCell(g, {1, 1}, [](QLineEdit& editor) {
      // An editor opens with its text selected, and typing would replace it all. Moving to the end
      // without selecting makes the key append. At the longest length this gives one character
      // more than the limit, which is checked on opening and not while typing.
      editor.end(false);
      QTest::keyClicks(&editor, "5");
    }));
    QVERIFY(g.doc.CellView(1, 1) == text + u"5");
  }

  // A cell too long for the editor is not opened: a message says so, and
  // the cell keeps its text; other cells are edited as usual.
  void ACellTooLongForTheEditorIsRefusedWithAMessage() {
    QStringList failures;
    // The scripted UI and its installation are declared before the view, so they outlast it and
    // any message it shows.
    ScriptedUi ui([&](const std::string& message) { failures << QString::fromStdString(message); });
    ScopedUi installed(ui);
    Shown g(4, 4);
    const std::u16string text = LongText(4'000'000);
    g.doc.SetCell(1, 1, text);
    g.doc.SetCell(2, 1, "3.5");

    // Has to be set before the double click, because the message appears while that click is being
    // handled.
    ui.ExpectMessage("单元格有 4000000 个字符，超过格内编辑的上限 100000 个字符，不能在格内编辑；单元格没有改变。",
                     "Numora");
    QVERIFY(!EditCell(g, {1, 1}, [](QLineEdit&) {}));
    QVERIFY(ui.Verify());
    QVERIFY(g.doc.CellView(1, 1) == text);

    // A refusal must not block later edits: selecting all first makes the typed number replace
    // 3.5.
    QVERIFY(EditCell(g, {2, 1}, [](QLineEdit& editor) {
      editor.selectAll();
      QTest::keyClicks(&editor, "-2.25");
    }));
    QCOMPARE(QString::fromStdString(g.doc.Cell(2, 1)), QString("-2.25"));
    QVERIFY(g.doc.CellView(1, 1) == text);
    QCOMPARE(failures, QStringList());
  }

  void ReplacingTheDocumentShowsTheNewOne() {
    // Both documents are declared before the view and outlive it, including the one it leaves.
    GridDocument first(3, 3), second(5, 2);
    second.SetCell(4, 1, "x");
    GridView view(first);
    view.SetDocument(second);
    QCOMPARE(view.Document(), &second);
    QCOMPARE(view.model()->columnCount(), 4);
    QCOMPARE(view.model()->data(view.model()->index(0, 3)).toString(), QString("x"));
    // The first document would now have three data rows; the view must still count the single data
    // row of the second.
    first.InsertRows(0, 1);  // the old document no longer reaches the view
    QCOMPARE(view.model()->rowCount(), 1);
  }
};

}  // namespace numora

QTEST_MAIN(numora::GridViewTest)
#include "grid_view_test.moc"
