/*
 * Drives GridModel over a GridDocument and checks what a Qt view would read, write and hear
 * through it. Document cells are addressed as (column, row) with row 0 and column 0 holding the
 * headers, while model indexes are (row, column) from zero over the data part, so model (r, c) is
 * document (c + 1, r + 1). Reads go from the document through data() and headerData(), edits go
 * back through setData(), and document changes return as model signals. Every test declares the
 * document before the model, so the model is destroyed first.
 */
#include "platform/grid_model.h"

#include <QSignalSpy>
#include <QTest>

namespace numora {

class GridModelTest : public QObject {
  Q_OBJECT

 private slots:
  void ShowsDataCellsAndTakesHeadersFromRowAndColumnZero() {
    GridDocument doc(4, 3);  // 3 data columns, 2 data rows
    doc.SetCell(0, 0, "corner");
    doc.SetCell(1, 0, "甲");
    doc.SetCell(3, 0, "丙");
    doc.SetCell(0, 2, "第2行");
    doc.SetCell(1, 1, "1.5");
    doc.SetCell(3, 2, " x ");
    GridModel model(doc);

    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 3);
    QCOMPARE(model.data(model.index(0, 0)).toString(), QString("1.5"));
    // Row 1, column 2 of the model is document cell (3, 2); its surrounding spaces must come back
    // untrimmed.
    QCOMPARE(model.data(model.index(1, 2), Qt::EditRole).toString(), QString(" x "));
    QCOMPARE(model.data(model.index(1, 1)).toString(), QString(""));
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("甲"));
    // An empty header cell shows its number, and the document stays empty.
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("2"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QString("丙"));
    QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QString("1"));
    QCOMPARE(model.headerData(1, Qt::Vertical).toString(), QString("第2行"));
    QVERIFY(doc.Cell(2, 0).empty());
    QVERIFY(doc.Cell(0, 1).empty());
    QVERIFY(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
    QVERIFY(!model.data(model.index(0, 0), Qt::ToolTipRole).isValid());
  }

  void EditingWritesTheDocument() {
    GridDocument doc(3, 3);
    GridModel model(doc);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(model.setData(model.index(1, 0), QString("中文 2")));
    QCOMPARE(doc.Cell(1, 2), std::string("中文 2"));
    QCOMPARE(changed.count(), 1);
    // A role that is not for editing must be refused by returning false, so a view knows that
    // nothing was stored.
    QVERIFY(!model.setData(model.index(1, 0), QString("x"), Qt::DisplayRole + 100));
  }

  // A huge cell (16 MB of NULs, or a 4 MB line) shows a bounded prefix: the
  // display text never copies the whole cell; the editor still gets all of it.
  void HugeCellsShowABoundedPrefix() {
    GridDocument doc(3, 3);
    // With nothing but NULs in the cell, the length has to come from the string's size; text
    // handled as NUL-terminated would come out empty.
    doc.SetCell(1, 1, std::u16string(16u << 20, u'\0'));
    std::u16string line(4u << 20, u'7');
    // A plain cut would keep the high half as its last unit and drop the low half. The shown text
    // must therefore end one unit earlier, at kShownChars - 1 sevens.
    line[GridModel::kShownChars - 1] = u'\xD83D';  // a surrogate pair across the cut
    line[GridModel::kShownChars] = u'\xDE00';
    doc.SetCell(2, 1, line);
    doc.SetCell(1, 0, std::u16string(3u << 20, u'h'));
    GridModel model(doc);
    QCOMPARE(model.data(model.index(0, 0)).toString().size(), qsizetype(GridModel::kShownChars));
    QCOMPARE(model.data(model.index(0, 1)).toString(), QString(GridModel::kShownChars - 1, QChar(u'7')));
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString().size(), qsizetype(GridModel::kShownChars));
    QCOMPARE(model.data(model.index(0, 1), Qt::EditRole).toString().size(), qsizetype(line.size()));
    // Short texts are shown whole.
    QCOMPARE(GridModel::ShownText(u"1.5"), std::u16string_view(u"1.5"));
  }

  void AnEmptyOrHeaderOnlyDocumentShowsNoCells() {
    // One column and no rows leaves no data part; plain subtraction of the header row would give
    // -1 rows instead of 0.
    GridDocument doc(1, 0);
    GridModel model(doc);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 0);
  }

  // What each document change emits: one signal per change, dataChanged over
  // the data part, headerDataChanged for row 0 / column 0, a reset for
  // structure.
  void DocumentChangesEmitOneSignal_data() {
    // The number selects the case in the switch below; the string is every recorded signal in
    // order, joined by spaces.
    QTest::addColumn<int>("op");
    QTest::addColumn<QString>("expected");
    QTest::newRow("data cell") << 0 << "data 1,2-1,2";
    // The block of 2 rows by 3 columns lands at document column 2, row 1, covering columns 2-4 and
    // rows 1-2, which is model rows 0-1 and columns 1-3.
    QTest::newRow("block write") << 1 << "data 0,1-1,3";
    QTest::newRow("column header cell") << 2 << "hheader 2-2";
    QTest::newRow("row header cell") << 3 << "vheader 1-1";
    // The corner belongs to neither header nor to the data part, so no signal is expected and the
    // joined list is empty.
    QTest::newRow("corner cell") << 4 << "";
    QTest::newRow("clear all") << 5 << "hheader 0-3 vheader 0-4 data 0,0-4,3";
    QTest::newRow("insert rows") << 6 << "reset";
    QTest::newRow("delete columns") << 7 << "reset";
    // Cells (1, 1) and (4, 5) are merged into one bounding range, model 0,0 to 4,3, which also
    // spans cells that did not change.
    QTest::newRow("batch of edits") << 8 << "data 0,0-4,3";
    QTest::newRow("batch with resize") << 9 << "reset";
  }

  void DocumentChangesEmitOneSignal() {
    QFETCH(int, op);
    QFETCH(QString, expected);
    GridDocument doc(5, 6);  // 4 data columns, 5 data rows
    GridModel model(doc);
    QStringList seen;
    connect(&model, &QAbstractItemModel::dataChanged, [&](const QModelIndex& a, const QModelIndex& b) {
      seen << QString("data %1,%2-%3,%4").arg(a.row()).arg(a.column()).arg(b.row()).arg(b.column());
    });
    connect(&model, &QAbstractItemModel::headerDataChanged, [&](Qt::Orientation o, int first, int last) {
      seen << QString("%1header %2-%3").arg(o == Qt::Horizontal ? "h" : "v").arg(first).arg(last);
    });
    connect(&model, &QAbstractItemModel::modelReset, [&] { seen << "reset"; });
    TextBlock block(2, 3);
    switch (op) {
      case 0:
        doc.SetCell(3, 2, "x");
        break;
      case 1:
        doc.WriteBlock(2, 1, block);
        break;
      case 2:
        doc.SetCell(3, 0, "x");
        break;
      case 3:
        doc.SetCell(0, 2, "x");
        break;
      case 4:
        doc.SetCell(0, 0, "x");
        break;
      case 5:
        doc.Clear();
        break;
      case 6:
        doc.InsertRows(2, 3);
        break;
      case 7:
        doc.DeleteCols(1, 1);
        break;
      case 8: {
        // The scope ends with this case's block, so the merged signal has been sent before the
        // recorded list is compared.
        GridDocument::UpdateScope scope(doc);
        doc.SetCell(1, 1, "a");
        doc.SetCell(4, 5, "b");
        break;
      }
      case 9: {
        GridDocument::UpdateScope scope(doc);
        doc.SetCell(1, 1, "a");
        doc.Resize(3, 3);
        break;
      }
    }
    QCOMPARE(seen.join(' '), expected);
    // Five data rows plus three inserted give 8; below, four data columns less one give 3.
    if (op == 6) QCOMPARE(model.rowCount(), 8);
    if (op == 7) QCOMPARE(model.columnCount(), 3);
  }

  void ModelStopsListeningWhenDestroyed() {
    GridDocument doc(3, 3);
    { GridModel model(doc); }
    doc.SetCell(1, 1, "still fine");  // would call into the destroyed model
    QCOMPARE(doc.Cell(1, 1), std::string("still fine"));
  }
};

}  // namespace numora

QTEST_MAIN(numora::GridModelTest)
#include "grid_model_test.moc"
