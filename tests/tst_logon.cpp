/*
 * Drives the logon dialog by filling its fields and clicking its buttons against a fresh database,
 * then compares the global logon state, the messages shown and the audit rows written.
 * initTestCase adds users, connects the shared DataWrapper and creates frmKCommon, in that order,
 * because the dialog works through these globals. init puts the globals, the termination request
 * and the audit table back before each test function and each data row. Messages go to a
 * RecordingMessageHandler, which has to exist before the click that provokes them.
 */
#include "data/DataMod.h"
#include "data/kGlobalVariables.h"
#include "forms/base/kCommon.h"
#include "forms/base/kLogon.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "tests/support/HostileText.h"
#include "tests/support/TestDb.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using TestSupport::FreshDatabase;

class TestLogon : public QObject
{
    Q_OBJECT

    std::unique_ptr<FreshDatabase> m_db;

    // Runs on the test's own database object and not through DataWrapper, so it also works before
    // the wrapper is connected. A failed statement marks the test as failed but returns only from
    // this helper; the caller carries on.
    void sql(const QString &text)
    {
        const QString error = m_db->exec(text);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // Reads the trail through the program's own query slot 1 and joins the five columns of each
    // row with '|', oldest row first. The query stays open on return, which is why the next call
    // begins by closing it. Column numbers start at 1.
    QStringList auditRows()
    {
        QStringList rows;
        TKAVIQuery &q = *DataWrapper->Queries[1];
        q.CloseQuery();
        q.SetSQLText("SELECT TheModule, TheScreenCode, TheUserID, WhatWasDone, MoreDetails "
                     "FROM K_SYSTEM_AUDIT ORDER BY Audit_ID");
        q.PrepareParams();
        q.Execute();
        while (q.Fetch())
            rows << QStringList{q.ColumnString(1), q.ColumnString(2), q.ColumnString(3),
                                q.ColumnString(4), q.ColumnString(5)}
                        .join('|');
        return rows;
    }

    // The click is handled before this returns, so callers can check the outcome at once. setText
    // cuts to the field's maximum length just as typing does. Calling it again on the same dialog
    // continues that dialog's count of attempts.
    void attempt(TfrmKLogon &dialog, const QString &user, const QString &password)
    {
        dialog.eUser->setText(user);
        dialog.ePassword->setText(password);
        QTest::mouseClick(dialog.fnOK, Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<FreshDatabase>(true);
        REQUIRE_FRESH_DATABASE(*m_db);
        // EMPTY5 and MIXED serve emptyStoredPassword: one has no password at a level where that
        // matters, the other a password that is not all upper case.
        sql("INSERT INTO K_USER_V4 (THEUSERID, ThePassword, DisplayName, SecLvl) VALUES ('EMPTY5', "
            "'', 'Empty Five', 5)");
        sql("INSERT INTO K_USER_V4 (THEUSERID, ThePassword, DisplayName, SecLvl) VALUES ('MIXED', "
            "'Abc', 'Mixed Case', 5)");
        // The code is stored with two trailing blanks, for the rows of trailingBlanksInCode that
        // look up a padded code.
        sql("INSERT INTO K_USER_V4 (THEUSERID, ThePassword, DisplayName, SecLvl) VALUES ('PAD  ', "
            "'PAD', 'Padded Code', 5)");
        TestSupport::connectDataWrapper(*m_db);
        frmKCommon = new TfrmKCommon;
    }

    // Undoes initTestCase in reverse: the form goes first, then the connection, and last the
    // database both depended on.
    void cleanupTestCase()
    {
        delete frmKCommon;
        frmKCommon = nullptr;
        TestSupport::releaseDataWrapper();
        m_db.reset();
    }

    void init()
    {
        ResetGlobalVariables();
        // thirdWrongPasswordEndsProgram leaves a termination request behind, which must not be
        // seen by a later test.
        Platform::resetTermination();
        sql("DELETE FROM K_SYSTEM_AUDIT");
        frmKCommon->StatusUserCode.clear();
        frmKCommon->StatusLevel = 0;
    }

    void showsItsCaptionAndLimits()
    {
        TfrmKLogon dialog;
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QString("Logon to KAVI (Rendak)"));
        QCOMPARE(dialog.eUser->maxLength(), 8);
        QCOMPARE(dialog.ePassword->maxLength(), 8);
        QCOMPARE(dialog.ePassword->echoMode(), QLineEdit::Password);
        QCOMPARE(dialog.ModuleName, QString("RendakV3"));
        // The badge is set before a second dialog is built, whose caption then carries BadgeName
        // in place of the standard text.
        BadgingOn = true;
        BadgeName = "Acme Safety";
        TfrmKLogon badged;
        badged.show();
        QCOMPARE(badged.windowTitle(), QString("Logon to Acme Safety"));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty code") << ""
                                    << "Please enter a User Code! (Try Guest if you are a visitor)";
        QTest::newRow("unknown code") << "nobody"
                                      << "Sorry - user code: NOBODY does not exist!";
        // The quote and the question mark would upset a statement built by pasting text or one
        // that takes ? as a parameter mark. Here they must come back in the message unchanged
        // apart from the upper case.
        QTest::newRow("quote in code") << "o'n?"
                                       << "Sorry - user code: O'N? does not exist!";
    }

    // A code that is empty or unknown is refused before any password counts: one message, no
    // attempt used up, no audit row.
    void refusals()
    {
        QFETCH(QString, user);
        QFETCH(QString, message);
        Platform::RecordingMessageHandler recorder;
        TfrmKLogon dialog;
        attempt(dialog, user, "x");
        QCOMPARE(recorder.texts(), QStringList{message});
        QCOMPARE(dialog.Attempts, 0);
        QVERIFY(!LoggedOn);
        // Shows only that the dialog was not accepted, as QDialog::Rejected is 0 too.
        QCOMPARE(dialog.result(), 0);
        QVERIFY(auditRows().isEmpty());
    }

    // Trailing blanks of a code, typed or stored, are no part of it on
    // either database.
    void trailingBlanksInCode_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("loggedOn");
        QTest::addColumn<QString>("code");
        QTest::newRow("typed") << "inv1   "
                               << "inv1" << true << "INV1";
        QTest::newRow("stored") << "pad"
                                << "pad" << true << "PAD";
        QTest::newRow("typed and stored") << "pad  "
                                          << "pad" << true << "PAD";
        // Exactly eight characters, the field's limit, so both blanks get past the cut and must be
        // removed by the logon itself.
        QTest::newRow("unknown") << "nobody  "
                                 << "x" << false << "NOBODY";
        // Only the end is trimmed: "  inv1" becomes "  INV1", which is a different code from INV1
        // and is not found.
        QTest::newRow("leading blanks count") << "  inv1"
                                              << "inv1" << false << "  INV1";
    }

    void trailingBlanksInCode()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, loggedOn);
        QFETCH(QString, code);
        Platform::RecordingMessageHandler recorder;
        TfrmKLogon dialog;
        attempt(dialog, user, password);
        QCOMPARE(LoggedOn, loggedOn);
        QCOMPARE(UserCode, code);
        QCOMPARE(recorder.texts(),
                 loggedOn ? QStringList{}
                          : QStringList{"Sorry - user code: " + code + " does not exist!"});
    }

    // Whatever is typed as a code is looked up as typed (cut at the field's
    // eight characters) and simply not found.
    void hostileCodes_data() { TestSupport::addHostileRows(); }

    void hostileCodes()
    {
        QFETCH(QString, text);
        Platform::RecordingMessageHandler recorder;
        TfrmKLogon dialog;
        attempt(dialog, text, "x");
        // The cut comes before the trimming because it can expose a blank: "abcdefg hij" is cut to
        // "ABCDEFG " and then trimmed to "ABCDEFG".
        QString code = UpperAscii(text.left(8));
        while (code.endsWith(' '))
            code.chop(1);
        QCOMPARE(UserCode, code);
        QCOMPARE(recorder.texts(), QStringList{"Sorry - user code: " + code + " does not exist!"});
        QVERIFY(!LoggedOn);
    }

    // Two wrong passwords and then the right one in a single dialog: two failures do not yet end
    // the program, and the third attempt may still succeed.
    void wrongThenRightPassword()
    {
        Platform::RecordingMessageHandler recorder;
        TfrmKLogon dialog;
        attempt(dialog, "inv1", "secret");
        QCOMPARE(recorder.texts(), QStringList{"Incorrect password!"});
        QCOMPARE(UserCode, QString("INV1")); // kept after a failed attempt
        QVERIFY(!LoggedOn);
        attempt(dialog, "inv1", "wrong2");
        attempt(dialog, "Inv1", "inv1"); // typed in lower case, stored in upper case
        QVERIFY(LoggedOn);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(DisplayName, QString("Ivy Investigator"));
        QCOMPARE(SecurityLevel, 5);
        QCOMPARE(UserEmail, QString("ivy@localhost"));
        // The password is kept in upper case, the form in which it was compared, and not as typed.
        QCOMPARE(EnteredPassword, QString("INV1"));
        QCOMPARE(frmKCommon->StatusUserCode, QString("INV1"));
        QCOMPARE(frmKCommon->StatusLevel, 5);
        const QStringList rows = auditRows();
        // One row for each attempt: two refusals, then the logon.
        QCOMPARE(rows.size(), 3);
        // The typed password never reaches the audit trail.
        QCOMPARE(rows[0], QString("RendakV3|Logon|INV1|Logon NOT Successfull|User INV1 used wrong "
                                  "password. (******)"));
        QCOMPARE(rows[2], QString("RendakV3|Logon|INV1|Logon|User INV1 logged on."));
    }

    // The limit is reached at the third wrong password, not the fourth. That attempt still gets
    // its own "Incorrect password!" and audit row, and the closing message follows it.
    void thirdWrongPasswordEndsProgram()
    {
        Platform::RecordingMessageHandler recorder;
        TfrmKLogon dialog;
        for (int i = 0; i < 3; ++i)
            attempt(dialog, "admin", "nope");
        QCOMPARE(recorder.texts().last(),
                 QString("Sorry - more than three attempts at guessing a password!"));
        QCOMPARE(recorder.texts().count("Incorrect password!"), 3);
        QVERIFY(Platform::terminationRequested());
        QVERIFY(!LoggedOn);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(auditRows().size(), 3);
    }

    // The last column is the number of audit rows expected. With no stored password, level 10 gets
    // in with any text and leaves no row, while level 5 must leave the field empty and is audited
    // whether accepted or refused.
    void emptyStoredPassword_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("auditRows");
        QTest::newRow("level 10, any password") << "guest"
                                                << "anything" << true << 0;
        QTest::newRow("level 5, empty password") << "empty5"
                                                 << "" << true << 1;
        QTest::newRow("level 5, a password") << "empty5"
                                             << "x" << false << 1;
        // The typed text is raised to "ABC" before it is compared with the stored "Abc", so even
        // the exact password fails.
        QTest::newRow("stored lower case never matches") << "mixed"
                                                         << "Abc" << false << 1;
    }

    void emptyStoredPassword()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        QFETCH(int, auditRows);
        Platform::RecordingMessageHandler recorder;
        TfrmKLogon dialog;
        attempt(dialog, user, password);
        QCOMPARE(LoggedOn, accepted);
        // The fetched number hides the method of the same name, hence this->.
        QCOMPARE(this->auditRows().size(), auditRows);
    }

    // Cancelling sets LogonCancelled and CancelPressed, which tells it apart from a logon that
    // merely failed.
    void cancel()
    {
        TfrmKLogon dialog;
        QTest::mouseClick(dialog.fnCan, Qt::LeftButton);
        QVERIFY(!LoggedOn);
        QVERIFY(LogonCancelled);
        QVERIFY(CancelPressed);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void databaseErrorKeepsDialogOpen()
    {
        Platform::RecordingMessageHandler recorder;
        TfrmKLogon dialog;
        DataWrapper->Connections[0]->Close();
        attempt(dialog, "admin", "admin");
        // Reconnected before the first check, because a failing check returns at once and would
        // leave the later tests without a connection.
        DataWrapper->Connections[0]->Connect();
        QCOMPARE(recorder.texts().size(), 1);
        QVERIFY(recorder.lastText().startsWith("Internal error reading K_USER_V4 table: "));
        QVERIFY(!LoggedOn);
        QVERIFY(!LogonCancelled);
        // A database error is not the user's mistake and uses up no attempt.
        QCOMPARE(dialog.Attempts, 0);
        attempt(dialog, "admin", "admin"); // the dialog is still usable
        QVERIFY(LoggedOn);
    }

    void showLogonModally_data()
    {
        QTest::addColumn<QString>("wrong");
        QTest::addColumn<QString>("message");
        QTest::newRow("right password") << ""
                                        << "";
        // The refused password is selected: typing replaces it.
        QTest::newRow("wrong then right password") << "admni"
                                                   << "Incorrect password!";
    }

    // Typed into the dialog as a user does, found by object name.
    void showLogonModally()
    {
        QFETCH(QString, wrong);
        QFETCH(QString, message);
        Platform::RecordingMessageHandler recorder;
        bool typed = false;
        // ShowLogon blocks until the dialog closes, so the typing is queued first and runs inside
        // the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<TfrmKLogon *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto *user = dialog->findChild<QLineEdit *>("eUser");
            auto *password = dialog->findChild<QLineEdit *>("ePassword");
            auto *ok = dialog->findChild<QPushButton *>("fnOK");
            QVERIFY(user && password && ok);
            // Focus arrives only once the window is active, so this waits for it instead of
            // checking once.
            QTRY_COMPARE(QApplication::focusWidget(), user);
            QTest::keyClicks(user, "admin");
            QTest::keyClick(user, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), password);
            if (!wrong.isEmpty()) {
                QTest::keyClicks(password, wrong);
                QTest::mouseClick(ok, Qt::LeftButton);
                QCOMPARE(recorder.texts(), QStringList{message});
                QVERIFY(!LoggedOn);
            }
            // Goes to whichever widget has the focus, so after a refusal the dialog must have
            // moved it from the button back to the password. Were the old text not selected,
            // "admni" plus "admin" would be cut to "admniadm" and refused.
            QTest::keyClicks(QApplication::focusWidget(), "admin");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            typed = true;
        });
        QVERIFY(ShowLogon(nullptr, 2));
        // A failed check inside the lambda leaves only the lambda; this flag shows that the script
        // ran to its end.
        QVERIFY(typed);
        QVERIFY2(LoggedOn, qPrintable(recorder.texts().join('\n')));
        QCOMPARE(recorder.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(UserCode, QString("ADMIN"));
        QCOMPARE(SecurityLevel, 1);
    }
};

QTEST_MAIN(TestLogon)
#include "tst_logon.moc"
