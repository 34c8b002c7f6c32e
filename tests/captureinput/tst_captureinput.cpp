/*
 * Drives the capture pages of the application's main window through Qt Test and checks what
 * reaches the database. A table of families says which panel opens a page, which button adds the
 * event, and which tables then hold its rows. Each capture test fills a page with acceptable
 * values, puts the value under test into its fields, clicks Add, and reads back the recorded
 * messages and the rows. The tests share one database, one logged-on window and one message
 * recorder, all built before the first test, so what one test leaves on a page or in a table is
 * there for the next.
 */
#include "data/ColumnWidths.h"
#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "forms/base/kCommon.h"
#include "main/CapturePages.h"
#include "main/FrontPanel.h"
#include "main/Main.h"
#include "platform/core/messages.h"
#include "services/Addendum.h"
#include "services/CaptureProtocol.h"
#include "services/Commontrn.h"
#include "services/FindEmployee.h"
#include "services/FindRegionSite.h"
#include "services/FindUser.h"
#include "services/GetMasterItem.h"
#include "services/SendEmail.h"
#include "tests/support/HostileText.h"
#include "tests/support/MainWindow.h"
#include "tests/support/SharedForms.h"
#include "tests/support/TestDb.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using TestSupport::FreshDatabase;

namespace {

// One capture page per family: the panel that opens it, its Add button, the
// success text, and the tables of its rows with their keys.
struct Family
{
    // Selects the branch in fill() and labels the data rows, so a new family needs a branch there
    // too.
    const char *name;
    // Object name passed to findChild() to get the panel that is clicked.
    const char *panel;
    const char *add;
    // Compared as a prefix, so the message may go on after this text.
    const char *success;
    // Must not be empty: partialTime() counts the rows of the first table to see whether an event
    // was added. hostileCapture() uses the whole list to pick the fields that belong to the
    // family.
    QStringList tables; // "TABLE" of every column it stores typed text in
    // One key column serves all the family's tables, as stored() looks up the same id under this
    // name in each of them.
    const char *key;
};

// The list is a static local, built on the first call and kept until the program ends, so
// references to its entries, such as those familyNamed() hands out, stay valid.
const QList<Family> &families()
{
    static const QList<Family> all{
        {"complaint",
         "PanelFront3",
         "ComplaintAddButton",
         "Complaint Successfully logged.",
         {"M_COMPLAINT", "M_COMPLAINT3"},
         "COMPLAINT_ID"},
        {"damage",
         "PanelFront5",
         "Insident2AddButton",
         "Event Successfully logged.",
         {"M_INSIDENT1", "M_INSIDENT2", "M_INSIDENT4"},
         "INSIDENT_ID"},
        {"theft",
         "PanelFront6",
         "BitBtn2",
         "Theft / Loss Successfully logged.",
         {"M_INSURANCE1", "M_INSURANCE4"},
         "INSURANCE_ID"},
        {"audit",
         "PanelFront1",
         "BitBtn3",
         "Audit Finding Successfully logged.",
         {"M_AUDIT"},
         "AUDIT_ID"},
        {"maintenance",
         "PanelFront11",
         "MaintAddButton",
         "Maintenance Successfully logged.",
         {"M_RD_MAINT_1"},
         "MAINT_ID"},
    };
    return all;
}

// Finds a family by the name carried in a data row. A name that matches nothing gives the first
// entry, complaint, so the result always refers to a real family.
const Family &familyNamed(const QString &name)
{
    for (const Family &f : families()) {
        if (name == QLatin1String(f.name))
            return f;
    }
    return families().first();
}

// The text a field holds as its capture reads it.
QString shownText(QWidget *field)
{
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->currentText();
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        return edit->text();
    // What is neither a list nor a line edit is taken to be a memo and read through
    // EventLongText().
    return EventLongText(field);
}

// Sets the text in one call instead of by key clicks, so characters that no key produces get in as
// well. Line edits and editable lists cut it at their maxLength; Qt's memo classes have no such
// limit, so there the cut has to come from the memo's own handling. A widget of another kind is
// left as it is.
void putText(QWidget *field, const QString &text)
{
    if (auto *combo = qobject_cast<QComboBox *>(field))
        combo->setEditText(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->setText(text);
    else if (auto *rich = qobject_cast<QTextEdit *>(field))
        rich->setPlainText(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        plain->setPlainText(text);
}

// Gives the greatest number of characters a field takes. A list answers through its inner line
// edit, and a memo through a dynamic "maxLength" property. A list that cannot be edited, or a memo
// without the property, gives 0, which fieldLimits() rejects.
int limitOf(QWidget *field)
{
    if (auto *combo = qobject_cast<QComboBox *>(field))
        return combo->lineEdit() ? combo->lineEdit()->maxLength() : 0;
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        return edit->maxLength();
    return field->property("maxLength").toInt();
}

// Tells which fields hostileCapture() must leave alone. Lists are not tested for it and count as
// writable.
bool readOnly(QWidget *field)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        return edit->isReadOnly();
    if (auto *rich = qobject_cast<QTextEdit *>(field))
        return rich->isReadOnly();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        return plain->isReadOnly();
    return false;
}

// Every field a user types text into, under root: line edits (not those of
// date and number pickers, nor masked times), editable lists and memos.
QList<QWidget *> textFields(QWidget *root)
{
    QList<QWidget *> out;
    // The search goes through all levels below root, whether shown or not, so called on the
    // window's pages it returns the fields of pages that are not open too.
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            QWidget *parent = edit->parentWidget();
            // An editable list owns an inner line edit that findChildren() also returns. Skipping
            // it here and adding the list itself below keeps the field from being listed twice.
            if (qobject_cast<QAbstractSpinBox *>(parent) || qobject_cast<QComboBox *>(parent) ||
                !edit->inputMask().isEmpty())
                continue;
            out << edit;
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            if (combo->isEditable())
                out << combo;
        } else if (qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w)) {
            out << w;
        }
    }
    return out;
}

} // namespace

// Holds the tests and the state they share. initTestCase() builds that state once and
// cleanupTestCase() takes it down; the helpers between act on the one window and on the
// application's own database connection, so they need initTestCase() to have succeeded.
class TestCaptureInput : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> m_db;
    // Working folder during the run. It is deleted along with this object, after cleanupTestCase()
    // has moved the process out of it.
    QTemporaryDir m_dir;
    // Folder to return to; empty means the working folder was never entered, and cleanup then
    // leaves the current one alone.
    QString m_oldDir;
    std::unique_ptr<TfrmMain> m_window;
    // Keeps the texts of messages raised by the application, so that a test can compare them after
    // a click.
    std::unique_ptr<Platform::RecordingMessageHandler> m_messages;

    template <class T> T *ctl(const char *name) { return m_window->Ctl<T>(name); }

    // Enters text as key presses. The cursor is put at 0 because a cleared field with an input
    // mask still has positions to stand on, and the first digit has to land in the first of them:
    // "0930" then fills hour and minutes in order.
    void type(const char *name, const QString &text)
    {
        auto *edit = ctl<QLineEdit>(name);
        edit->clear();
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, text);
    }

    // Selects an entry by its full text. When it is not offered, QVERIFY2 marks the test as failed
    // and returns from this helper, not from the test that called it.
    void choose(const char *combo, const QString &text)
    {
        auto *box = ctl<QComboBox>(combo);
        const int index = box->findText(text);
        QVERIFY2(index >= 0, qPrintable(text + " is not offered in " + combo));
        box->setCurrentIndex(index);
    }

    // Writes region, site and investigator straight into their labels, without going through a
    // finder form. The prefix is the page's part of the label names: "Com" gives LabelComRegion,
    // LabelComSite and LabelComInvestigator.
    void locate(const char *prefix)
    {
        ctl<QLabel>(qPrintable(QString("Label%1Region").arg(prefix)))->setText(">>NTH<< North");
        ctl<QLabel>(qPrintable(QString("Label%1Site").arg(prefix)))
            ->setText(">>NTH01<< North Plant");
        ctl<QLabel>(qPrintable(QString("Label%1Investigator").arg(prefix)))->setText("INV1");
    }

    // Opens the family's page and fills what its rules require.
    void fill(const Family &f, const QString &time = "0930")
    {
        // The page has to be opened before its fields are filled. The theft and audit branches do
        // not use the time argument, and a name without a branch of its own is treated as
        // maintenance.
        QTest::mouseClick(m_window->findChild<TFrontPanel *>(f.panel), Qt::LeftButton);
        const QString family = QLatin1String(f.name);
        if (family == "complaint") {
            choose("ComboInEx", "Customer");
            type("EditComName", "Ann");
            type("EditComSurname", "Lee");
            type("EditComTitle", "Ms");
            locate("Com");
            type("EditComInsidentTime", time);
        } else if (family == "damage") {
            choose("ComboInjuryType", "Motor Vehicles");
            type("EditInsName", "Sam");
            type("EditInsSurname", "Smit");
            type("EditInsTitle", "Mr");
            locate("Ins");
            type("EditInsTime", time);
            choose("ComboInsBodyPart", "Hand");
            choose("ComboInsEffect", "Burns");
        } else if (family == "theft") {
            type("EditTheftName", "Thabo");
            type("EditTheftSurname", "Mokoena");
            type("EditTheftTel", "011 555 0199");
            locate("Theft");
        } else if (family == "audit") {
            ctl<QLineEdit>("EditFindingNumber")->setText("NTH02");
            type("EditAuditor", "J Smith");
            locate("Audit");
        } else {
            type("EditMaintName", "Stores");
            locate("Maint");
            type("EditComMaintTime", time);
        }
    }

    // Clicks the family's Add button and then runs pending events, so that work queued by the
    // click is done before the caller looks at messages or rows.
    void clickAdd(const Family &f)
    {
        QTest::mouseClick(ctl<QPushButton>(f.add), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // Counts a table's rows on the application's own connection, or gives -1 if the query fails. A
    // failing query cannot pass partialTime(): its first comparison would hold with -1 and -1, but
    // the last one wants -1 + 1 = 0.
    int count(const QString &table)
    {
        QSqlQuery q(DataWrapper->Queries[0]->Conn->database());
        if (!q.exec("SELECT COUNT(*) FROM " + table) || !q.next())
            return -1;
        return q.value(0).toInt();
    }

    // A stored text exactly as the database holds it (the query wrapper would
    // cut trailing blanks).
    QVariant stored(const QString &table, const QString &column, const char *key, int id)
    {
        QSqlQuery q(DataWrapper->Queries[0]->Conn->database());
        // Names of tables and columns cannot be bound as parameters, so they are put into the
        // statement, and only the id is bound.
        q.prepare(QString("SELECT %1 FROM %2 WHERE %3 = ?").arg(column, table, key));
        q.addBindValue(id);
        // A missing row comes back as a text with the database error in it, so the caller's
        // comparison fails and its message shows why.
        if (!q.exec() || !q.next())
            return QStringLiteral("<no row: %1>").arg(q.lastError().text());
        return q.value(0);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The order matters from here on: the database and the working folder come first, then the
        // recorder, then the shared forms, and last the window that works with them. If a check
        // fails, Qt Test runs none of the tests but still calls cleanupTestCase().
        QVERIFY(m_dir.isValid());
        m_db = std::make_unique<FreshDatabase>(true);
        REQUIRE_FRESH_DATABASE(*m_db);
        m_oldDir = m_db->enterFolder(m_dir.path());
        QVERIFY(!m_oldDir.isEmpty());

        // Installed before any form exists, so messages raised while the window opens are recorded
        // and can explain a failed load below.
        m_messages = std::make_unique<Platform::RecordingMessageHandler>();
        frmKCommon = new TfrmKCommon;
        frmKSendEmail = new TfrmKSendEmail;
        frmCommonTrn = new TfrmCommonTrn;
        frmAddendum = new TfrmAddendum;
        frmAddendum->EnsureBuilt();
        m_window = TestSupport::OpenLoggedOnWindow();
        QVERIFY2(GlobalParams && !GlobalParams->LoadFailed,
                 qPrintable(m_messages->texts().join('\n')));
        QCOMPARE(UserCode, QString("ADMIN"));
        // Storage is under test here, not the notices.
        GlobalParams->UseEmailFlag = false;
        GlobalParams->AlertOICFlag = false;
    }

    void cleanupTestCase()
    {
        // The window goes before the shared forms, and the database last, so it is still there
        // while they are destroyed.
        m_window.reset();
        TestSupport::DeleteForms(frmAddendum, frmCommonTrn, frmKSendEmail, frmKCommon, GlobalParams,
                                 IniSettings);
        if (!m_oldDir.isEmpty())
            QDir::setCurrent(m_oldDir);
        m_db.reset();
    }

    // Qt Test calls this before each test and each data row. hostileCapture() needs exactly one
    // message and partialTime() an exact list, so texts left from an earlier row would fail them.
    void init() { m_messages->clear(); }

    // Every text field of the capture pages, the finders and the list filter
    // names its column and takes no more than the column holds.
    void fieldLimits()
    {
        // The finders are not among the window's pages, so they are created here and built
        // explicitly before their fields are searched for.
        TfrmFindEmployee findEmployee;
        findEmployee.EnsureBuilt();
        TfrmFindUser findUser;
        findUser.EnsureBuilt();
        TfrmGetMasterItem getItem;
        getItem.EnsureBuilt();
        TfrmFindRegionSite findSite;
        findSite.EnsureBuilt();
        QList<QWidget *> fields = textFields(m_window->Pages());
        for (QWidget *form :
             std::initializer_list<QWidget *>{&findEmployee, &findUser, &getItem, &findSite})
            fields += textFields(form);
        fields << m_window->EditCaseNumber;
        // Guards the loop below, which would pass without checking anything if the search found no
        // fields.
        QVERIFY(fields.size() > 80);
        for (QWidget *field : std::as_const(fields)) {
            const QString name = field->objectName();
            if (name == "MemoEmail") // the body of a mail, never stored
                continue;
            const QString column = field->property("column").toString();
            QVERIFY2(!column.isEmpty(), qPrintable(name + " names no column"));
            const int width = ColumnWidths::width(column);
            const int limit = limitOf(field);
            // A limit of 0 means that none was set, and 32767 is the maxLength a QLineEdit has by
            // default, so both show a field that was never given a limit.
            QVERIFY2(limit > 0 && limit < 32767, qPrintable(name + " takes any length"));
            if (width > 0)
                QVERIFY2(limit <= width, qPrintable(QString("%1 takes %2, %3 holds %4")
                                                        .arg(name)
                                                        .arg(limit)
                                                        .arg(column)
                                                        .arg(width)));
            else
                QVERIFY2(column.contains('.'), qPrintable(name + ": no column " + column));
        }
        QCOMPARE(ctl<QLineEdit>("EditComStation")->maxLength(), 50);
        // Lower-case names must find the same width as upper-case ones. The two lines after it pin
        // down that 0 is the answer both for ProblemFreeText and for a column that does not exist,
        // which is why the loop above treats 0 as "no width known".
        QCOMPARE(ColumnWidths::width("m_complaint", "station"), 50);
        QCOMPARE(ColumnWidths::width("M_COMPLAINT", "ProblemFreeText"), 0);
        QCOMPARE(ColumnWidths::width("M_COMPLAINT", "NoSuchColumn"), 0);

        // Memos are held to their limit however the text comes in.
        auto *address = ctl<QPlainTextEdit>("MemoComAddress");
        address->setPlainText(QString(500, 'a'));
        QVERIFY(address->toPlainText().size() <= 100);
        auto *details = ctl<QTextEdit>("MemoComProblem");
        details->setPlainText(QString(3000, 'b'));
        QCOMPARE(details->toPlainText().size(), 2500);
        // The window is shared, so the filler text is removed from the complaint page before other
        // tests use it.
        address->clear();
        details->clear();
    }

    // Any text in every text field of a family's page is stored exactly as
    // the field took it, cut at the field's limit, without an SQL error.
    void hostileCapture_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("text");
        for (const Family &f : families()) {
            // Pairs each family with each text, so that a failure names both, in the form "damage:
            // " and the name of the text.
            for (const TestSupport::HostileText &h : TestSupport::hostileTexts())
                QTest::newRow(qPrintable(QString("%1: %2").arg(f.name, h.name)))
                    << QString(f.name) << h.text;
        }
    }

    void hostileCapture()
    {
        QFETCH(QString, family);
        QFETCH(QString, text);
        const Family &f = familyNamed(family);
        fill(f);

        // Keeps what a field showed before Add was clicked, since the rows are compared with this
        // copy and the page is not read again.
        struct Typed
        {
            QString name, table, column, text;
        };
        QList<Typed> typed;
        for (QWidget *field : textFields(m_window->Pages())) {
            const QString column = field->property("column").toString();
            // The property has the form TABLE.COLUMN: the part before the dot picks the family's
            // fields out of those of all pages, and the part after it is kept for the query.
            const QString table = column.section('.', 0, 0);
            if (column.isEmpty() || readOnly(field) || !f.tables.contains(table))
                continue;
            putText(field, text);
            const QString shown = shownText(field);
            const int limit = limitOf(field);
            const int width = ColumnWidths::width(column);
            // With a width of 0 only the field's own limit can be checked.
            QVERIFY2(shown.size() <= limit && (width == 0 || shown.size() <= width),
                     qPrintable(field->objectName()));
            // Line edits take the text as it is; memos keep their own line breaks.
            if (!text.contains('\r') || qobject_cast<QLineEdit *>(field) ||
                qobject_cast<QComboBox *>(field))
                QCOMPARE(shown, text.left(limit));
            typed << Typed{field->objectName(), table, column.section('.', 1), shown};
        }
        // Keeps the test from passing when no field, or just one, matched the family's tables.
        QVERIFY(typed.size() >= 2);

        // Taken before the click, because the rows written by it are looked up under this id.
        const int id = NextEventId();
        clickAdd(f);
        // Exactly one message is allowed, so an SQL error or a warning shown beside the success
        // text fails the row.
        QVERIFY2(m_messages->texts().size() == 1, qPrintable(m_messages->texts().join(" / ")));
        QVERIFY2(m_messages->texts().first().startsWith(QLatin1String(f.success)),
                 qPrintable(m_messages->texts().first()));
        // A NULL column reads as an empty string, which equals the text of a field that showed
        // nothing.
        for (const Typed &t : std::as_const(typed))
            QVERIFY2(stored(t.table, t.column, f.key, id).toString() == t.text,
                     qPrintable(t.name + " stored " +
                                stored(t.table, t.column, f.key, id).toString().left(60)));
    }

    // A time is stored whole or not at all: a partly typed one is refused
    // with the family's event-time warning.
    void partialTime_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("field");
        QTest::newRow("complaint, hour only") << "complaint"
                                              << "1"
                                              << "Please fill in the Event Time."
                                              << "EditComInsidentTime";
        QTest::newRow("complaint, no minutes") << "complaint"
                                               << "12"
                                               << "Please fill in the Event Time."
                                               << "EditComInsidentTime";
        // All four digits are typed here, so the time is refused for its hour, 29, and not for a
        // gap.
        QTest::newRow("complaint, no such hour") << "complaint"
                                                 << "2930"
                                                 << "Please fill in the Event Time."
                                                 << "EditComInsidentTime";
        QTest::newRow("damage, one minute digit") << "damage"
                                                  << "123"
                                                  << "Please Fill in the Event Time."
                                                  << "EditInsTime";
        QTest::newRow("maintenance, hour only") << "maintenance"
                                                << "7"
                                                << "Please fill in the Event Time."
                                                << "EditComMaintTime";
        // Times that may stay empty are not stored half typed either.
        QTest::newRow("theft, event time") << "theft"
                                           << "1"
                                           << "Please fill in the Event Time."
                                           << "EditTheftTime";
        QTest::newRow("theft, police time") << "theft"
                                            << "12"
                                            << "Please fill in the time in full, or leave it empty."
                                            << "EditTheftPoliceTime";
        QTest::newRow("damage, supervisor time")
            << "damage"
            << "3"
            << "Please fill in the time in full, or leave it empty."
            << "EditInsSupervisorTime";
    }

    void partialTime()
    {
        QFETCH(QString, family);
        QFETCH(QString, time);
        QFETCH(QString, warning);
        QFETCH(QString, field);
        const Family &f = familyNamed(family);
        // Fills the page with the default time of 09:30 where the family has one, and only then is
        // the field under test overwritten. For the supervisor time the event time therefore stays
        // valid, and the warning can only be about the supervisor field.
        fill(f);
        auto *edit = ctl<QLineEdit>(qPrintable(field));
        edit->clear();
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, time);
        const int before = count(f.tables.first());
        clickAdd(f);
        // The whole list is compared, so neither a second warning nor a success text may appear
        // with the expected one.
        QCOMPARE(m_messages->texts(), QStringList{warning});
        // The refused field must also get the focus, so the user can correct it at once.
        QCOMPARE(m_window->focusWidget()->objectName(), field);
        QCOMPARE(count(f.tables.first()), before);

        // Typed in full, the same time is taken.
        edit->clear();
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, "0905");
        QVERIFY(EventTimeWhole(edit));
        m_messages->clear();
        clickAdd(f);
        // The page is not filled again before this second click, so the row also shows that a
        // refused add leaves the other entries in place.
        QCOMPARE(count(f.tables.first()), before + 1);
    }

    void timeTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("whole");
        QTest::newRow("whole") << "09:05" << true;
        // A blank in place of the first hour digit is accepted, while a blank in place of a minute
        // digit, as in "12:3 ", is not.
        QTest::newRow("one hour digit") << " 9:05" << true;
        QTest::newRow("last minute of the day") << "23:59" << true;
        // Empty and half-typed times both give false, so this function alone cannot tell a time
        // left out from one begun.
        QTest::newRow("empty") << "  :  " << false;
        QTest::newRow("hour only") << "1 :  " << false;
        QTest::newRow("one minute digit") << "12:3 " << false;
        QTest::newRow("no such hour") << "24:00" << false;
        QTest::newRow("no such minute") << "10:60" << false;
    }

    void timeTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, whole);
        QCOMPARE(EventTimeWhole(text), whole);
    }

    // The control system narrows the clauses to its own, and both lists show
    // the chosen line's description.
    void auditClauseLists()
    {
        const Family &f = familyNamed("audit");
        fill(f);
        auto *clauses = ctl<QComboBox>("EditClauseNumber");
        // Reads the entries afresh at each call, since choosing a control system changes the list.
        auto items = [clauses] {
            QStringList out;
            for (int i = 0; i < clauses->count(); ++i)
                out << clauses->itemText(i);
            return out;
        };
        // Chosen before any control system, so that the switch to SH has a clause to drop: 8.5 is
        // not among the SH clauses.
        choose("EditClauseNumber", "8.5 -- Production and service provision");
        choose("ComboSHREQ", "SH -- Safety and health");
        QCOMPARE(ctl<QLabel>("LabelCS")->text(), QString("Safety and health"));
        QCOMPARE(items(),
                 (QStringList{"2.3 -- Hazard identification", "5.1 -- Emergency preparedness"}));
        QCOMPARE(clauses->currentIndex(), -1); // the other system's clause is gone
        QCOMPARE(ctl<QLabel>("LabelClause")->text(), QString());

        choose("EditClauseNumber", "5.1 -- Emergency preparedness");
        QCOMPARE(ctl<QLabel>("LabelClause")->text(), QString("Emergency preparedness"));

        choose("ComboSHREQ", "Q -- Quality management");
        QCOMPARE(ctl<QLabel>("LabelCS")->text(), QString("Quality management"));
        // Going back to Q must bring its clauses back in full and drop 5.1 in turn, so the
        // narrowing works from the complete set and not from what the last choice left.
        QCOMPARE(items(), (QStringList{"4.1 -- Context of the organisation",
                                       "8.5 -- Production and service provision"}));
        QCOMPARE(ctl<QLabel>("LabelClause")->text(), QString());
        choose("EditClauseNumber", "4.1 -- Context of the organisation");
        QCOMPARE(ctl<QLabel>("LabelClause")->text(), QString("Context of the organisation"));

        const int id = NextEventId();
        clickAdd(f);
        // Only the code in front of the " -- " is stored: "Q -- Quality management" becomes "Q",
        // and the clause becomes "4.1".
        QCOMPARE(stored("M_AUDIT", "SHREQ", f.key, id).toString(), QString("Q"));
        QCOMPARE(stored("M_AUDIT", "Qnumber", f.key, id).toString(), QString("4.1"));
    }
};

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestCaptureInput)
#include "tst_captureinput.moc"
