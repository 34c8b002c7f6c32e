/*
 * Drives incident capture through the main window and then checks what reached the database, the
 * audit trail, the mail server and the user. A test opens a kind with openKind, fills the pages
 * with fillEverything, presses that kind's button with pressAdd and reads the results back through
 * committed rows. One database, window and mail server serve the whole class, while init empties
 * the tables, resets the pages and issues new mail addresses before each data row. Because the
 * tables start empty and the clock is fixed, event numbers begin at 10001 and capture times are
 * known in advance. Dialogs that open during a save block it, so their handlers have to be armed
 * before the button is pressed.
 */
#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "forms/base/kCommon.h"
#include "main/CaptureIncident.h"
#include "main/CapturePages.h"
#include "main/FrontPanel.h"
#include "main/Main.h"
#include "platform/core/clock.h"
#include "platform/core/messages.h"
#include "services/Addendum.h"
#include "services/CaptureProtocol.h"
#include "services/Commontrn.h"
#include "services/SendEmail.h"
#include "services/TypeEmail.h"
#include "tests/support/LossyLink.h"
#include "tests/support/MailServer.h"
#include "tests/support/MainWindow.h"
#include "tests/support/Modal.h"
#include "tests/support/TestDb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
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

// Stands for a database NULL in the rows read back, so that a column never filled can be told from
// one that holds an empty text.
const QString Null = QStringLiteral("<NULL>");
// The case number follows this text directly. It is the site code and the event number joined, for
// example NTH01 and 10001 as NTH0110001.
const QString Logged = QStringLiteral("Event Successfully logged. Case Number is: ");
const QString MailSent = QStringLiteral("Email was sent.");
const QString InjuryAnnounced =
    QStringLiteral("An Injury Event will be generated automatically when you log this case.");

// How each kind is opened and saved from the main screen.
struct Kind
{
    // The object name of the panel on the main screen that openKind clicks.
    const char *panel;
    const char *type; // the type combo's text
    // The object name of the add button that pressAdd clicks. Injury kinds, the near miss and the
    // damage kinds each use a different button.
    const char *button;
};

// Maps the ComplaintType code stored in the database to the controls that produce it. Codes not
// listed fall through to property damage, which the tests call 10, so a mistyped code would
// quietly test that kind.
Kind kindOf(int code)
{
    switch (code) {
    case 2:
        return {"PanelFront2", "First Aid", "Insident1AddButton"};
    case 3:
        return {"PanelFront2", "Non Disabling Injury", "Insident1AddButton"};
    case 5:
        return {"PanelFront2", "Disabling Injury", "Insident1AddButton"};
    case 4:
        return {"PanelFront4", "First Aid", "BitBtn15"}; // the combo is hidden
    case 6:
        return {"PanelFront5", "Motor Vehicles", "Insident2AddButton"};
    case 7:
        return {"PanelFront5", "Environment", "Insident2AddButton"};
    default:
        return {"PanelFront5", "Property", "Insident2AddButton"};
    }
}

} // namespace

// The incident capture as a user does it: open the kind from the main screen,
// type, press "Add", then read the rows, the audit trail, the mail and the
// messages. Runs on both databases.
class TestIncidentCapture : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> m_db;
    // Holds the mail folder, the addenda and the working folder of the run. It is removed when the
    // test object is destroyed, after cleanupTestCase has moved the process out of it.
    QTemporaryDir m_dir;
    // The working folder before the run, restored in cleanupTestCase.
    QString m_oldDir;
    std::unique_ptr<TfrmMain> m_window;
    // Exists from the end of init to cleanup, so a test sees its own messages and not those of the
    // reset before it.
    std::unique_ptr<Platform::RecordingMessageHandler> m_messages;
    TestSupport::MailServer m_smtp;
    // Random part of the mail addresses. With m_round it keeps this run's mail apart from other
    // mail on a shared server.
    QString m_token;
    int m_round = 0;
    QString m_investigatorMail;
    QString m_managerMail;

    void sql(const QString &text) { m_db->run(text); }

    // The rows of a statement, each column as text, NULL as <NULL>, as
    // another workstation reads them: a capture shows once it is committed.
    QList<QStringList> rows(const QString &select)
    {
        return TestSupport::readCommittedRows(select, Null);
    }

    // Expects the select without a WHERE clause and adds the one for the event. If there is not
    // exactly one row it returns a single text such as "0 rows", so the comparison fails with a
    // readable reason instead of reading past the end of a list.
    QStringList row(const QString &select, int id)
    {
        const QList<QStringList> found = rows(select + QString(" WHERE INSIDENT_ID = %1").arg(id));
        return found.size() == 1 ? found.first()
                                 : QStringList{QString("%1 rows").arg(found.size())};
    }

    int count(const char *table)
    {
        return rows(QString("SELECT COUNT(*) FROM %1").arg(table)).first().first().toInt();
    }

    // Filters on screen code "mn", so audit lines written under other codes do not disturb the
    // comparison. Audit_ID gives the order in which the lines were written.
    QList<QStringList> captureAudit()
    {
        return rows("SELECT TheModule, TheScreenCode, WhatWasDone, MoreDetails FROM K_SYSTEM_AUDIT "
                    "WHERE TheScreenCode = 'mn' ORDER BY Audit_ID");
    }

    // Subject and text of every message the SMTP server took for recipient.
    QList<QPair<QString, QString>> mailTo(const QString &recipient)
    {
        QList<QPair<QString, QString>> out;
        for (const QJsonObject &mail : m_smtp.received(recipient))
            out.append({TestSupport::mailHeader(mail, "subject"), mail["text"].toString()});
        return out;
    }

    // Finds a control of the main window by name. The callers use the result without checking it,
    // so the name and the type asked for have to match the form.
    template <class T> T *ctl(const char *name) { return m_window->Ctl<T>(name); }

    // Types key by key, so that input masks and key handlers take part as they do for a user. Line
    // edits and memos are emptied first; other fields, such as spin boxes, keep their text, and
    // the caller has to select it beforehand.
    void typeInto(const char *name, const QString &text)
    {
        QWidget *field = ctl<QWidget>(name);
        if (auto *edit = qobject_cast<QLineEdit *>(field)) {
            edit->clear();
            // A cleared masked field still holds its blanks and separators, and typing starts at
            // the cursor. From position 0 the keys 1430 fill the time mask as 14:30.
            edit->setCursorPosition(0);
        } else if (auto *memo = qobject_cast<QTextEdit *>(field)) {
            memo->clear();
        }
        QTest::keyClicks(field, text);
    }

    // Selects by visible text and fails when the list does not have it. As in any helper, the
    // failed check leaves this function alone, and the test that called it goes on.
    void choose(const char *combo, const QString &text)
    {
        auto *box = ctl<QComboBox>(combo);
        const int index = box->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        box->setCurrentIndex(index);
    }

    // Clicks the front panel as a user would and then picks the type. Kind 4 skips the second step
    // because its combo is hidden, and it keeps "First Aid" as its type.
    void openKind(int code)
    {
        const Kind kind = kindOf(code);
        QTest::mouseClick(m_window->findChild<TFrontPanel *>(kind.panel), Qt::LeftButton);
        if (code != 4)
            choose("ComboInjuryType", kind.type);
    }

    // Writes the labels directly instead of going through a selection dialog. The code between
    // ">>" and "<<" is what gets stored: ">>NTH01<< North Plant" ends up as site NTH01, which is
    // also the start of the case number.
    void locate()
    {
        ctl<QLabel>("LabelInsRegion")->setText(">>NTH<< North");
        ctl<QLabel>("LabelInsSite")->setText(">>NTH01<< North Plant");
        ctl<QLabel>("LabelInsInvestigator")->setText("INV1");
    }

    // Fills every field of every incident page, hidden ones too, so that the
    // rows show which fields each kind keeps.
    void fillEverything()
    {
        // The dates, times and telephone numbers typed here all differ, so a value saved in the
        // wrong column shows up in checkRows. A value changed here has to be changed there as
        // well. "High" is stored as 3 in both rating columns.
        choose("ComboInsRating", "High");
        typeInto("EditInsName", "Thandi");
        // The apostrophe would end an SQL text early if it were not escaped or bound, so this name
        // also checks how values reach the statement.
        typeInto("EditInsSurname", "O'Mokoena");
        typeInto("EditInsTitle", "Ms");
        typeInto("EditInsOccupation", "Fitter");
        typeInto("EditInsStaffNumber", "S0777");
        ctl<QDateEdit>("EditInsDateAppointed")->setDate(QDate(2018, 5, 14));
        typeInto("EditInsTel", "011 222 3333");
        typeInto("EditInsCell", "082 444 5555");
        typeInto("EditInsEmail", "thandi@example.org");
        locate();
        ctl<QDateEdit>("EditInsDate")->setDate(QDate(2024, 3, 3));
        typeInto("EditInsTime", "1430");

        // These two choices need no explanation. Tests that want one choose "Non Of Above"
        // afterwards and fill the memos themselves.
        choose("ComboInsBodyPart", "Hand");
        choose("ComboInsEffect", "Burns");
        typeInto("EditInsHospital", "City Clinic");
        typeInto("EditInsDoctor", "Dr Naidoo");
        typeInto("EditInsSupervisor", "Sipho Dlamini");
        typeInto("EditInsSupervisorTel", "011 999 0000");
        ctl<QDateEdit>("EditInsSupervisorDate")->setDate(QDate(2024, 3, 2));
        typeInto("EditInsSupervisorTime", "1500");

        typeInto("MemoInsExperience", "Five years on the press.");
        ctl<QSpinBox>("EditInsPersons")->setValue(2);
        // The question mark has to come back as ordinary text, although many SQL interfaces use it
        // to mark a parameter.
        typeInto("MemoInsProblem", "Hand caught in the roller?");
        ctl<QRadioButton>("CheckAccidentWorkYes")->click();
        ctl<QRadioButton>("CheckFirstAidYes")->click();
        ctl<QRadioButton>("CheckInsReportedWCCYes")->click(); // the Department of Labour stays "No"
        typeInto("EditInsEyeWitness", "Brown, Bob");
        typeInto("EditInsEyewitnessStaffNumber", "S0888");
        typeInto("EditInsEyeWitnessTel", "011 777 1111");
        // The date and time after this belong to the "Yes" answer. A test that clicks "No" later
        // expects both to be stored as empty, even though they were typed.
        ctl<QRadioButton>("RadioCeasedYes")->click();
        ctl<QDateEdit>("EditInsDateCeased")->setDate(QDate(2024, 3, 1));
        typeInto("EditInsTimeCeased", "1545");
        ctl<QRadioButton>("RadioInsPoliceYes")->click();
        typeInto("EditInsPoliceStation", "Central");
        typeInto("EditInsPoliceRefNo", "CAS 12/3");

        // From here the fields describe damage to property. Injury kinds are filled in too, so
        // that checkRows can prove that these values are dropped for them.
        ctl<QSpinBox>("EditInsEstimatedLoss")->setValue(1500);
        typeInto("EditInsReportedBy", "Jan Smit");
        ctl<QDateEdit>("EditInsReportedDate")->setDate(QDate(2024, 2, 28));
        typeInto("EditInspersonInControl", "Piet Pompies");
        typeInto("MemoInsPropertyDamaged", "Forklift mast bent.");
        typeInto("MemoInsWhereInspected", "Workshop bay 2");

        // This date is the RepDate of M_INSIDENT4, distinct from the date of the event and from
        // the date the damage was reported.
        ctl<QDateEdit>("EditDate")->setDate(QDate(2024, 2, 27));
        typeInto("EditIncidentRepBy", "Lerato");
        typeInto("MemoIncidentDetails", "Pallet fell near walkway.");
        typeInto("MemoUnderlaying", "Stacking too high.");
        typeInto("MemoPreventative", "Limit stack height.");
    }

    // click() runs the whole save before it returns, including any dialog it opens, so results can
    // be read on the next line.
    void pressAdd(int code) { ctl<QPushButton>(kindOf(code).button)->click(); }

    // MAX over an empty table gives one row holding NULL, which is turned into 0 here.
    int lastId()
    {
        const QList<QStringList> found = rows("SELECT MAX(INSIDENT_ID) FROM M_INSIDENT1");
        return found.first().first() == Null ? 0 : found.first().first().toInt();
    }

    // An empty long text is expected back as NULL on MariaDB and as an empty text on the other
    // database, so expectations for such columns go through this function.
    QString emptyLongText() const { return TestSupport::isMariaDb() ? Null : QString(); }

    // The five rows of an event against what fillEverything typed.
    void checkRows(int id, int code, bool ceased, bool injury, bool damageKept, bool explained)
    {
        // The flags describe how the kinds differ: ceased keeps the date and time of stopping
        // work, injury sets InjurySustained, damageKept keeps the damage page, and explained
        // replaces body part and effect by "Non Of Above" with their explanations. The remaining
        // values are the same for all kinds. The case number is built from the site and the id, so
        // id 10002 has to give NTH0110002.
        const QString noneOfThese = "Non Of Above";
        QCOMPARE(row("SELECT ComplaintType, InEx, Status, CaseNo, ComplainantName, "
                     "ComplainantSurname, ComplainantTitle, ComplainantOccupation, StaffNumber, "
                     "DateAppointed, Region, Site, DateOfIncident, TimeOfIncident, TakenBy, "
                     "ComplainantTel, ComplainentCell, ComplainentEmail, PartOfBodyAffected, "
                     "EffectOnPerson, HospitalTreatment, Doctor, FirstAid, SupervisorReported, "
                     "SupervisorTel, SupervisorDate, SupervisorTime, WorkRelevant, "
                     "PersonsInvolved, Eyewitness, EyeWitnessStaff, DateCeasedWork, "
                     "TimeCeasedWork, ManPower, Workmans, Investigator, EyeWitnessTel, IsDel, "
                     "InjurySustained, Rating1, Rating2, PoliceReported, PoliceStation, "
                     "PoliceRefNo, Experience FROM M_INSIDENT1",
                     id),
                 (QStringList{QString::number(code),
                              "I",
                              "CAPTURED",
                              QString("NTH01%1").arg(id),
                              "Thandi",
                              "O'Mokoena",
                              "Ms",
                              "Fitter",
                              "S0777",
                              "2018/05/14",
                              "NTH",
                              "NTH01",
                              "2024/03/03",
                              "14:30",
                              "ADMIN",
                              "011 222 3333",
                              "082 444 5555",
                              "thandi@example.org",
                              explained ? noneOfThese : "Hand",
                              explained ? noneOfThese : "Burns",
                              "City Clinic",
                              "Dr Naidoo",
                              "Y",
                              "Sipho Dlamini",
                              "011 999 0000",
                              "2024/03/02",
                              "15:00",
                              "Y",
                              "2",
                              "Brown, Bob",
                              "S0888",
                              ceased ? "2024/03/01" : "0000/00/00",
                              ceased ? "15:45" : "  :",
                              "N",
                              "Y",
                              "INV1",
                              "011 777 1111",
                              "N",
                              injury ? "Y" : "N",
                              "3",
                              "3",
                              "Y",
                              "Central",
                              "CAS 12/3",
                              "Five years on the press."}));
        // The data layer reads texts right-trimmed: the stored empty time is five characters.
        QCOMPARE(row("SELECT LENGTH(TimeCeasedWork) FROM M_INSIDENT1", id), QStringList{"5"});
        // Left for the editor.
        QCOMPARE(
            row("SELECT InvestigatorSignature, SafetyRemarks, OfficialInCharge FROM M_INSIDENT1",
                id),
            (QStringList{Null, Null, Null}));

        const QString empty = emptyLongText();
        // Without damageKept the loss becomes 0, the short texts are empty and the long texts
        // follow emptyLongText. Description is the exception: the problem typed on the injury page
        // is stored for both sorts of event.
        const QStringList damageRow =
            damageKept ? QStringList{"",
                                     "1500",
                                     "Jan Smit",
                                     "2024/02/28",
                                     "Piet Pompies",
                                     "Forklift mast bent.",
                                     "Workshop bay 2",
                                     "Hand caught in the roller?",
                                     Null}
                       : QStringList{
                             "", "0", "", "", "", empty, empty, "Hand caught in the roller?", Null};
        QCOMPARE(row("SELECT ProblemDescription, EstimatedLoss, IncidentReportedBy, "
                     "IncidentReportedDate, PersonInControlItem, PropertyText, WhereToInspect, "
                     "Description, Analysis1 FROM M_INSIDENT2",
                     id),
                 damageRow);

        // The explanations are stored here, apart from the "Non Of Above" choices in M_INSIDENT1.
        // When none was given they are empty long texts.
        QCOMPARE(
            row("SELECT RepDate, REPORTEDBY, IncidentDetails, UnderlayingMessage, "
                "PreventativeAction, BODYPARTDESC, EFFECTDESC FROM M_INSIDENT4",
                id),
            (QStringList{"2024/02/27", "Lerato", "Pallet fell near walkway.", "Stacking too high.",
                         "Limit stack height.", explained ? "Caught between rollers" : empty,
                         explained ? "Crushed and burnt" : empty}));

        // Date and time of capture come from the fixed clock, not from the typed dates. The work
        // and cost columns stay NULL at capture.
        QCOMPARE(
            row("SELECT CaptureDate, CaptureTime, WorkInProgressDate, LabourCost FROM M_INSIDENT5",
                id),
            (QStringList{"2024/03/04", "09:05", Null, Null}));
    }

    QStringList attachedFiles(int id)
    {
        // Builds one select of twenty columns: file names at positions 0 to 9, descriptions at 10
        // to 19. File n and its description are therefore ten places apart. The last column gets
        // no comma, which would break the statement.
        QString columns;
        for (int i = 1; i <= 10; ++i)
            columns += QString("OtherFiles%1, ").arg(i);
        for (int i = 1; i <= 10; ++i)
            columns += QString("OtherDesc%1%2").arg(i).arg(i < 10 ? ", " : "");
        return row("SELECT " + columns + " FROM M_INSIDENT3", id);
    }

    // Looks at all five event tables and the audit trail, so a save that stopped halfway cannot
    // pass as one that wrote nothing.
    void checkNothingWritten()
    {
        for (const char *table :
             {"M_INSIDENT1", "M_INSIDENT2", "M_INSIDENT3", "M_INSIDENT4", "M_INSIDENT5"})
            QCOMPARE(count(table), 0);
        QVERIFY(captureAudit().isEmpty());
    }

private Q_SLOTS:
    // The order matters: database and mail server first, then the settings and the fixed clock,
    // then the shared forms, and the main window last. Window and forms work with the globals set
    // up before them.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_db = std::make_unique<FreshDatabase>(true);
        REQUIRE_FRESH_DATABASE(*m_db);
        // Id128 gives plain hexadecimal digits without braces or hyphens, so the first twelve can
        // go straight into a mail address.
        m_token = QUuid::createUuid().toString(QUuid::Id128).left(12);

        const QString smtpError = m_smtp.useShared(m_dir.filePath("mail"));
        QVERIFY2(smtpError.isEmpty(), qPrintable(smtpError));

        // Writes the settings for the run, makes the temporary folder current and hands back the
        // previous folder. An empty result means that this failed.
        m_oldDir = m_db->enterFolder(
            m_dir.path(), QString("[DataPaths]\nAddendumPath=%1\n").arg(m_dir.filePath("addenda")));
        QVERIFY(!m_oldDir.isEmpty());

        Platform::Clock::setFixed(QDateTime(QDate(2024, 3, 4), QTime(9, 5), Qt::UTC));
        // The save reaches these forms through their global pointers, so they have to exist before
        // the first event is added. They have no parent, and cleanupTestCase deletes them by hand.
        frmKCommon = new TfrmKCommon;
        frmKSendEmail = new TfrmKSendEmail;
        frmTypeEmail = new TfrmTypeEmail;
        frmCommonTrn = new TfrmCommonTrn;
        frmAddendum = new TfrmAddendum;
        frmAddendum->EnsureBuilt();

        m_window = TestSupport::OpenLoggedOnWindow();
        QVERIFY(LoggedOn);
        // An active window is needed for keyboard focus, which the rule tests look at.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        // Set after logon, when GlobalParams exists. Mail goes straight to the test server and not
        // into the queue, because UseKEmailServiceFlag is off; the test of a lost answer turns it
        // on for one of its rows.
        GlobalParams->MailHost = m_smtp.host;
        GlobalParams->MailPort = m_smtp.port;
        GlobalParams->MailSSLFlag = false;
        GlobalParams->UseKEmailServiceFlag = false;
        GlobalParams->UseEmailFlag = true;
        GlobalParams->AlertOICFlag = true;
        GlobalParams->SysInfoForUsersFlag = false;
    }

    void cleanupTestCase()
    {
        // The window goes first, while the forms and globals it works with still exist. Then come
        // the forms, the parameters and the settings, with the pointers set to null.
        m_window.reset();
        for (QWidget *form : std::initializer_list<QWidget *>{
                 frmAddendum, frmCommonTrn, frmTypeEmail, frmKSendEmail, frmKCommon})
            delete form;
        frmAddendum = nullptr;
        frmCommonTrn = nullptr;
        frmTypeEmail = nullptr;
        frmKSendEmail = nullptr;
        frmKCommon = nullptr;
        delete GlobalParams;
        GlobalParams = nullptr;
        delete IniSettings;
        IniSettings = nullptr;
        // Clock and working folder belong to the whole process, so both are put back. The folder
        // has to be left before it can be removed with m_dir.
        Platform::Clock::setReal();
        m_smtp.stop();
        QDir::setCurrent(m_oldDir);
        m_db.reset();
    }

    // Runs before every test and every data row. With the event tables empty the next event is
    // number 10001 again, which the tests rely on in their expected texts.
    void init()
    {
        for (const char *table : {"M_INSIDENT1", "M_INSIDENT2", "M_INSIDENT3", "M_INSIDENT4",
                                  "M_INSIDENT5", "K_SYSTEM_AUDIT", "M_EMAIL"})
            sql(QString("DELETE FROM %1").arg(table));
        // Fresh addresses per test, so that each test reads only its own mail.
        ++m_round;
        // The address changes with the round, for example ivy.<token>.1 and then ivy.<token>.2.
        // The UPDATE needs the users INV1 and OIC1 to exist already in the database; it does not
        // create them.
        m_investigatorMail = QString("ivy.%1.%2@example.org").arg(m_token).arg(m_round);
        m_managerMail = QString("oscar.%1.%2@example.org").arg(m_token).arg(m_round);
        sql(QString("UPDATE K_USER_V4 SET EMAIL = '%1' WHERE THEUSERID = 'INV1'")
                .arg(m_investigatorMail));
        sql(QString("UPDATE K_USER_V4 SET EMAIL = '%1' WHERE THEUSERID = 'OIC1'")
                .arg(m_managerMail));
        // Set again for each test, so that a clock moved by one test cannot reach the next.
        Platform::Clock::setFixed(QDateTime(QDate(2024, 3, 4), QTime(9, 5), Qt::UTC));
        m_window->AfterCapture(); // the pages as after the last capture
        // Neither is part of the reset: both keep the last capture's choice.
        ctl<QRadioButton>("RadioInjuryNo")->setChecked(true);
        ctl<QCheckBox>("CheckAdd2")->setChecked(false);
        // A rule test empties this field, so it is filled again from the logged-on user.
        ctl<QLineEdit>("EditInsTakenBy")->setText(UserCode); // read-only, set at logon
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        // Created last, so that messages raised by the reset are not counted as the test's own.
        m_messages = std::make_unique<Platform::RecordingMessageHandler>();
    }

    void cleanup()
    {
        // Lets queued events run while the recorder is still in place, so a late message is caught
        // by it and does not open a real box.
        QCoreApplication::processEvents();
        m_messages.reset();
    }

    // One event of each kind, every row checked against what was typed.
    void capturesOneEventOfEachKind_data()
    {
        // The rows cover every code of kindOf. Ceased, explained and damageKept vary between them
        // and are passed on to checkRows; action is the text expected in the audit trail.
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("ceased");
        QTest::addColumn<bool>("explained"); // "Non Of Above" with explanations
        QTest::addColumn<bool>("damageKept");
        QTest::addColumn<QString>("action");
        QTest::newRow("first aid") << 2 << true << false << false << "First Aid Added";
        QTest::newRow("non disabling, explained")
            << 3 << true << true << false << "Non Disabling Injury Added";
        QTest::newRow("disabling, did not cease work")
            << 5 << false << false << false << "Disabling Injury Added";
        // The near miss keeps the damage page too, and its hidden type is "First Aid".
        QTest::newRow("near miss") << 4 << true << false << true << "First Aid Added";
        QTest::newRow("motor vehicle") << 6 << true << false << true << "Motor Vehicles Added";
        QTest::newRow("environment") << 7 << true << false << true << "Environment Added";
        QTest::newRow("property") << 10 << false << true << true << "Property Added";
    }

    // Follows one capture from opening the kind to the main screen coming back. The changes for
    // ceased and explained are made after fillEverything, which would otherwise overwrite them.
    void capturesOneEventOfEachKind()
    {
        QFETCH(int, code);
        QFETCH(bool, ceased);
        QFETCH(bool, explained);
        QFETCH(bool, damageKept);
        QFETCH(QString, action);
        openKind(code);
        fillEverything();
        // The date and time have been typed by now, so this also proves that "No" discards them:
        // the row has to hold 0000/00/00 and a blank time.
        if (!ceased)
            ctl<QRadioButton>("RadioCeasedNo")->click();
        if (explained) {
            choose("ComboInsBodyPart", "Non Of Above");
            typeInto("MemoBodyPart", "Caught between rollers");
            choose("ComboInsEffect", "Non Of Above");
            typeInto("MemoEffect", "Crushed and burnt");
        }

        pressAdd(code);

        const int id = lastId();
        QCOMPARE(id, 10001);
        // Compares the complete list, so an extra warning or a missing mail confirmation fails as
        // well. The event is announced before the mail.
        QCOMPARE(m_messages->texts(), (QStringList{Logged + "NTH0110001", MailSent}));
        checkRows(id, code, ceased, false, damageKept, explained);
        // Without attachments the event still gets its row in M_INSIDENT3, with all twenty columns
        // empty and not NULL.
        QCOMPARE(attachedFiles(id), QStringList(20, QString()));
        QCOMPARE(captureAudit(), (QList<QStringList>{{"RendakV2", "mn", action, "ID: 10001"}}));

        // Two notices leave for one event: the investigator is asked to act and the manager is
        // informed. Each has its own subject and wording, and both name the case.
        const auto investigatorMail = mailTo(m_investigatorMail);
        QCOMPARE(investigatorMail.size(), 1);
        QCOMPARE(investigatorMail.first().first, QString("Rendak CASE for your Attention."));
        QVERIFY(investigatorMail.first().second.contains("The Case Number is: NTH0110001"));
        const auto managerMail = mailTo(m_managerMail);
        QCOMPARE(managerMail.size(), 1);
        QCOMPARE(managerMail.first().first, QString("Rendak CASE notification."));
        QVERIFY(
            managerMail.first().second.contains("new event logged, case number is: NTH0110001"));

        // Saved: the pages are reset and the main screen is back.
        QCOMPARE(ctl<QLineEdit>("EditInsName")->text(), QString());
        QCOMPARE(m_window->pgMain->currentWidget(), m_window->tsMain);
        QVERIFY(EventSaved);
    }

    // With CheckAdd2 ticked the save opens the attachments dialog for the new event. The labels
    // and AddendumEventID have to name the event already, since the files are stored under its
    // number.
    void attachedFilesAreAskedForAndKept()
    {
        openKind(10);
        fillEverything();
        ctl<QCheckBox>("CheckAdd2")->setChecked(true);
        QStringList labels;
        int eventId = 0;
        // Armed before pressAdd, which blocks while the dialog is open. What the dialog showed is
        // copied out and compared after the save.
        TestSupport::whenModalNamed("frmAddendum", [&](QDialog *) {
            labels = QStringList{frmAddendum->LabelRegionCode->text(),
                                 frmAddendum->LabelSiteCode->text(),
                                 frmAddendum->LabelCaseNumber->text()};
            eventId = AddendumEventID;
            // Uses the first and the last of the ten slots, so that an index off by one at either
            // end is noticed.
            frmAddendum->EditFile[0]->setText("mast.jpg");
            frmAddendum->EditDesc[0]->setText("Bent mast");
            frmAddendum->EditFile[9]->setText("quote.pdf");
            frmAddendum->EditDesc[9]->setText("Repair quote");
            frmAddendum->BitBtn1->click();
        });
        pressAdd(10);
        QCOMPARE(labels, (QStringList{"NTH", "NTH01", "NTH0110001"}));
        QCOMPARE(eventId, 10001);
        // Slot 0 lands at position 0 with its description at 10, and slot 9 at position 9 with its
        // description at 19, following the column order of attachedFiles.
        QStringList expected(20, QString());
        expected[0] = "mast.jpg";
        expected[9] = "quote.pdf";
        expected[10] = "Bent mast";
        expected[19] = "Repair quote";
        QCOMPARE(attachedFiles(10001), expected);
        QCOMPARE(m_messages->texts().first(), Logged + "NTH0110001");
    }

    // Damage with an injury: the damage event, then a first-aid event of its own.
    // Rands typed with cents: the field keeps what came before the point and
    // says so; the event stores that amount, never a hundred times it.
    void damageCostTypedWithCents()
    {
        openKind(10);
        fillEverything();
        auto *loss = ctl<QSpinBox>("EditInsEstimatedLoss");
        // typeInto does not empty a spin box. Selecting the text makes the first key replace the
        // 1500 that fillEverything left there.
        loss->selectAll();
        m_messages->clear();
        // Typing 12500.75 has to leave 12500. If just the point were refused, the digits after it
        // would be taken too and the amount would become 1250075.
        typeInto("EditInsEstimatedLoss", "12500.75");
        QCOMPARE(loss->value(), 12500);
        QCOMPARE(loss->text(), QString("12500"));
        // One message for the whole entry, although three keys, the point and two digits, are
        // turned away.
        QCOMPARE(m_messages->texts().size(), 1);
        m_messages->clear();
        pressAdd(10);
        QCOMPARE(m_messages->texts().first(), Logged + "NTH0110001");
        QCOMPARE(rows("SELECT EstimatedLoss FROM M_INSIDENT2"), (QList<QStringList>{{"12500"}}));
    }

    // Damage with an injury makes two events from one press: 10001 as the damage kind and 10002 as
    // first aid. Both get their own rows, audit line, message and mail.
    void damageWithInjuryAddsFirstAidEvent()
    {
        openKind(7);
        auto *pages = ctl<QTabWidget>("PageControl1");
        // The page is kept as a pointer and its index is looked up at each check, so the checks do
        // not depend on its position staying the same.
        auto *injuryPage = ctl<QWidget>("TabInsident2");
        fillEverything();
        ctl<QRadioButton>("RadioInjuryYes")->click();
        QCOMPARE(m_messages->texts(), QStringList{InjuryAnnounced});
        QCOMPARE(pages->indexOf(injuryPage), 1);
        QVERIFY(pages->isTabVisible(1));
        // Switching to "No" and back shows that the injury page follows the answer each time and
        // not just at the first click.
        ctl<QRadioButton>("RadioInjuryNo")->click();
        QVERIFY(!pages->isTabVisible(pages->indexOf(injuryPage)));
        ctl<QRadioButton>("RadioInjuryYes")->click();
        QVERIFY(pages->isTabVisible(pages->indexOf(injuryPage)));
        // Drops the announcements raised by the clicks, so that the list below holds messages of
        // the save alone.
        m_messages->clear();

        pressAdd(7);

        QCOMPARE(m_messages->texts(),
                 (QStringList{Logged + "NTH0110001", MailSent, Logged + "NTH0110002", MailSent}));
        // The damage event keeps its damage page. The first-aid event, of type 2, takes the person
        // and injury details but none of the damage values. Both are marked as having an injury.
        checkRows(10001, 7, true, true, true, false);
        checkRows(10002, 2, true, true, false, false);
        // The audit line of the first-aid event carries the action of the damage kind as well, so
        // the two differ by their ID alone.
        QCOMPARE(captureAudit(),
                 (QList<QStringList>{{"RendakV2", "mn", "Environment Added", "ID: 10001"},
                                     {"RendakV2", "mn", "Environment Added", "ID: 10002"}}));
        QCOMPARE(count("M_INSIDENT3"), 2);
        const auto investigatorMail = mailTo(m_investigatorMail);
        QCOMPARE(investigatorMail.size(), 2);
        QVERIFY(investigatorMail.at(0).second.contains("NTH0110001"));
        QVERIFY(investigatorMail.at(1).second.contains("NTH0110002"));
        QCOMPARE(mailTo(m_managerMail).size(), 2);
        QCOMPARE(ctl<QLineEdit>("EditInsName")->text(), QString());
    }

    // The damage and first-aid pair told "not known" (the COMMIT's answer
    // lost, the server then out of reach), then Add pressed again on the
    // pages kept: the pair is found, nothing is stored again, the user is
    // told both case numbers and the notices the save would have sent go
    // out once.
    void damagePairNotKnownIsLookedFor_data()
    {
        // One row sends directly and asks for no files, the other queues the notices and asks for
        // files. Together they cover both ways a notice can leave and both settings of the
        // attachment question.
        QTest::addColumn<bool>("queued"); // the notices left in the mail queue
        QTest::addColumn<bool>("withFiles");
        QTest::newRow("notices sent") << false << false;
        QTest::newRow("notices queued, files asked") << true << true;
    }

    void damagePairNotKnownIsLookedFor()
    {
        // The COMMIT reaches the server but its answer does not come back, so the program cannot
        // tell whether the pair was stored. The second press has to recognise the stored pair,
        // finish the steps that were still open and add no rows.
        QFETCH(bool, queued);
        QFETCH(bool, withFiles);
        if (!TestSupport::isMariaDb())
            QSKIP("a lost answer needs a server connection");
        GlobalParams->UseKEmailServiceFlag = queued;
        // Guards run even when a check ends the test early, so the altered flag cannot leak into
        // the next test.
        auto sending = qScopeGuard([] { GlobalParams->UseKEmailServiceFlag = false; });
        sql("DELETE FROM M_EMAIL");
        TestSupport::LossyLink link(m_db->host());
        QVERIFY2(link.error().isEmpty(), qPrintable(link.error()));
        // The workstation reaches its server through the link.
        auto connectTo = [&](const QString &host) {
            // Points these connections at the given host. Just connection 0 is opened here; the
            // others receive their new settings.
            for (int i : {0, 1, 2, 3, 6})
                DataWrapper->Connections[i]->Configure(m_db->dbType(), host, m_db->database(),
                                                       m_db->user());
            DataWrapper->Connections[0]->Connect();
        };
        connectTo(link.host());
        // Declared after link, so it runs before link is destroyed: the connections are back on
        // the real server by the time the link disappears. It also removes the commit hook if the
        // test ends early.
        auto back = qScopeGuard([&] {
            KTransaction::BeforeCommitForTests = nullptr;
            connectTo(m_db->host());
        });
        openKind(7);
        fillEverything();
        ctl<QRadioButton>("RadioInjuryYes")->click();
        ctl<QCheckBox>("CheckAdd2")->setChecked(withFiles);
        m_messages->clear();
        // The hook fires just before the COMMIT is sent, so the answer that gets lost is that of
        // the COMMIT and not of an earlier statement. With true the link also refuses new
        // connections, until turnAway(false) below.
        KTransaction::BeforeCommitForTests = [&] { link.loseNextAnswer(true); };
        pressAdd(7);
        // Removed at once, so that the commits of the second press are answered normally.
        KTransaction::BeforeCommitForTests = nullptr;
        // Makes sure that the loss really took place; without it the rest would test an ordinary
        // save.
        QVERIFY(link.answerLost());
        link.turnAway(false);
        // One message that claims neither success nor failure and names both case numbers, so the
        // user can look for them.
        QCOMPARE(m_messages->texts().size(), 1);
        QVERIFY2(m_messages->lastText().startsWith("It is not known whether the events were "
                                                   "saved") &&
                     m_messages->lastText().contains("NTH0110001 and NTH0110002"),
                 qPrintable(m_messages->lastText()));
        QVERIFY(!ctl<QLineEdit>("EditInsName")->text().isEmpty());
        // The server completes the COMMIT on its own time, so the count is polled for up to ten
        // seconds. It has to reach 2 before Add is pressed again, or there would be no pair to
        // find.
        QTRY_COMPARE_WITH_TIMEOUT(count("M_INSIDENT1"), 2, 10000);
        QVERIFY(mailTo(m_investigatorMail).isEmpty());

        m_messages->clear();
        // The found pair asks for each event's attached files, as its save would have.
        QStringList dialogs;
        // Handles one dialog and arms itself again for the second while the first is still open.
        // It is a std::function because the lambda has to pass itself on. Arming stops after the
        // first call, so no handler is left waiting for a third dialog.
        std::function<void(QDialog *)> files = [&](QDialog *) {
            dialogs << frmAddendum->LabelCaseNumber->text();
            if (dialogs.size() == 1)
                TestSupport::whenModalNamed("frmAddendum", files);
            frmAddendum->accept();
        };
        if (withFiles)
            TestSupport::whenModalNamed("frmAddendum", files);
        pressAdd(7);
        // The first message of the second press says that the pair was found, with the numbers
        // from the first attempt.
        QCOMPARE(m_messages->texts().value(0), SpawnFoundStoredText({"NTH0110001", "NTH0110002"}));
        QCOMPARE(dialogs, withFiles ? QStringList({"NTH0110001", "NTH0110002"}) : QStringList());
        // Two events, two attachment rows and two audit lines: the same totals as after a single
        // undisturbed save.
        QCOMPARE(count("M_INSIDENT1"), 2);
        QCOMPARE(count("M_INSIDENT3"), 2);
        QCOMPARE(captureAudit().size(), 2);
        // All four notices, once each: the investigator's and the site
        // manager's of both events.
        auto notices = [&](const QString &to) {
            QStringList cases;
            // Turns each notice into the case number it mentions, in order of arrival. Queued
            // notices are read from M_EMAIL and sent ones from the mail server. A notice that went
            // out twice would make the list longer than the two entries expected below.
            if (queued) {
                for (const QStringList &row :
                     rows(QString("SELECT BODY FROM M_EMAIL WHERE TOADDRESS = '%1' ORDER BY "
                                  "id_email")
                              .arg(to)))
                    cases << (row.value(0).contains("NTH0110001") ? "NTH0110001" : "NTH0110002");
            } else {
                for (const auto &mail : mailTo(to))
                    cases << (mail.second.contains("NTH0110001") ? "NTH0110001" : "NTH0110002");
            }
            return cases;
        };
        QCOMPARE(notices(m_investigatorMail), QStringList({"NTH0110001", "NTH0110002"}));
        QCOMPARE(notices(m_managerMail), QStringList({"NTH0110001", "NTH0110002"}));
        // The form is cleared now, which it was not after the unclear first attempt.
        QCOMPARE(ctl<QLineEdit>("EditInsName")->text(), QString());
    }

    // Each rule shows its warning, brings its field forward and writes nothing;
    // the time and the explanations are not asked of a near miss or of
    // environmental damage without an injury.
    void rulesOfEachKind_data()
    {
        // Each row spoils one thing on an otherwise complete form. The value in broken is either a
        // keyword, such as time or body, or the object name of a line edit to empty.
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("injury");
        QTest::addColumn<QString>("broken");
        QTest::addColumn<QString>("warning"); // empty: saved
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("field"); // focused; empty: none named

        const QString time = "Please Fill in the Event Time.";
        const QString body =
            "Within BodyPart, \"Non Of Above\" was selected without giving an explaination.";
        const QString effect = "Within Effect on person, \"Non Of Above\" was selected without "
                               "giving an explaination.";
        const QString investigator = "Please Fill in the Investigator.";
        QTest::newRow("first aid: name") << 2 << false << "EditInsName"
                                         << "Please Fill in Complainant Name."
                                         << "TabInsident"
                                         << "EditInsName";
        QTest::newRow("disabling: surname") << 5 << false << "EditInsSurname"
                                            << "Please Fill in Complainant Surname."
                                            << "TabInsident"
                                            << "EditInsSurname";
        QTest::newRow("near miss: title") << 4 << false << "EditInsTitle"
                                          << "Please Fill in Complainant Title."
                                          << "TabInsident"
                                          << "EditInsTitle";
        QTest::newRow("motor vehicle: taken by") << 6 << false << "EditInsTakenBy"
                                                 << "Please Fill in \"Taken By\"."
                                                 << "TabInsident"
                                                 << "EditInsTakenBy";
        // The investigator is held in a label, so the row names the page to be shown but no field
        // to be focused.
        QTest::newRow("near miss: investigator")
            << 4 << false << "investigator" << investigator << "TabInsident"
            << "";
        QTest::newRow("environment: investigator")
            << 7 << false << "investigator" << investigator << "TabInsident"
            << "";
        QTest::newRow("first aid: time") << 2 << false << "time" << time << "TabInsident"
                                         << "EditInsTime";
        QTest::newRow("non disabling: time") << 3 << false << "time" << time << "TabInsident"
                                             << "EditInsTime";
        // Explanations are on the injury page, so these rows expect TabInsident2 and the memo that
        // belongs to the choice.
        QTest::newRow("disabling: body part") << 5 << false << "body" << body << "TabInsident2"
                                              << "MemoBodyPart";
        QTest::newRow("first aid: effect") << 2 << false << "effect" << effect << "TabInsident2"
                                           << "MemoEffect";
        QTest::newRow("motor vehicle: time") << 6 << false << "time" << time << "TabInsident"
                                             << "EditInsTime";
        QTest::newRow("property: time") << 10 << false << "time" << time << "TabInsident"
                                        << "EditInsTime";
        QTest::newRow("property: effect") << 10 << false << "effect" << effect << "TabInsident2"
                                          << "MemoEffect";
        // The same damage kind with an injury falls under the injury rules, because a first-aid
        // event would be made from the same pages.
        QTest::newRow("environment injured: time") << 7 << true << "time" << time << "TabInsident"
                                                   << "EditInsTime";
        QTest::newRow("environment injured: body part")
            << 7 << true << "body" << body << "TabInsident2"
            << "MemoBodyPart";
        // From here on the warning is empty, which means that the event has to be saved in spite
        // of the gap.
        QTest::newRow("environment: time skipped") << 7 << false << "time"
                                                   << ""
                                                   << ""
                                                   << "";
        QTest::newRow("environment: body part skipped") << 7 << false << "body"
                                                        << ""
                                                        << ""
                                                        << "";
        QTest::newRow("environment: effect skipped") << 7 << false << "effect"
                                                     << ""
                                                     << ""
                                                     << "";
        QTest::newRow("near miss: time skipped") << 4 << false << "time"
                                                 << ""
                                                 << ""
                                                 << "";
        QTest::newRow("near miss: body part skipped") << 4 << false << "body"
                                                      << ""
                                                      << ""
                                                      << "";
        QTest::newRow("near miss: effect skipped") << 4 << false << "effect"
                                                   << ""
                                                   << ""
                                                   << "";
    }

    void rulesOfEachKind()
    {
        // Spoils the form, presses Add from a page away from the fault and then checks either the
        // saved event or the warning. In the second case nothing may be stored and the typed data
        // has to stay.
        QFETCH(int, code);
        QFETCH(bool, injury);
        QFETCH(QString, broken);
        QFETCH(QString, warning);
        QFETCH(QString, page);
        QFETCH(QString, field);
        openKind(code);
        fillEverything();
        if (injury) {
            ctl<QRadioButton>("RadioInjuryYes")->click();
            // Removes the announcement about the extra event, so that a warning can be compared as
            // the whole list.
            m_messages->clear();
        }
        if (broken == "investigator") {
            ctl<QLabel>("LabelInsInvestigator")->clear();
        } else if (broken == "time") {
            ctl<QLineEdit>("EditInsTime")->clear();
        } else if (broken == "body") {
            // The explanation memo is still empty, since fillEverything does not type into it. The
            // choice alone therefore breaks the rule.
            choose("ComboInsBodyPart", "Non Of Above");
        } else if (broken == "effect") {
            choose("ComboInsEffect", "Non Of Above");
        } else {
            ctl<QLineEdit>(qPrintable(broken))->clear();
        }
        // Pressed from the last page the user reached.
        auto *pages = ctl<QTabWidget>("PageControl1");
        // Moves both page controls away from where the faulty field may be. Without this the page
        // checks could pass although the rule never switched a page.
        pages->setCurrentIndex(1);
        ctl<QTabWidget>("PageControl2")->setCurrentWidget(ctl<QWidget>("TabSheet2"));

        pressAdd(code);

        // For the skipped rules the event has to be stored. An emptied time is saved as the mask's
        // five characters, which reads back as "  :" because the data layer trims on the right; an
        // untouched one reads 14:30.
        if (warning.isEmpty()) {
            QCOMPARE(m_messages->texts().first(), Logged + "NTH0110001");
            QCOMPARE(count("M_INSIDENT1"), 1);
            // An empty time keeps its mask's blanks.
            QCOMPARE(
                rows(
                    "SELECT ComplaintType, TimeOfIncident, LENGTH(TimeOfIncident) FROM M_INSIDENT1")
                    .first(),
                (QStringList{QString::number(code), broken == "time" ? "  :" : "14:30", "5"}));
            return;
        }
        // One warning, even where a first-aid event would follow.
        QCOMPARE(m_messages->texts(), QStringList{warning});
        QCOMPARE(m_messages->shown().first().kind, Platform::MessageKind::Warning);
        checkNothingWritten();
        QCOMPARE(pages->currentWidget()->objectName(), page);
        // The explanation memos are on an inner page, so the inner control has to come forward
        // along with the outer one.
        if (page == "TabInsident2")
            QCOMPARE(ctl<QTabWidget>("PageControl2")->currentWidget()->objectName(),
                     QString("TabSheet1"));
        if (!field.isEmpty())
            QTRY_COMPARE(QApplication::focusWidget(), ctl<QWidget>(qPrintable(field)));
        // Nothing is reset: the user corrects and presses again.
        QCOMPARE(ctl<QLineEdit>("EditInsOccupation")->text(), QString("Fitter"));
        QCOMPARE(m_window->pgMain->currentWidget(), m_window->TabNewInsident);
    }

    // A failing statement ends the save with the database's error and undoes
    // it whole: nothing of the damage event nor of its first-aid event is
    // stored, nothing is mailed, the pages keep what was typed. Once the
    // database takes the rows, "Add" stores both events once.
    void databaseErrorStoresNothing_data()
    {
        // The number of the event whose row will be refused. 10001 stops the save at the damage
        // event, 10002 not before the damage event has gone through.
        QTest::addColumn<int>("blockedId");
        QTest::newRow("damage event") << 10001;
        QTest::newRow("its first-aid event") << 10002;
    }

    void databaseErrorStoresNothing()
    {
        QFETCH(int, blockedId);
        // Takes the event's id in M_INSIDENT3 beforehand, so the save's own insert for that id
        // fails. This table is not the first one in the series, and with 10002 a complete event
        // has to be undone as well.
        sql(QString("INSERT INTO M_INSIDENT3 (INSIDENT_ID) VALUES (%1)").arg(blockedId));
        openKind(6);
        fillEverything();
        ctl<QRadioButton>("RadioInjuryYes")->click();
        m_messages->clear();

        pressAdd(6);

        // One error and no success message: the first event may not be announced while the second
        // can still fail.
        QCOMPARE(m_messages->shown().size(), 1);
        QCOMPARE(m_messages->shown().first().kind, Platform::MessageKind::Error);
        // The planted row has to go first, because checkNothingWritten expects M_INSIDENT3 to be
        // empty too. It also clears the way for the second attempt.
        sql("DELETE FROM M_INSIDENT3");
        checkNothingWritten();
        QCOMPARE(ctl<QLineEdit>("EditInsName")->text(), QString("Thandi"));
        QCOMPARE(m_window->pgMain->currentWidget(), m_window->TabNewInsident);
        QVERIFY(mailTo(m_investigatorMail).isEmpty());

        m_messages->clear();
        pressAdd(6);
        // Counts just the messages that announce an event, so the mail confirmations between them
        // do not matter.
        QCOMPARE(m_messages->texts().filter(Logged).size(), 2);
        // The numbers are 10001 and 10002 again, so the undone attempt left neither rows nor a gap
        // in the numbering.
        QCOMPARE(rows("SELECT INSIDENT_ID FROM M_INSIDENT1 ORDER BY INSIDENT_ID"),
                 (QList<QStringList>{{"10001"}, {"10002"}}));
        QCOMPARE(count("M_INSIDENT3"), 2);
    }
};

// The application is created before the test object and outlives it, since the test owns widgets
// and these need a running QApplication for their whole life. The result of qExec is the number of
// failed tests, and it becomes the exit code.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TestIncidentCapture test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_incidentcapture.moc"
