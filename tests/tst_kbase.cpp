/*
 * Checks helpers that the forms share: copying a file into a folder under a name that fits and
 * replaces nothing, finding artisans in the maintenance tables, colouring grids, finding the blank
 * before a position, and filling the status bar. Database, data wrapper and frmKCommon are set up
 * once, in that order, and taken down in reverse. The copy tests work in a temporary folder and
 * steer the code through a fixed clock and two global hooks in KBase, which have to be put back
 * before the next test runs.
 */
#include "data/DataMod.h"
#include "forms/base/SystemInfo.h"
#include "forms/base/kCommon.h"
#include "platform/core/clock.h"
#include "tests/support/TestDb.h"

#include <QLabel>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using TestSupport::FreshDatabase;

class TestKBase : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> m_db;
    QTemporaryDir m_dir;

    void sql(const QString &text)
    {
        const QString error = m_db->exec(text);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // The name may hold folders of its own; they are made below src, because opening a file does
    // not create its folder. The file is closed, and so written out, when f goes out of scope.
    QString makeFile(const QString &name, const QByteArray &bytes = "content")
    {
        QFile f(m_dir.filePath("src/" + name));
        QDir().mkpath(QFileInfo(f).path());
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return f.fileName();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*m_db);
        TestSupport::connectDataWrapper(*m_db);
        frmKCommon = new TfrmKCommon;
    }

    void cleanupTestCase()
    {
        delete frmKCommon;
        frmKCommon = nullptr;
        TestSupport::releaseDataWrapper();
        m_db.reset();
    }

    // A name that is too long is cut to its beginning, a stamp of two-digit year, day of the year
    // and second of the day, and its extension: 12 + 10 + 5 = 27 characters for the .docx row. Day
    // 36 is 31 + 5, and second 3607 is 3600 + 7.
    void copyFileToFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");
        QTest::newRow("short") << "a.pdf"
                               << "a.pdf";
        QTest::newRow("29 characters kept")
            << QString(25, 'n') + ".txt" << QString(25, 'n') + ".txt";
        // 5 February 2024, 01:00:07: year 24, day 36, second 3607.
        QTest::newRow("35 with .docx") << "Investigation_report_final_v2_.docx"
                                       << "Investigatio_2436_3607.docx";
        // The plain rule would give 30 characters here; the columns hold 29.
        QTest::newRow("31 without dot")
            << QString("abcdefghijklmnopqrstuvwxyz01234") << "_2436_3607abcdefghijklmnopqrs";
        // The extension keeps 19 characters, the dot and 18 x; with the 10 of the stamp that makes
        // 29, and nothing of "report" is left.
        QTest::newRow("long extension cut")
            << "report." + QString(25, 'x') << "_2436_3607." + QString(18, 'x');
        QTest::newRow("non-ASCII, quotes")
            << QString::fromUtf8("Zoë's \"plan\".pdf") << QString::fromUtf8("Zoë's \"plan\".pdf");
    }

    void copyFileToFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        // The stamp comes from the clock, which is therefore held still for the copy. It runs
        // again before the comparisons, since a failing one returns at once.
        Platform::Clock::setFixed(QDateTime(QDate(2024, 2, 5), QTime(1, 0, 7)));
        const QString source = makeFile(name);
        const QString folder = m_dir.filePath("case");
        QDir().mkpath(folder);
        const QString got = frmKCommon->CopyFileToFolder(source, folder);
        Platform::Clock::setReal();
        QCOMPARE(got, stored);
        QVERIFY(got.size() <= 29 || name.size() < 30);
        QVERIFY(QFile::exists(folder + "/" + stored));
    }

    void copyNeverReplaces_data()
    {
        // What the case folder holds before ("name=bytes", comma-separated),
        // the file chosen, the name the copy is there by afterwards, whether
        // the folder lacks a no-replace rename and hard links (FAT, some
        // network mounts), and a file that appears just before the copy is
        // put in place.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("noRenameOrLink");
        QTest::addColumn<QString>("appearing");
        QTest::newRow("different file: a fresh name")
            << QStringList{"IMG_0001.JPG=first photo"} << "IMG_0001.JPG"
            << QByteArray("second photo") << "IMG_0001_2.JPG" << false << "";
        // Both contents have 3 bytes, so the sizes cannot tell the files apart; the bytes have to
        // be compared.
        QTest::newRow("same size, other bytes")
            << QStringList{"r.txt=one"} << "r.txt" << QByteArray("two") << "r_2.txt" << false << "";
        QTest::newRow("fresh names taken") << QStringList{"r.txt=one", "r_2.txt=two"} << "r.txt"
                                           << QByteArray("three") << "r_3.txt" << false << "";
        // r_2.txt already holds these bytes, so its name is returned and no r_3.txt is made.
        QTest::newRow("the same file under a fresh name")
            << QStringList{"r.txt=one", "r_2.txt=two"} << "r.txt" << QByteArray("two") << "r_2.txt"
            << false << "";
        // Names that differ only in case count as the same, even where the file system keeps them
        // apart; the fresh name follows the case of the chosen file.
        QTest::newRow("another case of the name")
            << QStringList{"scan.pdf=one"} << "SCAN.PDF" << QByteArray("two") << "SCAN_2.PDF"
            << false << "";
        QTest::newRow("no extension")
            << QStringList{"notes=one"} << "notes" << QByteArray("two") << "notes_2" << false << "";
        // Two characters of the name make room for _2: 23 + 2 + 4 = 29.
        QTest::newRow("29 characters stay within 29")
            << QStringList{QString(25, 'n') + ".txt=one"} << QString(25, 'n') + ".txt"
            << QByteArray("two") << QString(23, 'n') + "_2.txt" << false << "";
        // The name is free when the copy begins and taken when it is to be put in place, so the
        // code has to go on to the next one.
        QTest::newRow("appears just before the rename")
            << QStringList{} << "r.txt" << QByteArray("mine") << "r_2.txt" << false
            << "r.txt=theirs";
        QTest::newRow("no rename or link: under its name")
            << QStringList{} << "r.txt" << QByteArray("mine") << "r.txt" << true << "";
        QTest::newRow("no rename or link: different file, a fresh name")
            << QStringList{"r.txt=one", "r_2.txt=two"} << "r.txt" << QByteArray("three")
            << "r_3.txt" << true << "";
        QTest::newRow("no rename or link: appears just before the copy")
            << QStringList{} << "r.txt" << QByteArray("mine") << "r_2.txt" << true
            << "r.txt=theirs";
    }

    // A copy never replaces a file of the folder, not even one that appears
    // while it is made, on any file system: the same file keeps its name and
    // its one copy, a different one gets a fresh name; no temporary file is
    // left behind.
    void copyNeverReplaces()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, stored);
        QFETCH(bool, noRenameOrLink);
        QFETCH(QString, appearing);
        // One folder for each data row, so no row sees the files of another.
        const QString folder = m_dir.filePath(QString("never/") + QTest::currentDataTag());
        QVERIFY(QDir().mkpath(folder));
        // Collects what the folder must hold at the end, name to bytes: the files from before, the
        // one that appears, and the copy itself.
        QMap<QString, QByteArray> expected;
        for (const QString &entry : before) {
            // Splits at the first "=": "r.txt=one" gives the name r.txt and the bytes one.
            const QString file = entry.section('=', 0, 0);
            expected[file] = entry.section('=', 1).toUtf8();
            QFile f(folder + "/" + file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(expected[file]);
        }
        const QString source =
            makeFile(QString("never-") + QTest::currentDataTag() + "/" + name, bytes);
        // Runs on each way out, a failed check included; otherwise the two global hooks would stay
        // set for later copies, and the second one refers to locals of this call.
        const auto restore = qScopeGuard([] {
            KBase::NoRenameOrLinkForTests = false;
            KBase::BeforePlacingCopyForTests = nullptr;
        });
        KBase::NoRenameOrLinkForTests = noRenameOrLink;
        if (!appearing.isEmpty()) {
            const QString file = appearing.section('=', 0, 0);
            expected[file] = appearing.section('=', 1).toUtf8();
            // file is captured by value, as it ends with this block while the hook runs later,
            // inside CopyFileToFolder.
            KBase::BeforePlacingCopyForTests = [&, file](const QString &) {
                QFile f(folder + "/" + file);
                if (f.open(QIODevice::NewOnly)) // once: the first try only
                    f.write(expected[file]);
            };
        }
        QCOMPARE(KBase::CopyFileToFolder(source, folder + "/"), stored);
        expected[stored] = bytes;
        // Hidden files are listed too, so that a leftover temporary file with a dot name would
        // show up.
        QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        QStringList wanted = expected.keys();
        names.sort();
        wanted.sort();
        QCOMPARE(names, wanted);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            QFile f(folder + "/" + it.key());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), it.value());
        }
    }

    // A copy that fails returns no name and leaves the folder as it was:
    // the file of that name a slot names is still there, whole. The source
    // is a file that cannot be read although it is one (tests run as root,
    // whom no permission stops).
    void copyFailureLeavesFolder()
    {
        const QString dir = m_dir.filePath("failed");
        QVERIFY(QDir().mkpath(dir));
        // The existing file has the name the copy would get, mem, so a failing copy that had
        // already opened its target for writing would destroy it.
        QFile old(dir + "/mem");
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("stored before");
        old.close();
        QString reason;
        QCOMPARE(KBase::CopyFileToFolder("/proc/self/mem", dir, &reason), QString());
        QVERIFY(!reason.isEmpty());
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{"mem"});
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("stored before"));
        // No name, and no folder to copy into: nothing either.
        QCOMPARE(KBase::CopyFileToFolder(m_dir.filePath("src/none.txt"), dir), QString());
        QCOMPARE(KBase::CopyFileToFolder(makeFile("s.txt"), m_dir.filePath("no/such/folder")),
                 QString());
    }

    // Item 7 has three jobs: 1 closed on 2024/01/10, 2 closed on 2024/03/01, and 3 still in
    // progress. The last closed job is therefore 2, with two artisans; the artisan of job 1 is
    // from an earlier job, and the one of job 3 does not count.
    void artisans()
    {
        sql("INSERT INTO M_RD_MAINT_1 (MAINT_ID, Status, CLoseDate) VALUES (1, 'CLOSED', "
            "'2024/01/10')");
        sql("INSERT INTO M_RD_MAINT_1 (MAINT_ID, Status, CLoseDate) VALUES (2, 'CLOSED', "
            "'2024/03/01')");
        sql("INSERT INTO M_RD_MAINT_1 (MAINT_ID, Status) VALUES (3, 'WORK PROG')");
        sql("INSERT INTO M_ITEM_MAINT (ItemID, MAINT_ID) VALUES (7, 1)");
        sql("INSERT INTO M_ITEM_MAINT (ItemID, MAINT_ID) VALUES (7, 2)");
        sql("INSERT INTO M_ITEM_MAINT (ItemID, MAINT_ID) VALUES (7, 3)");
        sql("INSERT INTO M_ARTISAN_MAINT (MAINT_ID, Artisan) VALUES (1, 'OLD')");
        sql("INSERT INTO M_ARTISAN_MAINT (MAINT_ID, Artisan) VALUES (2, 'O''NEIL')");
        sql("INSERT INTO M_ARTISAN_MAINT (MAINT_ID, Artisan) VALUES (2, 'SMITH')");
        sql("INSERT INTO M_ARTISAN_MAINT (MAINT_ID, Artisan) VALUES (3, 'BUSY')");
        sql("INSERT INTO M_ARTISAN_ITEM (ItemID, Artisan) VALUES (7, 'O''NEIL')");

        // What blocks an artisan is a job still in progress: the first has only a closed one, the
        // second has none at all, and the third is on job 3.
        QVERIFY(frmKCommon->ArtisanAvailable("O'NEIL"));
        QVERIFY(frmKCommon->ArtisanAvailable("NOBODY"));
        QVERIFY(!frmKCommon->ArtisanAvailable("BUSY"));
        QVERIFY(frmKCommon->ArtisanHasItem(7, "O'NEIL"));
        QVERIFY(!frmKCommon->ArtisanHasItem(7, "SMITH"));
        QVERIFY(!frmKCommon->ArtisanHasItem(8, "O'NEIL"));
        // The old entry shows that the list is replaced and not added to.
        QStringList list{"stale"};
        frmKCommon->LastClosedJobArtisans(7, list);
        list.sort();
        QCOMPARE(list, QStringList({"O'NEIL", "SMITH"}));
        frmKCommon->LastClosedJobArtisans(99, list);
        QVERIFY(list.isEmpty());
    }

    void gridSchemes_data()
    {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<QColor>("odd");
        QTest::addColumn<QColor>("even");
        // 0, 9 and -1 give the same colours as scheme 1, so a number without a scheme of its own
        // still paints the grid.
        for (int s : {0, 1, 9, -1})
            QTest::addRow("scheme %d", s) << s << QColor(225, 239, 255) << QColor(182, 202, 234);
        QTest::newRow("scheme 2") << 2 << QColor(196, 255, 196) << QColor(62, 255, 62);
        QTest::newRow("scheme 3") << 3 << QColor(255, 255, 210) << QColor(255, 255, 155);
        QTest::newRow("scheme 4") << 4 << QColor(255, 202, 202) << QColor(255, 81, 81);
        QTest::newRow("scheme 5") << 5 << QColor(255, 210, 255) << QColor(255, 155, 205);
        QTest::newRow("scheme 6") << 6 << QColor(255, 220, 185) << QColor(255, 174, 94);
        QTest::newRow("scheme 7") << 7 << QColor(240, 120, 0) << QColor(204, 102, 0);
        QTest::newRow("scheme 8") << 8 << QColor(210, 209, 208) << QColor(155, 153, 151);
    }

    void gridSchemes()
    {
        QFETCH(int, scheme);
        QFETCH(QColor, odd);
        QFETCH(QColor, even);
        QTableWidget grid(4, 3);
        // One cell gets an item here, but the loop below reads all 12, so the scheme has to create
        // the rest and leave this text alone.
        grid.setItem(1, 1, new QTableWidgetItem("x"));
        frmKCommon->ApplyGridScheme(&grid, false, scheme);
        // Rows count from 0 here, while odd means the first, the third and so on: row 0 is odd,
        // row 1 even.
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 3; ++col)
                QCOMPARE(grid.item(row, col)->background().color(), row % 2 == 0 ? odd : even);
        }
        QCOMPARE(grid.item(1, 1)->text(), QString("x"));
        QCOMPARE(grid.palette().color(QPalette::Highlight),
                 KBase::GridSchemeColours(scheme).selection);
        QVERIFY(!grid.isSortingEnabled());
        frmKCommon->ApplyGridScheme(&grid, true, scheme);
        QVERIFY(grid.isSortingEnabled());
    }

    // Positions count from 1, so the first blank of "ab cd ef" is at 3. Without a blank before it
    // the count comes back unchanged, even beyond the end of the text: "ab" with 10 gives 10.
    void lastSpaceBefore_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("expected");
        QTest::newRow("blank at 3") << "ab cd ef" << 5 << 3;
        QTest::newRow("no blank before") << "ab cd ef" << 2 << 2;
        QTest::newRow("count past the end") << "ab" << 10 << 10;
        QTest::newRow("count past the end, blank") << "a b" << 10 << 2;
        QTest::newRow("count below 1") << "a b" << 0 << 0;
    }

    void lastSpaceBefore()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(int, expected);
        QCOMPARE(frmKCommon->LastSpaceBefore(text, count), expected);
    }

    void statusBarOnShow_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("panel0");
        QTest::addColumn<QString>("panel1");
        QTest::newRow("user") << "ADMIN" << 1 << "ADMIN"
                              << "1";
        QTest::newRow("data capture") << "Unknown" << 10 << "Unknown Data Capture"
                                      << "10";
        // Without a user the level is left out as well, so the second panel is empty instead of
        // showing 0.
        QTest::newRow("nobody") << "" << 0 << ""
                                << "";
    }

    void statusBarOnShow()
    {
        QFETCH(QString, code);
        QFETCH(int, level);
        QFETCH(QString, panel0);
        QFETCH(QString, panel1);
        frmKCommon->StatusUserCode = code;
        frmKCommon->StatusLevel = level;
        TfrmKBase form;
        // The old text shows that the panels are filled when the form is shown, not when it is
        // constructed.
        form.BaseStatusBar->SetPanelText(0, "stale");
        form.show();
        QCOMPARE(form.BaseStatusBar->PanelText(0), panel0);
        QCOMPARE(form.BaseStatusBar->PanelText(1), panel1);
        QCOMPARE(form.BaseStatusBar->toolTip(), QString("Double click to show System Info!"));
    }

    void statusBarClickOpensSystemInfo()
    {
        TfrmSystemInfo info;
        frmSystemInfo = &info;
        TfrmKBase form;
        form.setObjectName("frmTest");
        form.setWindowTitle("Test Screen");
        form.show();
        bool seen = false;
        // Set before the click, because the dialog opens inside it and blocks. The timer fires in
        // the dialog's own event loop, and reject() closes the dialog so that mouseClick can
        // return.
        QTimer::singleShot(0, [&] {
            seen = info.isVisible();
            info.reject();
        });
        QTest::mouseClick(form.BaseStatusBar, Qt::LeftButton);
        QVERIFY(seen);
        QCOMPARE(info.SendingScreenCaption, QString("Test Screen"));
        QCOMPARE(info.SendingScreenName, QString("frmTest"));
        frmSystemInfo = nullptr;
    }
};

// The forms and grids are widgets, so the tests need the QApplication that QTEST_MAIN creates.
QTEST_MAIN(TestKBase)
#include "tst_kbase.moc"
