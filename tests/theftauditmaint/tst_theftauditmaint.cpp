/*
 * Drives the capture pages for theft/loss, audit findings and maintenance through the real main
 * window and checks what each capture leaves behind: messages, table rows, copied files, audit
 * trail and mail. The window, database, mail server and message recorder are made once and shared
 * by the tests, while init() resets the clock, the audit trail and the pages before each one. A
 * typical test fills a page, reads the id the next event will get, clicks "Add", and compares rows
 * read over a separate connection. The refusal tests compare row counts before and after instead.
 */
#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "forms/base/kCommon.h"
#include "main/FrontPanel.h"
#include "main/Main.h"
#include "platform/core/clock.h"
#include "platform/core/messages.h"
#include "platform/gui/filedialogs.h"
#include "services/Addendum.h"
#include "services/CaptureProtocol.h"
#include "services/Commontrn.h"
#include "services/SendEmail.h"
#include "tests/support/MailServer.h"
#include "tests/support/MainWindow.h"
#include "tests/support/Modal.h"
#include "tests/support/SharedForms.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QUuid>
#include <QtTest>
#include <functional>

using TestSupport::FreshDatabase;

namespace {

// Both texts belong to the time init() fixes, 2024-03-04 09:05:30: the date with slashes, the time
// without its seconds. Change them together with that clock.
const QString Today = QStringLiteral("2024/03/04");
const QString Now = QStringLiteral("09:05");

// A located zone and site as the capture pages' Locate writes them.
struct Site
{
    QString zoneLabel, siteLabel, investigator, zone, site;
};

Site siteOf(const QString &code)
{
    // Just two sites are known. Any code other than NTH01 gives the southern one, so a mistyped
    // code in a data row does not fail here.
    if (code == QLatin1String("NTH01"))
        return {">>NTH<< North", ">>NTH01<< North Plant", "INV1", "NTH", "NTH01"};
    return {">>STH<< South", ">>STH01<< South Depot", "INV2", "STH", "STH01"};
}

} // namespace

// New theft/loss events, audit findings and maintenance jobs captured from the
// main window as a user does, on both databases, with their mail.
class TestTheftAuditMaint : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> m_db;
    // Holds the INI file, the mail folder, the attachment and the case folders of this run, and is
    // removed with the test object.
    QTemporaryDir m_dir;
    QString m_oldDir;
    // Part of each mail address of this run, so that mails are looked up by addresses no other run
    // uses.
    QString m_token;
    TestSupport::MailServer m_smtp;
    std::unique_ptr<Platform::ScriptedFileDialogs>
        m_dialogs; // every file chooser picks m_attachment
    // Full path of the one small file that the tests attach. Its bare name, gate.jpg, is what the
    // rows are expected to hold.
    QString m_attachment;
    std::unique_ptr<TfrmMain> m_window;
    std::unique_ptr<Platform::RecordingMessageHandler> m_messages;

    // Fixture statements run on the database's admin connection, not on those of the program. An
    // error marks the test as failed, but the caller goes on.
    void sql(const QString &text) { m_db->run(text); }

    // Finds a control of the main window by its object name; the caller must name the matching
    // widget type.
    template <class T> T *ctl(const char *name) { return m_window->Ctl<T>(name); }

    // --- driving the pages ---------------------------------------------------

    void openPage(const char *panel)
    {
        QTest::mouseClick(m_window->findChild<TFrontPanel *>(panel), Qt::LeftButton);
    }

    // Replaces the content of a field by real key strokes, so input masks and key handling take
    // part. The cursor goes to the start because the time fields are masked: 2230 has to begin at
    // the first position to become 22:30. An empty text just clears the field.
    void type(const char *name, const QString &text)
    {
        auto *edit = ctl<QLineEdit>(name);
        edit->clear();
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, text);
    }

    void choose(const char *combo, const QString &text)
    {
        auto *box = ctl<QComboBox>(combo);
        const int index = box->findText(text);
        // Stops before index -1 could clear the selection. The check returns from this helper
        // only, so the test itself continues after a missing entry, already marked as failed.
        QVERIFY2(index >= 0, qPrintable(text + " is not offered in " + combo));
        box->setCurrentIndex(index);
    }

    // Puts a site on the page without opening the Locate dialog. The label names are built from
    // the prefix: "Theft" gives LabelTheftRegion, LabelTheftSite and LabelTheftInvestigator.
    void locate(const char *prefix, const Site &site)
    {
        ctl<QLabel>(qPrintable(QString("Label%1Region").arg(prefix)))->setText(site.zoneLabel);
        ctl<QLabel>(qPrintable(QString("Label%1Site").arg(prefix)))->setText(site.siteLabel);
        ctl<QLabel>(qPrintable(QString("Label%1Investigator").arg(prefix)))
            ->setText(site.investigator);
    }

    // The attached-files dialog picks one file into the first slot and closes.
    void attachOneFile(const QString &description)
    {
        // Call this before the click on "Add": the dialog is modal, so the click does not return
        // until this handler has closed it. The description is captured by value because this
        // method has long returned by then. Slot 1 of GetFileClick is EditDesc[0], as the buttons
        // count from 1 and the array from 0.
        TestSupport::whenModalNamed("frmAddendum", [description](QDialog *) {
            frmAddendum->GetFileClick(1);
            frmAddendum->EditDesc[0]->setText(description);
            frmAddendum->BitBtn1->click();
        });
    }

    // Takes names of edits and labels mixed. A name that is not a QLineEdit is taken for a QLabel,
    // which lets one data row clear typed fields and located sites alike.
    void blankFields(const QStringList &names)
    {
        for (const QString &name : names) {
            if (auto *edit = m_window->findChild<QLineEdit *>(name))
                edit->clear();
            else
                ctl<QLabel>(qPrintable(name))->clear();
        }
    }

    void clickAdd(const char *button)
    {
        QTest::mouseClick(ctl<QPushButton>(button), Qt::LeftButton);
        // Handles events the click left in the queue, so the checks that follow see the page after
        // them.
        QCoreApplication::processEvents();
    }

    // Fills a theft page that passes the page's rules; tests then blank or change single fields.
    // The kind, the rating, the police fields and "Taken By" are left as the page offers them.
    void fillTheft(const Site &site)
    {
        openPage("PanelFront6");
        type("EditTheftName", "Thabo");
        type("EditTheftSurname", "Mokoena");
        type("EditTheftTitle", "Mr");
        type("EditTheftOccupation", "Storeman");
        type("EditTheftStaffNumber", "S0999");
        ctl<QDateEdit>("EditTheftDateAppointed")->setDate(QDate(2020, 1, 15));
        type("EditTheftDepartment", "Stores");
        type("EditTheftTel", "011 555 0199");
        type("EditTheftCell", "082 555 0199");
        type("EditTheftEmail", "thabo@example.com");
        locate("Theft", site);
        ctl<QDateEdit>("EditTheftDate")->setDate(QDate(2024, 3, 3));
        // Typed without the colon, which the field supplies; the row is expected to hold 22:30.
        type("EditTheftTime", "2230");
        QTest::keyClicks(ctl<QTextEdit>("MemoStolenLost"), "Two laptops");
    }

    // Fills an audit page that passes the page's rules. The site of the finding number and the
    // located section are separate inputs and differ here: NTH02 in the number, the section from
    // the argument. The system is left for the caller to choose.
    void fillAudit(const Site &section)
    {
        openPage("PanelFront1");
        ctl<QLineEdit>("EditFindingNumber")->setText("NTH02"); // as "Select Site" leaves it
        type("EditAuditor", "J Smith");
        ctl<QDateEdit>("EditAudFindingDate")->setDate(QDate(2024, 2, 28));
        locate("Audit", section);
        QTest::keyClicks(ctl<QTextEdit>("MemoFindingDescription"), "Guard rail missing");
    }

    // Fills a maintenance page without an item and with the kind the panel chose. Tests that need
    // an item set its labels themselves.
    void fillMaintenance(const Site &site)
    {
        openPage("PanelFront11");
        type("EditMaintName", "Stores");
        type("EditMaintCell", "082 555 0150");
        locate("Maint", site);
        ctl<QDateEdit>("EditMaintDate")->setDate(QDate(2024, 3, 1));
        type("EditComMaintTime", "0745");
        QTest::keyClicks(ctl<QTextEdit>("MemoMaintProblem"), "Hydraulic leak");
    }

    // --- reading back --------------------------------------------------------

    // One row, each column as text; NULL shows as "NULL". Read as another
    // workstation reads it: a capture shows once it is committed.
    QStringList row(const QString &select, int id)
    {
        // The id is written into the text in place of each question mark, since readCommittedRows
        // takes no parameters. With no matching row the result is an empty list, which fails a
        // comparison with expected columns.
        return TestSupport::readCommittedRows(QString(select).replace('?', QString::number(id)),
                                              "NULL")
            .value(0);
    }

    int count(const QString &table)
    {
        return TestSupport::readCommittedRows("SELECT COUNT(*) FROM " + table)
            .value(0)
            .value(0)
            .toInt();
    }

    // Rows of every table a capture writes, and of the audit trail.
    QList<int> written()
    {
        // Tests take this list before and after a click and compare the two. The order of the
        // tables does not matter as long as both lists come from here. It holds row counts, so a
        // changed value in an existing row does not show.
        QList<int> out;
        for (const char *table :
             {"M_INSURANCE1", "M_INSURANCE2", "M_INSURANCE3", "M_INSURANCE4", "M_AUDIT", "M_AUDIT2",
              "M_RD_MAINT_1", "M_ITEM_MAINT", "K_SYSTEM_AUDIT"})
            out << count(table);
        return out;
    }

    // The capture rows of the audit trail (mail writes rows of its own).
    QList<QStringList> captureAudit()
    {
        // init() empties the audit trail, so these are the rows of the current test or data row.
        // The screen code filters out the rows that mail adds.
        return TestSupport::readCommittedRows(
            "SELECT TheModule, TheScreenCode, WhatWasDone, MoreDetails FROM K_SYSTEM_AUDIT "
            "WHERE TheScreenCode = 'mn' ORDER BY Audit_ID");
    }

    QString address(const QString &local) const { return local + "." + m_token + "@example.org"; }

    // Subjects of the mails that reached this person about this case.
    QStringList mailsAbout(const QString &local, const QString &caseNumber)
    {
        QStringList subjects;
        for (const QJsonObject &mail : m_smtp.received(address(local))) {
            const QString text = mail.value("text").toString();
            // The line end after the number is part of the match. Without it a search for NTH011
            // would also find the mail about NTH0112.
            if (text.contains(caseNumber + "\r\n") || text.contains(caseNumber + "\n"))
                subjects << TestSupport::mailHeader(mail, "subject");
        }
        return subjects;
    }

    // Who was mailed about the case, of the investigators and site managers.
    void checkMails(const QString &caseNumber, const QStringList &investigators,
                    const QStringList &managers)
    {
        // Each person is checked, not just those expected, so a mail to the wrong one fails too.
        // The lists must match exactly: one mail for an expected person, none for the others, and
        // a second copy would fail.
        for (const QString &person : QStringList{"ivy", "thandi"})
            QCOMPARE(mailsAbout(person, caseNumber),
                     investigators.contains(person) ? QStringList{"Rendak CASE for your Attention."}
                                                    : QStringList{});
        // Managers get another subject than investigators, which tells the two kinds of mail
        // apart.
        for (const QString &person : QStringList{"oscar", "sipho"})
            QCOMPARE(mailsAbout(person, caseNumber), managers.contains(person)
                                                         ? QStringList{"Rendak CASE notification."}
                                                         : QStringList{});
    }

    // The warning alone, the field focused, the page still in front.
    void checkRefused(const QString &message, const QString &focus, const char *page)
    {
        // Comes first because it proves there is exactly one message; the next line can then take
        // the first one. An earlier message left in the recorder would fail here, hence the clear
        // in init().
        QCOMPARE(m_messages->texts(), QStringList{message});
        QCOMPARE(m_messages->shown().first().kind, Platform::MessageKind::Warning);
        // An empty name means the data row makes no claim about the focus, as with a site that was
        // not located.
        if (!focus.isEmpty())
            QCOMPARE(m_window->focusWidget()->objectName(), focus);
        QCOMPARE(ctl<QTabWidget>("PageControl1")->currentWidget()->objectName(), QString(page));
        QCOMPARE(m_window->pgMain->currentWidget(), m_window->TabNewInsident);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // The demo data is needed: the tests rely on its users, sites, clauses and items.
        m_db = std::make_unique<FreshDatabase>(true);
        REQUIRE_FRESH_DATABASE(*m_db);
        // Twelve hex digits of a random id.
        m_token = QUuid::createUuid().toString(QUuid::Id128).left(12);

        const QString smtpError = m_smtp.useShared(m_dir.filePath("mail"));
        QVERIFY2(smtpError.isEmpty(), qPrintable(smtpError));

        // The investigators and managers of the demo sites get addresses of
        // this run; the investigator of the south sites has none.
        sql(QString("UPDATE K_USER_V4 SET EMAIL = '%1' WHERE THEUSERID = 'INV1'")
                .arg(address("ivy")));
        sql(QString("UPDATE K_USER_V4 SET EMAIL = '%1' WHERE THEUSERID = 'OIC1'")
                .arg(address("oscar")));
        sql(QString("UPDATE K_USER_V4 SET EMAIL = '%1' WHERE THEUSERID = 'SMGR1'")
                .arg(address("sipho")));
        // With no address for INV2, captures at STH01 take the path with the "does NOT have an
        // email address" notice, while the site's manager still gets a mail.
        sql("UPDATE K_USER_V4 SET EMAIL = '' WHERE THEUSERID = 'INV2'");

        // A folder that is not there would send the case folders to the home folder.
        QVERIFY(QDir().mkpath(m_dir.filePath("addenda")));
        // Has to come before the window is opened: the settings checked below must come from this
        // INI, with its database and addendum path. The earlier folder is kept for
        // cleanupTestCase.
        m_oldDir = m_db->enterFolder(
            m_dir.path(), QString("[DataPaths]\nAddendumPath=%1\n").arg(m_dir.filePath("addenda")));
        QVERIFY(!m_oldDir.isEmpty());

        m_attachment = m_dir.filePath("gate.jpg");
        QFile file(m_attachment);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not really a picture");
        file.close();
        m_dialogs = std::make_unique<Platform::ScriptedFileDialogs>();
        // Without a scripted answer a file chooser would wait for a user. The fallback answers
        // each request with the same file.
        m_dialogs->setFallbackFileName(m_attachment);

        // Set up before the forms and the window, so that their messages are recorded from the
        // start instead of waiting for a click.
        m_messages = std::make_unique<Platform::RecordingMessageHandler>();
        frmKCommon = new TfrmKCommon;
        frmKSendEmail = new TfrmKSendEmail;
        frmCommonTrn = new TfrmCommonTrn;
        frmAddendum = new TfrmAddendum;
        frmAddendum->EnsureBuilt();

        m_window = TestSupport::OpenLoggedOnWindow();
        QVERIFY(GlobalParams && !GlobalParams->LoadFailed);
        // The INI names the folder without a slash at the end; the loaded setting is expected to
        // have one.
        QCOMPARE(IniSettings->AddendumPath, m_dir.filePath("addenda") + "/");
        QCOMPARE(UserCode, QString("ADMIN"));
        // Set after logging on, when the parameters are loaded, so that mail goes to the test's
        // own server. The flags checked below must be on, or the mail checks would have nothing to
        // find.
        GlobalParams->MailHost = m_smtp.host;
        GlobalParams->MailPort = m_smtp.port;
        GlobalParams->UseKEmailServiceFlag = false;
        QVERIFY(GlobalParams->UseEmailFlag);
        QVERIFY(GlobalParams->AlertOICFlag);
    }

    void cleanupTestCase()
    {
        // The window goes first because it works with the shared forms deleted next. The database
        // goes last, after the things that may still use it, and the old folder is current again
        // before the temporary one is removed.
        m_window.reset();
        TestSupport::DeleteForms(frmAddendum, frmCommonTrn, frmKSendEmail, frmKCommon, GlobalParams,
                                 IniSettings);
        m_dialogs.reset();
        Platform::Clock::setReal();
        m_messages.reset();
        m_smtp.stop();
        QDir::setCurrent(m_oldDir);
        m_db.reset();
    }

    void init()
    {
        // Runs before each data row as well as each test. The 30 seconds show that the stored time
        // is cut to minutes: 09:05.
        Platform::Clock::setFixed(QDateTime(QDate(2024, 3, 4), QTime(9, 5, 30), Qt::UTC));
        // Emptied each time, so captureAudit() can expect exactly one row after a capture.
        sql("DELETE FROM K_SYSTEM_AUDIT");
        m_window->FrontScreenShow(); // fresh pages, dates today
        // Comes after the reset of the pages, so that messages the reset may give do not count for
        // the test.
        m_messages->clear();
    }

    void cleanup()
    {
        QCoreApplication::processEvents();
        m_messages->clear();
    }

    // --- theft/loss ----------------------------------------------------------

    void theftCaptured_data()
    {
        // Two rows cover opposite choices: theft with a rating and police details at the northern
        // site, and a loss without title or rating but with a file at the southern one. The rating
        // id is the number expected in both rating columns: 3 for High, 0 when none is chosen.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("rating");
        QTest::addColumn<int>("ratingId");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("police");
        QTest::addColumn<bool>("files");
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<QStringList>("investigators"); // mailed
        QTest::addColumn<QStringList>("managers");      // mailed
        QTest::newRow("theft reported to the police")
            << "Theft"
            << "High" << 3 << "Mr"
            << "NTH01" << true << false << QStringList{"Email was sent."} << QStringList{"ivy"}
            << QStringList{"oscar"};
        // The investigator of STH01 has no address, so the page gives a notice instead of "Email
        // was sent.", and only the manager sipho is mailed.
        QTest::newRow("loss, no title, no rating, files")
            << "Loss"
            << "" << 0 << ""
            << "STH01" << false << true
            << QStringList{"Investigator does NOT have an email address. He will not be notified "
                           "VIA Email."}
            << QStringList{} << QStringList{"sipho"};
    }

    void theftCaptured()
    {
        QFETCH(QString, kind);
        QFETCH(QString, rating);
        QFETCH(int, ratingId);
        QFETCH(QString, title);
        QFETCH(QString, site);
        QFETCH(bool, police);
        QFETCH(bool, files);
        QFETCH(QStringList, notices);
        QFETCH(QStringList, investigators);
        QFETCH(QStringList, managers);
        const Site s = siteOf(site);

        fillTheft(s);
        // Checked before choose() sets the kind, as it would hide a wrong preset.
        QCOMPARE(ctl<QComboBox>("ComboTheftLoss")->currentText(),
                 QString("Theft")); // the panel's choice
        choose("ComboTheftLoss", kind);
        if (!rating.isEmpty())
            choose("ComboTheftRating", rating);
        // fillTheft typed "Mr"; the empty title of the second row clears it again.
        type("EditTheftTitle", title);
        if (police) {
            type("EditTheftPoliceStation", "Central");
            // The apostrophe must arrive in the table unchanged, which it would not if it ended a
            // quoted SQL text.
            type("EditTheftPoliceBy", "Sgt O'Brien");
            type("EditTheftPoliceCMC", "S0999");
            ctl<QDateEdit>("EditTheftPoliceDate")->setDate(QDate(2024, 3, 3));
            type("EditTheftPoliceTime", "2350");
            type("EditTheftPoliceMAS", "MAS 12/03/2024");
        }
        ctl<QCheckBox>("CheckAdd3")->setChecked(files); // the reset leaves the box as it was
        if (files) {
            // Only prepared when the box is ticked, since the dialog is not expected otherwise.
            attachOneFile("Photo of the gate");
        }
        // Read before the click, as the capture is expected to take this id. The case number is
        // the site code followed by it: NTH01 and 12 give NTH0112.
        const int id = NextEventId();
        const QString caseNumber = s.site + QString::number(id);
        clickAdd("BitBtn2");

        // The order is part of the check: the file is copied first, then the success is told, then
        // the result of the mail.
        QCOMPARE(
            m_messages->texts(),
            (files ? QStringList{"File Copied"} : QStringList{}) +
                QStringList{"Theft / Loss Successfully logged. Case Number is: " + caseNumber} +
                notices);
        // The labels such as ">>NTH01<< North Plant" must be stored as bare codes. Without police
        // details the date is still today and the time is the empty mask: two blanks, a colon, two
        // blanks. It reads back as "  :" but the last column proves that five characters are
        // stored.
        QCOMPARE(
            row("SELECT INSURANCE_ID, InEx, Status, CaseNo, ComplainantName, ComplainantSurname, "
                "ComplainantTitle, ComplainantOccupation, StaffNumber, DateAppointed, Region, "
                "Site, "
                "Department, DateOfIncident, TimeOfIncident, TakenBy, ComplainantTel, "
                "ComplainenCell, "
                "ComplainentEmail, PoliceStation, PoliceBy, CMCStaffNo, CMCDate, CMCTime, "
                "PoliceMAS, "
                "TheftLoss, ISDEL, Rating1, Rating2, Parent_ID, LENGTH(CMCTime) FROM M_INSURANCE1 "
                "WHERE INSURANCE_ID = ?",
                id),
            (QStringList{QString::number(id), "I", "CAPTURED", caseNumber, "Thabo", "Mokoena",
                         title, "Storeman", "S0999", "2020/01/15", s.zone, s.site, "Stores",
                         "2024/03/03", "22:30", "ADMIN", "011 555 0199", "082 555 0199",
                         "thabo@example.com"} +
             (police ? QStringList{"Central", "Sgt O'Brien", "S0999", "2024/03/03", "23:50",
                                   "MAS 12/03/2024"}
                     : QStringList{"", "", "", Today, "  :",
                                   ""}) + // read back without trailing blanks
             QStringList{kind, "N", QString::number(ratingId), QString::number(ratingId), "NULL",
                         "5"}));
        // Proves that the second part row exists, with the investigator set and the official in
        // charge still NULL.
        QCOMPARE(
            row("SELECT Investigator, OfficialInCharge FROM M_INSURANCE2 WHERE INSURANCE_ID = ?",
                id),
            (QStringList{s.investigator, "NULL"}));
        // Slots without a file must hold an empty text. A NULL would read as "NULL" and fail, so
        // the first, second and last slots are enough to tell the two apart.
        QCOMPARE(row("SELECT OtherFiles1, OtherDesc1, OtherFiles2, OtherDesc2, OtherFiles10, "
                     "OtherDesc10 "
                     "FROM M_INSURANCE3 WHERE INSURANCE_ID = ?",
                     id),
                 (QStringList{files ? "gate.jpg" : "", files ? "Photo of the gate" : "", "", "", "",
                              ""}));
        QCOMPARE(row("SELECT CaptureDate, CaptureTime, DescribeStolenLost FROM M_INSURANCE4 WHERE "
                     "INSURANCE_ID = ?",
                     id),
                 (QStringList{Today, Now, "Two laptops"}));
        // Checked both ways: the copy is in the case folder when a file was attached, and is
        // absent when none was.
        QCOMPARE(QFile::exists(AddendumCaseFolder(s.zone, s.site, caseNumber) + "/gate.jpg"),
                 files);
        // Exactly one row with the id of the new event; a second row from the capture would fail.
        QCOMPARE(captureAudit(), (QList<QStringList>{{"RendakV2", "mn", "Theft/Loss Added",
                                                      "ID: " + QString::number(id)}}));
        checkMails(caseNumber, investigators, managers);
        // The pages are reset and the main screen is back.
        QCOMPARE(ctl<QLineEdit>("EditTheftName")->text(), QString());
        QCOMPARE(m_window->pgMain->currentWidget(), m_window->tsMain);
    }

    // Another user names files in slots 1 and 2 of the new theft/loss while
    // its attached-files dialog is open: they keep them, and the file chosen
    // for slot 1 goes into slot 3.
    void theftSlotsFilledMeanwhileAreKept()
    {
        const Site s = siteOf("NTH01");
        fillTheft(s);
        ctl<QCheckBox>("CheckAdd3")->setChecked(true);
        // Needed before the click, because the handler below uses it to find the row while the
        // dialog is open.
        const int id = NextEventId();
        // Capturing by reference is fine here: the handler runs inside clickAdd, while the id
        // still exists. Its UPDATE goes over the admin connection, as another user's would, and
        // finds the row because the capture has stored it before the dialog opens.
        TestSupport::whenModalNamed("frmAddendum", [&](QDialog *) {
            sql(QString("UPDATE M_INSURANCE3 SET OtherFiles1 = 'b1.pdf', OtherDesc1 = 'B 1', "
                        "OtherFiles2 = 'b2.pdf', OtherDesc2 = 'B 2' WHERE INSURANCE_ID = %1")
                    .arg(id));
            frmAddendum->GetFileClick(1);
            frmAddendum->EditDesc[0]->setText("Photo of the gate");
            frmAddendum->BitBtn1->click();
        });
        clickAdd("BitBtn2");

        // Slots 1 and 2 keep the other user's files with their descriptions. The chosen file and
        // its own description move together to slot 3, the first free one, and slot 4 stays empty.
        QCOMPARE(
            row("SELECT OtherFiles1, OtherDesc1, OtherFiles2, OtherDesc2, OtherFiles3, "
                "OtherDesc3, OtherFiles4 FROM M_INSURANCE3 WHERE INSURANCE_ID = ?",
                id),
            (QStringList{"b1.pdf", "B 1", "b2.pdf", "B 2", "gate.jpg", "Photo of the gate", ""}));
        QCOMPARE(ctl<QLineEdit>("EditTheftName")->text(), QString());
    }

    void theftRefused_data()
    {
        // Each row blanks fields on a page that is otherwise complete, so the message can only
        // come from the rule under test. An empty focus leaves the focus unchecked.
        QTest::addColumn<QStringList>("blank");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("name") << QStringList{"EditTheftName"}
                              << "Please fill in the Complainant Name."
                              << "EditTheftName";
        QTest::newRow("surname") << QStringList{"EditTheftSurname"}
                                 << "Please fill in the Complainant Surname."
                                 << "EditTheftSurname";
        QTest::newRow("tel") << QStringList{"EditTheftTel"} << "Please fill in the Complainant Tel."
                             << "EditTheftTel";
        QTest::newRow("taken by") << QStringList{"EditTheftTakenBy"}
                                  << "Please fill in the \"Taken By\" field."
                                  << "EditTheftTakenBy";
        QTest::newRow("site not located")
            << QStringList{"LabelTheftRegion", "LabelTheftSite", "LabelTheftInvestigator"}
            << "Please fill in the Location."
            << "";
        // With two fields missing, one warning is expected, and it is for the name: the rules are
        // tried in a fixed order and stop at the first that fails.
        QTest::newRow("first rule first") << QStringList{"EditTheftTel", "EditTheftName"}
                                          << "Please fill in the Complainant Name."
                                          << "EditTheftName";
    }

    void theftRefused()
    {
        QFETCH(QStringList, blank);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        fillTheft(siteOf("NTH01"));
        blankFields(blank);
        // Taken after filling and just before the click, so a difference can only come from the
        // capture.
        const QList<int> before = written();
        clickAdd("BitBtn2");
        checkRefused(message, focus, "TabTheft");
        QCOMPARE(written(), before);
        QCOMPARE(ctl<QLineEdit>("EditTheftDepartment")->text(),
                 QString("Stores")); // the page is kept
        // The "taken by" row blanks this field, while the captures expect ADMIN in it, so it is
        // put back for the tests that follow.
        ctl<QLineEdit>("EditTheftTakenBy")->setText(UserCode);
    }

    // --- audit findings ------------------------------------------------------

    void auditCaptured_data()
    {
        // The rows vary how system and clause are split into codes, whether the finding is
        // external, and what is left out. "site" is the one in the finding number, "section" the
        // located one that decides the case number, the folder and the mail.
        QTest::addColumn<QString>("system");
        QTest::addColumn<QString>("clause");
        QTest::addColumn<QString>("systemCode");
        QTest::addColumn<QString>("clauseNumber");
        QTest::addColumn<QString>("clauseShown"); // the clause the stored codes name
        QTest::addColumn<QString>("site");        // "Select Site"
        QTest::addColumn<bool>("external");
        QTest::addColumn<QString>("findingType");
        QTest::addColumn<QString>("rating");
        QTest::addColumn<int>("ratingId");
        QTest::addColumn<QString>("section");
        QTest::addColumn<bool>("files");
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<QStringList>("investigators");
        QTest::addColumn<QStringList>("managers");
        QTest::newRow("two-character system, external, files")
            << "SH -- Safety and health"
            << "2.3 -- Hazard identification"
            << "SH"
            << "2.3"
            << "Hazard identification"
            << "NTH02" << true << "Observation"
            << "Low" << 1 << "NTH01" << true << QStringList{"Email was sent."} << QStringList{"ivy"}
            << QStringList{"oscar"};
        // A code of one character shows that the system is cut at its separator and not at a fixed
        // width: "Q -- Quality management" must be stored as Q.
        QTest::newRow("one-character system")
            << "Q -- Quality management"
            << "8.5 -- Production and service provision"
            << "Q"
            << "8.5"
            << "Production and service provision"
            << "NTH02" << false << "Non-Conformance (Minor)"
            << "" << 0 << "NTH01" << false << QStringList{"Email was sent."} << QStringList{"ivy"}
            << QStringList{"oscar"};
        // Leaves out what the page does not insist on. The finding number then starts with its
        // dash, such as -AUD-12, and the clause and type are stored as empty texts.
        QTest::newRow("no clause, no site, no type")
            << "Q -- Quality management"
            << ""
            << "Q"
            << ""
            << ""
            << "" << false << ""
            << "" << 0 << "STH01" << false
            << QStringList{"Investigator does NOT have an email address. He will not be notified "
                           "VIA Email."}
            << QStringList{} << QStringList{"sipho"};
    }

    void auditCaptured()
    {
        QFETCH(QString, system);
        QFETCH(QString, clause);
        QFETCH(QString, systemCode);
        QFETCH(QString, clauseNumber);
        QFETCH(QString, clauseShown);
        QFETCH(QString, site);
        QFETCH(bool, external);
        QFETCH(QString, findingType);
        QFETCH(QString, rating);
        QFETCH(int, ratingId);
        QFETCH(QString, section);
        QFETCH(bool, files);
        QFETCH(QStringList, notices);
        QFETCH(QStringList, investigators);
        QFETCH(QStringList, managers);
        const Site s = siteOf(section);

        fillAudit(s);
        // Replaces the NTH02 that fillAudit left, with an empty text in the last data row.
        ctl<QLineEdit>("EditFindingNumber")->setText(site);
        choose("ComboSHREQ", system);
        if (!clause.isEmpty())
            choose("EditClauseNumber", clause);
        if (external)
            QTest::mouseClick(ctl<QRadioButton>("RadioAuditExternal"), Qt::LeftButton);
        if (!findingType.isEmpty())
            choose("ComboAuditType", findingType);
        if (!rating.isEmpty())
            choose("ComboAuditRating", rating);
        ctl<QCheckBox>("CheckAdd4")->setChecked(files); // the reset leaves the box as it was
        if (files) {
            attachOneFile("Rail photo");
        }
        const int id = NextEventId();
        // Built from the section, not from the site in the finding number. With section NTH01,
        // site NTH02 and id 12 the case is NTH0112 and the finding is NTH02-AUD-12.
        const QString caseNumber = s.site + QString::number(id);
        clickAdd("BitBtn3");

        // The success names the case number, not the finding number.
        QCOMPARE(
            m_messages->texts(),
            (files ? QStringList{"File Copied"} : QStringList{}) +
                QStringList{"Audit Finding Successfully logged. Case Number is: " + caseNumber} +
                notices);
        const QStringList stored = row(
            "SELECT AUDIT_ID, Status, CaseNo, Finding, AudFindingDate, Auditor, Auditee, Region, "
            "Site, SHREQ, "
            "Qnumber, AudType, FindingPerson, FindingDate, OtherFiles1, OtherDesc1, OtherFiles2, "
            "OtherFiles10, "
            "OtherDesc10, ISDEL, ActionPerson, CaptureDate, Rating1, Rating2, CaptureTime, InEx, "
            "FindingDescription, Parent_ID FROM M_AUDIT WHERE AUDIT_ID = ?",
            id);
        // The located investigator is expected twice, as auditee and as action person. The finding
        // date is the capture day although the page was given 2024/02/28, which belongs in
        // AudFindingDate. Unused file slots are empty texts, not NULL.
        QCOMPARE(stored, (QStringList{QString::number(id),
                                      "CAPTURED",
                                      caseNumber,
                                      site + "-AUD-" + QString::number(id),
                                      "2024/02/28",
                                      "J Smith",
                                      s.investigator,
                                      s.zone,
                                      s.site,
                                      systemCode,
                                      clauseNumber,
                                      findingType,
                                      "",
                                      Today,
                                      files ? "gate.jpg" : "",
                                      files ? "Rail photo" : "",
                                      "",
                                      "",
                                      "",
                                      "N",
                                      s.investigator,
                                      Today,
                                      QString::number(ratingId),
                                      QString::number(ratingId),
                                      Now,
                                      external ? "E" : "I",
                                      "Guard rail missing",
                                      "NULL"}));
        // The stored system and clause name the clause that was chosen.
        TKAVIQuery &q = *DataWrapper->Queries[0];
        // Uses one of the program's own queries, so it is closed first and again after reading, to
        // leave no open result behind.
        q.CloseQuery();
        q.SetSQLText("SELECT n.Description FROM M_AUDIT a JOIN M_NOSA n ON n.ISO = a.SHREQ AND "
                     "n.ElementNo = a.Qnumber WHERE a.AUDIT_ID = ?");
        q.PrepareParams();
        q.BindInteger(1, id);
        q.Execute();
        // Without a clause the join finds no row, and the empty text equals the empty clauseShown
        // of that data row.
        QCOMPARE(q.Fetch() ? q.ColumnString(1) : QString(), clauseShown);
        q.CloseQuery();

        // The cost row must exist from the start with its key set and the checked columns still
        // NULL.
        QCOMPARE(
            row("SELECT AUDIT_ID, LabourCost, INVESINVES FROM M_AUDIT2 WHERE AUDIT_ID = ?", id),
            (QStringList{QString::number(id), "NULL", "NULL"}));
        QCOMPARE(QFile::exists(AddendumCaseFolder(s.zone, s.site, caseNumber) + "/gate.jpg"),
                 files);
        QCOMPARE(captureAudit(), (QList<QStringList>{{"RendakV2", "mn", "Audit Added",
                                                      "ID: " + QString::number(id)}}));
        checkMails(caseNumber, investigators, managers);
        QCOMPARE(ctl<QLabel>("LabelAuditInvestigator")->text(), QString());
        // The reset has to bring the preset back, which matters after the external row.
        QVERIFY(ctl<QRadioButton>("RadioAuditInternal")->isChecked());
        QCOMPARE(m_window->pgMain->currentWidget(), m_window->tsMain);
    }

    void auditRefused_data()
    {
        // The page has two rules here, for the auditor and for the investigator shown as auditee.
        // A section that was not located is caught by the second, since its investigator label is
        // empty too.
        QTest::addColumn<QStringList>("blank");
        QTest::addColumn<QString>("message");
        QTest::newRow("auditor") << QStringList{"EditAuditor"} << "Please fill in the Audit.";
        QTest::newRow("investigator")
            << QStringList{"LabelAuditInvestigator"} << "Please fill in the Auditee.";
        QTest::newRow("department and section not located")
            << QStringList{"LabelAuditRegion", "LabelAuditSite", "LabelAuditInvestigator"}
            << "Please fill in the Auditee.";
        QTest::newRow("auditor first")
            << QStringList{"LabelAuditInvestigator", "EditAuditor"} << "Please fill in the Audit.";
    }

    void auditRefused()
    {
        QFETCH(QStringList, blank);
        QFETCH(QString, message);
        fillAudit(siteOf("NTH01"));
        // Chosen so that the last check can show that the refused page kept its selection.
        choose("ComboSHREQ", "SH -- Safety and health");
        blankFields(blank);
        const QList<int> before = written();
        clickAdd("BitBtn3");
        // Both rules send the user to the auditor field.
        checkRefused(message, "EditAuditor", "TabAudit");
        QCOMPARE(written(), before);
        QCOMPARE(ctl<QComboBox>("ComboSHREQ")->currentText(), QString("SH -- Safety and health"));
    }

    // --- maintenance jobs ----------------------------------------------------

    void maintenanceCaptured_data()
    {
        // One row has an item, a located department and a file; the other has none of them. The
        // item text is split at the bars into the three labels the item search would fill.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("item"); // "id|PIN|description", empty for none
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("files");
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<QStringList>("investigators");
        QTest::addColumn<QStringList>("managers");
        QTest::newRow("breakdown of an item, department located, files")
            << "Breakdown"
            << ">>NTH02<< Airport Warehouse"
            << "2|PIN-1002|Forklift 3 ton"
            << "Hydraulic leak"
            << "NTH01" << true << QStringList{"Email was sent."} << QStringList{"ivy"}
            << QStringList{"oscar"};
        QTest::newRow("general job without item")
            << "General"
            << "Stores"
            << ""
            << ""
            << "STH01" << false
            << QStringList{"Investigator does NOT have an email address. He will not be notified "
                           "VIA Email."}
            << QStringList{} << QStringList{"sipho"};
    }

    void maintenanceCaptured()
    {
        QFETCH(QString, kind);
        QFETCH(QString, department);
        QFETCH(QString, item);
        QFETCH(QString, details);
        QFETCH(QString, site);
        QFETCH(bool, files);
        QFETCH(QStringList, notices);
        QFETCH(QStringList, investigators);
        QFETCH(QStringList, managers);
        const Site s = siteOf(site);

        fillMaintenance(s);
        // Looked at before choose() changes it, to check the preset itself.
        QCOMPARE(ctl<QComboBox>("ComboMaintInEx")->currentText(),
                 QString("General")); // the panel's choice
        choose("ComboMaintInEx", kind);
        type("EditMaintName", department);
        // fillMaintenance already typed a problem. It is cleared first, since key strokes add to a
        // text edit, and the second row needs it empty.
        ctl<QTextEdit>("MemoMaintProblem")->clear();
        QTest::keyClicks(ctl<QTextEdit>("MemoMaintProblem"), details);
        // Splitting an empty text gives one empty part, so parts 1 and 2 may be read only when
        // there is an item.
        const QStringList itemParts = item.split('|');
        if (!item.isEmpty()) {
            ctl<QLabel>("LabelItemID")->setText(itemParts[0]);
            ctl<QLabel>("LabelItemPIN")->setText(itemParts[1]);
            ctl<QLabel>("LabelItemDesc")->setText(itemParts[2]);
        }
        ctl<QCheckBox>("CheckMaintAdd")->setChecked(files); // the reset leaves the box as it was
        if (files) {
            attachOneFile("Leak photo");
        }
        const int id = NextEventId();
        const QString caseNumber = s.site + QString::number(id);
        clickAdd("MaintAddButton");

        QCOMPARE(m_messages->texts(),
                 (files ? QStringList{"File Copied"} : QStringList{}) +
                     QStringList{"Maintenance Successfully logged. Case Number is: " + caseNumber} +
                     notices);
        // The problem text is expected in MaintDesc, while the two ProblemDescription columns stay
        // empty. COALESCE lets a job without details pass with either NULL or an empty text in
        // MaintDesc. Both ratings are 0, as the page was given none.
        QCOMPARE(
            row("SELECT MAINT_ID, Status, MaintType, Rating1, Rating2, DeptName, DeptCell, "
                "TakenBy, Region, "
                "Site, InsidentInvestigator, MaintDate, MaintTime, ProblemDescription1, "
                "ProblemDescription2, "
                "CaptureDate, CaptureTime, IsDel, CaseNumber, OtherFiles1, OtherDesc1, "
                "OtherFiles2, "
                "OtherFiles10, OtherDesc10, COALESCE(MaintDesc, ''), Parent_ID FROM M_RD_MAINT_1 "
                "WHERE MAINT_ID = ?",
                id),
            (QStringList{QString::number(id),
                         "CAPTURED",
                         kind,
                         "0",
                         "0",
                         department,
                         "082 555 0150",
                         "ADMIN",
                         s.zone,
                         s.site,
                         s.investigator,
                         "2024/03/01",
                         "07:45",
                         "",
                         "",
                         Today,
                         Now,
                         "N",
                         caseNumber,
                         files ? "gate.jpg" : "",
                         files ? "Leak photo" : "",
                         "",
                         "",
                         "",
                         details,
                         "NULL"}));
        // The aggregate gives one row even when nothing matches, so a job without an item reads as
        // a count of 0 and a NULL minimum. With an item there must be exactly one link, to the
        // item's id.
        QCOMPARE(row("SELECT COUNT(*), MIN(ItemID) FROM M_ITEM_MAINT WHERE MAINT_ID = ?", id),
                 (item.isEmpty() ? QStringList{"0", "NULL"} : QStringList{"1", itemParts[0]}));
        QCOMPARE(QFile::exists(AddendumCaseFolder(s.zone, s.site, caseNumber) + "/gate.jpg"),
                 files);
        QCOMPARE(captureAudit(), (QList<QStringList>{{"RendakV2", "mn", "Maintenance Added",
                                                      "ID: " + QString::number(id)}}));
        checkMails(caseNumber, investigators, managers);
        QCOMPARE(ctl<QLineEdit>("EditMaintName")->text(), QString());
        // An item left on the page would be linked to the next job as well.
        QCOMPARE(ctl<QLabel>("LabelItemID")->text(), QString());
        QCOMPARE(m_window->pgMain->currentWidget(), m_window->tsMain);
    }

    void maintenanceRefused_data()
    {
        // The site row clears the three labels, and the last row shows that the missing
        // investigator alone is enough for the site warning, which comes before the one about the
        // time.
        QTest::addColumn<QStringList>("blank");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("department name")
            << QStringList{"EditMaintName"} << "Please fill in the Department Name."
            << "EditMaintName";
        QTest::newRow("site not located")
            << QStringList{"LabelMaintRegion", "LabelMaintSite", "LabelMaintInvestigator"}
            << "Please select the Site / Region."
            << "";
        QTest::newRow("time") << QStringList{"EditComMaintTime"} << "Please fill in the Event Time."
                              << "EditComMaintTime";
        QTest::newRow("first rule first")
            << QStringList{"EditComMaintTime", "LabelMaintInvestigator"}
            << "Please select the Site / Region."
            << "";
    }

    void maintenanceRefused()
    {
        QFETCH(QStringList, blank);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        fillMaintenance(siteOf("NTH01"));
        // With an item on the page, the unchanged count of M_ITEM_MAINT also shows that no link
        // was stored.
        ctl<QLabel>("LabelItemID")->setText("1");
        blankFields(blank);
        const QList<int> before = written();
        clickAdd("MaintAddButton");
        checkRefused(message, focus, "TabMaintenance");
        QCOMPARE(written(), before);
        QCOMPARE(ctl<QLineEdit>("EditMaintCell")->text(), QString("082 555 0150"));
    }

    // A part row the database refuses undoes the whole capture of each
    // family: one message (the statement's own where the page names one),
    // no row, no audit row, no mail, the page kept; then "Add" stores it once.
    void refusedPartRowStoresNothing_data()
    {
        // Each row names the table that refuses its insert. An empty message stands for an error
        // box with the database's own text; otherwise the page's exact text is expected in a plain
        // box.
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message"); // empty: the database's error
        QTest::newRow("theft files row") << "theft"
                                         << "M_INSURANCE3"
                                         << "";
        QTest::newRow("audit cost row") << "audit"
                                        << "M_AUDIT2"
                                        << "";
        QTest::newRow("maintenance item") << "maint"
                                          << "M_ITEM_MAINT"
                                          << "Error on M_RD_MAINT_1";
        QTest::newRow("maintenance audit row") << "maint"
                                               << "K_SYSTEM_AUDIT"
                                               << "Error on Inserting Audit";
    }

    void refusedPartRowStoresNothing()
    {
        QFETCH(QString, family);
        QFETCH(QString, table);
        QFETCH(QString, message);
        // The trigger makes each insert into the table fail, in the syntax of the database in use.
        // Both forms carry the text "row refused", which the check below looks for.
        if (m_db->dbType() == "MYSQL")
            sql(QString("CREATE TRIGGER refuse_row BEFORE INSERT ON %1 FOR EACH ROW "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'row refused'")
                    .arg(table));
        else
            sql(QString("CREATE TRIGGER refuse_row BEFORE INSERT ON %1 "
                        "BEGIN SELECT RAISE(ABORT, 'row refused'); END")
                    .arg(table));
        // The starting value serves the maintenance branch, which does not set it again.
        const char *button = "MaintAddButton";
        QLineEdit *kept = nullptr;
        if (family == "theft") {
            fillTheft(siteOf("NTH01"));
            button = "BitBtn2";
            kept = ctl<QLineEdit>("EditTheftName");
        } else if (family == "audit") {
            fillAudit(siteOf("NTH01"));
            button = "BitBtn3";
            kept = ctl<QLineEdit>("EditAuditor");
        } else {
            fillMaintenance(siteOf("NTH01"));
            // Without an item no row would go to M_ITEM_MAINT, and that trigger would have nothing
            // to refuse.
            ctl<QLabel>("LabelItemID")->setText("1");
            kept = ctl<QLineEdit>("EditMaintName");
        }
        // The boxes keep their state from earlier tests. A ticked one would open the
        // attached-files dialog, and no handler is prepared to close it.
        for (const char *box : {"CheckAdd3", "CheckAdd4", "CheckMaintAdd"})
            ctl<QCheckBox>(box)->setChecked(false);
        const QString typed = kept->text();
        const int id = NextEventId();
        const QList<int> before = written();
        clickAdd(button);
        // Dropped before the first check, because a failed check leaves the test at once. A
        // trigger left behind would refuse the rows of later tests and stop the next data row from
        // creating its own.
        sql("DROP TRIGGER refuse_row");

        QCOMPARE(m_messages->shown().size(), 1);
        if (message.isEmpty()) {
            QCOMPARE(m_messages->shown().first().kind, Platform::MessageKind::Error);
            QVERIFY2(m_messages->lastText().contains("row refused"),
                     qPrintable(m_messages->lastText()));
        } else {
            QCOMPARE(m_messages->texts(), QStringList{message});
            QCOMPARE(m_messages->shown().first().kind, Platform::MessageKind::Plain);
        }
        // The parts stored before the refused one must be gone again, which shows that the capture
        // is one transaction. The audit trail is in the count too.
        QCOMPARE(written(), before);
        QCOMPARE(kept->text(), typed);
        QCOMPARE(m_window->pgMain->currentWidget(), m_window->TabNewInsident);
        // The id was read before the click, so it is the one a wrongly sent mail would name.
        checkMails("NTH01" + QString::number(id), {}, {});

        m_messages->clear();
        // Nothing is filled in again: the kept page must be enough. The same id is expected, as
        // the refused capture used none up.
        clickAdd(button);
        QVERIFY2(m_messages->texts().value(0).contains(
                     "Successfully logged. Case Number is: NTH01" + QString::number(id)),
                 qPrintable(m_messages->texts().join(" | ")));
        QVERIFY(written() != before);
    }

    // A job whose row cannot be inserted stops at its error: no dialog, no
    // item, no audit row, no success, no mail, and the page keeps the input.
    void maintenanceStopsWithoutItsRow()
    {
        // The trigger refuses only jobs whose department is "Refused", so other captures would
        // pass. This time the main row fails, not one of its parts.
        if (m_db->dbType() == "MYSQL")
            sql("CREATE TRIGGER refuse_job BEFORE INSERT ON M_RD_MAINT_1 FOR EACH ROW BEGIN "
                "IF NEW.DeptName = 'Refused' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'job "
                "refused'; "
                "END IF; END");
        else
            sql("CREATE TRIGGER refuse_job BEFORE INSERT ON M_RD_MAINT_1 WHEN NEW.DeptName = "
                "'Refused' "
                "BEGIN SELECT RAISE(ABORT, 'job refused'); END");

        fillMaintenance(siteOf("NTH01"));
        type("EditMaintName", "Refused");
        ctl<QLabel>("LabelItemID")->setText("1");
        // Ticked so that a capture that went on after its error would open the attached-files
        // dialog, which the watch below would notice.
        ctl<QCheckBox>("CheckMaintAdd")->setChecked(true);
        bool dialogShown = false;
        // The watch refers to a local variable, so it must have ended before this method returns.
        // The loop after the click sees to that.
        TestSupport::whenModal([&dialogShown](QDialog *) { dialogShown = true; });
        const int id = NextEventId();
        const QList<int> before = written();
        clickAdd("MaintAddButton");
        for (int i = 0; i < 60; ++i) // let the watch for a dialog run out
            QCoreApplication::processEvents();

        QCOMPARE(m_messages->texts(), QStringList{"Error on M_MAINT"});
        QCOMPARE(m_messages->shown().first().kind, Platform::MessageKind::Plain);
        QVERIFY(!dialogShown);
        QCOMPARE(written(), before);
        // Looks for an item link under the id the job would have had, which a count of the whole
        // table cannot tell.
        QCOMPARE(row("SELECT COUNT(*) FROM M_ITEM_MAINT WHERE MAINT_ID = ?", id), QStringList{"0"});
        QCOMPARE(ctl<QLineEdit>("EditMaintName")->text(), QString("Refused"));
        QCOMPARE(m_window->pgMain->currentWidget(), m_window->TabNewInsident);
        checkMails("NTH01" + QString::number(id), {}, {});

        // The id was given back: the next job takes it.
        sql("DROP TRIGGER refuse_job");
        // The second capture is meant to succeed, and a ticked box would then open a dialog that
        // nothing closes.
        ctl<QCheckBox>("CheckMaintAdd")->setChecked(false);
        m_messages->clear();
        clickAdd("MaintAddButton");
        QCOMPARE(m_messages->texts().value(0),
                 "Maintenance Successfully logged. Case Number is: NTH01" + QString::number(id));
        QCOMPARE(row("SELECT DeptName FROM M_RD_MAINT_1 WHERE MAINT_ID = ?", id),
                 QStringList{"Refused"});
        // The item label was kept with the page, so the repeated job gets its link without being
        // filled in again.
        QCOMPARE(row("SELECT COUNT(*) FROM M_ITEM_MAINT WHERE MAINT_ID = ?", id), QStringList{"1"});
    }
};

// Supplies main() with an application object and runs the private slots. The moc output is
// included below because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestTheftAuditMaint)
#include "tst_theftauditmaint.moc"
