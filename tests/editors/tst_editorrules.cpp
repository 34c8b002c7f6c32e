/*
 * Checks the editors' rule functions on fixed inputs and the EditorFields helpers on live Qt
 * widgets. Qt Test runs a slot once per row when a slot of the same name with _data fills a table,
 * so the two must agree on column names and types. The rule tests pass dates and times in as
 * arguments and do not depend on the clock. The widget tests send key and mouse events or set
 * text, then read back text, totals and recorded messages. The enlarged view test also needs the
 * global frmShowMemo, which it creates first and deletes at the end.
 */
#include "editors/EditorFields.h"
#include "editors/EditorRules.h"
#include "editors/EventTimeLine.h"
#include "platform/core/messages.h"
#include "platform/gui/wholenumber.h"
#include "services/ShowMemo.h"
#include "tests/support/Modal.h"

#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

// The rules of the record editors that need no database: status and time
// line, roles, costs, year spinners and the enlarged view.
class TestEditorRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statusFromRadios_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("no");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("closeTime");
        QTest::newRow("yes") << true << false << "CLOSED"
                             << "14:07";
        QTest::newRow("no") << false << true << "WORK PROG"
                            << "";
        // Neither radio chosen means the close is pending; as with "no", the close time stays
        // empty, since only "yes" yields one.
        QTest::newRow("pending costs") << false << false << "CLOSEDPEND"
                                       << "";
    }
    void statusFromRadios()
    {
        QFETCH(bool, yes);
        QFETCH(bool, no);
        // The seconds are cut and not rounded: 14:07:59 must give "14:07".
        const TStatusChoice choice = StatusFromCloseRadios(yes, no, QTime(14, 7, 59));
        QTEST(choice.Status, "status");
        QTEST(choice.CloseTime, "closeTime");
        // QCOMPARE treats a null and an empty QString as equal, so the comparison above cannot
        // tell them apart and null needs its own check.
        QVERIFY(!choice.CloseTime.isNull()); // bound as "" and not as NULL
    }

    // Each status change from each stage; the line is given as
    // capture|wip|closepend dates and the stamp expected as column=date,days.
    void timeLine_data()
    {
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("stamp");
        // From "CAPTURED".
        QTest::newRow("captured -> wip") << "2024/03/01||"
                                         << "WORK PROG"
                                         << "WorkInProgressDate=2024/03/10,CaptureDays=9";
        // The work in progress stage was skipped and has no date, so the days run from the
        // capture: 1 to 10 March is 9. They still go to WorkInProgressDays and not to CaptureDays.
        QTest::newRow("captured -> pending counts from capture")
            << "2024/03/01||"
            << "CLOSEDPEND"
            << "ClosePendDate=2024/03/10,WorkInProgressDays=9";
        QTest::newRow("captured -> closed counts from capture")
            << "2024/03/01||"
            << "CLOSED"
            << "CloseDate=2024/03/10,WorkInProgressDays=9";
        // From "WORK PROG".
        QTest::newRow("wip -> wip: stamped before") << "2024/03/01|2024/03/04|"
                                                    << "WORK PROG"
                                                    << "";
        QTest::newRow("wip -> pending") << "2024/03/01|2024/03/04|"
                                        << "CLOSEDPEND"
                                        << "ClosePendDate=2024/03/10,WorkInProgressDays=6";
        QTest::newRow("wip -> closed") << "2024/03/01|2024/03/04|"
                                       << "CLOSED"
                                       << "CloseDate=2024/03/10,WorkInProgressDays=6";
        // From "CLOSEDPEND".
        QTest::newRow("pending -> wip: stamped before") << "2024/03/01|2024/03/04|2024/03/08"
                                                        << "WORK PROG"
                                                        << "";
        QTest::newRow("pending -> pending") << "2024/03/01|2024/03/04|2024/03/08"
                                            << "CLOSEDPEND"
                                            << "";
        // The latest stage reached gives the start: 8 to 10 March is 2 days, and the count goes to
        // ClosePendDays instead of WorkInProgressDays.
        QTest::newRow("pending -> closed") << "2024/03/01|2024/03/04|2024/03/08"
                                           << "CLOSED"
                                           << "CloseDate=2024/03/10,ClosePendDays=2";
        // From "CLOSED": every close stamps the close date anew.
        QTest::newRow("closed -> closed") << "2024/03/01|2024/03/04|"
                                          << "CLOSED"
                                          << "CloseDate=2024/03/10,WorkInProgressDays=6";
        // No capture date, or one that does not read: never stamped.
        QTest::newRow("empty capture date") << "||"
                                            << "WORK PROG"
                                            << "";
        // Dates are read as year/month/day. A capture date that does not fit blocks even a close,
        // which then gives a null stamp.
        QTest::newRow("capture date in another form") << "01/03/2024||"
                                                      << "CLOSED"
                                                      << "";
        QTest::newRow("capture date of blanks") << "  /  /    ||"
                                                << "WORK PROG"
                                                << "";
        // A damaged work-in-progress date counts from the capture instead.
        QTest::newRow("unreadable wip date") << "2024/03/01|2024/02/30|"
                                             << "CLOSED"
                                             << "CloseDate=2024/03/10,WorkInProgressDays=9";
        // Day counts as the dates give them, zero and negative included.
        QTest::newRow("zero days") << "2024/03/10||"
                                   << "WORK PROG"
                                   << "WorkInProgressDate=2024/03/10,CaptureDays=0";
        QTest::newRow("negative days") << "2024/03/12||"
                                       << "WORK PROG"
                                       << "WorkInProgressDate=2024/03/10,CaptureDays=-2";
        // 28 February to 10 March 2024 is 1 day to the 29th and 10 more, 11 in all; without the
        // leap day it would be 10.
        QTest::newRow("across a leap day") << "2024/02/28||"
                                           << "WORK PROG"
                                           << "WorkInProgressDate=2024/03/10,CaptureDays=11";
    }
    void timeLine()
    {
        QFETCH(QString, loaded);
        QFETCH(QString, status);
        QFETCH(QString, stamp);
        // Splitting keeps empty parts, so "||" still gives three entries. Each row needs both
        // bars, or d[2] would be out of range.
        const QStringList d = loaded.split('|');
        TTimeLine line = TTimeLine::FromStored(d[0], 0, d[1], 0, d[2], 0, "");
        const TTimeLineStamp s = StampTimeLine(line, status, "2024/03/10");
        // The first arg call fills %1 to %3 in one pass, and the second puts the number into the
        // remaining %4.
        const QString got =
            s.IsNull() ? QString("")
                       : QString("%1=%2,%3=%4").arg(s.DateColumn, s.Date, s.DaysColumn).arg(s.Days);
        QCOMPARE(got, stamp);
    }

    // The kept line advances, so a second save in the same showing does not
    // stamp the stage again, and the next stage counts from the new date.
    void timeLineSecondSave()
    {
        // Only the capture is stored. StampTimeLine writes its stamps back into the line, so the
        // calls below depend on their order: captured on the 1st, in progress on the 5th, pending
        // on the 9th, closed on the 12th.
        TTimeLine line = TTimeLine::FromStored("2024/03/01", 0, "", 0, "", 0, "");
        QVERIFY(!StampTimeLine(line, "WORK PROG", "2024/03/05").IsNull());
        QVERIFY(StampTimeLine(line, "WORK PROG", "2024/03/06").IsNull());
        // The refused second stamp must not move the date to the 6th, or the pending count below
        // would be 3 and not 4.
        QCOMPARE(line.WorkInProgressDate, QString("2024/03/05"));
        const TTimeLineStamp pending = StampTimeLine(line, "CLOSEDPEND", "2024/03/09");
        QCOMPARE(pending.Days, 4);
        const TTimeLineStamp closed = StampTimeLine(line, "CLOSED", "2024/03/12");
        QCOMPARE(closed.DaysColumn, QString("ClosePendDays"));
        QCOMPARE(closed.Days, 3);
        QCOMPARE(line.WorkInProgressDays, 4); // closing from pending leaves it
        // The statement takes its column names from the stamp, while the date, the days and the
        // key are bound as values in the order of the question marks.
        const KRowStatement update = TimeLineUpdate(closed, "M_INSURANCE4", "INSURANCE_ID", 42);
        QCOMPARE(
            update.sql(),
            QString("UPDATE M_INSURANCE4 SET CloseDate=?, ClosePendDays=? WHERE INSURANCE_ID=?"));
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(update.values(), (QVariantList{"2024/03/12", 3, 42}));
    }

    void roleCompare_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("role");
        QTest::newRow("same") << "INV1"
                              << "INV1" << true;
        QTest::newRow("stored in lower case") << "INV1"
                                              << "inv1" << true;
        QTest::newRow("user in mixed case") << "Inv1"
                                            << "INV1" << true;
        QTest::newRow("other person") << "INV1"
                                      << "INV2" << false;
        // Two empty codes are equal as text but must not match, or a user without a code would
        // hold the roles a record leaves unassigned.
        QTest::newRow("empty stored code") << ""
                                           << "" << false;
        QTest::newRow("empty stored, user") << "INV1"
                                            << "" << false;
        QTest::newRow("trailing blank differs") << "INV1"
                                                << "INV1 " << false;
    }
    void roleCompare()
    {
        QFETCH(QString, user);
        QFETCH(QString, stored);
        QTEST(HasRole(user, stored), "role");
    }

    void costText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("value");
        QTest::newRow("digits") << "1500"
                                << "1500" << 1500;
        // Characters other than digits are dropped up to the point, which ends the number: "R "
        // goes, 9 stays and .50 is lost. Dropping the point alone would give 950.
        QTest::newRow("rand and cents pasted") << "R 9.50"
                                               << "9" << 9;
        QTest::newRow("cents never run on") << "12500.75"
                                            << "12500" << 12500;
        QTest::newRow("thousands with a comma") << "12,500"
                                                << "12500" << 12500;
        QTest::newRow("minus sign dropped") << "-20"
                                            << "20" << 20;
        QTest::newRow("empty") << ""
                               << "" << 0;
        QTest::newRow("letters only") << "abc"
                                      << "" << 0;
        QTest::newRow("largest") << "2147483647"
                                 << "2147483647" << 2147483647;
        // 2147483648 is one above the largest int, so its last digit is left out and nine digits
        // remain. The text is shortened until it fits; the value is not capped at the maximum.
        QTest::newRow("one more is cut") << "2147483648"
                                         << "214748364" << 214748364;
        QTest::newRow("far too long") << "99999999999999999999999"
                                      << "999999999" << 999999999;
    }
    void costText()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(CostText(typed), kept);
        QTEST(CostValue(CostText(typed)), "value");
    }

    void costValueOutOfRange()
    {
        // CostValue on text that has not been through CostText: too large, signed or with a
        // letter, it gives 0 and not a part of the number.
        QCOMPARE(CostValue("2147483648"), 0);
        QCOMPARE(CostValue("-5"), 0);
        QCOMPARE(CostValue("12a"), 0);
        // Four times the largest int does not fit 32 bits, so the sum has to be taken in a 64-bit
        // type.
        QCOMPARE(CostTotal({2147483647, 2147483647, 2147483647, 2147483647}), 8589934588LL);
    }

    // The cost group as the user types in it: the total follows, the units
    // clean the material cost and never count.
    void costBlock()
    {
        // The form comes first and its children after it: stack objects are destroyed in reverse
        // order, so each child leaves the form before the form would delete it.
        QWidget form;
        QLineEdit labour(&form), material(&form), damage(&form), injury(&form), units(&form);
        QLabel total(&form);
        material.setText("7");
        // The order in this list is the index for Cost(), so labour is 0. The 7 set beforehand
        // must be in the total as soon as the block exists.
        EditorFields::TCostBlock block({&labour, &material, &damage, &injury}, &units, &total,
                                       &form);
        QCOMPARE(total.text(), QString("7"));
        QTest::keyClicks(&labour, "R1 000");
        QCOMPARE(labour.text(), QString("1000"));
        QCOMPARE(total.text(), QString("1007"));
        injury.setText("2147483647");
        damage.setText("2147483647");
        QCOMPARE(total.text(), QString("4294968301"));
        QTest::keyClicks(&units, "3x");
        QCOMPARE(units.text(), QString("3"));
        QCOMPARE(block.Units(), 3);
        QCOMPARE(total.text(), QString("4294968301"));
        labour.clear();
        QCOMPARE(block.Cost(0), 0);
        QCOMPARE(total.text(), QString("4294967301"));
    }

    // Rands typed with cents, in a cost edit and in a whole-number spin box:
    // the text stays as typed up to the point, the user is told, and the
    // value is never 100 times the amount.
    void wholeRandsOnly()
    {
        QWidget form;
        QLineEdit labour(&form), material(&form), units(&form);
        QLabel total(&form);
        QSpinBox loss(&form);
        // A QSpinBox stops at 99 by default, so without a wider range the amount below could not
        // be entered.
        loss.setRange(0, 2147483647);
        Platform::refuseFractions(&loss);
        EditorFields::TCostBlock block({&labour, &material}, &units, &total, &form);
        Platform::RecordingMessageHandler messages;
        // The point is refused and so are the 7 and 5 after it; run on, they would make 1250075.
        // The three refused keys give a single message.
        QTest::keyClicks(&labour, "12500.75");
        QCOMPARE(labour.text(), QString("12500"));
        QCOMPARE(block.Cost(0), 12500);
        QCOMPARE(total.text(), QString("12500"));
        QCOMPARE(messages.texts().size(), 1);
        // Digits typed after moving on are taken again.
        QTest::keyClick(&labour, Qt::Key_Backspace);
        QTest::keyClicks(&labour, "7");
        QCOMPARE(labour.text(), QString("12507"));
        QTest::keyClicks(&loss, "12500.75");
        QCOMPARE(loss.value(), 12500);
        QCOMPARE(messages.texts().size(), 2);
        // Text set by code goes through the same rule as typed text: letter and blank are dropped,
        // the cents are cut and the user is told once more.
        material.setText("R 9.50");
        QCOMPARE(material.text(), QString("9"));
        QCOMPARE(messages.texts().size(), 3);
        QCOMPARE(total.text(), QString("12516"));
    }

    void yearSpinner_data()
    {
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QDateTime>("to");
        const QTime t(9, 30);
        // 2025 has no 29 February, so the day falls back to the 28th and does not run over into 1
        // March.
        QTest::newRow("up from 29 February")
            << QDateTime(QDate(2024, 2, 29), t) << true << QDateTime(QDate(2025, 2, 28), t);
        QTest::newRow("down from 29 February")
            << QDateTime(QDate(2024, 2, 29), t) << false << QDateTime(QDate(2023, 2, 28), t);
        QTest::newRow("up into a leap year")
            << QDateTime(QDate(2023, 2, 28), t) << true << QDateTime(QDate(2024, 2, 28), t);
        QTest::newRow("ordinary day")
            << QDateTime(QDate(2024, 12, 31), t) << true << QDateTime(QDate(2025, 12, 31), t);
    }
    void yearSpinner()
    {
        QFETCH(QDateTime, from);
        QFETCH(bool, up);
        QFETCH(QDateTime, to);
        QCOMPARE(SpinYear(from, up), to);
    }

    void yearSpinnerArrows()
    {
        QWidget form;
        QDateTimeEdit picker(QDateTime(QDate(2024, 2, 29), QTime(8, 0)), &form);
        // The two buttons are looked up by object name, which is the given name with Up or Down
        // appended.
        EditorFields::MakeYearSpinner("SpinButton1", &picker, &form);
        QTest::mouseClick(form.findChild<QToolButton *>("SpinButton1Up"), Qt::LeftButton);
        QCOMPARE(picker.date(), QDate(2025, 2, 28));
        // Each click starts from the date now shown, so the 29th is not remembered: 28 February
        // 2025 goes to 28 February 2024 and then to 2023.
        QTest::mouseClick(form.findChild<QToolButton *>("SpinButton1Down"), Qt::LeftButton);
        QTest::mouseClick(form.findChild<QToolButton *>("SpinButton1Down"), Qt::LeftButton);
        QCOMPARE(picker.date(), QDate(2023, 2, 28));
        QCOMPARE(picker.time(), QTime(8, 0));
    }

    // A stored date a picker cannot show gives today, so the event opens.
    void pickerDate_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDate>("shown");
        const QDate today(2024, 3, 10);
        QTest::newRow("stored date") << "2023/12/31" << QDate(2023, 12, 31);
        QTest::newRow("empty") << "" << today;
        QTest::newRow("two blanks") << "  /  /    " << today;
        QTest::newRow("day first") << "31/12/2023" << today;
        QTest::newRow("no such day") << "2023/02/30" << today;
        // The whole text has to fit the date form: a valid date with a time after it is refused as
        // well.
        QTest::newRow("with a time") << "2023/12/31 00:00:00" << today;
    }
    void pickerDate()
    {
        QFETCH(QString, stored);
        QTEST(PickerDate(stored, QDate(2024, 3, 10)), "shown");
    }

    // A request body copies a memo's lines; a final line break adds none.
    void memoLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("one line") << "Gate" << QStringList{"Gate"};
        QTest::newRow("final line break") << "Gate\nFence\n" << QStringList{"Gate", "Fence"};
        QTest::newRow("empty line kept") << "Gate\n\nFence" << QStringList{"Gate", "", "Fence"};
        // Only the last break is dropped. The one before it ends "Gate", and the empty line
        // between the two is kept.
        QTest::newRow("two final breaks") << "Gate\n\n" << QStringList{"Gate", ""};
        QTest::newRow("a line break only") << "\n" << QStringList{""};
    }
    void memoLines()
    {
        QFETCH(QString, text);
        QTEST(MemoLines(text), "lines");
    }

    // A long text field keeps 2500 characters, typed or pasted; a longer
    // text stored by another client is shown whole.
    void longTextLimit()
    {
        QWidget form;
        QTextEdit findings(&form);
        QPlainTextEdit notes(&form);
        // Neither of these two classes derives from the other, so the casts give the braced list a
        // single element type.
        for (QWidget *field : {static_cast<QWidget *>(&findings), static_cast<QWidget *>(&notes)})
            EditorFields::AttachLengthLimit(field, EditorFields::LongTextLimit);
        // One character short of the limit, so of the three keys only b still fits. setPlainText
        // leaves the cursor at the start, which puts b first.
        findings.setPlainText(QString(2499, 'a'));
        QTest::keyClicks(&findings, "bcd");
        QCOMPARE(findings.toPlainText(), "b" + QString(2499, 'a')); // typed at the start
        // An insertion that goes over the limit is cut to the room left and not refused as a
        // whole: 2500 of the 3000 stay.
        notes.insertPlainText(QString(3000, 'x'));
        QCOMPARE(notes.toPlainText().size(), 2500);
        notes.setPlainText(QString(3003, 'y'));
        QCOMPARE(notes.toPlainText().size(), 3003);
    }

    // A field bound to the five-line rule keeps the first five lines typed
    // and says so; a longer text stored by another client is shown whole.
    void fiveLineLimit()
    {
        Platform::RecordingMessageHandler messages;
        QWidget form;
        QPlainTextEdit address(&form);
        address.resize(400, 200);
        EditorFields::AttachFiveLineLimit(&address);
        address.setPlainText("1\n2\n3\n4\n5\n6\n7");
        QCOMPARE(address.toPlainText(), QString("1\n2\n3\n4\n5\n6\n7"));
        address.setPlainText("1\n2\n3\n4\n5");
        QVERIFY(messages.texts().isEmpty());
        address.moveCursor(QTextCursor::End);
        // Two lines too many in one insertion: both are taken out again, and the message appears
        // once and not per line.
        address.insertPlainText("\n6\n7");
        QCOMPARE(address.toPlainText(), QString("1\n2\n3\n4\n5"));
        QCOMPARE(messages.texts(), QStringList{"Only 5 Lines will be Accepted."});
    }

    void largeViewRule_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("opens");
        QTest::newRow("double click, editable") << true << false << true;
        QTest::newRow("double click, read-only") << true << true << false;
        QTest::newRow("single click, editable") << false << false << false;
    }
    void largeViewRule()
    {
        QFETCH(bool, doubleClick);
        QFETCH(bool, readOnly);
        QTEST(OpensLargeView(doubleClick, readOnly), "opens");
    }

    // A real double click on the fields: the caption, the text going back
    // whichever way the view closes, and nothing on a read-only field.
    void largeViewFields()
    {
        Platform::RecordingMessageHandler messages;
        // The large view is shown through this global form, so it has to exist before the first
        // double click.
        frmShowMemo = new TfrmShowMemo;
        QWidget form;
        QTextEdit analysis(&form);
        QPlainTextEdit problem(&form);
        analysis.setPlainText("first");
        problem.setPlainText("captured");
        problem.setReadOnly(true);
        EditorFields::AttachLargeView(&analysis, "Investigation");
        // The read-only problem text passes its double click on to the analysis.
        EditorFields::AttachLargeView(&problem, "Investigation", &analysis);
        form.show();

        QString caption;
        // The callback is registered before the click, because a modal view keeps mouseDClick from
        // returning until it is closed.
        TestSupport::whenModal([&](QDialog *d) {
            caption = d->windowTitle();
            frmShowMemo->MemoDisplay->setPlainText("changed in the view");
            // The view is left as if cancelled, yet the changed text is still expected back in the
            // field.
            d->reject();
        });
        QTest::mouseDClick(analysis.viewport(), Qt::LeftButton);
        TestSupport::drainModalChecks();
        QCOMPARE(caption, QString("Large View for -- Investigation."));
        QCOMPARE(analysis.toPlainText(), QString("changed in the view"));

        // Cleared so that the second comparison cannot pass on the caption of the first view.
        caption.clear();
        TestSupport::whenModal([&](QDialog *d) { caption = d->windowTitle(); });
        QTest::mouseDClick(problem.viewport(), Qt::LeftButton);
        TestSupport::drainModalChecks();
        QCOMPARE(caption, QString("Large View for -- Investigation."));

        // With the target read-only, neither its own double click nor the one passed on from the
        // problem text may open the view.
        analysis.setReadOnly(true);
        bool opened = false;
        TestSupport::whenModal([&](QDialog *) { opened = true; }, 5);
        QTest::mouseDClick(analysis.viewport(), Qt::LeftButton);
        QTest::mouseDClick(problem.viewport(), Qt::LeftButton);
        // Editable again, so that the single click is the only thing left that keeps the view
        // closed.
        analysis.setReadOnly(false);
        QTest::mouseClick(analysis.viewport(), Qt::LeftButton);
        TestSupport::drainModalChecks();
        QVERIFY(!opened);
        QCOMPARE(analysis.toPlainText(), QString("changed in the view"));
        delete frmShowMemo;
        frmShowMemo = nullptr;
    }
};

// This macro supplies main, with a QApplication for the widgets. The moc include after it is
// needed because a Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestEditorRules)
#include "tst_editorrules.moc"
