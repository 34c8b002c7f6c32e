/*
 * Drives a capture window through real clicks and checks what its shared handlers write into
 * labels, fields and pages. One fixture with its database and window serves the whole run, and
 * before each test and each data row the clock is fixed and the front screen is shown again. A
 * test that meets a dialog arms an answer first and clicks afterwards, because the answer has to
 * be waiting when the dialog opens. Controls are looked up by object name, so the tables of names
 * tie each button to the fields it must fill. Fields are preset with marker values, which lets a
 * check tell a written value from one left alone.
 */
#include "main/CaptureHelpers.h"
#include "services/CaptureProtocol.h"
#include "tests/support/CaptureWindow.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

using CaptureTest::chooseEmployee;
using CaptureTest::chooseSite;
using CaptureTest::whenModal;

// The small handlers every capture page shares, driven through the main window.
class TestCaptureHelpers : public QObject
{
    Q_OBJECT

    CaptureTest::Fixture f;
    // Made anew in init and dropped in cleanup, so the texts a test reads are those of its own
    // row, and a test that expects silence can check that shown() is empty.
    std::unique_ptr<Platform::RecordingMessageHandler> m_messages;

    template <class T> T *ctl(const char *name) { return f.ctl<T>(name); }

    // Required fields are marked by their palette's Base colour, so comparing this with
    // TCapturePages::RequiredColour() tells whether a field is marked as required at that moment.
    QColor base(const char *name) { return ctl<QWidget>(name)->palette().color(QPalette::Base); }

    void click(const char *name) { QTest::mouseClick(ctl<QWidget>(name), Qt::LeftButton); }

private Q_SLOTS:
    void initTestCase()
    {
        // An empty string means success. On failure, mustFail() decides between a failed run and a
        // skipped one; f.db is tested first because it may still be null when setUp stops early. A
        // skip in initTestCase skips all the test functions of the class.
        const QString error = f.setUp();
        if (!error.isEmpty()) {
            if (f.db && f.db->mustFail())
                QFAIL(qPrintable(error));
            QSKIP(qPrintable(error));
        }
        // Appointment dates an employee finder may meet.
        for (const char *row :
             {"('BLANK1', 'Blank', 'Bea', ' 2020/1/1')", "('BAD1', 'Baddate', 'Bob', 'unknown')"}) {
            // Each row is a ready tuple pasted in after VALUES, quotes included. BLANK1 has a
            // blank before its date and BAD1 has text that is no date; the "date after a blank"
            // and "unreadable date" rows of findEmployeeFillsPersonFields choose them by the
            // surnames Blank and Baddate.
            const QString error = f.sql(QString("INSERT INTO K_USER_V4 (THEUSERID, SURNAME, NAME1, "
                                                "DateAppointed) VALUES %1")
                                            .arg(row));
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
        // init uses f.window before every test, so the window has to exist by the time this
        // function ends.
        f.openWindow();
    }

    void cleanupTestCase() { f.tearDown(); }

    void init()
    {
        // The recorder comes first, so that a message raised while the front screen is being shown
        // is caught too. The clock is fixed before that as well: the "today" of the employee rows,
        // 2024/06/14, is this date.
        m_messages = std::make_unique<Platform::RecordingMessageHandler>();
        Platform::Clock::setFixed(QDateTime(QDate(2024, 6, 14), QTime(10, 0)));
        f.window->FrontScreenShow();
    }

    void cleanup()
    {
        // Events still queued are delivered while the recorder and the fixed clock are in place.
        // After the two lines below, a late message would miss the recorder and a late handler
        // would read the real time.
        QCoreApplication::processEvents();
        m_messages.reset();
        Platform::Clock::setReal();
    }

    void locateWritesTheSiteLabels_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("labels"); // zone, site, investigator
        QTest::addColumn<bool>("cancel");
        const QStringList south{">>STH<< South", ">>STH02<< Harbour Office", "INV2"};
        QTest::newRow("complaint")
            << "Button1" << QStringList{"LabelComRegion", "LabelComSite", "LabelComInvestigator"}
            << false;
        QTest::newRow("event") << "SpeedButton2"
                               << QStringList{"LabelInsRegion", "LabelInsSite",
                                              "LabelInsInvestigator"}
                               << false;
        QTest::newRow("theft") << "Button3"
                               << QStringList{"LabelTheftRegion", "LabelTheftSite",
                                              "LabelTheftInvestigator"}
                               << false;
        QTest::newRow("audit") << "SpeedButton1"
                               << QStringList{"LabelAuditRegion", "LabelAuditSite",
                                              "LabelAuditInvestigator"}
                               << false;
        QTest::newRow("maintenance")
            << "SpeedButton3"
            << QStringList{"LabelMaintRegion", "LabelMaintSite", "LabelMaintInvestigator"} << false;
        // A cancelled finder has chosen nothing: the labels are written empty.
        QTest::newRow("cancelled")
            << "Button1" << QStringList{"LabelComRegion", "LabelComSite", "LabelComInvestigator"}
            << true;
    }

    void locateWritesTheSiteLabels()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, labels);
        QFETCH(bool, cancel);
        // The marker makes the cancelled row meaningful: its labels must end up empty, which
        // differs both from "old" and from a handler that returned without writing.
        for (const QString &label : labels)
            ctl<QLabel>(qPrintable(label))->setText("old");
        if (cancel)
            whenModal([](QDialog *d) { d->reject(); });
        else
            chooseSite("South", "STH02");
        // The click returns once the dialog has been answered, so the labels can be compared
        // straight away without waiting.
        click(qPrintable(button));
        // Zone and site read as the code between >> and << followed by the name, while the
        // investigator stands bare. Choosing STH02 in South thus gives ">>STH<< South", ">>STH02<<
        // Harbour Office" and "INV2".
        const QStringList expected =
            cancel ? QStringList{"", "", ""}
                   : QStringList{">>STH<< South", ">>STH02<< Harbour Office", "INV2"};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(ctl<QLabel>(qPrintable(labels[i]))->text(), expected[i]);
    }

    void otherLookups()
    {
        // "Select Site" of an audit takes the site code alone.
        chooseSite("North", "NTH02");
        click("Button8");
        QCOMPARE(ctl<QLineEdit>("EditFindingNumber")->text(), QString("NTH02"));

        // The requesting department: the site and its manager's cell.
        chooseSite("South", "STH01");
        click("SpeedButton4");
        QCOMPARE(ctl<QLineEdit>("EditMaintName")->text(), QString(">>STH01<< South Depot"));
        QCOMPARE(ctl<QLineEdit>("EditMaintCell")->text(), QString("083 555 0201"));

        // The item: only OK fills its labels.
        whenModal([](QDialog *) {
            // Rows count from 0, so this picks the second item of the grid. The test does not rely
            // on the grid's order, which is why any ID from 1 to 4 is accepted below.
            frmGetMasterItem->ItemGrid->setCurrentCell(1, 0);
            QTest::mouseClick(frmGetMasterItem->BitBtn1, Qt::LeftButton);
        });
        click("Button10");
        const QString id = ctl<QLabel>("LabelItemID")->text();
        QVERIFY2(id == "1" || id == "2" || id == "3" || id == "4", qPrintable(id));
        QVERIFY(!ctl<QLabel>("LabelItemPIN")->text().isEmpty());
        QVERIFY(!ctl<QLabel>("LabelItemDesc")->text().isEmpty());
        // Unlike a cancelled site finder, which empties its labels, a cancelled item dialog must
        // leave the earlier choice standing. The ID from the first pass is compared again for that
        // reason.
        whenModal([](QDialog *d) { d->reject(); });
        click("Button10");
        QCOMPARE(ctl<QLabel>("LabelItemID")->text(), id);
    }

    void findEmployeeFillsPersonFields_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("surname");    // of the employee chosen; empty: cancel
        QTest::addColumn<QStringList>("fields"); // "name=value"
        const QString today = "2024/06/14";
        QTest::newRow("complaint") << "Button2"
                                   << "van Wyk"
                                   << QStringList{"EditComName=Pieter Johan",
                                                  "EditComSurname=van Wyk",
                                                  "EditComTitle=Mr",
                                                  "EditComOccupation=Machine Operator",
                                                  "EditComStaffNumber=S0110",
                                                  "EditComStation=North Plant",
                                                  "EditComTel=011 555 0110",
                                                  "EditComCell=082 555 0110",
                                                  "EditComEmail=pieter@localhost",
                                                  "EditComCompany=Demo Engineering (Pty) Ltd"};
        QTest::newRow("injured person") << "Button4"
                                        << "van Wyk"
                                        << QStringList{"EditInsName=Pieter Johan",
                                                       "EditInsSurname=van Wyk",
                                                       "EditInsTitle=Mr",
                                                       "EditInsOccupation=Machine Operator",
                                                       "EditInsStaffNumber=S0110",
                                                       "EditInsDateAppointed=2016/08/22",
                                                       "EditInsTel=011 555 0110",
                                                       "EditInsCell=082 555 0110",
                                                       "EditInsEmail=pieter@localhost"};
        // An employee without a date is treated differently by the two buttons that fill an
        // appointment date: Button4 writes today's date, while Button5 leaves the picker at the
        // 2001/01/01 set beforehand. The "theft, no date" row below holds the other half of this
        // rule.
        QTest::newRow("injured, no date")
            << "Button4"
            << "Artisan" << QStringList{"EditInsDateAppointed=" + today};
        QTest::newRow("injured, date after a blank")
            << "Button4"
            << "Blank" << QStringList{"EditInsDateAppointed=" + today};
        // The expected value is the very date the test puts into the picker beforehand, so text
        // that cannot be read as a date must not turn into today's date, as a missing one does for
        // this button.
        QTest::newRow("injured, unreadable date")
            << "Button4"
            << "Baddate" << QStringList{"EditInsDateAppointed=2001/01/01"};
        QTest::newRow("theft reporter") << "Button5"
                                        << "van Wyk"
                                        << QStringList{"EditTheftName=Pieter Johan",
                                                       "EditTheftSurname=van Wyk",
                                                       "EditTheftTitle=Mr",
                                                       "EditTheftOccupation=Machine Operator",
                                                       "EditTheftStaffNumber=S0110",
                                                       "EditTheftDateAppointed=2016/08/22",
                                                       "EditTheftTel=011 555 0110",
                                                       "EditTheftCell=082 555 0110",
                                                       "EditTheftEmail=pieter@localhost"};
        QTest::newRow("theft, no date")
            << "Button5"
            << "Artisan" << QStringList{"EditTheftDateAppointed=2001/01/01"};
        QTest::newRow("theft, unreadable date")
            << "Button5"
            << "Baddate" << QStringList{"EditTheftDateAppointed=2001/01/01"};
        // The same employee is written in several forms. Here the surname comes first and only the
        // first of the names "Pieter Johan" is used; the auditor gets the initial, "P van Wyk",
        // and the supervisor "Pieter van Wyk".
        QTest::newRow("eyewitness") << "Button6"
                                    << "van Wyk"
                                    << QStringList{"EditInsEyeWitness=van Wyk, Pieter",
                                                   "EditInsEyewitnessStaffNumber=S0110",
                                                   "EditInsEyeWitnessTel=011 555 0110"};
        QTest::newRow("auditor") << "Button7"
                                 << "van Wyk" << QStringList{"EditAuditor=P van Wyk"};
        QTest::newRow("supervisor") << "Button11"
                                    << "van Wyk" << QStringList{"EditInsSupervisor=Pieter van Wyk"};
        QTest::newRow("damage reported by")
            << "Button12"
            << "O'Brien" << QStringList{"EditInsReportedBy=Siobhan O'Brien"};
        QTest::newRow("person in control")
            << "Button13"
            << "van Wyk" << QStringList{"EditInspersonInControl=Pieter van Wyk"};
        QTest::newRow("near miss reported by")
            << "Button14"
            << "van Wyk" << QStringList{"EditIncidentRepBy=Pieter van Wyk"};
        // With an empty surname the finder is cancelled, and the expected values equal the preset
        // "kept", so any write to these two fields fails the row.
        QTest::newRow("cancelled") << "Button2"
                                   << "" << QStringList{"EditComName=kept", "EditComEmail=kept"};
    }

    void findEmployeeFillsPersonFields()
    {
        QFETCH(QString, button);
        QFETCH(QString, surname);
        QFETCH(QStringList, fields);
        for (const QString &field : fields) {
            const QString name = field.section('=', 0, 0);
            // The lookup as a QDateEdit gives null for a line edit, and that alone decides how a
            // field is preset here and read back below. The table therefore needs no column for
            // the kind of field.
            if (auto *date = f.pages()->findChild<QDateEdit *>(name))
                date->setDate(QDate(2001, 1, 1));
            else
                ctl<QLineEdit>(qPrintable(name))->setText("kept");
        }
        if (surname.isEmpty()) {
            whenModal([](QDialog *) {
                QVERIFY(!frmFindEmployee->CheckArtisans->isChecked());
                QTest::mouseClick(frmFindEmployee->BitBtn2, Qt::LeftButton);
            });
        } else {
            frmFindEmployee->CheckArtisans->setChecked(true); // cleared by every button
            chooseEmployee(surname);
        }
        click(qPrintable(button));
        for (const QString &field : fields) {
            const QString name = field.section('=', 0, 0);
            // This takes everything after the first "=", so a value may itself contain that sign,
            // while the name before it may not.
            const QString value = field.section('=', 1);
            if (auto *date = f.pages()->findChild<QDateEdit *>(name))
                QCOMPARE(DateToText(date->date()), value);
            else
                QCOMPARE(ctl<QLineEdit>(qPrintable(name))->text(), value);
        }
        // This holds for all rows, the unreadable date and the cancelled finder included: none of
        // them may raise a message.
        QVERIFY(m_messages->shown().isEmpty());
    }

    void yearSteppers_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QDate>("to");
        QTest::newRow("up") << QDate(2023, 3, 31) << true << QDate(2024, 3, 31);
        QTest::newRow("down") << QDate(2023, 3, 31) << false << QDate(2022, 3, 31);
        // 29 February has no counterpart in 2025, so it falls back to the 28th. The day is not
        // regained later: in the last row 28 February 2023 steps to 28 February 2024, not to the
        // 29th.
        QTest::newRow("29 February up") << QDate(2024, 2, 29) << true << QDate(2025, 2, 28);
        QTest::newRow("29 February down") << QDate(2024, 2, 29) << false << QDate(2023, 2, 28);
        QTest::newRow("onto a leap year") << QDate(2023, 2, 28) << true << QDate(2024, 2, 28);
    }

    void yearSteppers()
    {
        QFETCH(QDate, from);
        QFETCH(bool, up);
        QFETCH(QDate, to);
        const std::pair<const char *, const char *> steppers[] = {
            {"SpinButton1", "EditComInsidentDate"},
            {"SpinButton2", "EditInsDateAppointed"},
            {"SpinButton3", "EditInsDate"},
            {"SpinButton4", "EditInsSupervisorDate"},
            {"SpinButton5", "EditInsDateCeased"},
            {"SpinButton6", "EditInsReportedDate"},
            {"SpinButton7", "EditTheftDateAppointed"},
            {"SpinButton8", "EditTheftPoliceDate"},
            {"SpinButton9", "EditTheftDate"},
            {"SpinButton10", "EditFindingDate"},
            {"SpinButton11", "EditAudFindingDate"},
            {"SpinButton12", "EditDate"},
            {"SpinButton15", "EditMaintDate"}};
        // click() does nothing on a disabled button, so without this the SpinButton5 pair would
        // leave its date unchanged and fail.
        ctl<QRadioButton>("RadioCeasedYes")->setChecked(true); // the ceased stepper is enabled
        for (const auto &[stepper, picker] : steppers) {
            auto *date = ctl<QDateEdit>(picker);
            date->setDate(from);
            auto *spin = ctl<TYearStepper>(stepper);
            spin->UpButton->click(); // hidden steppers cannot take a mouse click
            spin->DownButton->click();
            // Up and then down need not lead back to the start: 2024/02/29 goes to 2025/02/28 and
            // then to 2024/02/28. The expected date is therefore worked out by the same two steps,
            // and the picker is set to the start again before the single step is tested.
            QCOMPARE(date->date(), from.addYears(1).addYears(-1));
            date->setDate(from);
            (up ? spin->UpButton : spin->DownButton)->click();
            QVERIFY2(date->date() == to, stepper);
        }
    }

    void largeViewTakesTheTextBack()
    {
        // Captions are compared with the window title character for character, so even a changed
        // dot fails. MemoComProblem and MemoPreventative share one caption, which means that a
        // title does not identify its field.
        const std::pair<const char *, const char *> views[] = {
            {"MemoComProblem", "Large View for -- Investigation."},
            {"MemoBodyPart", "Large View for -- Body Part."},
            {"MemoEffect", "Large View for -- Effect on person."},
            {"MemoInsExperience", "Large View for -- Experience on process."},
            {"MemoInsProblem", "Large View for -- Describe how event occured?."},
            {"MemoInsPropertyDamaged", "Large View for -- Property damaged..."},
            {"MemoInsWhereInspected", "Large View for -- Where can items be inspected."},
            {"MemoMaintProblem", "Large View for -- Maintainance details."},
            {"MemoFindingDescription", "Large View for -- Audit finding description."},
            {"MemoIncidentDetails", "Large View for -- Incident details."},
            {"MemoUnderlaying", "Large View for -- Underlaying message."},
            {"MemoPreventative", "Large View for -- Investigation."},
            {"MemoStolenLost", "Large View for -- Describe what was stolen or lost."}};
        for (const auto &[name, caption] : views) {
            auto *field = ctl<QTextEdit>(name);
            field->setPlainText("before");
            QString seen;
            bool opened = false;
            // The answer captures this round's local variables by reference, so it must have run
            // before the round ends. It reads the text carried into the large view, replaces it
            // and accepts, and the changed text must then be found in the field.
            whenModal([&](QDialog *d) {
                opened = true;
                seen = d->windowTitle() + "|" + frmShowMemo->MemoDisplay->toPlainText();
                frmShowMemo->MemoDisplay->setPlainText("after, in the large view");
                d->accept();
            });
            // A QTextEdit is a scroll area and takes its mouse events on the viewport, so the
            // double click has to be sent there. The dialog may open only from the event loop,
            // which is why the next line keeps trying for a while instead of checking once.
            QTest::mouseDClick(field->viewport(), Qt::LeftButton);
            QTRY_VERIFY2(opened, name);
            QCOMPARE(seen, QString(caption) + "|before");
            QCOMPARE(field->toPlainText(), QString("after, in the large view"));
        }
        // A read-only field opens nothing.
        auto *field = ctl<QTextEdit>("MemoComProblem");
        field->setReadOnly(true);
        bool opened = false;
        whenModal([&](QDialog *) { opened = true; }, 3);
        QTest::mouseDClick(field->viewport(), Qt::LeftButton);
        // These passes give a dialog opened by a queued event the chance to appear; checking right
        // after the double click could miss it. The field is made writable again before the check,
        // because a failing QVERIFY leaves the function and the shared window would keep a
        // read-only field for later tests.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        field->setReadOnly(false);
        QVERIFY(!opened);
    }

    void spellButtonChecksItsField()
    {
        const std::pair<const char *, const char *> buttons[] = {
            {"BitBtn4", "MemoFindingDescription"},
            {"BitBtn6", "MemoInsProblem"},
            {"BitBtn7", "MemoInsPropertyDamaged"},
            {"BitBtn8", "MemoInsWhereInspected"},
            {"BitBtn9", "MemoEffect"},
            {"BitBtn10", "MemoBodyPart"},
            {"BitBtn11", "MemoIncidentDetails"},
            {"BitBtn12", "MemoPreventative"},
            {"BitBtn13", "MemoUnderlaying"},
            {"BitBtn14", "MemoStolenLost"},
            {"BitBtn16", "MemoInsExperience"}};
        int n = 0;
        for (const auto &[button, field] : buttons) {
            // Every field is rewritten in every round, which also removes the misspelt word of the
            // round before. Only the field of the current button then holds a word to flag, so a
            // button tied to the wrong field cannot pass.
            for (const auto &[other, otherField] : buttons)
                ctl<QTextEdit>(otherField)->setPlainText("All good here.");
            // A word of its own in this field only.
            const QString word = QString("Wrongg%1").arg(QChar('a' + n++));
            ctl<QTextEdit>(field)->setPlainText("The " + word + " word.");
            QString flagged;
            whenModal([&](QDialog *d) {
                // If the dialog lacks this label or never opens, flagged stays empty and the check
                // below fails, printing the recorded messages as a hint to the cause.
                if (auto *label = d->findChild<QLabel *>("LabelWord"))
                    flagged = label->text();
                d->reject();
            });
            ctl<QAbstractButton>(button)->click();
            QCoreApplication::processEvents();
            QVERIFY2(flagged.contains(word), qPrintable(QString(button) + ": " + flagged + " " +
                                                        m_messages->texts().join('|')));
        }
    }

    void complaintDependentFields()
    {
        // The panel's click brings the complaint's starting values, with the type at "Customer"
        // and "Internal" chosen. The checks that follow build on this state, and the second click
        // near the end must restore it after "External".
        QTest::mouseClick(f.window->PanelFront3, Qt::LeftButton);
        const QColor required = TCapturePages::RequiredColour();
        auto *type = ctl<QComboBox>("ComboInEx");
        auto *group = ctl<QGroupBox>("GroupBox2");
        QCOMPARE(type->currentText(), QString("Customer"));
        QCOMPARE(group->title(), QString("Complainant Details"));
        QVERIFY(base("EditComEmail") != required);

        type->setCurrentText("Supplier");
        QCOMPARE(group->title(), QString("Supplier Details"));
        // The e-mail address is required for a supplier but not for "Customer" or "Product", and
        // the mark has to go again when the type changes back, not just come.
        QCOMPARE(base("EditComEmail"), required);
        // The maintenance type re-applies the complaint's rule, nothing more.
        ctl<QComboBox>("ComboMaintInEx")->setCurrentText("Breakdown");
        QCOMPARE(group->title(), QString("Supplier Details"));
        type->setCurrentText("Product");
        QCOMPARE(group->title(), QString("Complainant Details"));
        QVERIFY(base("EditComEmail") != required);

        // Internal: an employee, found through "Find Employee"; External: a company.
        QVERIFY(ctl<QWidget>("Button2")->isEnabled());
        QVERIFY(base("EditComCompany") != required);
        click("RadioExternal");
        QVERIFY(!ctl<QWidget>("Button2")->isEnabled());
        QCOMPARE(base("EditComCompany"), required);
        // The front panel sets "Internal" back, as a click would.
        QTest::mouseClick(f.window->PanelFront3, Qt::LeftButton);
        QVERIFY(ctl<QWidget>("Button2")->isEnabled());
        QVERIFY(base("EditComCompany") != required);
    }

    void addressKeepsFiveLines()
    {
        auto *address = ctl<QPlainTextEdit>("MemoComAddress");
        // Exactly five lines is the limit and must pass in silence. The sixth, inserted at the
        // end, is taken out whole and reported once, so putting the text back must not raise a
        // second message.
        address->setPlainText("1 Main Road\nSuburb\nTown\n2000\nCountry");
        QVERIFY(m_messages->shown().isEmpty());
        address->moveCursor(QTextCursor::End);
        address->insertPlainText("\nSixth line");
        QCOMPARE(m_messages->texts(), QStringList{"Only 5 Lines will be Accepted."});
        QCOMPARE(address->toPlainText(), QString("1 Main Road\nSuburb\nTown\n2000\nCountry"));
        // Its 100 characters, like every long text its own limit.
        address->setPlainText(QString(120, 'x'));
        QCOMPARE(address->toPlainText().size(), 100);
        auto *details = ctl<QTextEdit>("MemoComProblem");
        details->setPlainText(QString(2600, 'y'));
        QCOMPARE(details->toPlainText().size(), 2500);
    }

    void incidentDependentFields()
    {
        QTest::mouseClick(f.window->PanelFront2, Qt::LeftButton);
        const QList<QWidget *> ceased{ctl<QWidget>("EditInsDateCeased"),
                                      ctl<QWidget>("SpinButton5"),
                                      ctl<QWidget>("EditInsTimeCeased")};
        // Date, stepper and time follow this choice together. "No" is clicked first so that the
        // later "Yes" has to enable them, rather than find them enabled from the start.
        ctl<QRadioButton>("RadioCeasedNo")->click();
        for (QWidget *w : ceased)
            QVERIFY(!w->isEnabled());
        ctl<QRadioButton>("RadioCeasedYes")->click();
        for (QWidget *w : ceased)
            QVERIFY(w->isEnabled());

        // "Non Of Above" asks for an explanation until the next reset.
        auto *bodyPart = ctl<QComboBox>("ComboInsBodyPart");
        auto *explanation = ctl<QWidget>("MemoBodyPart");
        bodyPart->setCurrentText("Eye");
        // isHidden() tells whether the widget itself was hidden, whatever page is in front.
        // isVisible() would also be false for a shown field on a page at the back.
        QVERIFY(explanation->isHidden());
        bodyPart->setCurrentText("Non Of Above");
        QVERIFY(!explanation->isHidden());
        QVERIFY(!ctl<QWidget>("BitBtn10")->isHidden());
        QVERIFY(!f.pages()->CaptionOf(explanation)->isHidden());
        // Choosing another part does not hide the explanation again, so text already entered stays
        // in view. FrontScreenShow is what hides it, as the end of this test checks.
        bodyPart->setCurrentText("Arm");
        QVERIFY(!explanation->isHidden());
        ctl<QComboBox>("ComboInsEffect")->setCurrentText("Non Of Above");
        QVERIFY(!ctl<QWidget>("MemoEffect")->isHidden());
        QVERIFY(!ctl<QWidget>("BitBtn9")->isHidden());
        f.window->FrontScreenShow();
        QVERIFY(explanation->isHidden());
        QVERIFY(ctl<QWidget>("MemoEffect")->isHidden());
    }

    void pageArrows_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<QString>("page");    // the capture page in front afterwards
        QTest::addColumn<QString>("subPage"); // of "Event (cont.1)"; empty: not looked at
        QTest::newRow("complaint") << "PanelFront3"
                                   << "Image28"
                                   << "TabComplaint2"
                                   << "";
        QTest::newRow("injuries") << "PanelFront2"
                                  << "Image22"
                                  << "TabInsident2"
                                  << "TabSheet1";
        // The same arrow leads to different pages depending on the panel clicked before: Image22
        // goes to TabInsident2 after PanelFront2, to TabInsident3 after PanelFront5 and to
        // TabNearMiss after PanelFront4. PanelHide likewise reaches TabInsident3 after
        // PanelFront5, but TabInsident is in front after PanelFront2.
        QTest::newRow("damage") << "PanelFront5"
                                << "Image22"
                                << "TabInsident3"
                                << "";
        QTest::newRow("near miss") << "PanelFront4"
                                   << "Image22"
                                   << "TabNearMiss"
                                   << "";
        QTest::newRow("investigation (1)") << "PanelFront2"
                                           << "Image23"
                                           << "TabInsident"
                                           << "TabSheet2";
        QTest::newRow("damage, last") << "PanelFront5"
                                      << "PanelHide"
                                      << "TabInsident3"
                                      << "";
        QTest::newRow("injuries, not damage") << "PanelFront2"
                                              << "PanelHide"
                                              << "TabInsident"
                                              << "";
    }

    void pageArrows()
    {
        QFETCH(QString, panel);
        QFETCH(QString, arrow);
        QFETCH(QString, page);
        QFETCH(QString, subPage);
        QTest::mouseClick(f.window->findChild<TFrontPanel *>(panel), Qt::LeftButton);
        // Starting from the first sub-page makes the sub-page found at the end the arrow's doing,
        // not something left in front by an earlier row.
        f.pages()->pgInvestigation->setCurrentIndex(0);
        // The picture may sit on a page not in front: it is clicked all the same.
        QWidget *picture = ctl<QWidget>(qPrintable(arrow));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent hands the pair straight to the picture, without asking the window what lies
        // under the pointer. The press carries the left button as held and the release carries
        // none, as in a real click, and the order matters to a handler that waits for the release.
        QCoreApplication::sendEvent(picture, &press);
        QCoreApplication::sendEvent(picture, &release);
        QCOMPARE(f.pages()->pgCapture->currentWidget()->objectName(), page);
        if (!subPage.isEmpty())
            QCOMPARE(f.pages()->pgInvestigation->currentWidget()->objectName(), subPage);
    }

    void timeFields()
    {
        auto *time = ctl<QLineEdit>("EditComInsidentTime");
        QVERIFY(EventTimeEmpty(time));
        // An empty time still reads as two blanks, a colon and two blanks, so isEmpty() on this
        // text would be false; EventTimeEmpty is the test to use.
        QCOMPARE(EventTimeText(time), QString("  :  "));
        time->setFocus();
        time->setCursorPosition(0);
        // Typing goes in at the cursor, hence the move to position 0. The four digits fill the
        // places around the fixed colon, so "0905" becomes "09:05".
        QTest::keyClicks(time, "0905");
        QCOMPARE(EventTimeText(time), QString("09:05"));
        QVERIFY(!EventTimeEmpty(time));
    }
};

// Creates the application object and runs the class. The .moc file included below holds the
// meta-object code that Q_OBJECT needs for a class declared in a .cpp file; without it the program
// does not link.
QTEST_MAIN(TestCaptureHelpers)
#include "tst_capturehelpers.moc"
