/*
 * Drives the capture of a complaint from the filled page to the stored rows and sent mail, and
 * then breaks it at chosen moments: refused rows, lost answers, dropped connections, a killed
 * process. The tests share one database and one mail server; init empties the tables before each,
 * so the first complaint gets the id 10001. Dialogs are worked by callbacks that have to be set
 * before pressAdd, which returns after the capture has ended. The same program is also started as
 * a child process, either to capture in competition with others or to be killed, and main decides
 * which part it plays.
 */
#include "editors/audit_complaint_maint/UpdComplaint.h"
#include "forms/base/PrintCoverPage.h"
#include "forms/base/kLogon.h"
#include "main/CaptureComplaint.h"
#include "services/Addendum.h"
#include "services/CaptureProtocol.h"
#include "tests/support/CaptureWindow.h"
#include "tests/support/Files.h"
#include "tests/support/LossyLink.h"
#include "tests/support/MailServer.h"
#include "tests/support/Race.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTcpServer>
#include <QTextEdit>
#include <QUuid>

#include <csignal>
#include <unistd.h>

using CaptureTest::chooseEmployee;
using CaptureTest::chooseSite;
using CaptureTest::whenModal;

using TestSupport::lines;

namespace {
// Set in the workstation that killedWhileTheFilesDialogIsOpen starts: the
// file it writes the open dialog's case number to before it is killed.
const char *const KilledVariable = "RENDAK_KILLED_CAPTURE";

// Tells the two processes of killedWhileTheFilesDialogIsOpen apart. The child must not create or
// empty the database, because the test that started it looks there for what the child has stored.
bool killedWorkstation()
{
    return qEnvironmentVariableIsSet(KilledVariable);
}
} // namespace

// The complaint page filled as a user fills it, "Add", and what comes out:
// rows, the audit row, the mail the SMTP server took and the messages.
class TestComplaintCapture : public QObject
{
    Q_OBJECT

    CaptureTest::Fixture f;
    // Made anew in init, so a test sees its own messages only and a message box cannot hold up the
    // run.
    std::unique_ptr<Platform::RecordingMessageHandler> m_messages;
    QString m_token; // keeps our recipients apart on the shared server
    // Holds the mail folder and the file through which the killed workstation reports back.
    QTemporaryDir m_tmp;
    TestSupport::MailServer m_smtp; // the SMTP server on loopback and its folder

    template <class T> T *ctl(const char *name) { return f.ctl<T>(name); }

    QString address(const QString &local) const { return local + "." + m_token + "@example.org"; }

    void sql(const QString &text) { f.db->run(text); }

    static QList<QStringList> rows(const QString &select)
    {
        return CaptureTest::Fixture::rows(select);
    }

    // The messages the server took for this recipient, as Python's mail parser reads them.
    QList<QJsonObject> received(const QString &recipient) { return m_smtp.received(recipient); }

    static QString header(const QJsonObject &mail, const QString &name)
    {
        return TestSupport::mailHeader(mail, name);
    }

    // The complaint page opened from the main screen, the site located and
    // the time typed: what every capture here starts with.
    void openComplaint(const QString &zone, const QString &site)
    {
        QTest::mouseClick(f.window->PanelFront3, Qt::LeftButton);
        // Prepares the choice before the click on Button1, since the site finder is modal and the
        // click does not return while it is open.
        chooseSite(zone, site);
        QTest::mouseClick(ctl<QWidget>("Button1"), Qt::LeftButton);
        auto *time = ctl<QLineEdit>("EditComInsidentTime");
        time->setFocus();
        // The digits are typed from the first position; the field brings its own colon, and 1435
        // is stored as 14:35.
        time->setCursorPosition(0);
        QTest::keyClicks(time, "1435");
    }

    // The complaint page of North's NTH01 with Ann Lee typed, its files
    // asked for when withFiles.
    void openAnnLee(bool withFiles = true)
    {
        openComplaint("North", "NTH01");
        type("EditComName", "Ann");
        type("EditComSurname", "Lee");
        type("EditComTitle", "Ms");
        ctl<QCheckBox>("CheckAdd1")->setChecked(withFiles);
    }

    void type(const char *name, const QString &text)
    {
        // Serves three kinds of text field. The old content is cleared first in each, so a value
        // filled in by an employee or a site is replaced; a widget of another kind is left as it
        // is.
        QWidget *field = ctl<QWidget>(name);
        if (auto *edit = qobject_cast<QLineEdit *>(field)) {
            edit->clear();
            bool ascii = true;
            for (QChar c : text)
                ascii = ascii && c.unicode() < 128;
            if (ascii)
                QTest::keyClicks(edit, text);
            else
                edit->insert(text); // what typing it would give; QTest types ASCII only
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(field)) {
            memo->clear();
            memo->insertPlainText(text);
        } else if (auto *rich = qobject_cast<QTextEdit *>(field)) {
            rich->clear();
            rich->insertPlainText(text);
        }
    }

    // "Add" as the user sees it: the first page's button, or the second
    // page's when the product page is shown.
    void pressAdd()
    {
        // isHidden() tells whether the button itself was hidden. isVisible() would also be false
        // when another page is in front, and would lead to the wrong button.
        const bool second = ctl<QWidget>("ComplaintAddButton")->isHidden();
        // The page with the button is brought to the front, as the user would have it when
        // pressing.
        f.pages()->pgCapture->setCurrentWidget(
            ctl<QWidget>(second ? "TabComplaint2" : "TabComplaint"));
        QTest::mouseClick(ctl<QWidget>(second ? "BitBtn19" : "ComplaintAddButton"), Qt::LeftButton);
        // Handles what the capture has left in the event queue, so that the checks after this call
        // see the finished state.
        QCoreApplication::processEvents();
    }

    // The table name goes straight into the statement, so this is for the fixed names used in
    // these tests.
    int count(const char *table)
    {
        return rows(QString("SELECT COUNT(*) FROM %1").arg(table)).at(0).at(0).toInt();
    }

    // The workstation's connections go through a link that can lose an
    // answer or turn new connections away; back to the server at the end.
    struct Linked
    {
        TestSupport::LossyLink link;
        std::function<void(const QString &)> connectTo;
        QString server;
        explicit Linked(CaptureTest::Fixture &f) : link(f.db->host())
        {
            // The lambda keeps the pointer and not the reference passed to the constructor,
            // because it is called again from the destructor.
            TestSupport::FreshDatabase *db = f.db.get();
            server = db->host();
            connectTo = [db](const QString &host) {
                // These are the connections a workstation uses here; sessions() and the other
                // loops go through the same numbers. Each is closed before its host is changed,
                // and just the first is opened at once.
                for (int i : {0, 1, 2, 3, 6}) {
                    DataWrapper->Connections[i]->Close();
                    DataWrapper->Connections[i]->Configure(db->dbType(), host, db->database(),
                                                           db->user());
                }
                DataWrapper->Connections[0]->Connect();
            };
            connectTo(link.host());
        }
        ~Linked()
        {
            // Runs on an early return after a failed check too. The hook goes first, since it
            // refers to variables of the test that is ending; then the link lets connections
            // through, and the workstation is put back on the server itself.
            KTransaction::BeforeCommitForTests = nullptr;
            link.turnAway(false);
            connectTo(server);
        }
    };

    // The server's sessions of the workstation's connections but keep.
    QStringList sessions(const QList<int> &keep = {})
    {
        // The ids are those the server knows, as KILL needs them. They have to be read while the
        // connections still work, before the loss is staged.
        QStringList ids;
        for (int i : {0, 1, 2, 3, 6}) {
            if (keep.contains(i))
                continue;
            TKAVIQuery &q = *DataWrapper->Queries[i];
            ids << q.FirstString("SELECT CONNECTION_ID()");
        }
        return ids;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_token = QUuid::createUuid().toString(QUuid::Id128).left(12);
        // The child just creates its forms on the existing database and joins the running mail
        // server; the setup further down would start from nothing.
        if (killedWorkstation()) {
            // The database, its folder and the mail server are the starting test's.
            f.createForms();
            const QString smtpError = m_smtp.useShared(m_tmp.filePath("mail"));
            QVERIFY2(smtpError.isEmpty(), qPrintable(smtpError));
            return;
        }
        const QString error = f.setUp();
        if (!error.isEmpty()) {
            // Where the run demands a database, a failed setup is an error. Elsewhere the tests
            // are skipped, so a machine without a server is not reported as broken.
            if (f.db && f.db->mustFail())
                QFAIL(qPrintable(error));
            QSKIP(qPrintable(error));
        }
        const QString smtpError = m_smtp.useShared(m_tmp.filePath("mail"));
        QVERIFY2(smtpError.isEmpty(), qPrintable(smtpError));
        // Addresses of our own, so parallel runs do not read each other's mail.
        for (const char *user : {"INV1", "OIC1", "ADMIN"})
            sql(QString("UPDATE K_USER_V4 SET EMAIL = '%1' WHERE THEUSERID = '%2'")
                    .arg(address(QString(user).toLower()), user));
        // A site whose investigator is no user.
        sql("INSERT INTO M_SITE (SITECODE, REGIONCODE, SITEDESC, SITEMANAGER, Investigator) "
            "VALUES ('NTH09', 'NTH', 'Ghost Yard', 'OIC1', 'GHOST')");
    }

    void cleanupTestCase()
    {
        f.tearDown();
        m_smtp.stop();
    }

    void init()
    {
        // The starting test has emptied the tables already, and what the child stores must be the
        // only thing in them.
        if (!killedWorkstation())
            for (const char *table : {"M_COMPLAINT", "M_COMPLAINT2", "M_COMPLAINT3",
                                      "M_COMPLAINT_PARTS", "K_SYSTEM_AUDIT", "M_EMAIL"})
                sql(QString("DELETE FROM %1").arg(table));
        f.openWindow();
        // The mail settings are set after the window is opened, not before. Tests that open it
        // again repeat these lines.
        GlobalParams->MailHost = m_smtp.host;
        GlobalParams->MailPort = m_smtp.port;
        GlobalParams->UseKEmailServiceFlag = false; // the demo queues; these tests send
        // Gives the capture date and time that tests expect, 2024/06/14 and 09:05, and the default
        // of the product dates. A test that needs time to pass switches back to the real clock.
        Platform::Clock::setFixed(QDateTime(QDate(2024, 6, 14), QTime(9, 5, 30)));
        m_messages = std::make_unique<Platform::RecordingMessageHandler>();
    }

    void cleanup()
    {
        // Events still waiting are handled while the recorder is in place, so that a late message
        // is recorded and does not open a real box.
        QCoreApplication::processEvents();
        m_messages.reset();
        Platform::Clock::setReal();
    }

    void captureComplaintAsAUser()
    {
        openComplaint("North", "NTH01");
        // The investigator comes from the row of the site that was chosen, without being typed.
        QCOMPARE(ctl<QLabel>("LabelComInvestigator")->text(), QString("INV1"));
        // Like the site, the employee is chosen ahead of the click that opens the finder.
        chooseEmployee("van Wyk");
        QTest::mouseClick(ctl<QWidget>("Button2"), Qt::LeftButton);
        // What the employee's row gave, partly typed over.
        type("EditComTel", "011 555 0110 ext. 7?");
        type("EditComOccupation", QString::fromUtf8("Opérateur d'usine"));
        ctl<QComboBox>("ComboComRating")->setCurrentText("High");
        ctl<QComboBox>("cbLocation")->setCurrentText("North plant");
        ctl<QDateEdit>("EditComInsidentDate")->setDate(QDate(2024, 6, 12));
        // Quotes of both kinds, a question mark, a line break and characters outside Latin-1 must
        // come back from the database unchanged.
        const QString details = QString::fromUtf8(
            "Sheet \"SS-100\" arrived bent; who signed? O'Neill's team.\nSecond line: Zoë, 日本.");
        type("MemoComProblem", details);
        type("MemoComAddress", "12 Main Road\nNorthville");
        ctl<QCheckBox>("CheckAdd1")->setChecked(true);
        // The product page.
        QTest::mouseClick(ctl<QWidget>("Image28"), Qt::LeftButton);
        QCOMPARE(f.pages()->pgCapture->currentWidget(), ctl<QWidget>("TabComplaint2"));
        ctl<QComboBox>("cbProductType")->setCurrentText("Steel sheet");
        ctl<QComboBox>("cbProductCode")->setCurrentText("SS-100");
        ctl<QComboBox>("cbComplaintClass")->setCurrentText("Dimensions");
        type("EditClaimDocNo", "CL-7");
        type("EditBoxSerialNumber", "BX 99");
        type("EditBatchNumber", "B'12");
        type("EditInvoiceNo", "INV-3");
        type("EditProductQuantityKG", "250");
        type("EditCreditNote", "CN 4");
        ctl<QDateEdit>("DTProductionDate")->setDate(QDate(2024, 1, 2));
        ctl<QDateEdit>("DTExpiryDate")->setDate(QDate(2025, 1, 2));
        ctl<QDateEdit>("DTDateOfDelivery")->setDate(QDate(2024, 5, 30));
        ctl<QCheckBox>("cbComplaintJustified")->setChecked(true);
        ctl<QCheckBox>("cbRecall")->setChecked(true);

        // The mail server keeps what it has taken from earlier tests, so the counts are noted and
        // just the mails after them are looked at.
        const int investigatorBefore = received(address("inv1")).size();
        const int managerBefore = received(address("oic1")).size();
        // The attached-files dialog: one file named.
        QString dialogCase;
        CaptureTest::whenFilesDialog([&](QDialog *) {
            // The labels are read while the dialog is open. They show that it already knows the
            // region, the site, the case number and the stored id.
            dialogCase =
                frmAddendum->LabelRegionCode->text() + "/" + frmAddendum->LabelSiteCode->text() +
                "/" + frmAddendum->LabelCaseNumber->text() + "/" + QString::number(AddendumEventID);
            frmAddendum->EditFile[0]->setText("photo.jpg");
            frmAddendum->EditDesc[0]->setText("Bent sheet's photo");
            frmAddendum->accept();
        });
        pressAdd();

        // The case number is the site code followed by the complaint's id: NTH01 and 10001 make
        // NTH0110001.
        QCOMPARE(dialogCase, QString("NTH/NTH01/NTH0110001/10001"));
        QCOMPARE(m_messages->texts(),
                 QStringList({"Complaint Successfully logged. Case Number is: NTH0110001",
                              "Email was sent."}));
        QCOMPARE(m_messages->shown().first().kind, Platform::MessageKind::Information);

        // Shows how the page maps to the row: the staff number and the cell number come from the
        // chosen employee, "High" is stored as 3 in both ratings, and the long text goes to
        // ProblemFreeText while ProblemDescription stays empty.
        QCOMPARE(
            rows("SELECT COMPLAINT_ID, InEx, Status, CaseNo, ComplainantName, ComplainantSurname, "
                 "ComplainantTitle, ComplainantOccupation, StaffNumber, DateAppointed, Region, "
                 "Site, "
                 "DateOfIncident, TimeOfIncident, TakenBy, ComplainantTel, ComplainenCell, "
                 "ComplainentEmail, ProblemDescription, InsidentInvestigator, ManHours, ManRate, "
                 "MaterialCost, Station, CompanyName, CompOther, ISDEL, Rating1, Rating2, "
                 "PartNumber, "
                 "PartDescription, ProblemFreeText, ComplainantAddress FROM M_COMPLAINT"),
            QList<QStringList>({{"10001",
                                 "I",
                                 "CAPTURED",
                                 "NTH0110001",
                                 "Pieter Johan",
                                 "van Wyk",
                                 "Mr",
                                 QString::fromUtf8("Opérateur d'usine"),
                                 "S0110",
                                 "",
                                 "NTH",
                                 "NTH01",
                                 "2024/06/12",
                                 "14:35",
                                 "ADMIN",
                                 "011 555 0110 ext. 7?",
                                 "082 555 0110",
                                 "pieter@localhost",
                                 "",
                                 "INV1",
                                 "0",
                                 "0",
                                 "0",
                                 "North Plant",
                                 "Demo Engineering (Pty) Ltd",
                                 "Customer",
                                 "N",
                                 "3",
                                 "3",
                                 "",
                                 "",
                                 details,
                                 "12 Main Road\nNorthville"}}));
        const QList<QStringList> second = rows("SELECT * FROM M_COMPLAINT2");
        QCOMPARE(second.size(), 1);
        // The first 21 columns are the id, ten file names and then ten descriptions. Expected are
        // the id, one name, nine blanks, one description and nine blanks, which makes 21.
        QStringList files = second.first().mid(0, 21);
        QStringList expectedFiles{"10001", "photo.jpg"};
        expectedFiles << QStringList(9, "") << "Bent sheet's photo" << QStringList(9, "");
        QCOMPARE(files, expectedFiles);
        // Expiry, production and delivery dates differ from each other, so two swapped columns
        // would show. CreditGranted was not ticked and is N beside the ticked Y values.
        QCOMPARE(
            rows("SELECT COMPLAINT_ID, CaptureDate, CaptureTime, Location, ProductType, "
                 "ProductCode, "
                 "ComplaintClass, ClaimDocNo, BoxSerialNumber, BatchNumber, InvoiceNo, ExpiryDate, "
                 "ProductionDate, ProductQuantityKG, DateOfDelivery, ComplaintJustified, "
                 "CreditGranted, "
                 "CreditNote, Recall FROM M_COMPLAINT3"),
            QList<QStringList>(
                {{"10001", "2024/06/14", "09:05", "North plant", "Steel sheet", "SS-100",
                  "Dimensions", "CL-7", "BX 99", "B'12", "INV-3", "2025/01/02", "2024/01/02", "250",
                  "2024/05/30", "Y", "N", "CN 4", "Y"}}));
        // No part was entered, and the table still gets one row with an empty pair.
        QCOMPARE(rows("SELECT PartNumber, PartDescription FROM M_COMPLAINT_PARTS"),
                 QList<QStringList>({{"", ""}}));
        QCOMPARE(
            rows("SELECT TheModule, TheScreenCode, WhatWasDone, MoreDetails FROM K_SYSTEM_AUDIT "
                 "WHERE WhatWasDone = 'Complaint Added'"),
            QList<QStringList>({{"RendakV2", "mn", "Complaint Added", "ID: 10001"}}));

        const QList<QJsonObject> investigator = received(address("inv1")).mid(investigatorBefore);
        QCOMPARE(investigator.size(), 1);
        QCOMPARE(header(investigator.first(), "subject"),
                 QString("Rendak CASE for your Attention."));
        QVERIFY(lines(investigator.first().value("text").toString())
                    .contains(" The Case Number is: NTH0110001"));
        // The investigator and the site's manager get different mails about the same case, one
        // each.
        const QList<QJsonObject> manager = received(address("oic1")).mid(managerBefore);
        QCOMPARE(manager.size(), 1);
        QCOMPARE(header(manager.first(), "subject"), QString("Rendak CASE notification."));
        QVERIFY(lines(manager.first().value("text").toString())
                    .contains(" Notification of a new event logged, case number is: NTH0110001"));

        // The page is reset and the main screen shown.
        QCOMPARE(ctl<QLineEdit>("EditComName")->text(), QString());
        QCOMPARE(ctl<QLabel>("LabelComSite")->text(), QString());
        QCOMPARE(ctl<QTextEdit>("MemoComProblem")->toPlainText(), QString());
        QCOMPARE(f.window->pgMain->currentWidget(), f.window->tsMain);
        // After the save the capture tab is hidden again, not just left in the background.
        QVERIFY(
            !f.window->pgMain->isTabVisible(f.window->pgMain->indexOf(f.window->TabNewInsident)));
    }

    // The complaint is stored in both rows. The supplier's mail carries the investigator's name
    // and address, so it goes out only where the investigator is a user.
    void supplierComplaint_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<bool>("supplierMailed");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("investigator known")
            << "NTH01" << true
            << QStringList{"Complaint Successfully logged. Case Number is: NTH0110001",
                           "Email was sent."};
        QTest::newRow("investigator no user")
            << "NTH09" << false
            << QStringList{"Complaint Successfully logged. Case Number is: NTH0910001",
                           "Investigator not found."};
    }

    void supplierComplaint()
    {
        QFETCH(QString, site);
        QFETCH(bool, supplierMailed);
        QFETCH(QStringList, messages);
        // Each row has an address of its own, so the mail of the first cannot be counted in the
        // second, which expects none.
        const QString supplier = address("supplier-" + site.toLower());
        openComplaint("North", site);
        // The type chosen here ends up in CompOther, while the external button decides the E in
        // InEx.
        ctl<QComboBox>("ComboInEx")->setCurrentText("Supplier");
        QTest::mouseClick(ctl<QWidget>("RadioExternal"), Qt::LeftButton);
        type("EditComName", "Thabo");
        type("EditComSurname", "Supplier");
        type("EditComTitle", "Mr");
        type("EditComCompany", "Steel & Co \"Best\"");
        type("EditComEmail", supplier);
        type("MemoComProblem", "Wrong gauge.\nCoil 7 rusted.");
        pressAdd();

        QCOMPARE(m_messages->texts(), messages);
        QCOMPARE(rows("SELECT InEx, CompOther, CompanyName, ComplainentEmail FROM M_COMPLAINT"),
                 QList<QStringList>({{"E", "Supplier", "Steel & Co \"Best\"", supplier}}));
        const QList<QJsonObject> mails = received(supplier);
        if (!supplierMailed) {
            QCOMPARE(mails.size(), 0);
            return;
        }
        QCOMPARE(mails.size(), 1);
        QCOMPARE(header(mails.first(), "subject"),
                 QString("Customer Complaint - Case: NTH0110001"));
        // The mail comes from the investigator and not from the user who captured, so the
        // supplier's answer goes to the person on the case.
        QCOMPARE(header(mails.first(), "from"),
                 QString("Ivy Investigator <%1>").arg(address("inv1")));
        // The body is compared line by line as a whole. The problem text keeps its own line break
        // and so takes two lines, and the lines with a single blank are part of the text.
        const QStringList body{"Good day",
                               " ",
                               "There was a Supplier complaint logged with the Rendak system at "
                               "Demo Engineering (Pty) Ltd.",
                               "The details is as follows:",
                               "Wrong gauge.",
                               "Coil 7 rusted.",
                               " ",
                               "The investigator assigned for this case is: Ivy Investigator - " +
                                   address("inv1"),
                               " ",
                               "To assist, please fill out and return the following: ",
                               " ",
                               "Supplier Investigation:",
                               " ",
                               " ",
                               " ",
                               "Corrective action: ",
                               " ",
                               " ",
                               " ",
                               "Preventive action:",
                               " ",
                               " ",
                               " ",
                               "Preventive action taken:",
                               " ",
                               " ",
                               " ",
                               "Kind Regards",
                               "Ivy Investigator",
                               " "};
        QCOMPARE(lines(mails.first().value("text").toString()), body);
        // The text that was sent also stays in the page's mail memo.
        QCOMPARE(lines(ctl<QPlainTextEdit>("MemoEmail")->toPlainText()), body);
    }

    // Each row leaves out one thing and names the warning and the field the user is put in. With
    // more than one gap, the first check to fail decides, so the rows also fix the order of the
    // checks.
    void validationRefuses_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("external");
        QTest::addColumn<QStringList>("typed"); // "field=text"
        QTest::addColumn<bool>("locate");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("focus"); // empty: none
        const QStringList person{"EditComName=Ann", "EditComSurname=Lee", "EditComTitle=Ms"};
        // The name is missing as well, but the supplier's address is asked for first.
        QTest::newRow("supplier without e-mail, before the name")
            << "Supplier" << true << QStringList{"EditComCompany=Steel"} << true
            << "Please fill in the Complainant Email Address."
            << "EditComEmail";
        QTest::newRow("name") << "Customer" << false
                              << QStringList{"EditComSurname=Lee", "EditComTitle=Ms"} << true
                              << "Please fill in the Complainant Name."
                              << "EditComName";
        QTest::newRow("surname") << "Customer" << false
                                 << QStringList{"EditComName=Ann", "EditComTitle=Ms"} << true
                                 << "Please fill in the Complainant Surname."
                                 << "EditComSurname";
        QTest::newRow("title") << "Product" << false
                               << QStringList{"EditComName=Ann", "EditComSurname=Lee"} << true
                               << "Please fill in the Complainant Title."
                               << "EditComTitle";
        QTest::newRow("external without company")
            << "Other" << true << person << true << "Please fill in the Company Name."
            << "EditComCompany";
        QTest::newRow("no site") << "Customer" << false << person << false
                                 << "Please select the Site / Region."
                                 << "";
        // openComplaint has typed a time already, so the entry "clear" is needed to empty the
        // field again.
        QTest::newRow("no time") << "Customer" << false
                                 << person + QStringList{"EditComInsidentTime=clear"} << true
                                 << "Please fill in the Event Time."
                                 << "EditComInsidentTime";
    }

    void validationRefuses()
    {
        QFETCH(QString, type);
        QFETCH(bool, external);
        QFETCH(QStringList, typed);
        QFETCH(bool, locate);
        QFETCH(QString, warning);
        QFETCH(QString, focus);
        // Without a located site the page is opened by hand and the time typed here, so that the
        // site is the one thing missing.
        if (locate) {
            openComplaint("South", "STH01");
        } else {
            QTest::mouseClick(f.window->PanelFront3, Qt::LeftButton);
            // this-> is needed because the QString fetched above has the same name as the method.
            this->type("EditComInsidentTime", "1200");
        }
        ctl<QComboBox>("ComboInEx")->setCurrentText(type);
        if (external)
            QTest::mouseClick(ctl<QWidget>("RadioExternal"), Qt::LeftButton);
        for (const QString &entry : typed) {
            // Splits at the first equals sign, so the text after it may contain further ones.
            const QString name = entry.section('=', 0, 0);
            const QString text = entry.section('=', 1);
            if (text == "clear")
                ctl<QLineEdit>(qPrintable(name))->clear();
            else
                this->type(qPrintable(name), text);
        }
        // Pressed on the product page: the complaint page comes to the front.
        f.pages()->pgCapture->setCurrentWidget(ctl<QWidget>("TabComplaint2"));
        pressAdd();

        // Exactly one warning: checking stops at the first gap and does not list them all.
        QCOMPARE(m_messages->texts(), QStringList{warning});
        QCOMPARE(m_messages->shown().first().kind, Platform::MessageKind::Warning);
        QCOMPARE(f.pages()->pgCapture->currentWidget(), ctl<QWidget>("TabComplaint"));
        if (!focus.isEmpty()) {
            // The window's focus child: the test window need not be the active one.
            QWidget *focused = f.window->focusWidget();
            QCOMPARE(focused ? focused->objectName() : QString(), focus);
        }
        // A refused capture leaves no trace in the database, not even in the audit.
        for (const char *table :
             {"M_COMPLAINT", "M_COMPLAINT2", "M_COMPLAINT3", "M_COMPLAINT_PARTS", "K_SYSTEM_AUDIT"})
            QCOMPARE(count(table), 0);
        // The page keeps what was typed, to be put right.
        QCOMPARE(f.window->pgMain->currentWidget(), f.window->TabNewInsident);
    }

    void withoutProductPage()
    {
        // The window is opened again after the change, which is when the setting takes effect.
        sql("UPDATE K_PARM SET ShowRDPartsOnReport = 'N'");
        f.openWindow();
        GlobalParams->MailHost = m_smtp.host;
        GlobalParams->MailPort = m_smtp.port;
        GlobalParams->UseKEmailServiceFlag = false; // the demo queues; these tests send
        // Put back at once and not at the end, so that a failure further down does not leave the
        // setting to the tests that follow. The open window goes on without the product page.
        sql("UPDATE K_PARM SET ShowRDPartsOnReport = 'Y'");
        // Two captures in one window show that the second starts from a page that was reset, and
        // that it gets the next id.
        for (int i = 0; i < 2; ++i) {
            openComplaint("North", "NTH02");
            QVERIFY(!f.pages()->pgCapture->isTabVisible(
                f.pages()->pgCapture->indexOf(ctl<QWidget>("TabComplaint2"))));
            type("EditComName", "Ann");
            type("EditComSurname", "Lee");
            type("EditComTitle", "Ms");
            QVERIFY(!ctl<QWidget>("ComplaintAddButton")->isHidden());
            pressAdd();
        }
        // Ids follow on; the product fields keep their reset values; the part pair is stored once.
        QCOMPARE(rows("SELECT COMPLAINT_ID, CaseNo, Rating1, Rating2, InEx, CompOther FROM "
                      "M_COMPLAINT ORDER BY COMPLAINT_ID"),
                 QList<QStringList>({{"10001", "NTH0210001", "0", "0", "I", "Customer"},
                                     {"10002", "NTH0210002", "0", "0", "I", "Customer"}}));
        // The product fields were out of reach, so the row holds their defaults: empty texts, the
        // fixed clock's day for the three dates, and N for the three ticks.
        const QStringList product{"",           "",           "", "",           "",  "",  "", "",
                                  "2024/06/14", "2024/06/14", "", "2024/06/14", "N", "N", "", "N"};
        for (const QStringList &row :
             rows("SELECT Location, ProductType, ProductCode, ComplaintClass, ClaimDocNo, "
                  "BoxSerialNumber, BatchNumber, InvoiceNo, ExpiryDate, ProductionDate, "
                  "ProductQuantityKG, DateOfDelivery, ComplaintJustified, CreditGranted, "
                  "CreditNote, Recall FROM M_COMPLAINT3"))
            QCOMPARE(row, product);
        // Both complaints have the same empty pair, which is kept once; the files table has a row
        // for each complaint.
        QCOMPARE(count("M_COMPLAINT_PARTS"), 1);
        QCOMPARE(count("M_COMPLAINT2"), 2);
        // Empty long texts and files stay empty.
        QCOMPARE(
            rows("SELECT OtherFiles1, OtherDesc10 FROM M_COMPLAINT2 WHERE COMPLAINT_ID = 10002"),
            QList<QStringList>({{"", ""}}));
    }

    void mainRowFailureStopsTheCapture()
    {
        // The database refuses every new complaint.
        if (TestSupport::isMariaDb())
            sql("CREATE TRIGGER refuse_complaint BEFORE INSERT ON M_COMPLAINT FOR EACH ROW "
                "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
        else
            sql("CREATE TRIGGER refuse_complaint BEFORE INSERT ON M_COMPLAINT "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        openAnnLee();
        // Both notices are counted together, since neither may go out.
        const int mailsBefore = received(address("inv1")).size() + received(address("oic1")).size();
        bool dialog = false;
        // The files were asked for, so a capture that went on after the refused row would open the
        // dialog and set this flag.
        whenModal([&](QDialog *) { dialog = true; }, 5);
        pressAdd();
        // Gives a dialog opened with a delay the chance to appear before the flag is looked at.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        // Dropped before the checks, because a failed one leaves the test at once and the trigger
        // would then refuse the captures of later tests.
        sql("DROP TRIGGER refuse_complaint");

        // The message names the statement that failed, and no second message for the cancelled
        // capture follows it.
        QCOMPARE(m_messages->texts(), QStringList{"Error on M_Complaint"});
        QCOMPARE(m_messages->shown().first().kind, Platform::MessageKind::Plain);
        QVERIFY(!dialog);
        for (const char *table :
             {"M_COMPLAINT", "M_COMPLAINT2", "M_COMPLAINT3", "M_COMPLAINT_PARTS", "K_SYSTEM_AUDIT"})
            QCOMPARE(count(table), 0);
        QCOMPARE(received(address("inv1")).size() + received(address("oic1")).size(), mailsBefore);
        // Nothing is lost: the page stays as typed for another try.
        QCOMPARE(ctl<QLineEdit>("EditComName")->text(), QString("Ann"));
        QCOMPARE(f.window->pgMain->currentWidget(), f.window->TabNewInsident);
    }

    // A part row the database refuses: the whole complaint is undone, the
    // statement's own message is the only one, nothing is mailed and the page
    // stays as typed; once the database takes it, the next "Add" stores it once.
    void refusedRowUndoesTheWholeComplaint_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        QTest::newRow("product row") << "M_COMPLAINT3"
                                     << "Error on M_Complaint3";
        QTest::newRow("files row") << "M_COMPLAINT2"
                                   << "Error on M_Complaint2";
        QTest::newRow("audit row") << "K_SYSTEM_AUDIT"
                                   << "Error on Inserting Audit";
    }

    void refusedRowUndoesTheWholeComplaint()
    {
        QFETCH(QString, table);
        QFETCH(QString, message);
        // The trigger makes the database itself refuse the insert, by SIGNAL on MariaDB and by
        // RAISE(ABORT) in the embedded database. The rows written before it in the same
        // transaction must then disappear with it.
        if (TestSupport::isMariaDb())
            sql(QString("CREATE TRIGGER refuse_row BEFORE INSERT ON %1 FOR EACH ROW "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'")
                    .arg(table));
        else
            sql(QString("CREATE TRIGGER refuse_row BEFORE INSERT ON %1 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                    .arg(table));
        openAnnLee();
        const int mailsBefore = received(address("inv1")).size() + received(address("oic1")).size();
        whenModal([](QDialog *) {
            frmAddendum->EditFile[0]->setText("photo.jpg");
            frmAddendum->accept();
        });
        pressAdd();
        sql("DROP TRIGGER refuse_row");

        // The success message is missing as well, since the case number is told only after a
        // commit.
        QCOMPARE(m_messages->texts(), QStringList{message});
        QCOMPARE(m_messages->shown().first().kind, Platform::MessageKind::Plain);
        // M_EMAIL is included: a notice waiting in the queue would be as wrong as one sent.
        for (const char *t : {"M_COMPLAINT", "M_COMPLAINT2", "M_COMPLAINT3", "M_COMPLAINT_PARTS",
                              "K_SYSTEM_AUDIT", "M_EMAIL"})
            QCOMPARE(count(t), 0);
        QCOMPARE(received(address("inv1")).size() + received(address("oic1")).size(), mailsBefore);
        QCOMPARE(ctl<QLineEdit>("EditComName")->text(), QString("Ann"));
        QVERIFY(ctl<QCheckBox>("CheckAdd1")->isChecked());
        QCOMPARE(f.window->pgMain->currentWidget(), f.window->TabNewInsident);

        m_messages->clear();
        // With the tick removed, the second try goes through without opening the files dialog.
        ctl<QCheckBox>("CheckAdd1")->setChecked(false);
        pressAdd();
        // The case number is again the first one, so the attempt that was undone has not used up
        // an id.
        QCOMPARE(m_messages->texts().value(0),
                 QString("Complaint Successfully logged. Case Number is: NTH0110001"));
        for (const char *t : {"M_COMPLAINT", "M_COMPLAINT2", "M_COMPLAINT3"})
            QCOMPARE(count(t), 1);
    }

    // The attached-files dialog opens once the complaint is committed: while
    // the user keeps it open nothing is held and no time limit runs, so
    // another workstation captures at once; then the files chosen are named
    // by the stored complaint, which has one audit row.
    void filesDialogWaitsOnNoOne_data()
    {
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<bool>("otherWorkstation");
        // The dialog stays open for 16 seconds of real time here, and the capture must still be
        // completed normally afterwards.
        QTest::newRow("held 16 s, another workstation captures meanwhile") << 16000 << true;
        // Not waited for in real time: the dialog shows no transaction and no
        // limit running, so its minute counts against nothing.
        QTest::newRow("held 60 s") << 0 << false;
    }

    void filesDialogWaitsOnNoOne()
    {
        QFETCH(int, holdMs);
        QFETCH(bool, otherWorkstation);
        // The waiting below is real, so the program's clock has to run as well.
        Platform::Clock::setReal();
        openAnnLee();
        bool inTransaction = false;
        bool limited = false;
        QString other;
        CaptureTest::whenFilesDialog([&](QDialog *) {
            QElapsedTimer open;
            open.start();
            // Looks at each connection the workstation has and passes over empty places. One open
            // transaction or one running limit on any of them is enough to fail the checks at the
            // end.
            for (TKAVIConnection *connection : DataWrapper->Connections)
                if (connection) {
                    inTransaction = inTransaction || connection->InTransaction();
                    limited = limited || !connection->SaveDeadline().isForever();
                }
            // Another workstation's 100 captures, each drawing an id.
            if (otherWorkstation)
                other = TestSupport::runRaceChildren(TestSupport::raceSpec(*f.db), 1, 120000);
            // The time the other workstation took counts towards the hold, so just the remainder
            // is waited for. qWait goes on handling events, as an open dialog would.
            if (open.elapsed() < holdMs)
                QTest::qWait(int(holdMs - open.elapsed()));
            frmAddendum->EditFile[0]->setText("photo.jpg");
            frmAddendum->EditDesc[0]->setText("Bent sheet");
            frmAddendum->accept();
        });
        pressAdd();

        QVERIFY(!inTransaction);
        QVERIFY(!limited);
        // The child's failure comes back as text; an empty text means that its captures went
        // through.
        QVERIFY2(other.isEmpty(), qPrintable(other));
        QCOMPARE(m_messages->texts().value(0),
                 QString("Complaint Successfully logged. Case Number is: NTH0110001"));
        // The other workstation's 100 and this one make 101. This one still has the id 10001,
        // because it was stored before the dialog opened and the others drew theirs.
        QCOMPARE(count("M_COMPLAINT"), otherWorkstation ? 101 : 1);
        QCOMPARE(rows("SELECT OtherFiles1, OtherDesc1, OtherFiles2 FROM M_COMPLAINT2 WHERE "
                      "COMPLAINT_ID = 10001"),
                 QList<QStringList>({{"photo.jpg", "Bent sheet", ""}}));
        // Each capture writes its own id to the audit, so the count of this exact text must be 1
        // whatever the other workstation has added.
        QCOMPARE(rows("SELECT MoreDetails FROM K_SYSTEM_AUDIT WHERE WhatWasDone = "
                      "'Complaint Added'")
                     .count(QStringList{"ID: 10001"}),
                 1);
        QCOMPARE(ctl<QLineEdit>("EditComName")->text(), QString());
    }

    // While the capture's attached-files dialog is open, another workstation
    // (a connection set of its own) logs on and saves an event in its editor
    // at once: the dialog holds no lock and no transaction.
    void otherWorkstationUpdatesWhileFilesDialogOpen()
    {
        // The other workstation's time is measured below, and the captures run on the real clock
        // as well.
        Platform::Clock::setReal();
        // An event for the other workstation's editor, stored by a capture.
        auto complainant = [&](const QString &name) {
            type("EditComName", name);
            type("EditComSurname", "Lee");
            type("EditComTitle", "Ms");
        };
        openComplaint("North", "NTH01");
        complainant("Bob");
        // Without files no dialog opens, so this first capture is complete before the second one
        // starts.
        ctl<QCheckBox>("CheckAdd1")->setChecked(false);
        pressAdd();
        QCOMPARE(m_messages->texts().value(0),
                 QString("Complaint Successfully logged. Case Number is: NTH0110001"));
        m_messages->clear();

        openComplaint("North", "NTH01");
        complainant("Ann");
        ctl<QCheckBox>("CheckAdd1")->setChecked(true);
        qint64 otherMs = -1;
        bool loggedOn = false;
        bool editorOpened = false;
        CaptureTest::whenFilesDialog([&](QDialog *) {
            // Gives the second workstation its own connections to the same database. On shared
            // ones it could not be blocked by the capture's locks, and the test would show
            // nothing.
            TKAVIDataWrapper other;
            TestSupport::connectRaceChild(other, TestSupport::raceSpec(*f.db), {0, 1, 2, 3, 6});
            // The forms reach the database through this global, so it is exchanged for as long as
            // the other workstation acts. It has to be back before the dialog closes, because the
            // capture goes on with its own connections then.
            TKAVIDataWrapper *mine = DataWrapper;
            DataWrapper = &other;
            QElapsedTimer took;
            took.start();
            {
                // The braces make the form go out of scope while the other wrapper is still in
                // place.
                TfrmKLogon logon;
                logon.eUser->setText("ADMIN");
                logon.ePassword->setText("ADMIN");
                QTest::mouseClick(logon.fnOK, Qt::LeftButton);
                loggedOn = LoggedOn && logon.result() == QDialog::Accepted;
            }
            {
                TfrmUpdComplaint editor;
                // The update button is pressed once the editor itself is the modal window; another
                // modal dialog is not mistaken for it.
                whenModal([&](QDialog *shown) {
                    if (shown == &editor)
                        QTest::mouseClick(editor.AddendumUpdateButton, Qt::LeftButton);
                });
                editorOpened = OpenEventEditor(editor, "NTH0110001", 10001, "Complaint", false);
                TestSupport::drainModalChecks();
            }
            otherMs = took.elapsed();
            DataWrapper = mine;
            frmAddendum->EditFile[0]->setText("photo.jpg");
            frmAddendum->accept();
        });
        pressAdd();

        qInfo("the other workstation took %lld ms", otherMs);
        QVERIFY(loggedOn);
        QVERIFY(editorOpened);
        // A wait for a lock held by the capture would exceed the four seconds. The -1 set at the
        // start would show that the callback did not run at all.
        QVERIFY2(otherMs >= 0 && otherMs < 4000, qPrintable(QString::number(otherMs)));
        // The update is reported first, since the capture tells its case number after its dialog
        // has closed.
        QCOMPARE(m_messages->texts().value(0), QString("Complaint Updated."));
        QVERIFY2(m_messages->texts().contains(
                     "Complaint Successfully logged. Case Number is: NTH0110002"),
                 qPrintable(m_messages->texts().join('\n')));
        // One logon and one update, so both were really written during that time.
        QCOMPARE(rows("SELECT COUNT(*) FROM K_SYSTEM_AUDIT WHERE WhatWasDone IN ('Logon', "
                      "'Complaint Updated')"),
                 QList<QStringList>({{"2"}}));
        QCOMPARE(rows("SELECT OtherFiles1 FROM M_COMPLAINT2 WHERE COMPLAINT_ID = 10002"),
                 QList<QStringList>({{"photo.jpg"}}));
    }

    // The names of the files chosen cannot be written once the complaint is
    // stored (the row refuses them, or the server dropped the connection
    // while the dialog was open and the names go on a new one): the complaint
    // stays stored and notified, its file stays in its case folder, and the
    // user is told where it is and to attach it from the editor.
    void filesNamedAfterTheCommit_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("named");
        QTest::newRow("names refused") << "refuse" << false;
        QTest::newRow("connection dropped while the dialog is open") << "drop" << true;
    }

    void filesNamedAfterTheCommit()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, named);
        if (meanwhile == "drop" && !TestSupport::isMariaDb())
            QSKIP("the embedded database has no server connection to lose");
        openAnnLee();
        QString session;
        if (meanwhile == "drop") {
            // The id is read before the capture begins; in the dialog it names the session that
            // KILL ends.
            TKAVIQuery &q = *DataWrapper->Queries[0];
            session = q.FirstString("SELECT CONNECTION_ID()");
        }
        const QString folder = AddendumCaseFolder("NTH", "NTH01", "NTH0110001");
        CaptureTest::whenFilesDialog([&](QDialog *) {
            // The file as the dialog's copy leaves it in the case folder.
            QVERIFY(QDir().mkpath(folder));
            QFile file(folder + "/photo.jpg");
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("jpg") == 3);
            file.close();
            // The trigger is on UPDATE: the slot row was inserted together with the complaint, and
            // naming the files later changes that row.
            if (meanwhile == "drop")
                sql("KILL " + session);
            else if (TestSupport::isMariaDb())
                sql("CREATE TRIGGER refuse_names BEFORE UPDATE ON M_COMPLAINT2 FOR EACH ROW "
                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
            else
                sql("CREATE TRIGGER refuse_names BEFORE UPDATE ON M_COMPLAINT2 "
                    "BEGIN SELECT RAISE(ABORT, 'refused'); END");
            frmAddendum->EditFile[0]->setText("photo.jpg");
            frmAddendum->accept();
        });
        // Counted before the capture, because its notice goes out before the dialog opens.
        const int mailsBefore = received(address("inv1")).size();
        pressAdd();
        if (meanwhile == "refuse")
            sql("DROP TRIGGER refuse_names");

        QStringList told{"Complaint Successfully logged. Case Number is: NTH0110001"};
        // The user hears about the file that was not named before the case number is told.
        if (!named)
            told.prepend(CaptureSlotsNotNamedText("NTH0110001", {"photo.jpg"}, "INV1", true));
        // Only the leading messages are compared, which leaves out what is said about the mail.
        QCOMPARE(m_messages->texts().mid(0, told.size()), told);
        for (const char *t : {"M_COMPLAINT", "M_COMPLAINT2", "M_COMPLAINT3"})
            QCOMPARE(count(t), 1);
        QCOMPARE(rows("SELECT COUNT(*) FROM K_SYSTEM_AUDIT WHERE WhatWasDone = 'Complaint Added'"),
                 QList<QStringList>({{"1"}}));
        // On a dropped connection the name is still expected, written over a new one; a refused
        // update leaves the slot empty.
        QCOMPARE(rows("SELECT OtherFiles1 FROM M_COMPLAINT2"),
                 QList<QStringList>({{named ? "photo.jpg" : ""}}));
        QVERIFY(QFile::exists(folder + "/photo.jpg"));
        // The notice goes out once in both cases, whether or not the file could be named.
        QCOMPARE(received(address("inv1")).size(), mailsBefore + 1);
        QCOMPARE(ctl<QLineEdit>("EditComName")->text(), QString());
    }

    // Another user opens the new complaint while its attached-files dialog is
    // still open and names files in its first slots; then the capturing user
    // picks a file for slot 1 and presses OK. The other user's slots keep
    // theirs; the capturing user's file goes into the first free slot, or,
    // with none left (or the row deleted meanwhile), the user is told it is
    // in the case folder unnamed.
    void slotsFilledMeanwhileAreKept_data()
    {
        // Besides a number of slots this can be -1, which stands for the whole slot row being
        // deleted.
        QTest::addColumn<int>("theirs"); // slots the other user filled
        QTest::newRow("slots 1 and 2 filled meanwhile") << 2;
        QTest::newRow("every slot filled meanwhile") << 10;
        QTest::newRow("its slot row deleted meanwhile") << -1;
    }

    void slotsFilledMeanwhileAreKept()
    {
        QFETCH(int, theirs);
        openAnnLee();
        CaptureTest::whenFilesDialog([&](QDialog *) {
            QStringList set;
            // For i = 2 this gives OtherFiles2 = 'b2.pdf', OtherDesc2 = 'B 2'; arg() replaces each
            // %1 in the text with the same number.
            for (int i = 1; i <= theirs; ++i)
                set << QString("OtherFiles%1 = 'b%1.pdf', OtherDesc%1 = 'B %1'").arg(i);
            if (theirs < 0)
                sql("DELETE FROM M_COMPLAINT2 WHERE COMPLAINT_ID = 10001");
            else
                sql("UPDATE M_COMPLAINT2 SET " + set.join(", ") + " WHERE COMPLAINT_ID = 10001");
            frmAddendum->EditFile[0]->setText("photo.jpg");
            frmAddendum->EditDesc[0]->setText("Bent sheet");
            frmAddendum->accept();
        });
        pressAdd();

        QStringList columns;
        for (int i = 1; i <= 10; ++i)
            columns << QString("OtherFiles%1").arg(i) << QString("OtherDesc%1").arg(i);
        // value(0) gives an empty list when the row is gone, where at(0) would stop the program.
        const QStringList stored =
            rows("SELECT " + columns.join(", ") + " FROM M_COMPLAINT2 WHERE COMPLAINT_ID = 10001")
                .value(0);
        QStringList expected;
        // With 2 slots taken, the file typed in the first field lands in slot 3 and slots 4 to 10
        // stay empty. With 10 taken there is no slot 11 and it appears nowhere. With -1 the loop
        // does not run, which matches the missing row.
        for (int i = 1; i <= 10 && theirs >= 0; ++i) {
            if (i <= theirs)
                expected << QString("b%1.pdf").arg(i) << QString("B %1").arg(i);
            else if (i == theirs + 1)
                expected << "photo.jpg"
                         << "Bent sheet";
            else
                expected << ""
                         << "";
        }
        QCOMPARE(stored, expected);
        QStringList told{"Complaint Successfully logged. Case Number is: NTH0110001",
                         "Email was sent."};
        // A full row and a deleted row are told in different words, and both messages list the
        // file with its description.
        if (theirs == 10)
            told.prepend(CaptureSlotsFullText("NTH0110001", {"photo.jpg (Bent sheet)"}, "INV1"));
        if (theirs < 0)
            told.prepend(CaptureSlotsGoneText("NTH0110001", {"photo.jpg (Bent sheet)"}));
        QCOMPARE(m_messages->texts(), told);
        QCOMPARE(ctl<QLineEdit>("EditComName")->text(), QString());
    }

    // The investigator's notice is out before the attached-files dialog
    // waits on the user: were the program ended while it is open, nobody
    // would be left untold. Nothing is sent again once it closes.
    void noticeIsOutBeforeTheFilesDialog()
    {
        openAnnLee();
        const int before = received(address("inv1")).size();
        const int managerBefore = received(address("oic1")).size();
        // The -1 would remain if the dialog did not open, so the comparison below also shows that
        // the callback ran.
        int whileOpen = -1;
        int managerWhileOpen = -1;
        CaptureTest::whenFilesDialog([&](QDialog *) {
            // Counted inside the dialog, since afterwards it could no longer be told whether the
            // mail went out before or after.
            whileOpen = received(address("inv1")).size() - before;
            managerWhileOpen = received(address("oic1")).size() - managerBefore;
            // Told only once the event is told.
            QVERIFY(m_messages->texts().isEmpty());
            frmAddendum->EditFile[0]->setText("photo.jpg");
            frmAddendum->accept();
        });
        pressAdd();

        QCOMPARE(whileOpen, 1);
        QCOMPARE(managerWhileOpen, 1);
        // Still one more than before the capture: closing the dialog sends nothing a second time.
        QCOMPARE(received(address("inv1")).size(), before + 1);
        QCOMPARE(received(address("oic1")).size(), managerBefore + 1);
        QCOMPARE(m_messages->texts(),
                 QStringList({"Complaint Successfully logged. Case Number is: NTH0110001",
                              "Email was sent."}));
    }

    // The names cannot be written once (the row refuses them): the message
    // keeps them and offers Retry, which writes them all.
    void slotSaveRefusedOnceIsRetried()
    {
        openAnnLee();
        CaptureTest::whenFilesDialog([&](QDialog *) {
            if (TestSupport::isMariaDb())
                sql("CREATE TRIGGER refuse_names BEFORE UPDATE ON M_COMPLAINT2 FOR EACH ROW "
                    "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
            else
                sql("CREATE TRIGGER refuse_names BEFORE UPDATE ON M_COMPLAINT2 "
                    "BEGIN SELECT RAISE(ABORT, 'refused'); END");
            frmAddendum->EditFile[0]->setText("photo.jpg");
            frmAddendum->EditDesc[0]->setText("Bent sheet");
            // The fourth field is used and two are left empty between, to show that a retry writes
            // names that do not stand side by side.
            frmAddendum->EditFile[3]->setText("plan.pdf");
            frmAddendum->accept();
        });
        // The refusal ends before the user presses Retry.
        struct RetryOnce : Platform::RecordingMessageHandler
        {
            std::function<void()> beforeRetry;
            int show(const Platform::MessageRequest &request) override
            {
                // Just the messages that offer Retry are answered this way. The others go to the
                // recorder as usual, and all of them are recorded.
                if (request.buttons & Platform::Retry) {
                    // exchange() empties the function before it is called, so that a second offer
                    // of Retry would not drop the trigger again, which would fail.
                    if (beforeRetry)
                        std::exchange(beforeRetry, {})();
                    answerNext(Platform::Retry);
                }
                return RecordingMessageHandler::show(request);
            }
        };
        // The usual recorder is taken away before this one is made, and is made again at the end,
        // so that there is one recorder at a time.
        m_messages.reset();
        auto messages = std::make_unique<RetryOnce>();
        messages->beforeRetry = [&] { sql("DROP TRIGGER refuse_names"); };
        RetryOnce &told = *messages;
        pressAdd();

        QCOMPARE(
            told.texts(),
            QStringList(
                {CaptureSlotsNotNamedText("NTH0110001", {"photo.jpg (Bent sheet)", "plan.pdf"},
                                          "INV1", true),
                 "Complaint Successfully logged. Case Number is: NTH0110001", "Email was sent."}));
        QVERIFY(told.texts().first().contains("INV1"));
        // With free slots the files keep the places they were typed in: plan.pdf is in slot 4 and
        // slot 2 stays empty.
        QCOMPARE(rows("SELECT OtherFiles1, OtherDesc1, OtherFiles2, OtherFiles4 FROM M_COMPLAINT2 "
                      "WHERE COMPLAINT_ID = 10001"),
                 QList<QStringList>({{"photo.jpg", "Bent sheet", "", "plan.pdf"}}));
        messages.reset();
        m_messages = std::make_unique<Platform::RecordingMessageHandler>();
    }

    // "Not known", then Add again: with the page as it was, the complaint is
    // found and nothing is stored again; with another complainant typed
    // over it, the earlier one is found and told all the same (its notice
    // sent once, its attached-files dialog shown), and the user is asked
    // whether to store the page as another complaint: Yes stores it once,
    // No stores nothing and leaves it on the page.
    void addAfterNotKnown_data()
    {
        // Three ways to go on after an unknown outcome. NoButton stands for the case in which no
        // question is expected, as the page still describes the same complaint.
        QTest::addColumn<QString>("surname"); // typed before the second Add; empty: none
        QTest::addColumn<int>("answer");
        QTest::newRow("page unchanged") << "" << int(Platform::NoButton);
        QTest::newRow("another complainant, stored") << "Moss" << int(Platform::Yes);
        QTest::newRow("another complainant, not stored") << "Moss" << int(Platform::No);
    }

    void addAfterNotKnown()
    {
        QFETCH(QString, surname);
        QFETCH(int, answer);
        if (!TestSupport::isMariaDb())
            QSKIP("a lost answer needs a server connection");
        Linked linked(f);
        QVERIFY2(linked.link.error().isEmpty(), qPrintable(linked.link.error()));
        openAnnLee();
        const int before = received(address("inv1")).size();
        // The hook runs right before the COMMIT is sent. The server carries the COMMIT out and its
        // answer gets lost, so the workstation cannot tell success from failure.
        KTransaction::BeforeCommitForTests = [&] { linked.link.loseNextAnswer(true); };
        pressAdd();
        // Cleared so that the second Add commits without another loss.
        KTransaction::BeforeCommitForTests = nullptr;
        QVERIFY(linked.link.answerLost());
        // Lets new connections through again, so that the next Add can look for the complaint.
        linked.link.turnAway(false);
        QVERIFY2(m_messages->lastText().startsWith("It is not known whether the event was saved"),
                 qPrintable(m_messages->lastText()));
        // The server may still be finishing the COMMIT after the workstation has given up on it,
        // so the row is waited for, up to ten seconds.
        QTRY_COMPARE_WITH_TIMEOUT(count("M_COMPLAINT"), 1, 10000);
        // As long as the outcome is unknown nobody is notified; the notice follows when the
        // complaint is found.
        QCOMPARE(received(address("inv1")).size(), before);

        m_messages->clear();
        if (!surname.isEmpty())
            type("EditComSurname", surname);
        // The answers are used up in the order of the messages, so the two boxes that come first
        // need an answer of their own or the one for the question would go to the wrong box.
        if (answer != Platform::NoButton) {
            // The found box and its notice's, then the question.
            m_messages->answerNext(Platform::Ok);
            m_messages->answerNext(Platform::Ok);
            m_messages->answerNext(answer);
        }
        QStringList dialogs;
        // Held in a std::function so that it can pass itself on: with Yes there are two dialogs,
        // first that of the found complaint and then that of the new one. It is set again before
        // accept(), which lets the capture go on.
        std::function<void(QDialog *)> files = [&](QDialog *) {
            dialogs << frmAddendum->LabelCaseNumber->text();
            if (dialogs.size() == 1 && answer == Platform::Yes)
                CaptureTest::whenFilesDialog(files);
            frmAddendum->accept();
        };
        CaptureTest::whenFilesDialog(files);
        pressAdd();

        const bool another = answer == Platform::Yes;
        // The found complaint is reported in its own words and not as newly logged, and the
        // question about the other one comes after its mail.
        QStringList told{SpawnFoundStoredText({"NTH0110001"}), "Email was sent."};
        if (!surname.isEmpty())
            told << CaptureAnotherEventQuestion({"NTH0110001"});
        if (another)
            told << "Complaint Successfully logged. Case Number is: NTH0110002"
                 << "Email was sent.";
        QCOMPARE(m_messages->texts(), told);
        QCOMPARE(dialogs,
                 another ? QStringList({"NTH0110001", "NTH0110002"}) : QStringList({"NTH0110001"}));
        QCOMPARE(rows("SELECT ComplainantSurname FROM M_COMPLAINT ORDER BY COMPLAINT_ID"),
                 another ? QList<QStringList>({{"Lee"}, {"Moss"}}) : QList<QStringList>({{"Lee"}}));
        QCOMPARE(count("M_COMPLAINT3"), another ? 2 : 1);
        // One notice for the complaint that was found and, with Yes, one more for the new one.
        QCOMPARE(received(address("inv1")).size(), before + (another ? 2 : 1));
        // Not stored: the page keeps what was typed.
        QCOMPARE(ctl<QLineEdit>("EditComSurname")->text(),
                 answer == Platform::No ? QString("Moss") : QString());
        // Done with: the next Add stores what the page holds.
        if (answer == Platform::No) {
            // The earlier complaint is settled, so this Add asks nothing and stores Moss under the
            // next number.
            m_messages->clear();
            CaptureTest::whenFilesDialog([](QDialog *) { frmAddendum->accept(); });
            pressAdd();
            QCOMPARE(m_messages->texts().value(0),
                     QString("Complaint Successfully logged. Case Number is: NTH0110002"));
            QCOMPARE(count("M_COMPLAINT"), 2);
        }
    }

    // The server is lost once the complaint is committed: while its
    // attached-files dialog is open, or right after the commit. The complaint
    // counts as stored: its notices went out before the dialog, or the user
    // is told whom they did not reach; the page is reset and its case number
    // told, and Add again stores nothing twice.
    void serverLostAfterTheCommit_data()
    {
        QTest::addColumn<bool>("withFiles");
        QTest::newRow("while the files dialog is open") << true;
        QTest::newRow("before the notices") << false;
    }

    void serverLostAfterTheCommit()
    {
        QFETCH(bool, withFiles);
        if (!TestSupport::isMariaDb())
            QSKIP("the embedded database has no server to lose");
        Linked linked(f);
        QVERIFY2(linked.link.error().isEmpty(), qPrintable(linked.link.error()));
        openAnnLee(withFiles);
        const int before = received(address("inv1")).size();
        auto lose = [&](const QStringList &ids) {
            // New connections are refused before the existing ones are killed; in the other order
            // a connection could be restored in between. The KILL statements go through the test's
            // own database object, not through the link.
            linked.link.turnAway(true);
            for (const QString &id : ids)
                sql("KILL " + id);
        };
        if (withFiles) {
            // By now the complaint is committed and its notices are out, so killing all the
            // sessions can hurt just the naming of the files.
            CaptureTest::whenFilesDialog([&](QDialog *) {
                lose(sessions());
                frmAddendum->EditFile[0]->setText("photo.jpg");
                frmAddendum->accept();
            });
        } else {
            // Connection 0 is left alone because the COMMIT that is about to run has to get
            // through. The others are killed beforehand, so what follows the commit finds no way
            // to the server.
            const QStringList others = sessions({0});
            KTransaction::BeforeCommitForTests = [&, others] { lose(others); };
        }
        pressAdd();
        KTransaction::BeforeCommitForTests = nullptr;
        linked.link.turnAway(false);

        // With the dialog, the notices were out in time and just the file's name is missing.
        // Without it, neither the investigator nor the site's manager was reached, and each gets a
        // message of their own.
        QStringList told;
        if (withFiles)
            told << CaptureSlotsNotNamedText("NTH0110001", {"photo.jpg"}, "INV1", true)
                 << "Complaint Successfully logged. Case Number is: NTH0110001"
                 << "Email was sent.";
        else
            told << "Complaint Successfully logged. Case Number is: NTH0110001"
                 << CaptureNoticeNotSentText("NTH0110001", "its investigator (INV1)")
                 << CaptureNoticeNotSentText("NTH0110001", "the manager of its site (NTH01)");
        // The front screen shown after it may say the server is out of reach.
        QCOMPARE(m_messages->texts().mid(0, told.size()), told);
        // The complaint is stored, so no message may invite the user to enter it once more.
        for (const QString &text : m_messages->texts())
            QVERIFY2(!text.contains("Try again"), qPrintable(text));
        QCOMPARE(received(address("inv1")).size(), before + (withFiles ? 1 : 0));
        QCOMPARE(ctl<QLineEdit>("EditComName")->text(), QString());

        m_messages->clear();
        // The page has been reset, so pressing Add again must not bring the stored complaint back
        // as a second one.
        pressAdd();
        QCOMPARE(count("M_COMPLAINT"), 1);
        QCOMPARE(count("M_COMPLAINT2"), 1);
    }

    // The program's process ends, killed with nothing cleaned up, while the
    // attached-files dialog of the complaint it stored is open: the complaint
    // is stored once and each of its notices went out (or into the queue)
    // once, before the dialog. The workstation started again sends nothing
    // more on its own, and its next capture only that capture's notices.
    void killedWhileTheFilesDialogIsOpen()
    {
        // The part played in the child process: it captures up to the dialog and kills itself
        // there. Everything after this block runs in the process that started it.
        if (killedWorkstation()) {
            openAnnLee();
            CaptureTest::whenFilesDialog([](QDialog *) {
                // The file proves to the other process that the dialog was open, and for which
                // case.
                QFile told(qEnvironmentVariable(KilledVariable));
                if (told.open(QIODevice::WriteOnly))
                    told.write(frmAddendum->LabelCaseNumber->text().toUtf8());
                // Closing writes the text out. SIGKILL gives the process no chance to do that
                // later.
                told.close();
                ::kill(::getpid(), SIGKILL);
            });
            pressAdd();
            QFAIL("the attached-files dialog did not open");
        }
        const QString investigator = address("inv1");
        const QString manager = address("oic1");
        const int investigatorBefore = received(investigator).size();
        const int managerBefore = received(manager).size();
        // Sent, or queued for the mail service.
        auto notices = [&](const QString &to, int before, const QString &caseNo) {
            // Gives three numbers for the mails after the first `before`: how many came, how many
            // of them name the case, and how many wait in the queue. One notice sent and none
            // queued is {1, 1, 0}.
            const QList<QJsonObject> mails = received(to).mid(before);
            int with = 0;
            for (const QJsonObject &mail : mails)
                with += mail.value("text").toString().contains(caseNo) ? 1 : 0;
            const int queued =
                rows(QString("SELECT COUNT(*) FROM M_EMAIL WHERE TOADDRESS = '%1'").arg(to))
                    .at(0)
                    .at(0)
                    .toInt();
            return QList<int>{int(mails.size()), with, queued};
        };

        const QString told = m_tmp.filePath("killed-in-files-dialog");
        QProcess workstation;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Passed through the environment: the variable switches the child to its own part and
        // names its report file, and the next two lead it to this test's mail server and folder.
        env.insert(KilledVariable, told);
        env.insert("RENDAK_TEST_SMTP", m_smtp.host + ":" + QString::number(m_smtp.port));
        env.insert("RENDAK_TEST_MAILDIR", m_smtp.dir);
        workstation.setProcessEnvironment(env);
        workstation.setProcessChannelMode(QProcess::ForwardedChannels);
        // Starts this same program without arguments; main sees the variable and runs just this
        // one test.
        workstation.start(QCoreApplication::applicationFilePath(), {});
        if (!workstation.waitForFinished(60000)) {
            workstation.kill();
            workstation.waitForFinished();
            QFAIL("the workstation did not end in time");
        }
        // A process ended by SIGKILL is reported as crashed. A normal exit would mean that the
        // child came past the dialog or stopped before it.
        QCOMPARE(workstation.exitStatus(), QProcess::CrashExit);
        QFile dialogCase(told);
        QVERIFY(dialogCase.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(dialogCase.readAll()), QString("NTH0110001"));

        // Checked twice, right after the kill and again after the restart, to show that the
        // restart changes nothing.
        const auto storedOnce = [&] {
            QCOMPARE(rows("SELECT CaseNo, ComplainantSurname FROM M_COMPLAINT"),
                     QList<QStringList>({{"NTH0110001", "Lee"}}));
            QCOMPARE(count("M_COMPLAINT2"), 1);
            QCOMPARE(rows("SELECT MoreDetails FROM K_SYSTEM_AUDIT "
                          "WHERE WhatWasDone = 'Complaint Added'"),
                     QList<QStringList>({{"ID: 10001"}}));
            // Sent once (and not queued besides).
            QCOMPARE(notices(investigator, investigatorBefore, "NTH0110001"),
                     QList<int>({1, 1, 0}));
            QCOMPARE(notices(manager, managerBefore, "NTH0110001"), QList<int>({1, 1, 0}));
        };
        storedOnce();
        // A failed comparison inside the lambda leaves just the lambda, so the test has to ask for
        // the result and stop itself.
        if (QTest::currentTestFailed())
            return;

        // Started again, nothing pressed: nothing more goes out.
        f.openWindow();
        GlobalParams->MailHost = m_smtp.host;
        GlobalParams->MailPort = m_smtp.port;
        GlobalParams->UseKEmailServiceFlag = false;
        // Leaves a second in which anything sent from a timer or the event queue would arrive.
        QTest::qWait(1000);
        storedOnce();
        if (QTest::currentTestFailed())
            return;

        // The next capture sends its own notices only.
        m_messages->clear();
        openComplaint("North", "NTH01");
        type("EditComName", "Bo");
        type("EditComSurname", "Moss");
        type("EditComTitle", "Mr");
        pressAdd();
        QCOMPARE(m_messages->texts(),
                 QStringList({"Complaint Successfully logged. Case Number is: NTH0110002",
                              "Email was sent."}));
        QCOMPARE(count("M_COMPLAINT"), 2);
        // Counting starts one mail later than before, past the killed capture's own notice. One
        // mail that names the new case means that the old one was not sent again.
        QCOMPARE(notices(investigator, investigatorBefore + 1, "NTH0110002"),
                 QList<int>({1, 1, 0}));
        QCOMPARE(notices(manager, managerBefore + 1, "NTH0110002"), QList<int>({1, 1, 0}));
    }

    // The answer to the slot save's COMMIT is lost: the names are found
    // stored, and nothing more is said than after a save.
    void slotSaveAnswerLost()
    {
        if (!TestSupport::isMariaDb())
            QSKIP("a lost answer needs a server connection");
        Linked linked(f);
        QVERIFY2(linked.link.error().isEmpty(), qPrintable(linked.link.error()));
        openAnnLee();
        CaptureTest::whenFilesDialog([&](QDialog *) {
            // Set once the dialog is open, when the complaint's own COMMIT is over, so the answer
            // that gets lost is the one for the files' names.
            KTransaction::BeforeCommitForTests = [&] { linked.link.loseNextAnswer(); };
            frmAddendum->EditFile[0]->setText("photo.jpg");
            frmAddendum->EditDesc[0]->setText("Bent sheet");
            frmAddendum->accept();
        });
        pressAdd();
        KTransaction::BeforeCommitForTests = nullptr;

        QVERIFY(linked.link.answerLost());
        // No message about files that could not be named: the save looks up what the server holds
        // and finds the names there.
        QCOMPARE(m_messages->texts(),
                 QStringList({"Complaint Successfully logged. Case Number is: NTH0110001",
                              "Email was sent."}));
        QCOMPARE(rows("SELECT OtherFiles1, OtherDesc1, OtherFiles2 FROM M_COMPLAINT2"),
                 QList<QStringList>({{"photo.jpg", "Bent sheet", ""}}));
        QCOMPARE(ctl<QLineEdit>("EditComName")->text(), QString());
    }

    // "Add" pressed again while the first save pauses after its notices, on
    // the real clock: the second press is ignored and one complaint is stored.
    void secondAddDuringThePauseIsIgnored()
    {
        // The pause has to take real time, so that the timer below can fire during it.
        Platform::Clock::setReal();
        openComplaint("North", "NTH01");
        type("EditComName", "Ann");
        type("EditComSurname", "Lee");
        type("EditComTitle", "Ms");
        int pressedDuringSave = 0;
        QTimer presser;
        presser.setInterval(100);
        connect(&presser, &QTimer::timeout, this, [&] {
            // Waits until the capture is under way and then presses once. The timer can fire at
            // that point because the pause goes on handling events.
            if (!CaptureRunning() || pressedDuringSave > 0)
                return;
            ++pressedDuringSave;
            QTest::mouseClick(ctl<QWidget>("ComplaintAddButton"), Qt::LeftButton);
        });
        presser.start();
        pressAdd();
        presser.stop();

        // Shows that the second press really came during the save; without it the counts below
        // would prove nothing.
        QCOMPARE(pressedDuringSave, 1);
        QCOMPARE(m_messages->texts().count("Complaint Successfully logged. Case Number is: "
                                           "NTH0110001"),
                 1);
        QCOMPARE(count("M_COMPLAINT"), 1);
        QCOMPARE(count("M_COMPLAINT3"), 1);
    }

    // With the database out of reach, locating the site and "Add" each say so
    // once, in plain words with the driver's text under the details; the page
    // keeps its site.
    void unreachableDatabaseIsReportedAsSuch()
    {
        openComplaint("North", "NTH01");
        type("EditComName", "Ann");
        type("EditComSurname", "Lee");
        type("EditComTitle", "Ms");
        const QString site = ctl<QLabel>("LabelComSite")->text();
        QVERIFY(!site.isEmpty());
        const int opened[] = {0, 1, 2, 3, 6};
        // Closes the workstation's connections without taking the server away. They are opened
        // again before the checks, which read the database.
        for (int i : opened)
            DataWrapper->Connections[i]->Close();
        whenModal([](QDialog *) {}); // a finder left open would be closed, not hang the test
        QTest::mouseClick(ctl<QWidget>("Button1"), Qt::LeftButton);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        pressAdd();
        for (int i : opened)
            DataWrapper->Connections[i]->Connect();

        const QString expected = "The database cannot be reached.";
        // One message comes from locating the site and one from Add. The wording is the same for
        // both, and neither adds a message about a failed statement.
        QCOMPARE(m_messages->texts(), QStringList({expected, expected}));
        for (const auto &shown : m_messages->shown())
            QCOMPARE(shown.details, QString("The database connection is not open."));
        QCOMPARE(m_messages->shown().last().kind, Platform::MessageKind::Error);
        // The failed search must not wipe the site chosen before it.
        QCOMPARE(ctl<QLabel>("LabelComSite")->text(), site);
        QCOMPARE(ctl<QLineEdit>("EditComName")->text(), QString("Ann"));
        QCOMPARE(count("M_COMPLAINT"), 0);
    }

    void twoWorkstationsCaptureAtOnce()
    {
        // Each child captures 100 complaints, statements only, at the same time.
        const QString failure =
            TestSupport::runRaceChildren(TestSupport::raceSpec(*f.db), 2, 300000);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // Two children with 100 captures each give 200 rows. The ids are distinct and run from
        // 10001 to 10200, so none was given out twice and none was skipped.
        QCOMPARE(rows("SELECT COUNT(*), COUNT(DISTINCT COMPLAINT_ID), MIN(COMPLAINT_ID), "
                      "MAX(COMPLAINT_ID), "
                      "COUNT(DISTINCT CaseNo) FROM M_COMPLAINT"),
                 QList<QStringList>({{"200", "200", "10001", "10200", "200"}}));
        QCOMPARE(count("M_COMPLAINT2"), 200);
        QCOMPARE(count("M_COMPLAINT3"), 200);
        // One audit row for each complaint, each with a different id.
        QCOMPARE(rows("SELECT COUNT(*), COUNT(DISTINCT MoreDetails) FROM K_SYSTEM_AUDIT "
                      "WHERE WhatWasDone = 'Complaint Added'"),
                 QList<QStringList>({{"200", "200"}}));
        // All 200 complaints have the same empty part pair, and the two workstations together
        // store it once.
        QCOMPARE(count("M_COMPLAINT_PARTS"), 1);
    }
};

// One workstation of twoWorkstationsCaptureAtOnce: 100 complaints; any
// message (a failed statement) fails it.
static int captureChild(const QString &connection)
{
    // There is nobody to answer a message box in this process. The recorder keeps the texts, and a
    // single one makes the child fail at the end.
    Platform::RecordingMessageHandler messages;
    TKAVIDataWrapper wrapper;
    DataWrapper = &wrapper;
    int rc = 0;
    try {
        TestSupport::connectRaceChild(wrapper, connection, {0, 1, 2, 3, 6});
        // The draft is filled directly, without forms, so the children compete for ids and rows
        // and lose no time on the page. The same draft serves for each capture.
        TComplaintDraft draft;
        draft.InEx = "I";
        draft.CompOther = "Customer";
        draft.Name = "Ann";
        draft.SiteLabel = ">>NTH01<< North Plant";
        draft.SiteCode = "NTH01";
        draft.RegionCode = "NTH";
        draft.Investigator = "INV1";
        draft.TimeOfIncident = "10:00";
        for (int i = 0; i < 100; ++i) {
            // SaveComplaint returns 0 when the complaint was not stored. The loop goes on
            // regardless, and the failure is reported through the exit code.
            if (SaveComplaint(draft, CaptureStamp(QString())) == 0)
                rc = 1;
        }
    } catch (const std::exception &e) {
        qWarning("%s", e.what());
        rc = 1;
    }
    for (const QString &text : messages.texts())
        qWarning("%s", qPrintable(text));
    // The wrapper is a local variable, so the global must not point to it once this function has
    // returned.
    DataWrapper = nullptr;
    return messages.texts().isEmpty() ? rc : 1;
}

// Written out where QTEST_MAIN would do for an ordinary test, because the program first has to
// find out in which role it was started.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // A racing child leaves here, before the test object is created and without running a test.
    // Its exit code tells the parent how it went.
    const QString child = TestSupport::raceChildSpec();
    if (!child.isEmpty())
        return captureChild(child);
    TestComplaintCapture test;
    QTEST_SET_MAIN_SOURCE_PATH
    if (killedWorkstation())
        return QTest::qExec(&test, {QCoreApplication::applicationFilePath(), "-silent",
                                    "killedWhileTheFilesDialogIsOpen"});
    // The ordinary run, which passes the command line on so that single tests can be picked by
    // name.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_complaintcapture.moc"
