/*
 * Checks RowGrid, a table view over its own row model, together with GridRow and GridTextStore,
 * which hold the texts of the rows. Rows enter by appending or by staging and showing, may be
 * sorted, taken out and put back, and have to keep their texts, row object, colours and pictures
 * all the way. Signal spies count model insertions, so adding many rows in one step is part of
 * what is tested, not just the final contents. Other tests read the model's roles, sample painted
 * pixels, or send mouse and key events to the widget.
 */
#include "platform/grid/rowgrid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QSignalSpy>
#include <QtTest>

using namespace Platform;

namespace {

// Goes through the public text() call row by row, so it sees only rows that are shown, not staged
// ones.
QStringList column(const RowGrid &grid, int c)
{
    QStringList texts;
    for (int row = 0; row < grid.rowCount(); ++row)
        texts.append(grid.text(row, c));
    return texts;
}

// Colour of the cell's pixel at (dx, middle) from its left edge.
QColor pixelOf(RowGrid &grid, const QImage &image, int row, int column, int dx = 4)
{
    // The cell's rectangle is relative to the viewport and the image covers the whole grid, so the
    // point is shifted past headers and frame before the lookup.
    const QRect rect = grid.visualRect(grid.model()->index(row, column));
    const QPoint inViewport(rect.left() + dx, rect.center().y());
    return image.pixelColor(grid.viewport()->mapTo(&grid, inViewport));
}

} // namespace

class TestRowGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsAndTexts()
    {
        RowGrid grid;
        grid.setHeadings({"Case Number", "Status"});
        QCOMPARE(grid.columnCount(), 2);
        QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(), QString("Status"));
        // Reading an empty list gives empty texts and no row object.
        QCOMPARE(grid.rowCount(), 0);
        QCOMPARE(grid.text(0, 0), QString());
        QVERIFY(!grid.rowData(0).isValid());
        // Neither call may fail or create a row when the row is absent; the count below stays 0.
        grid.setRowData(3, 1);
        grid.setCellColour(3, 0, Qt::red);
        QCOMPARE(grid.rowCount(), 0);

        QCOMPARE(grid.appendRow({"C-1", "OPEN"}), 0);
        // Attached after the first row went in, so it counts only the insertion made by
        // appendRows.
        QSignalSpy inserted(grid.model(), &QAbstractItemModel::rowsInserted);
        // One row has fewer texts than there are columns and the other has more. The first must
        // read as empty where it has no text, the second must add a column.
        Platform::GridRow second(QStringList{"C-2"}), third(QStringList{"C-3", "", "extra"});
        second.data = 2;
        third.data = 3;
        grid.appendRows({second, third});
        QCOMPARE(inserted.size(), 1); // one insertion for the lot
        QCOMPARE(grid.rowCount(), 3);
        QCOMPARE(grid.columnCount(), 3); // no text is dropped
        QCOMPARE(grid.text(1, 1), QString());
        QCOMPARE(grid.text(2, 1), QString());
        QCOMPARE(grid.text(2, 2), QString("extra"));
        QCOMPARE(grid.text(2, 9), QString());
        QCOMPARE(grid.rowData(1).toInt(), 2);

        // Only the rows go; the column added for "extra" stays.
        grid.clearRows();
        QCOMPARE(grid.rowCount(), 0);
        QCOMPARE(grid.columnCount(), 3);
        QCOMPARE(grid.text(0, 0), QString());
    }

    void sortMovesRowsWithTheirData_data()
    {
        // Qt::SortOrder travels through the data table as an int and is cast back where the sort
        // is called.
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("texts"); // column 0 after the sort

        // Texts compare as texts, as Grid's do: "10" before "9".
        QTest::newRow("ascending, case aside")
            << int(Qt::AscendingOrder) << QStringList{"10", "9", "apple", "Banana", "banana"};
        // The exact reverse of the ascending list, including "banana" and "Banana", which differ
        // only in case and therefore need a fixed order between them.
        QTest::newRow("descending")
            << int(Qt::DescendingOrder) << QStringList{"banana", "Banana", "apple", "9", "10"};
    }

    // Texts beyond ASCII sort as their UTF-16 compares: without regard to
    // case, then by case.
    void sortComparesUtf16()
    {
        // The keys include letters whose two cases lie far apart, such as ÿ (U+00FF) and Ÿ
        // (U+0178), words that differ in case alone, a character outside the 16-bit range and an
        // empty text. A comparison that folds only ASCII, or goes by bytes, would order them
        // differently.
        const QStringList keys = {QString::fromUtf8("été"),
                                  QString::fromUtf8("Œuvre"),
                                  QString::fromUtf8("ÉTÉ"),
                                  "zebra",
                                  QString::fromUtf8("Été"),
                                  QString::fromUtf8("ÿ"),
                                  QString::fromUtf8("Ÿ"),
                                  QString::fromUtf8("eté"),
                                  QString::fromUtf8("Ωmega"),
                                  QString::fromUtf8("ömega"),
                                  "",
                                  QString::fromUtf8("é😀"),
                                  QString::fromUtf8("µb"),
                                  QString::fromUtf8("Μa"),
                                  QString::fromUtf8("μc"),
                                  QString::fromUtf8("ßa"),
                                  QString::fromUtf8("ẞb"),
                                  "SSc"};
        QStringList expected = keys;
        // The expected order is worked out with Qt's own comparison, not written down by hand.
        // Words equal apart from case are then ordered by their code units: ÉTÉ, Été, été, because
        // capitals have the lower codes.
        std::stable_sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) {
            const int c = QStringView(a).compare(QStringView(b), Qt::CaseInsensitive);
            return c != 0 ? c < 0 : QStringView(a) < QStringView(b);
        });
        RowGrid grid;
        grid.setHeadings({"Key"});
        for (const QString &key : keys)
            grid.appendRow({key});
        grid.sortRows(0, Qt::AscendingOrder);
        QCOMPARE(column(grid, 0), expected);
        grid.sortRows(0, Qt::DescendingOrder);
        // No two keys are the same and the case step settles the remaining ties, so the descending
        // order has to be the ascending one turned round.
        std::reverse(expected.begin(), expected.end());
        QCOMPARE(column(grid, 0), expected);
    }

    // Rows staged behind the list are not seen until shown, then come in one
    // insertion; taking the rows takes them too.
    void stagedRowsShowTogether()
    {
        RowGrid grid;
        grid.setHeadings({"Case Number"});
        grid.appendRow({"C-1"});
        QSignalSpy inserted(grid.model(), &QAbstractItemModel::rowsInserted);
        for (const char *text : {"C-2", "C-3", "C-4"}) {
            // The row is handed over by move and has one text more than the grid has columns,
            // which must not widen the grid before the row is shown.
            GridRow row(QStringList{QLatin1String(text), "extra"});
            row.data = QString::fromLatin1(text);
            grid.stageRow(std::move(row));
        }
        // Until they are shown, staged rows leave no trace: the row count, texts, row objects,
        // column count and insertion signals are as if they had not been added.
        QCOMPARE(grid.rowCount(), 1);
        QCOMPARE(grid.text(1, 0), QString());
        QVERIFY(!grid.rowData(1).isValid());
        QCOMPARE(grid.columnCount(), 1);
        QCOMPARE(inserted.size(), 0);

        grid.showStagedRows();
        QCOMPARE(inserted.size(), 1);
        // Arguments 1 and 2 of rowsInserted are the first and last new row. Three rows after the
        // existing row 0 give 1 to 3.
        QCOMPARE(inserted[0].at(1).toInt(), 1);
        QCOMPARE(inserted[0].at(2).toInt(), 3);
        QCOMPARE(column(grid, 0), QStringList({"C-1", "C-2", "C-3", "C-4"}));
        QCOMPARE(grid.columnCount(), 2); // no text is dropped
        QCOMPARE(grid.rowData(3).toString(), QString("C-4"));
        // With nothing staged the call must do nothing; an empty insertion would raise the count
        // to 2.
        grid.showStagedRows();
        QCOMPARE(inserted.size(), 1);

        // Left staged on purpose: the five rows taken are the four shown and this one, which comes
        // last and is an ordinary visible row once restored.
        grid.stageRow(GridRow(QStringList{"C-5"}));
        GridRows taken = grid.takeRows();
        QCOMPARE(grid.rowCount(), 0);
        QCOMPARE(int(taken.size()), 5);
        grid.restoreRows(std::move(taken));
        QCOMPARE(column(grid, 0), QStringList({"C-1", "C-2", "C-3", "C-4", "C-5"}));
    }

    void sortMovesRowsWithTheirData()
    {
        QFETCH(int, order);
        QFETCH(QStringList, texts);
        RowGrid grid;
        grid.setHeadings({"Key", "Picture"});
        // No key is in a numeric order the test relies on: "10" and "9" are texts, and "banana" is
        // added before "Banana", so the order of adding cannot produce the expected result by
        // itself.
        const QStringList keys{"banana", "9", "apple", "Banana", "10"};
        QPixmap picture(4, 4);
        picture.fill(Qt::blue);
        for (const QString &key : keys) {
            const int row = grid.appendRow({key});
            // Each row object repeats the key of its row, so comparing the two after the sort
            // shows whether any row lost its object to another.
            grid.setRowData(row, key);
            if (key == "apple") {
                grid.setCellPicture(row, 1, picture);
                grid.setCellColour(row, 1, Qt::yellow);
            }
        }
        grid.setCurrentCell(keys.indexOf("apple"), 0);
        // Attached just before the sort, to check that one sort is announced exactly once.
        QSignalSpy starting(&grid, &RowGrid::sortStarting);
        grid.sortRows(0, Qt::SortOrder(order));

        QCOMPARE(starting.size(), 1);
        QCOMPARE(column(grid, 0), texts);
        for (int row = 0; row < grid.rowCount(); ++row)
            QCOMPARE(grid.rowData(row).toString(), grid.text(row, 0));
        const int apple = int(texts.indexOf("apple"));
        QCOMPARE(grid.currentRow(), apple);
        QCOMPARE(grid.cellColour(apple, 1), QColor(Qt::yellow));
        QVERIFY(!grid.cellPicture(apple, 1).isNull());
        // The yellow must be on the apple row alone. The role itself is tested because an empty
        // role is what leaves the stripe visible.
        for (int row = 0; row < grid.rowCount(); ++row) {
            if (row != apple)
                QVERIFY(!grid.model()->index(row, 1).data(Qt::BackgroundRole).isValid());
        }
        QCOMPARE(grid.horizontalHeader()->sortIndicatorSection(), 0);
        QCOMPARE(grid.horizontalHeader()->sortIndicatorOrder(), Qt::SortOrder(order));
        // With the rows gone the sort mark has nothing to describe, so the header must report
        // section -1.
        grid.clearRows();
        QCOMPARE(grid.horizontalHeader()->sortIndicatorSection(), -1);
    }

    void headingClickSorts()
    {
        RowGrid grid;
        grid.resize(400, 200);
        grid.setHeadings({"Key", "Other"});
        // Added in an order that is neither ascending nor descending, so the ignored click and
        // both sorts give three different lists.
        for (const char *key : {"b", "c", "a"})
            grid.appendRow({key});
        grid.show();
        QHeaderView *header = grid.horizontalHeader();
        const QPoint heading(header->sectionViewportPosition(0) + 5, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, heading);
        QCOMPARE(column(grid, 0), QStringList({"b", "c", "a"})); // not asked for

        // The first click after this sorts ascending and a second click on the same heading
        // reverses the order.
        grid.setSortOnHeadingClick(true);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, heading);
        QCOMPARE(column(grid, 0), QStringList({"a", "b", "c"}));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, heading);
        QCOMPARE(column(grid, 0), QStringList({"c", "b", "a"}));
    }

    // The roles the view paints from: the picture as decoration, the cell's
    // colour as background; removing both leaves the stripe.
    void pictureAndColourRoles()
    {
        RowGrid grid;
        grid.setHeadings({"A", "B"});
        grid.appendRow({"x", "y"});
        QPixmap picture(8, 8);
        picture.fill(Qt::blue);
        grid.setCellPicture(0, 1, picture);
        grid.setCellColour(0, 1, QColor(12, 211, 126));
        const QModelIndex cell = grid.model()->index(0, 1);
        QCOMPARE(cell.data(Qt::DecorationRole).value<QPixmap>().size(), QSize(8, 8));
        QCOMPARE(qvariant_cast<QBrush>(cell.data(Qt::BackgroundRole)).color(),
                 QColor(12, 211, 126));
        QCOMPARE(cell.data(Qt::DisplayRole).toString(), QString("y"));
        QVERIFY(!grid.model()->index(0, 0).data(Qt::DecorationRole).isValid());
        // A null pixmap and an invalid colour mean removal, so both roles must become empty
        // instead of returning a null picture or an invalid brush.
        grid.setCellPicture(0, 1, QPixmap());
        grid.setCellColour(0, 1, QColor());
        QVERIFY(!cell.data(Qt::DecorationRole).isValid());
        QVERIFY(!cell.data(Qt::BackgroundRole).isValid());
    }

    // A row keeps its texts one after another behind a table of where each
    // ends; texts read back as given, whatever their length or characters.
    void rowTexts_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("none") << QStringList{};
        // A row without any text is allowed and has a text count of 0, unlike the next case, which
        // has three texts of length zero.
        QTest::newRow("all empty") << QStringList{"", "", ""};
        QTest::newRow("empty between") << QStringList{"C-1", "", "CLOSED", ""};
        QTest::newRow("non-ASCII")
            << QStringList{QString::fromUtf8("Zoë"), "", QString::fromUtf8("Ünal – ✓")};
        QTest::newRow("surrogate pair") << QStringList{"a", QString::fromUtf8("😀"), "b"};
        // Ends past 65,535 characters, and right at it.
        QTest::newRow("long") << QStringList{QString(70000, QChar('a')), "after",
                                             QString(70000, QChar('b')), "end"};
        // The last text ends at 65534 + 1 = 65535, the largest number 16 bits can hold. In the
        // next case it ends at 65535 + 1 = 65536, the first that needs more.
        QTest::newRow("65,535 in all") << QStringList{QString(65534, QChar(0xe9)), "b"};
        QTest::newRow("65,536 in all") << QStringList{QString(65535, QChar(0xe9)), "b"};
    }

    void rowTexts()
    {
        QFETCH(QStringList, texts);
        const GridRow row(texts);
        QCOMPARE(row.textCount(), int(texts.size()));
        for (int c = 0; c < texts.size(); ++c)
            QCOMPARE(row.text(c).toString(), texts[c]);
        // Asking just past the last text or before the first gives an empty text, so callers need
        // not check the column.
        QVERIFY(row.text(int(texts.size())).isEmpty());
        QVERIFY(row.text(-1).isEmpty());

        // Rows whose texts share a store's blocks, over many blocks: each
        // keeps its own texts after the store is gone, the rows around it
        // are freed and it is copied.
        std::vector<GridRow> rows;
        const QString filler(250, QChar('f'));
        {
            // The inner block ends the store's life before any row is read, so the rows must keep
            // what they need of its memory by themselves.
            GridTextStore store;
            const std::vector<QStringView> views(texts.begin(), texts.end());
            // Short texts are repeated 5000 times, and the fillers alone then make over a million
            // characters, enough to spread over many blocks. Texts of more than 1000 characters
            // get 3 turns, which keeps the memory used within bounds.
            const int count = texts.join(QString()).size() > 1000 ? 3 : 5000;
            for (int n = 0; n < count; ++n) {
                // This string is gone at the end of the turn, so the constructor has to copy the
                // characters the views point to, not keep the views.
                const QString number = QString::number(n);
                const QStringView first[] = {number, filler};
                // Two rows per turn, first a filler row and then one with the texts under test.
                // Even positions therefore hold fillers, which the check below relies on.
                rows.emplace_back(first, 2, store);
                rows.emplace_back(views.data(), qsizetype(views.size()), store);
            }
        }
        // Dividing by 4 before multiplying by 2 always gives an even number, so the alternation
        // survives: 10000 rows lose 5000, and 6 rows lose 6 / 4 * 2 = 2.
        rows.erase(rows.begin(), rows.begin() + qsizetype(rows.size() / 4 * 2));
        // The copies are made from rows whose neighbours are already freed, and the originals are
        // then freed as well, so only the copies can keep the texts alive.
        const std::vector<GridRow> copies = rows;
        rows.clear();
        for (size_t k = 0; k < copies.size(); ++k) {
            if (k % 2) {
                QCOMPARE(copies[k].textCount(), int(texts.size()));
                for (int c = 0; c < texts.size(); ++c)
                    QCOMPARE(copies[k].text(c).toString(), texts[c]);
            } else {
                QCOMPARE(copies[k].text(1).toString(), filler);
            }
        }

        // The same through the grid, also after one text changes.
        RowGrid grid;
        grid.setHeadings({"A"});
        grid.appendRow(texts);
        // Needed before the next step, where a size of 0 would make the remainder a division by
        // zero.
        if (texts.isEmpty())
            return;
        // Picks column 1, or column 0 if there is just one text: 1 % 3 is 1 and 1 % 1 is 0. The
        // new text usually has another length, so the texts after it must still be found at their
        // shifted places.
        grid.setText(0, 1 % int(texts.size()), "changed");
        texts[1 % texts.size()] = "changed";
        for (int c = 0; c < texts.size(); ++c)
            QCOMPARE(grid.text(0, c), texts[c]);
    }

    // A column's look worked out from the row object when drawn: rows of
    // another kind get none, a cell's own colour keeps the column's picture.
    void columnLookFromRowData()
    {
        RowGrid grid;
        grid.setHeadings({"A", "Tp"});
        QPixmap picture(8, 8);
        picture.fill(Qt::blue);
        // The function is called with a cell's row object when its look is needed. It captures
        // picture by reference, so it may be called only while that pixmap exists.
        grid.setColumnLook(1, [&](const QVariant &data) {
            // The type has to be tested, not just converted: toInt() on the text "other kind"
            // gives 0, which would colour that row yellow like a real 0.
            if (data.metaType() != QMetaType::fromType<int>())
                return GridRow::Look();
            return GridRow::Look{1, data.toInt() ? picture : QPixmap(), QColor(Qt::yellow)};
        });
        grid.appendRow({"x", ""});
        grid.appendRow({"y", ""});
        grid.appendRow({"z", ""});
        // The three rows cover the outcomes: 1 gives picture and yellow, 0 gives yellow alone, and
        // a text gives no look at all.
        grid.setRowData(0, 1);
        grid.setRowData(1, 0);
        grid.setRowData(2, QStringLiteral("other kind"));
        // Asks the model's background role directly, which tells "no colour set" apart from any
        // colour value.
        auto coloured = [&](int row, int column) {
            return grid.model()->index(row, column).data(Qt::BackgroundRole).isValid();
        };

        QCOMPARE(grid.cellPicture(0, 1).size(), QSize(8, 8));
        QCOMPARE(grid.cellColour(0, 1), QColor(Qt::yellow));
        QVERIFY(grid.cellPicture(1, 1).isNull());
        QCOMPARE(grid.cellColour(1, 1), QColor(Qt::yellow));
        QVERIFY(grid.cellPicture(2, 1).isNull());
        QVERIFY(!coloured(2, 1));
        QVERIFY(!coloured(0, 0));

        // The look follows its row through a sort.
        grid.sortRows(0, Qt::DescendingOrder);
        QCOMPARE(grid.text(2, 0), QString("x"));
        QCOMPARE(grid.cellPicture(2, 1).size(), QSize(8, 8));

        // A cell's own colour overrides only the colour part of the column's look; the picture
        // still comes from the function.
        grid.setCellColour(2, 1, Qt::red);
        QCOMPARE(grid.cellColour(2, 1), QColor(Qt::red));
        QCOMPARE(grid.cellPicture(2, 1).size(), QSize(8, 8));

        grid.setColumnLook(1, {});
        QVERIFY(grid.cellPicture(0, 1).isNull());
        QVERIFY(!coloured(0, 1));
        QCOMPARE(grid.cellColour(2, 1), QColor(Qt::red)); // its own stays
    }

    // What the user sees: stripes by position also after a sort, a cell's own
    // colour moving with its row, a picture centred, the selection colour.
    void paintedColours()
    {
        RowGrid grid;
        grid.resize(400, 300);
        // The third column never gets a text, so stripes and selection can be sampled there
        // without hitting letters.
        grid.setHeadings({"Key", "Picture", "Empty"});
        for (const char *key : {"e", "d", "c", "b", "a"})
            grid.appendRow({key});
        grid.applyColourScheme(4);
        grid.setCellColour(2, 1, QColor(12, 211, 126));
        QPixmap picture(8, 8);
        picture.fill(QColor(0, 0, 200));
        grid.setCellColour(3, 1, QColor(255, 255, 0));
        grid.setCellPicture(3, 1, picture);
        grid.selectRow(4);

        const RowColours scheme = RowGrid::schemeColours(4);
        QImage image = grid.grab().toImage();
        QCOMPARE(pixelOf(grid, image, 0, 2), scheme.odd);
        QCOMPARE(pixelOf(grid, image, 1, 2), scheme.even);
        QCOMPARE(pixelOf(grid, image, 4, 2), scheme.selection);
        // Half the cell's width reaches the centred picture, while 2 pixels from the left lies
        // outside it and shows the cell's yellow.
        const int middle = grid.visualRect(grid.model()->index(3, 1)).width() / 2;
        QCOMPARE(pixelOf(grid, image, 3, 1, middle), QColor(0, 0, 200));
        QCOMPARE(pixelOf(grid, image, 3, 1, 2), QColor(255, 255, 0));
        QVERIFY(!grid.showGrid());

        // The selected row "a" sorts to the top, where its selection colour would otherwise hide
        // the stripe being checked.
        grid.clearSelection();
        grid.sortRows(0); // "e" (first row) goes last, "b" (row 3) to row 1
        image = grid.grab().toImage();
        QCOMPARE(pixelOf(grid, image, 0, 2), scheme.odd);
        QCOMPARE(pixelOf(grid, image, 1, 2), scheme.even);
        QCOMPARE(pixelOf(grid, image, 2, 1), QColor(12, 211, 126)); // "c" stays
        QCOMPARE(pixelOf(grid, image, 1, 1, middle), QColor(0, 0, 200));
        // Row 3 now holds "d", which has no colour of its own. The yellow has left with "b", and
        // the even stripe of the position shows.
        QCOMPARE(pixelOf(grid, image, 3, 1), scheme.even);
    }

    // Whole-row selection; the main window counts rows from 1 off these signals.
    void currentAndPressedRow()
    {
        RowGrid grid;
        grid.resize(400, 200);
        grid.setHeadings({"A", "B"});
        for (const char *key : {"a", "b", "c"})
            grid.appendRow({key, "x"});
        grid.show();
        QSignalSpy current(&grid, &RowGrid::currentCellChanged);
        QSignalSpy pressed(&grid, &RowGrid::cellPressed);
        // Making one cell current selects its whole row, hence one selected row, and the signal's
        // first argument is the new row.
        grid.setCurrentCell(2, 1);
        QCOMPARE(current.size(), 1);
        QCOMPARE(current.last().at(0).toInt(), 2);
        QCOMPARE(grid.selectionModel()->selectedRows().size(), 1);

        const QRect cell = grid.visualRect(grid.model()->index(1, 0));
        // A press without a release is enough: both the signal and the change of current row
        // happen as the button goes down.
        QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(pressed.size(), 1);
        QCOMPARE(pressed.last().at(0).toInt(), 1);
        QCOMPARE(grid.currentRow(), 1);
        QCOMPARE(grid.selectionModel()->selectedRows().size(), 1);

        // Clearing must also report that there is no current row any more, as row -1, or listeners
        // would go on showing the old one.
        grid.clearRows();
        QCOMPARE(current.last().at(0).toInt(), -1);
    }

    void copyAsTabSeparated_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("expected");

        QTest::newRow("plain") << 0 << "A\tplain\t1\n";
        QTest::newRow("awkward cells are quoted") << 1 << "B\t\"two\nlines\ttab\"\t2\n";
        // The text "x"y contains quotes, so each of its two quotes is doubled and the whole is
        // wrapped in another pair.
        QTest::newRow("leading quote") << 2 << "C\t\"\"\"x\"\"y\"\t3\n";
    }

    void copyAsTabSeparated()
    {
        QFETCH(int, row);
        QFETCH(QString, expected);
        RowGrid grid;
        grid.setHeadings({"Name", "Text", "Hidden", "Number"});
        grid.appendRow({"A", "plain", "h", "1"});
        grid.appendRow({"B", "two\nlines\ttab", "h", "2"});
        grid.appendRow({"C", "\"x\"y", "h", "3"});
        // Hidden columns are left out of the copied text, so "h" occurs in none of the expected
        // lines.
        grid.setColumnHidden(2, true);
        // With nothing selected the text is empty, without even a line end.
        QCOMPARE(grid.selectionText(), QString());
        grid.selectRow(row);
        QCOMPARE(grid.selectionText(), expected);

        // Cleared so that the final comparison can succeed only through the key press, not through
        // text from the case before.
        QApplication::clipboard()->clear();
        grid.show();
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), expected);
    }
};

// Creates the application object and runs the slots. The .moc include must follow the class, since
// it holds the meta-object code for a Q_OBJECT class defined in this source.
QTEST_MAIN(TestRowGrid)
#include "tst_rowgrid.moc"
