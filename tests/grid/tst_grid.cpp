/*
 * Drives a Grid the way callers and users do and checks what comes out: texts, row objects,
 * painted pixels, tick boxes, clipboard text and row heights, along with the conversion of Windows
 * colour values, the fitting of column widths and the maximizing of a window. A method ending in
 * _data fills a table of named cases, and Qt Test then runs the method of the same name once for
 * each case, which reads its values with QFETCH. Tests that need a grid build their own on the
 * stack, so rows, selection and sort order never pass from one to the next. The clipboard is
 * shared by the whole process and is cleared before it is checked.
 */
#include "platform/grid/grid.h"
#include "platform/grid/windowscolor.h"
#include "platform/gui/fit.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QHeaderView>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using namespace Platform;

namespace {

// Colour of the cell's pixel at (dx, dy) from its top-left corner.
QColor pixelOf(Grid &grid, const QImage &image, int row, int column, int dx = 4, int dy = -1)
{
    // visualRect answers in viewport coordinates, but the image was grabbed from the whole grid,
    // headers and frame included, so the point has to be mapped before it is looked up. A negative
    // dy, the default, stands for the vertical middle of the cell. The mapped point is used
    // directly as an image pixel, which assumes a device pixel ratio of 1.
    const QRect rect = grid.visualRect(grid.model()->index(row, column));
    const QPoint inViewport(rect.left() + dx, dy < 0 ? rect.center().y() : rect.top() + dy);
    const QPoint inGrid = grid.viewport()->mapTo(&grid, inViewport);
    return image.pixelColor(inGrid);
}

// Reads the texts from the top row down, so that after a sort the list shows the order of the
// rows.
QStringList column(const Grid &grid, int c)
{
    QStringList texts;
    for (int row = 0; row < grid.rowCount(); ++row)
        texts.append(grid.text(row, c));
    return texts;
}

} // namespace

class TestGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The low byte of a value is red, the next green and the third blue: 0x00AAFFFF has red FF,
    // green FF and blue AA, which is (255, 255, 170). An invalid QColor as the expected value
    // stands for "no colour".
    void colourFromWindowsValue_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QColor>("expected");

        // System colours are expected as the running application's palette has them, since fixed
        // RGB numbers would depend on the style in use.
        const QPalette palette = QGuiApplication::palette();
        QTest::newRow("required-field yellow") << qint64(0x00AAFFFF) << QColor(255, 255, 170);
        QTest::newRow("red is the low byte") << qint64(0x000000FF) << QColor(255, 0, 0);
        QTest::newRow("blue is the high byte") << qint64(0x00FF0000) << QColor(0, 0, 255);
        QTest::newRow("black") << qint64(0) << QColor(0, 0, 0);
        // The top byte 02 is dropped and the other three are read as usual: 00FF00 is pure green.
        QTest::newRow("palette RGB form") << qint64(0x0200FF00) << QColor(0, 255, 0);
        // With the top byte merely masked off, this value would come out white and the next one
        // black, so both have to be recognised before the bytes are split.
        QTest::newRow("none") << qint64(0x1FFFFFFF) << QColor();
        QTest::newRow("default") << qint64(0x20000000) << QColor();
        // A top byte of 80 turns the rest into the number of a system colour, here 5. The next
        // case does the same with FF and number 15.
        QTest::newRow("window, old form") << qint64(0x80000005) << palette.color(QPalette::Base);
        QTest::newRow("button face, new form")
            << qint64(0xFF00000F) << palette.color(QPalette::Button);
        // The same 32 bits as the case above, read as a signed number: -16777201 + 4294967296 =
        // 4278190095, which is 0xFF00000F.
        QTest::newRow("button face, signed")
            << qint64(-16777201) << palette.color(QPalette::Button);
        QTest::newRow("unknown system colour") << qint64(0x80000063) << QColor();
        // Cut down to 32 bits this would be 0 and pass for black, so the range has to be checked
        // on the full 64-bit value.
        QTest::newRow("beyond 32 bits") << qint64(0x100000000LL) << QColor();
    }

    void colourFromWindowsValue()
    {
        QFETCH(qint64, value);
        QFETCH(QColor, expected);
        const QColor c = colorFromWindows(value);
        // Validity is compared first because rgb() of an invalid colour still returns a number,
        // that of black. The parts are compared through rgb(), which leaves alpha out.
        QCOMPARE(c.isValid(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(c.rgb(), expected.rgb());
    }

    void colourFromWindowsText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("expected");

        QTest::newRow("eight digits") << "$00AAFFFF" << QColor(255, 255, 170);
        // Blanks around the number are ignored, lower-case digits count, and the two leading zeros
        // may be left out.
        QTest::newRow("six digits, blanks") << " $aaffff " << QColor(255, 255, 170);
        QTest::newRow("0x form") << "0x000000FF" << QColor(255, 0, 0);
        // 11206655 is 0xAAFFFF in decimal, so the same yellow is expected as from the hexadecimal
        // forms.
        QTest::newRow("decimal") << "11206655" << QColor(255, 255, 170);
        QTest::newRow("negative system colour")
            << "-16777201" << QGuiApplication::palette().color(QPalette::Button);
        QTest::newRow("empty") << "" << QColor();
        QTest::newRow("dollar only") << "$" << QColor();
        // A minus sign is accepted before a decimal number, as two cases above, but not between
        // the dollar and the digits.
        QTest::newRow("signed hex") << "$-1" << QColor();
        QTest::newRow("not hex") << "$00GGFFFF" << QColor();
        // Without a prefix the text counts as decimal, so these letters make it unreadable instead
        // of being taken for hexadecimal.
        QTest::newRow("hex without dollar") << "AAFFFF" << QColor();
        QTest::newRow("two numbers") << "12 34" << QColor();
    }

    void colourFromWindowsText()
    {
        QFETCH(QString, text);
        QFETCH(QColor, expected);
        const QColor c = colorFromWindowsText(text);
        QCOMPARE(c.isValid(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(c.rgb(), expected.rgb());
    }

    void schemeTable_data()
    {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<QColor>("odd");
        QTest::addColumn<QColor>("even");
        QTest::addColumn<QColor>("selection");

        // Scheme 0 is also the fallback: numbers without a scheme of their own, below or above the
        // range, are expected to give these same three colours instead of failing.
        const QColor blueOdd(225, 239, 255), blueEven(182, 202, 234), blueSel(23, 23, 255);
        QTest::newRow("0") << 0 << blueOdd << blueEven << blueSel;
        QTest::newRow("1 is 0") << 1 << blueOdd << blueEven << blueSel;
        QTest::newRow("9 is 0") << 9 << blueOdd << blueEven << blueSel;
        QTest::newRow("-1 is 0") << -1 << blueOdd << blueEven << blueSel;
        QTest::newRow("2") << 2 << QColor(196, 255, 196) << QColor(62, 255, 62)
                           << QColor(101, 202, 0);
        QTest::newRow("5") << 5 << QColor(255, 210, 255) << QColor(255, 155, 205)
                           << QColor(255, 0, 128);
        QTest::newRow("7") << 7 << QColor(240, 120, 0) << QColor(204, 102, 0) << QColor(135, 65, 0);
        QTest::newRow("8") << 8 << QColor(210, 209, 208) << QColor(155, 153, 151)
                           << QColor(118, 116, 114);
    }

    void schemeTable()
    {
        QFETCH(int, scheme);
        QFETCH(QColor, odd);
        QFETCH(QColor, even);
        QFETCH(QColor, selection);
        const RowColours c = Grid::schemeColours(scheme);
        QCOMPARE(c.odd, odd);
        QCOMPARE(c.even, even);
        QCOMPARE(c.selection, selection);
    }

    // What the user sees: stripes by position (also after sorting), a cell's own
    // colour over them, the scheme's selection colour, a picture centred.
    void paintedColours()
    {
        Grid grid;
        grid.resize(400, 300);
        grid.setHeadings({"Name", "Picture", "Number"});
        // The first two columns stay empty so that no letters cover the pixels sampled later. The
        // third gets numbers, which lets the sort below turn the rows round exactly.
        for (int i = 0; i < 5; ++i) {
            const int row = grid.appendRow({QString(), QString()});
            grid.setValue(row, 2, i);
        }
        grid.applyColourScheme(4);
        grid.setCellColour(2, 1, QColor(12, 211, 126));
        // The picture is smaller than its cell, so one cell can show both colours: blue in the
        // middle, where the picture is centred, and the cell's yellow near the left edge.
        QPixmap picture(8, 8);
        picture.fill(QColor(0, 0, 200));
        grid.setCellColour(3, 1, QColor(255, 255, 0));
        grid.setCellPicture(3, 1, picture);
        grid.selectRow(4);

        const RowColours scheme = Grid::schemeColours(4);
        // grab() renders the grid into a pixmap without the window being shown. The first row
        // takes the odd colour, as stripes count positions from 1.
        QImage image = grid.grab().toImage();
        QCOMPARE(pixelOf(grid, image, 0, 0), scheme.odd);
        QCOMPARE(pixelOf(grid, image, 1, 0), scheme.even);
        QCOMPARE(pixelOf(grid, image, 2, 0), scheme.odd);
        QCOMPARE(pixelOf(grid, image, 2, 1), QColor(12, 211, 126));
        QCOMPARE(pixelOf(grid, image, 4, 0), scheme.selection);
        const QRect pictureCell = grid.visualRect(grid.model()->index(3, 1));
        QCOMPARE(pixelOf(grid, image, 3, 1, pictureCell.width() / 2), QColor(0, 0, 200));
        QCOMPARE(pixelOf(grid, image, 3, 1, 2), QColor(255, 255, 0));
        QVERIFY(!grid.showGrid());

        // The selected last row moves to the top in the descending sort. Left selected, it would
        // paint the selection colour over the stripe checked there.
        grid.clearSelection();
        grid.sortRows(2, Qt::DescendingOrder);
        QCOMPARE(grid.text(0, 2), QString("4"));
        image = grid.grab().toImage();
        QCOMPARE(pixelOf(grid, image, 0, 0), scheme.odd);
        QCOMPARE(pixelOf(grid, image, 1, 0), scheme.even);
        // The cell colour moved with its row (value 2 stays in the middle).
        QCOMPARE(pixelOf(grid, image, 2, 1), QColor(12, 211, 126));
    }

    void rowsAndRowObjects()
    {
        Grid grid;
        grid.setHeadings({"Case Number", "Status"});
        QCOMPARE(grid.columnCount(), 2);
        QCOMPARE(grid.horizontalHeaderItem(1)->text(), QString("Status"));
        QCOMPARE(grid.rowCount(), 0);
        // Reading an empty list gives empty texts and no row object.
        QCOMPARE(grid.text(0, 0), QString());
        QVERIFY(!grid.rowData(0).isValid());
        // Writing to a row that does not exist is ignored; it neither fails nor makes the list
        // grow.
        grid.setText(5, 0, "ignored");
        QCOMPARE(grid.rowCount(), 0);

        QCOMPARE(grid.appendRow({"C-2", "CLOSED"}), 0);
        QCOMPARE(grid.appendRow({"C-1"}), 1);
        // The row objects are numbered against the order of adding, and the third row gets none,
        // so after the sort each position shows whether the object travelled with its texts.
        grid.setRowData(0, 2002);
        grid.setRowData(1, 1001);
        QCOMPARE(grid.text(1, 1), QString());
        QCOMPARE(grid.appendRow({"C-3", "OPEN", "extra"}), 2);
        QCOMPARE(grid.columnCount(), 3); // no text is dropped

        grid.sortRows(0);
        QCOMPARE(column(grid, 0), QStringList({"C-1", "C-2", "C-3"}));
        QCOMPARE(grid.rowData(0).toInt(), 1001);
        QCOMPARE(grid.rowData(1).toInt(), 2002);
        QVERIFY(!grid.rowData(2).isValid());
        QCOMPARE(grid.horizontalHeader()->sortIndicatorSection(), 0);

        // Clearing removes the rows but keeps the columns, even the one added for the extra text.
        // The sort mark goes too, which the header reports as section -1.
        grid.clearRows();
        QCOMPARE(grid.rowCount(), 0);
        QCOMPARE(grid.columnCount(), 3);
        QCOMPARE(grid.horizontalHeader()->sortIndicatorSection(), -1);
    }

    void sortByHeadingClick_data()
    {
        QTest::addColumn<bool>("numbers");
        QTest::addColumn<QStringList>("ascending");

        // Compared as texts these would come out as "10", "100", "2", "9". In the next case a
        // comparison by character code would put "Banana" and "Date" before "apple".
        QTest::newRow("numbers as numbers") << true << QStringList({"2", "9", "10", "100"});
        QTest::newRow("texts without case")
            << false << QStringList({"apple", "Banana", "cherry", "Date"});
    }

    void sortByHeadingClick()
    {
        QFETCH(bool, numbers);
        QFETCH(QStringList, ascending);

        Grid grid;
        grid.resize(400, 200);
        grid.setHeadings({"Key", "Other"});
        // Indexes into the expected order, chosen so that the rows start neither ascending nor
        // descending: the numbers go in as 10, 2, 100, 9.
        const QList<int> order = {2, 0, 3, 1};
        for (int i : order) {
            const int row = grid.appendRow();
            // How a cell is filled decides how its column sorts: setValue keeps the number itself,
            // setText a text.
            if (numbers)
                grid.setValue(row, 0, ascending.at(i).toInt());
            else
                grid.setText(row, 0, ascending.at(i));
        }
        const QStringList before = column(grid, 0);
        QSignalSpy starting(&grid, &Grid::sortStarting);
        grid.show();
        QHeaderView *header = grid.horizontalHeader();
        // A few pixels inside the first section, away from its right edge, where a press would
        // start resizing the column instead of clicking the heading.
        const QPoint heading(header->sectionViewportPosition(0) + 5, header->height() / 2);

        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, heading);
        QCOMPARE(column(grid, 0), before); // not asked for: no sorting

        grid.setSortOnHeadingClick(true);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, heading);
        QCOMPARE(column(grid, 0), ascending);
        // The spy was attached before the first click, so a count of one also proves that the
        // ignored click announced no sort. The order is the signal's second argument.
        QCOMPARE(starting.size(), 1);
        QCOMPARE(starting.at(0).at(1).value<Qt::SortOrder>(), Qt::AscendingOrder);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, heading);
        QStringList descending = ascending;
        std::reverse(descending.begin(), descending.end());
        QCOMPARE(column(grid, 0), descending);
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    }

    void tickBoxes()
    {
        Grid grid;
        grid.setHeadings({"Sel", "Zone Code"});
        // Set before the rows are added, so the rows appended below come with boxes, all unticked.
        grid.setCheckColumn(0);
        for (const char *zone : {"N", "S", "E"})
            grid.appendRow({QString(), zone});
        QCOMPARE(grid.checkedRows(0), QList<int>());
        // A column without boxes and a row that does not exist both read as not ticked.
        QVERIFY(!grid.isChecked(0, 1));
        QVERIFY(!grid.isChecked(7, 0));

        // The user ticks the second row with the space bar.
        grid.show();
        // The space bar acts on the current cell, so that cell must lie in the tick column for the
        // key to turn its box over.
        grid.setFocus();
        grid.setCurrentCell(1, 0);
        QTest::keyClick(&grid, Qt::Key_Space);
        QCOMPARE(grid.checkedRows(0), QList<int>({1}));
        QTest::keyClick(&grid, Qt::Key_Space);
        QCOMPARE(grid.checkedRows(0), QList<int>());

        grid.setAllChecked(0, true);
        QCOMPARE(grid.checkedRows(0), QList<int>({0, 1, 2}));
        grid.setChecked(0, 0, false);
        QCOMPARE(grid.checkedRows(0), QList<int>({1, 2}));
        // Ticked rows sort together and keep their ticks.
        grid.sortRows(0, Qt::DescendingOrder);
        QCOMPARE(grid.checkedRows(0), QList<int>({0, 1}));
        QCOMPARE(grid.text(2, 1), QString("N"));
    }

    void copyAsTabSeparated_data()
    {
        QTest::addColumn<bool>("cells");
        QTest::addColumn<QList<QPoint>>("selection"); // (column, row)
        QTest::addColumn<QString>("expected");

        // The rows are selected bottom first but copied top first. In the last row the text "x"y
        // is wrapped in quotes and its own two quotes are doubled. The hidden column's "h" appears
        // nowhere.
        QTest::newRow("rows in display order")
            << false << QList<QPoint>{{0, 2}, {0, 0}} << "A\tplain\t1\nC\t\"\"\"x\"\"y\"\t3\n";
        QTest::newRow("awkward cells are quoted")
            << false << QList<QPoint>{{0, 1}} << "B\t\"two\nlines\ttab\"\t2\n";
        // Only rows and columns holding a selected cell are copied, here rows 0 and 2 with the
        // first and last columns. That makes two lines of two cells, A with a blank and a blank
        // with 3; the middle row and the Text column drop out.
        QTest::newRow("cells apart leave gaps")
            << true << QList<QPoint>{{0, 0}, {2, 2}} << "A\t\n\t3\n";
    }

    void copyAsTabSeparated()
    {
        QFETCH(bool, cells);
        QFETCH(QList<QPoint>, selection);
        QFETCH(QString, expected);

        Grid grid;
        grid.setHeadings({"Name", "Text", "Hidden", "Number"});
        grid.appendRow({"A", "plain", "h", "1"});
        grid.appendRow({"B", "two\nlines\ttab", "h", "2"});
        grid.appendRow({"C", "\"x\"y", "h", "3"});
        grid.setColumnHidden(2, true);
        // Must come before the cells are picked, because selecting by rows would widen each picked
        // cell to its whole row.
        if (cells)
            grid.setSelectionBehavior(QAbstractItemView::SelectItems);
        // In this mode each further selection adds to those already made instead of replacing
        // them.
        grid.setSelectionMode(QAbstractItemView::MultiSelection);
        for (const QPoint &p : selection) {
            const int column = p.x() == 2 ? 3 : p.x(); // the third shown column
            if (cells)
                grid.setCurrentCell(p.y(), column, QItemSelectionModel::Select);
            else
                grid.selectRow(p.y());
        }
        QCOMPARE(grid.selectionText(), expected);

        // Emptied first, so that text left by an earlier case cannot pass for the result of
        // Ctrl+C.
        QApplication::clipboard()->clear();
        grid.show();
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), expected);
    }

    void multiLineCellsGrowRows()
    {
        Grid grid;
        grid.resize(300, 300);
        grid.setHeadings({"Details"});
        grid.appendRow({"one line"});
        grid.appendRow({"first\nsecond\nthird"});
        grid.show();
        // Lets pending layout work finish, so that the height measured next is a settled one to
        // compare with.
        QCoreApplication::processEvents();
        const int single = grid.rowHeight(0);
        QCOMPARE(grid.rowHeight(1), single);

        grid.setMultiLineCells(true);
        // The bound works out to three line spacings, one for each line of text: with a spacing of
        // 15 it is 2 * 15 * 3 / 2 = 45. QTRY_VERIFY keeps handling events until it holds, as rows
        // may be resized only after the call returns.
        QTRY_VERIFY(grid.rowHeight(1) >= 2 * grid.fontMetrics().lineSpacing() * 3 / 2);
        // A text changed while the mode is on has to refit its row as well: four lines must end up
        // taller than three.
        grid.setText(0, 0, "a\nb\nc\nd");
        QTRY_VERIFY(grid.rowHeight(0) > grid.rowHeight(1));

        // The height is compared at once, without waiting, so the rows must be back to one line by
        // the time this call returns.
        grid.setMultiLineCells(false);
        QCOMPARE(grid.rowHeight(1), single);
    }

    void hintsAndTextColours()
    {
        Grid grid;
        grid.setHeadings({"Mon"});
        grid.appendRow({"5"});
        grid.setCellHint(0, 0, "Job 12: pump");
        grid.setCellTextColour(0, 0, Qt::red);
        QFont bold = grid.font();
        bold.setBold(true);
        grid.setCellFont(0, 0, bold);
        const QModelIndex index = grid.model()->index(0, 0);
        QCOMPARE(index.data(Qt::ToolTipRole).toString(), QString("Job 12: pump"));
        QCOMPARE(index.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        QVERIFY(index.data(Qt::FontRole).value<QFont>().bold());
        // An invalid colour has to remove the cell's colour, not be stored as one: the role must
        // be empty again, as for a cell that never had a colour.
        grid.setCellColour(0, 0, QColor(1, 2, 3));
        grid.setCellColour(0, 0, QColor());
        QVERIFY(!index.data(Qt::BackgroundRole).isValid());
    }

    // Designed column widths grow with the font and never shrink; columns
    // designed to be hidden stay hidden; a heading is never cut.
    void designWidthsFollowTheFont_data()
    {
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("grows");
        QTest::newRow("a font smaller than the design's") << 8 << false;
        QTest::newRow("a much larger font") << 24 << true;
    }

    void designWidthsFollowTheFont()
    {
        QFETCH(int, pixelSize);
        QFETCH(bool, grows);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(pixelSize);
        // A plain QTableWidget without rows: the width fitting does not depend on Grid, and only
        // the headings and the design widths can influence the result.
        QTableWidget grid(0, 3);
        grid.setFont(font);
        grid.horizontalHeader()->setFont(font);
        grid.setHorizontalHeaderLabels({"Zone Code", "", "Zone Description"});
        grid.horizontalHeader()->setMinimumSectionSize(1); // as a grid with hidden columns does
        // One width for each rule: 3 is that of a column meant to be hidden and stays 3 at either
        // font size, 100 has no heading and shows the pure scaling, and 20 is too narrow for its
        // heading. The minimum section size has to be lowered before this, or the header would
        // widen the 3.
        setDesignColumnWidths(&grid, {3, 100, 20});
        QCOMPARE(grid.columnWidth(0), 3);
        if (grows)
            QVERIFY(grid.columnWidth(1) >= 150);
        else
            QCOMPARE(grid.columnWidth(1), 100);
        QVERIFY(grid.columnWidth(2) > QFontMetrics(font).horizontalAdvance("Zone Description"));
    }

    // A maximized window takes the screen's available area by itself, so it
    // is whole also where no window manager maximizes it.
    void maximizeTakesTheScreen()
    {
        // The dialog is never shown, so no window manager takes part and the geometry can only
        // come from the call itself.
        QDialog dialog;
        dialog.resize(230, 170);
        Platform::maximize(&dialog);
        QVERIFY(dialog.windowState() & Qt::WindowMaximized);
        QCOMPARE(dialog.geometry(), QGuiApplication::primaryScreen()->availableGeometry());
    }
};

QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
