/*
 * Runs the incident editor form against a throwaway database and checks what it shows, allows and
 * stores. Except for dasBody, each test writes its event straight into the tables with SQL, opens
 * a TfrmUpdInsident on it and acts on the widgets inside a callback given to open. Results are
 * then read back with SELECTs, from the M_EMAIL and K_SYSTEM_AUDIT tables and from the recorded
 * messages. The user, the security level and the switches are globals, so a test sets them before
 * it opens the editor, and init puts the switches back before the next case.
 */
#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "editors/incident/UpdInsident.h"
#include "platform/core/clock.h"
#include "platform/core/messages.h"
#include "platform/grid/grid.h"
#include "services/Addendum.h"
#include "services/Commontrn.h"
#include "services/FindEmployee.h"
#include "services/FindRegionSite.h"
#include "services/FindUser.h"
#include "services/SendEmail.h"
#include "services/ShowMemo.h"
#include "tests/support/EditorFixture.h"
#include "tests/support/Modal.h"
#include "tests/support/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

using EditorTest::choose;
using EditorTest::open;
using TestSupport::FreshDatabase;

// The incident editor: the layout by type, the rights by role and status,
// the save with its checks, type change and send-back, and its buttons.
class TestIncidentEditor : public QObject, protected EditorTest::Fixture
{
    Q_OBJECT

    // An incident at zone NTH, site NTH01 (whose default investigator is
    // INV1), captured on 2024/03/01, with only its main row and time line.
    void incident(int id, int type, const QString &status, const QString &investigator,
                  const QString &official, const QString &injury = "")
    {
        // The id goes in twice, as the key and as the tail of the case number, so id 770 gives
        // case NTH01770. The four texts are filled in by one arg call, so a percent sign in one of
        // them is not taken for a later placeholder. They are pasted between quotes as they stand
        // and must hold no apostrophe. The odd dates matter: opensEvent expects the blank
        // InvestigationDate to show as today and RadioCeasedNo to be checked.
        sql(QString("INSERT INTO M_INSIDENT1 (INSIDENT_ID, ComplaintType, Status, CaseNo, "
                    "ComplainantName, ComplainantSurname, Region, Site, Investigator, "
                    "OfficialInCharge, InjurySustained, Parent_ID, Rating1, Rating2, "
                    "DateCeasedWork, InvestigationDate, PersonsInvolved, DASReqNo) VALUES "
                    "(%1, %2, '%3', 'NTH01%1', 'Ann', 'Bee', 'NTH', 'NTH01', '%4', '%5', '%6', 0, "
                    "1, 1, '0000/00/00', '  /  /', 2, 0)")
                .arg(id)
                .arg(type)
                .arg(status, investigator, official, injury));
        // The capture date is fixed so that day counts can be checked. The fixture's today is
        // 2024/03/10, so a first save has to store 9 in CaptureDays, as savesRows expects. The
        // rows of M_INSIDENT2, 3 and 4 are left out on purpose, since opening the event inserts
        // them.
        sql(QString("INSERT INTO M_INSIDENT5 (INSIDENT_ID, CaptureDate, CaptureDays, "
                    "WorkInProgressDays, ClosePendDays) VALUES (%1, '2024/03/01', 0, 0, 0)")
                .arg(id));
    }

    // Asks the tab bar instead of the page, because a page that is not the current one is
    // invisible even when its tab can be clicked. A page that is not in the tab widget has index
    // -1, for which Qt answers false, so it counts as not shown.
    static bool tabShown(const TfrmUpdInsident &e, QWidget *page)
    {
        return e.PageControl->isTabVisible(e.PageControl->indexOf(page));
    }

    // Location and classification, which every investigator's save needs.
    static void fillInvestigation(TfrmUpdInsident &e)
    {
        // The texts must be rows seeded by initTestCase, Yard for L2 and Spill for P1. Once the
        // event also has an official in charge, a save by the investigator needs the analysis,
        // prevention and action memos too, which this helper does not fill.
        choose(e.ComboLoc, "Yard");
        choose(e.ComboInsProblem, "Spill");
    }

private Q_SLOTS:
    // Builds what the whole run shares. Regions, sites, users and code tables are seeded once and
    // are not in the list that init hands to startCase, so a test must leave them unchanged. The
    // two helper forms are made last, after the database and the fixture are ready.
    void initTestCase()
    {
        db = std::make_unique<FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*db);
        sql("INSERT INTO M_REGION VALUES ('NTH', 'North', 'OIC1', 'OIC2')");
        sql("INSERT INTO M_REGION VALUES ('STH', 'South', 'OIC1', 'OIC2')");
        // Each site has a different last code, INV1 for NTH01 and INV2 for STH01. The tests use
        // the difference: an event at NTH01 held by INV2 has an investigator who is not the site's
        // default, and moving an event to STH01 must bring in INV2.
        sql("INSERT INTO M_SITE VALUES ('NTH01', 'NTH', 'North Plant', 'OIC1', 'INV1')");
        sql("INSERT INTO M_SITE VALUES ('STH01', 'STH', 'South Depot', 'OIC2', 'INV2')");
        // The two patterns build surname and first name from the code, so USR9 becomes USR9sur and
        // USR9first. findEmployee searches for that surname and expects the name USR9first
        // USR9sur.
        addUsers({"INV1", "INV2", "OIC1", "OIC2", "USR9"}, false, "%1sur", "%1first");
        addRatings();
        sql("INSERT INTO M_LOCATION VALUES ('L2', 'Yard')");
        sql("INSERT INTO M_LOCATION2 VALUES ('L2', 'L2A', 'Gate')");
        sql("INSERT INTO M_PROBLEMDESC VALUES ('P1', 'Spill')");
        sql("INSERT INTO M_PROBLEMDESC2 VALUES ('P1', 'P1A', 'Oil')");
        // setUp reports trouble as text and success as an empty string, so the text itself becomes
        // the failure message. A failure here makes Qt Test skip the test functions that follow.
        const QString ready = setUp();
        QVERIFY2(ready.isEmpty(), qPrintable(ready));
        frmFindEmployee = new TfrmFindEmployee;
        frmFindEmployee->EnsureBuilt();
        frmShowMemo = new TfrmShowMemo;
    }

    // Goes in the reverse order of initTestCase: the shared forms, made last, are deleted before
    // the fixture is torn down.
    void cleanupTestCase()
    {
        TestSupport::DeleteForms(frmShowMemo, frmFindEmployee);
        tearDown();
    }

    void init()
    {
        // The tests count on these tables being empty at the start of a case. Many read back with
        // no WHERE clause and expect a single row, and ids such as 740, 741, 750 and 760 are used
        // by more than one test. A table that a new test writes to belongs in this list.
        startCase({"M_INSIDENT1", "M_INSIDENT2", "M_INSIDENT3", "M_INSIDENT4", "M_INSIDENT5",
                   "M_EMAIL", "K_SYSTEM_AUDIT", "M_SECURE_ADDENDUMS"});
        // These globals outlive a case, so each one that a test changes is put back here;
        // otherwise a renamed near miss or an ignored investigation would carry over into the next
        // case. Level 2 is the ordinary level: at level 1 a user with no role may open secure
        // files, which would blur the role cases in secureViewers.
        NearMissRenamed = false;
        GlobalParams->NearMissSynonymn = "Close Call";
        GlobalParams->IgnoreNearMissInves12Flag = false;
        GlobalParams->OICADDFlag = false;
        GlobalParams->ViewAddendumFlag = false;
        SecurityLevel = 2;
    }

    // Qt Test runs init and cleanup around every data row, not just around every test function,
    // and runs cleanup after a failed case as well.
    void cleanup() { endCase(); }

    // The pages and groups of each type, the type shown and the annexure choice.
    void layoutByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("typeText");
        QTest::addColumn<QString>("injury");
        QTest::addColumn<bool>("ignoreInvestigation");
        QTest::addColumn<bool>("renamed");
        QTest::addColumn<QString>("shownType");
        // Captured Info 2 and 3, event group, investigation pages, type groups,
        // injury group, physical defect and Panel11, Panel11's contents, annexure.
        QTest::addColumn<QString>("shown");

        QTest::newRow("first aid") << 2 << "First Aid"
                                   << "" << false << false << "First Aid"
                                   << "2-EITIDC-";
        QTest::newRow("non-disabling") << 3 << "Non-Disabling Injury"
                                       << "" << false << false << "Non-Disabling Injury"
                                       << "2-EIT-DCA";
        QTest::newRow("disabling") << 5 << "Disabling Injury"
                                   << "" << false << false << "Disabling Injury"
                                   << "2-EIT-DCA";
        QTest::newRow("near miss") << 4 << "Near Miss"
                                   << "" << false << false << "Near Miss"
                                   << "---I-----";
        // The switch takes away the one part that a plain near miss still shows, so no letter is
        // left. It then also matters that the investigator is not started on a page whose tab has
        // gone.
        QTest::newRow("near miss, investigation ignored") << 4 << "Near Miss"
                                                          << "" << true << false << "Near Miss"
                                                          << "---------";
        // The new name changes more than the caption. A near miss of the same type 4 gains the
        // injury group, GroupBox16 and the contents of Panel11, so its pattern goes from ---I-----
        // to ---I-IDC-.
        QTest::newRow("near miss renamed") << 4 << "Close Call"
                                           << "" << false << true << "Close Call"
                                           << "---I-IDC-";
        QTest::newRow("motor vehicle") << 6 << "Motor Vehicle Accident"
                                       << "" << false << false << "Motor Vehicle"
                                       << "-3EI-IDC-";
        // With the injury answer N, Panel11 itself stays, since D stands for it as well, but
        // ComboBoxDis inside it is hidden, which turns the eighth place into a dash. The next row
        // is the same event with Y and gets the C back.
        QTest::newRow("environment, nobody hurt") << 7 << "Damage"
                                                  << "N" << false << false << "Environment"
                                                  << "-3EI-ID--";
        QTest::newRow("environment, injury") << 7 << "Damage"
                                             << "Y" << false << false << "Environment"
                                             << "-3EI-IDC-";
        QTest::newRow("property, not said") << 10 << "Property"
                                            << "" << false << false << "Property"
                                            << "-3EI-IDC-";
    }

    // Reads the state of the widgets into a string of nine places and compares it in one go, so a
    // failure shows the whole layout and not just the first difference. Parts that must move
    // together are compared with each other on the way, which lets one letter answer for two
    // widgets.
    void layoutByType()
    {
        QFETCH(int, type);
        QFETCH(QString, typeText);
        QFETCH(QString, injury);
        QFETCH(bool, ignoreInvestigation);
        QFETCH(bool, renamed);
        QFETCH(QString, shownType);
        QFETCH(QString, shown);
        NearMissRenamed = renamed;
        GlobalParams->IgnoreNearMissInves12Flag = ignoreInvestigation;
        incident(700, type, "WORK PROG", "INV1", "", injury);
        TfrmUpdInsident e;
        // The checks run while the editor is open. A failing QCOMPARE inside the lambda returns
        // from the lambda only, not from the test function; Qt Test still records the failure, and
        // the lines after open are still reached.
        QVERIFY(open(e, 700, typeText, [&] {
            QCOMPARE(e.EditCapturedType->text(), shownType);
            QString seen;
            seen += tabShown(e, e.Captured2) ? "2" : "-";
            seen += tabShown(e, e.TabSheet3) ? "3" : "-";
            // Uses isHidden and not isVisible, because a group on a page that is not in front is
            // never visible, while isHidden tells only whether the widget itself was hidden.
            // GroupBoxAll and GroupBoxNearMiss exclude each other: exactly one of the two is shown
            // for each type.
            seen += !e.GroupBoxAll->isHidden() ? "E" : "-";
            QCOMPARE(e.GroupBoxNearMiss->isHidden(), !e.GroupBoxAll->isHidden());
            seen += tabShown(e, e.InvestigatorTabSheet) ? "I" : "-";
            QCOMPARE(tabShown(e, e.TabSheet1), tabShown(e, e.InvestigatorTabSheet));
            seen += !e.GroupInvesType->isHidden() ? "T" : "-";
            QCOMPARE(e.GroupOICType->isHidden(), e.GroupInvesType->isHidden());
            seen += !e.InjuryGroupBox->isHidden() ? "I" : "-";
            seen += !e.GroupBox16->isHidden() ? "D" : "-";
            QCOMPARE(e.Panel11->isHidden(), e.GroupBox16->isHidden());
            // The C needs both conditions. A combo box inside a hidden panel does not report
            // itself as hidden, so without the test on Panel11 the near miss rows would wrongly
            // get a C.
            seen += !e.Panel11->isHidden() && !e.ComboBoxDis->isHidden() ? "C" : "-";
            seen += !e.RadioAnnexure->isHidden() ? "A" : "-";
            QCOMPARE(seen, shown);
            // Nobody hurt: the injury details go with the explanation.
            QCOMPARE(e.PanelInjuryDetails->isHidden(), injury == "N");
            // The investigator starts on a page whose tab is shown.
            QVERIFY(tabShown(e, e.PageControl->currentWidget()));
            QCOMPARE(e.windowTitle(), QString("Incident"));
        }));
    }

    // Who may change what, by role, loaded status and view-only.
    void rights_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("viewOnly");
        // Re-assign, investigation, committee, official, escalate, investigator's
        // update, official's update, costs, "Yes" radio; then the start page.
        QTest::addColumn<QString>("may");
        QTest::addColumn<QString>("page");

        // The nine places are R I C O E U X C Y, with a dash for what is refused. RIC-EU-CY
        // therefore lets the investigator re-assign, edit the investigation and the committee
        // block, escalate, use the investigator's update, enter costs and tick Yes, but neither
        // edit the official's block nor use the official's update.
        QTest::newRow("investigator, open") << "INV1"
                                            << "CAPTURED" << false << "RIC-EU-CY"
                                            << "InvestigatorTabSheet";
        QTest::newRow("official, open") << "OIC1"
                                        << "CAPTURED" << false << "---O--X-Y"
                                        << "OICTabSheet";
        QTest::newRow("both, open") << "BOTH"
                                    << "WORK PROG" << false << "RICOEUXCY"
                                    << "InvestigatorTabSheet";
        // A user with no role may still edit the committee and official blocks, the costs and the
        // escalation of an open event, but gets neither of the two role updates. Such a user saves
        // through the button on the addendum page, as savesPoliceReport does with USR9.
        QTest::newRow("other, open") << "USR9"
                                     << "WORK PROG" << false << "--COE--CY"
                                     << "TabSheetCaptured1";
        QTest::newRow("investigator, pending") << "INV1"
                                               << "CLOSEDPEND" << false << "-----U-C-"
                                               << "InvestigatorTabSheet";
        QTest::newRow("official, pending") << "OIC1"
                                           << "CLOSEDPEND" << false << "------X-Y"
                                           << "OICTabSheet";
        QTest::newRow("official, closed") << "OIC1"
                                          << "CLOSED" << false << "---------"
                                          << "OICTabSheet";
        QTest::newRow("other, closed") << "USR9"
                                       << "CLOSED" << false << "---------"
                                       << "TabSheetCaptured1";
    }

    // Builds a string of nine places from the enabled and read-only states, then checks the
    // controls whose state follows from one of those places or from the status. UserCode has to be
    // set before the editor opens, because the role comes from comparing it with the codes stored
    // in the event.
    void rights()
    {
        QFETCH(QString, user);
        QFETCH(QString, status);
        QFETCH(bool, viewOnly);
        QFETCH(QString, may);
        QFETCH(QString, page);
        // BOTH is not a user code but a mark for one user in both roles. The investigator is then
        // stored as inv1 while the user is INV1, so the row passes only if the comparison of codes
        // ignores letter case.
        const bool both = user == "BOTH";
        incident(710, 2, status, both ? "inv1" : "INV1", both ? "INV1" : "OIC1");
        UserCode = both ? "INV1" : user;
        TfrmUpdInsident e;
        QVERIFY(open(
            e, 710, "First Aid",
            [&] {
                EditorTest::verifyReadOnlyLook({e.EditInsName, e.EditCapturedType, e.MemoAnalysis1,
                                                e.MemoSafety, e.EditOfficialComments,
                                                e.EditLabourCost, e.MemoLabourCost,
                                                e.MemoInvesChangeType, e.Attachments->EditDesc[0]});
                QString seen;
                seen += e.GetInvestigatorButton->isEnabled() ? "R" : "-";
                // A block may mix memos, combo boxes and check boxes, which are locked in
                // different ways: texts by read-only, the others by being disabled. The letter is
                // given only when every sampled kind is open, so a block that is half locked shows
                // up as a dash.
                seen += !e.MemoAnalysis1->isReadOnly() && e.ComboLoc->isEnabled() &&
                                e.CheckDirectionsYes->isEnabled()
                            ? "I"
                            : "-";
                seen += !e.MemoSafety->isReadOnly() && e.EditSafetyDate->isEnabled() ? "C" : "-";
                seen += !e.EditOfficialComments->isReadOnly() && e.EditOfficialDate->isEnabled()
                            ? "O"
                            : "-";
                seen += e.SpeedButton4->isEnabled() ? "E" : "-";
                seen += e.InvesUpdateButton->isEnabled() ? "U" : "-";
                seen += e.OICUpdateButton->isEnabled() ? "X" : "-";
                seen += e.GroupBox21->isEnabled() && !e.EditLabourCost->isReadOnly() ? "C" : "-";
                seen += e.CheckCloseCaseYes->isEnabled() ? "Y" : "-";
                QCOMPARE(seen, may);
                QCOMPARE(e.PageControl->currentWidget()->objectName(), page);
                // The investigator's type group follows the committee block,
                // the official's the official's block (open groups only).
                QCOMPARE(e.ComboInvesChangeType->isEnabled(), seen.at(2) == 'C');
                // The official keeps this type group even after the event is closed. For OIC1 on a
                // CLOSEDPEND event the fourth place is a dash, since the comments are locked, yet
                // the combo box must be enabled. For USR9 on a CLOSED event both sides of the
                // condition are false and it must be locked.
                QCOMPARE(e.ComboOICChangeType->isEnabled(),
                         seen.at(3) == 'O' || (status.startsWith("CLOSED") && user == "OIC1"));
                // This spinner follows the status alone and not the role. INV1 on a CAPTURED event
                // has it enabled although the official's block is locked for that user.
                QCOMPARE(e.SpinButton3->isEnabled(), status != "CLOSED" && status != "CLOSEDPEND");
                // The addendum page saves for anyone who opened the event.
                QVERIFY(e.AddendumUpdateButton->isEnabled());
                QVERIFY(e.CheckCloseCaseNo->isEnabled());
            },
            viewOnly));
    }

    // View-only: every page but the addendum and the time line disabled,
    // and no "Update" button.
    void viewOnly()
    {
        incident(711, 5, "WORK PROG", "INV1", "OIC1");
        TfrmUpdInsident e;
        QVERIFY(open(
            e, 711, "Disabling Injury",
            [&] {
                QCOMPARE(e.windowTitle(), QString("Incident  --VIEW MODE ONLY"));
                for (QWidget *page :
                     {e.TabSheetCaptured1, e.Captured2, e.TabSheet3, e.InvestigatorTabSheet,
                      e.TabSheet1, e.TabSheet5, e.TabSheet2, e.OICTabSheet})
                    QVERIFY2(!page->isEnabled(), qPrintable(page->objectName()));
                QVERIFY(e.TabSheet6->isEnabled());
                QVERIFY(e.TabSheet8->isEnabled());
                // AddendumUpdateButton and SpeedButton3 belong to the addendum page, which stays
                // enabled here, so they are not switched off through their parent and need to be
                // disabled on their own. The other two lie under pages that are disabled as a
                // whole.
                for (QPushButton *b : {e.InvesUpdateButton, e.OICUpdateButton,
                                       e.AddendumUpdateButton, e.SpeedButton3})
                    QVERIFY(!b->isEnabled());
            },
            true));
    }

    // Opening: the missing part rows inserted, the loaded values shown, the
    // date rule, the total and the linked events.
    void opensEvent()
    {
        incident(712, 2, "CAPTURED", "INV2", "");
        // Takes away the one part row that incident writes, so that all four part tables are empty
        // for this event. The loop at the end expects exactly one row in each of them: a missing
        // row must be inserted at opening, and not twice.
        sql("DELETE FROM M_INSIDENT5");
        TfrmUpdInsident e;
        QVERIFY(open(e, 712, "First Aid", [&] {
            QCOMPARE(e.LabelInsInvestigator->text(), QString("INV2")); // not the site's
            QCOMPARE(e.LabelRegionDesc->text(), QString("North"));
            QCOMPARE(e.LabelSiteDesc->text(), QString("North Plant"));
            QCOMPARE(e.EditInsName->text(), QString("Ann"));
            QVERIFY(e.EditInsName->isReadOnly());
            QCOMPARE(e.EditInvestigatorDate->date(), today); // stored "  /  /"
            QVERIFY(e.RadioCeasedNo->isChecked());
            QCOMPARE(e.LabelTotalCost->text(), QString("0"));
            QCOMPARE(e.LabelParentEvent->text(), QString("No Parent"));
            QVERIFY(e.GroupSpawn->isHidden());
            QCOMPARE(e.GroupInvesType->title(), QString("Type Change (ONLY ONCE)"));
            QVERIFY(!e.IsInvestigator);
            // Cleared first, so that a name left over from an earlier help call cannot satisfy the
            // check.
            HelpFileName.clear();
            QTest::mouseClick(e.cmdHelp, Qt::LeftButton);
            QCOMPARE(HelpFileName, QString("12.TXT"));
            QTest::mouseClick(e.LabelCaseNumber, Qt::LeftButton);
            QCOMPARE(HelpFileName, QString("9.TXT"));
        }));
        for (const char *table : {"M_INSIDENT2", "M_INSIDENT3", "M_INSIDENT4", "M_INSIDENT5"})
            QCOMPARE(rows(QString("SELECT COUNT(*) FROM %1 WHERE INSIDENT_ID=712").arg(table)),
                     (QList<QStringList>{{"1"}}));
    }

    // The save by the investigator: the four rows read back, the status and
    // time line, the audit row named by the type; no notice for an
    // investigator who is not the site's default but did not change.
    void savesRows()
    {
        // INV2 is the stored investigator, but the default of NTH01 is INV1. A save that compared
        // with the site instead of with the loaded value would take this for a change and send a
        // notice, which the empty M_EMAIL below rules out. There is no official, so the action and
        // prevention memos may stay blank.
        incident(720, 2, "CAPTURED", "INV2", "");
        UserCode = "INV2";
        TfrmUpdInsident e;
        QVERIFY(open(e, 720, "First Aid", [&] {
            fillInvestigation(e);
            choose(e.ComboLocChild, "Gate");
            choose(e.ComboInsProblemChild, "Oil");
            e.MemoAnalysis1->setPlainText("slipped");
            e.EditPreventionWhom->setText("Jo");
            e.CheckDrunkennessYes->setChecked(true);
            e.MemoSafety->setPlainText("noted");
            e.EditLabourCost->setText("100");
            e.EditInjuryCost->setText("5");
            e.EditUnits->setText("3");
            e.cbRootCause->setChecked(true);
            QTest::mouseClick(e.InvesUpdateButton, Qt::LeftButton);
            QVERIFY(e.isVisible());
        }));
        // The first save moves CAPTURED to WORK PROG and turns the blank investigation date into
        // today, 2024/03/10. PersonsInvolved, ComplainantName and Rating2 were not touched and
        // must come back as inserted, which shows that the save does not lose values it only
        // loaded.
        QCOMPARE(rows("SELECT Status, Investigator, OfficialInCharge, SafetyRemarks, RootCause, "
                      "InvestigationDate, PersonsInvolved, ComplainantName, Rating2 "
                      "FROM M_INSIDENT1"),
                 (QList<QStringList>{
                     {"WORK PROG", "INV2", "", "noted", "Y", "2024/03/10", "2", "Ann", "1"}}));
        QCOMPARE(rows("SELECT ProblemDescription, ProblemDescription2, LOCATIONID, LocationID2, "
                      "Analysis1 FROM M_INSIDENT2"),
                 (QList<QStringList>{{"P1", "P1A", "L2", "L2A", "slipped"}}));
        // NULL reads back as <null> and so differs from an empty text. The untouched Directions
        // answer is stored as N, whereas the attachment slot that nobody filled stays NULL.
        QCOMPARE(rows("SELECT PreventionWhom, Drunkenness, Directions, OtherFiles1 "
                      "FROM M_INSIDENT3"),
                 (QList<QStringList>{{"Jo", "Y", "N", "<null>"}}));
        // The day count is the distance from the capture date to the first save: 2024/03/01 to
        // 2024/03/10 gives 9.
        QCOMPARE(rows("SELECT LabourCost, InjuryCost, CostUnits, CloseTime, WorkInProgressDate, "
                      "CaptureDays FROM M_INSIDENT5"),
                 (QList<QStringList>{{"100", "5", "3", "", "2024/03/10", "9"}}));
        QCOMPARE(rows("SELECT WhatWasDone, MoreDetails FROM K_SYSTEM_AUDIT"),
                 (QList<QStringList>{{"First Aid Updated", "ID: 720"}}));
        QCOMPARE(rows("SELECT COUNT(*) FROM M_EMAIL"), (QList<QStringList>{{"0"}}));
        QCOMPARE(messages->texts(), QStringList{"Updated Event."});
    }

    // What a user types in the police group is stored by the save, whoever
    // the user is; a stored report shows again and can be taken back.
    void savesPoliceReport()
    {
        incident(725, 3, "WORK PROG", "INV1", "");
        sql("UPDATE M_INSIDENT1 SET PoliceReported='Y', PoliceStation='Old Station', "
            "PoliceRefNo='CAS 1' WHERE INSIDENT_ID=725");
        incident(726, 3, "WORK PROG", "INV1", "OIC1");
        // The two users work on the same event one after the other, so USR9 has to replace what
        // OIC1 stored. The text with apostrophes would break or cut short a statement that did not
        // escape them, and it has to come back unchanged.
        for (const QString &user : {QString("OIC1"), QString("USR9")}) {
            UserCode = user;
            TfrmUpdInsident e;
            QVERIFY(open(e, 726, "Non-Disabling Injury", [&] {
                // The page must be in front first, because widgets on a page behind it are not
                // visible and cannot take the focus.
                e.PageControl->setCurrentWidget(e.Captured2);
                // The click is aimed at the round indicator near the left edge. A radio button
                // reacts only on its indicator and label, and the default point, the middle of the
                // widget, can lie to the right of a short label.
                QTest::mouseClick(e.RadioInsPoliceYes, Qt::LeftButton, {},
                                  QPoint(4, e.RadioInsPoliceYes->height() / 2));
                for (QLineEdit *edit : {e.EditInsPoliceStation, e.EditInsPoliceRefNo}) {
                    edit->setFocus();
                    edit->selectAll();
                    QTest::keyClicks(edit, user == "OIC1" ? "Sandton 'SAPS'" : "Hillbrow");
                }
                e.AddendumUpdateButton->click();
            }));
            QCOMPARE(rows("SELECT PoliceReported, PoliceStation, PoliceRefNo FROM M_INSIDENT1 "
                          "WHERE INSIDENT_ID=726"),
                     (QList<QStringList>{{"Y", user == "OIC1" ? "Sandton 'SAPS'" : "Hillbrow",
                                          user == "OIC1" ? "Sandton 'SAPS'" : "Hillbrow"}}));
        }
        UserCode = "INV1";
        TfrmUpdInsident e;
        QVERIFY(open(e, 725, "Non-Disabling Injury", [&] {
            fillInvestigation(e);
            QVERIFY(e.RadioInsPoliceYes->isChecked());
            QCOMPARE(e.EditInsPoliceStation->text(), QString("Old Station"));
            // Only the reference number is cleared. The row read back must be N, Old Station and
            // an empty number: answering No does not wipe the station by itself, and a cleared
            // field is stored as empty text over the old CAS 1.
            e.RadioInsPoliceNo->setChecked(true);
            e.EditInsPoliceRefNo->clear();
            e.InvesUpdateButton->click();
        }));
        QCOMPARE(rows("SELECT PoliceReported, PoliceStation, PoliceRefNo FROM M_INSIDENT1 "
                      "WHERE INSIDENT_ID=725"),
                 (QList<QStringList>{{"N", "Old Station", ""}}));
    }

    // Opening fills the ten slots from the event's own row and lists only
    // the event's secure files, the first one selected.
    void opensAttachments()
    {
        incident(740, 2, "WORK PROG", "INV1", "OIC1");
        incident(741, 2, "WORK PROG", "INV1", "OIC1");
        // Fills the first and the last slot, to catch an error at either end of the range, and
        // gives the fourth a description but no file. Event 741 has a slot and a secure file of
        // its own, neither of which may turn up in event 740.
        sql("INSERT INTO M_INSIDENT3 (INSIDENT_ID, OtherFiles1, OtherDesc1, OtherFiles10, "
            "OtherDesc10, OtherDesc4) VALUES (740, 'Quote.pdf', 'The quote', 'Last.doc', '', "
            "'no file yet')");
        sql("INSERT INTO M_INSIDENT3 (INSIDENT_ID, OtherFiles2) VALUES (741, 'Elsewhere.pdf')");
        StoreSecureAddendum(740, "Statement.txt", "Signed", "text");
        StoreSecureAddendum(740, "Plan.txt", "", "plan");
        StoreSecureAddendum(741, "Other.txt", "", "other");
        TfrmUpdInsident e;
        QVERIFY(open(e, 740, "First Aid", [&] {
            const TEditorAttachments *att = e.Attachments;
            EditorTest::verifyAddendumUsable(e, att);
            QCOMPARE(e.PageControl->indexOf(e.TabSheet6), 7);
            QCOMPARE(e.PageControl->tabText(7), QString("Addendum"));
            QCOMPARE(e.TabSheet6->objectName(), QString("TabSheet6"));
            QCOMPARE(e.findChild<QPushButton *>("SpeedButton3"), e.SpeedButton3);
            QCOMPARE(e.findChild<QPushButton *>("AddendumUpdateButton"), e.AddendumUpdateButton);
            // findChild compares object names exactly and with letter case, so the small g of
            // getFile2 below is part of what is checked. The numbers in the names run from 1 to
            // 10, while the arrays in TEditorAttachments run from 0 to 9: EditFile10 is
            // EditFile[9].
            for (const char *name : {"EditDesc1", "EditFile10"})
                QVERIFY(e.Panel8->findChild<QLineEdit *>(name));
            QVERIFY(e.Panel9->findChild<QPushButton *>("Show1"));
            for (const char *name : {"GetFile1", "getFile2", "Del10"})
                QVERIFY(e.Panel10->findChild<QPushButton *>(name));
            QVERIFY(e.Panel6->isAncestorOf(e.Panel8));
            QStringList files, descs, usable;
            for (int i = 0; i < 10; ++i) {
                files << att->EditFile[i]->text();
                descs << att->EditDesc[i]->text();
                QCOMPARE(att->Del[i]->isEnabled(), att->Show[i]->isEnabled());
                // Show and Del depend on the file name and not on the description. Slot 4 has only
                // a description and gets a dash, so the ten places read S--------S.
                usable << (att->Show[i]->isEnabled() ? "S" : "-");
            }
            QCOMPARE(files, QStringList({"Quote.pdf", "", "", "", "", "", "", "", "", "Last.doc"}));
            QCOMPARE(descs,
                     QStringList({"The quote", "", "", "no file yet", "", "", "", "", "", ""}));
            QCOMPARE(usable.join(""), QString("S--------S"));
            QStringList secure;
            for (int r = 0; r < att->SecureGrid->rowCount(); ++r)
                secure << att->SecureGrid->text(r, 0) + "|" + att->SecureGrid->text(r, 1);
            // Sorted before comparing, so the test does not depend on the order in which the files
            // are listed.
            secure.sort();
            QCOMPARE(secure, QStringList({"Plan.txt|", "Statement.txt|Signed"}));
            QCOMPARE(att->SelectedSecureRow, 1);
        }));
        QCOMPARE(messages->texts(), QStringList{"A secure addendum has been detected."});
    }

    // Secure files open for the event's investigator and official in charge
    // (any letter case) and for security level 1 only.
    void secureViewers_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("may");
        QTest::newRow("investigator") << "INV1" << 2 << true;
        QTest::newRow("official in charge") << "oic1" << 2 << true;
        QTest::newRow("no role") << "USR9" << 2 << false;
        QTest::newRow("no role, level 1") << "USR9" << 1 << true;
    }

    // Asks for the right directly instead of opening a file. USR9 is refused at level 2 and
    // allowed at level 1 on the same event, so the level alone can grant it, while oic1 against
    // the stored OIC1 shows that the role is matched without regard to letter case.
    void secureViewers()
    {
        QFETCH(QString, user);
        QFETCH(int, level);
        QFETCH(bool, may);
        incident(742, 2, "WORK PROG", "INV1", "OIC1");
        UserCode = user;
        SecurityLevel = level;
        TfrmUpdInsident e;
        QVERIFY(
            open(e, 742, "First Aid", [&] { QCOMPARE(e.Attachments->MaySeeSecureFiles(), may); }));
    }

    // Who may attach, show, delete and save on the "Addendum" page, by role,
    // status, view-only mode and the two switches.
    void attachmentRights_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("viewOnly");
        QTest::addColumn<bool>("officialsAttach");
        QTest::addColumn<bool>("viewAddendum");
        // Slot boxes editable, attach, show and delete of the filled slot, the
        // "Normal" page's "Update", the "Secure" page's "Update".
        QTest::addColumn<QString>("may");

        QTest::newRow("investigator, open") << "INV1"
                                            << "CAPTURED" << false << false << false << "EGSDUX";
        // An official may show and delete on an open event but not attach. The officialsAttach
        // switch in the next row adds E and G, yet it has no effect once the event is closed,
        // where the pattern stays --SDUX.
        QTest::newRow("official, open") << "OIC1"
                                        << "WORK PROG" << false << false << false << "--SDUX";
        QTest::newRow("official, open, officials attach")
            << "OIC1"
            << "WORK PROG" << false << true << false << "EGSDUX";
        QTest::newRow("investigator and official")
            << "BOTH"
            << "WORK PROG" << false << false << false << "EGSDUX";
        QTest::newRow("other, open") << "USR9"
                                     << "WORK PROG" << false << false << false << "EGSDUX";
        QTest::newRow("investigator, pending")
            << "INV1"
            << "CLOSEDPEND" << false << false << false << "--SDUX";
        QTest::newRow("official, closed, officials attach")
            << "OIC1"
            << "CLOSED" << false << true << false << "--SDUX";
        QTest::newRow("view-only") << "INV1"
                                   << "WORK PROG" << true << false << false << "------";
        // View-only mode normally takes away all six rights. The viewAddendum switch gives back
        // just one, showing a file, and never deleting or saving.
        QTest::newRow("view-only, viewing allowed")
            << "INV1"
            << "WORK PROG" << true << false << true << "--S---";
    }

    // Slot 1 is filled and slot 2 is empty, so Show[0] and Del[0] tell about the user's right
    // while Show[1] and Del[1] have to stay disabled whatever the right. Both switches are set
    // before the editor opens.
    void attachmentRights()
    {
        QFETCH(QString, user);
        QFETCH(QString, status);
        QFETCH(bool, viewOnly);
        QFETCH(bool, officialsAttach);
        QFETCH(bool, viewAddendum);
        QFETCH(QString, may);
        const bool both = user == "BOTH";
        incident(750, 2, status, both ? "inv1" : "INV1", both ? "INV1" : "OIC1");
        sql("INSERT INTO M_INSIDENT3 (INSIDENT_ID, OtherFiles1, OtherDesc1) "
            "VALUES (750, 'Quote.pdf', 'The quote')");
        UserCode = both ? "INV1" : user;
        GlobalParams->OICADDFlag = officialsAttach;
        GlobalParams->ViewAddendumFlag = viewAddendum;
        TfrmUpdInsident e;
        QVERIFY(open(
            e, 750, "First Aid",
            [&] {
                const TEditorAttachments *att = e.Attachments;
                QVERIFY(e.TabSheet6->isEnabled());
                QString seen;
                bool editable = true;
                // Goes through all twenty boxes, and one locked box is enough to lose the E. A
                // dash therefore means that not every box can be edited, rather than that each one
                // is locked. The ten attach buttons are joined in the same way for the G.
                for (int i = 0; i < 10; ++i)
                    for (const QLineEdit *box : {att->EditFile[i], att->EditDesc[i]})
                        editable = editable && box->isEnabled() && !box->isReadOnly();
                seen += editable ? "E" : "-";
                bool attach = true;
                for (const QPushButton *b : att->GetFile)
                    attach = attach && b->isEnabled();
                seen += attach ? "G" : "-";
                seen += att->Show[0]->isEnabled() ? "S" : "-";
                seen += att->Del[0]->isEnabled() ? "D" : "-";
                seen += e.AddendumUpdateButton->isEnabled() ? "U" : "-";
                seen += e.SpeedButton3->isEnabled() ? "X" : "-";
                QCOMPARE(seen, may);
                // An empty slot has nothing to show or delete.
                QVERIFY(!att->Show[1]->isEnabled());
                QVERIFY(!att->Del[1]->isEnabled());
                // Secure files are viewed under their own right.
                QVERIFY(att->SecureViewButton->isEnabled());
            },
            viewOnly));
    }

    // The slots are written with the rest of the event by the save, from
    // either "Update" of the page; a user with no role is not checked.
    void savesAttachments_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("securePage");
        QTest::newRow("investigator, normal page") << "INV1" << false;
        QTest::newRow("no role, secure page") << "USR9" << true;
    }

    // Changes one slot, empties one and fills the last, then saves from either page. The field
    // EditPreventionWhom lies outside the addendum, so finding Jo in the same row shows that these
    // buttons save the whole event and not just the slots.
    void savesAttachments()
    {
        QFETCH(QString, user);
        QFETCH(bool, securePage);
        incident(760, 2, "WORK PROG", "INV1", "");
        sql("INSERT INTO M_INSIDENT3 (INSIDENT_ID, OtherFiles1, OtherDesc1, OtherFiles2, "
            "OtherDesc2) VALUES (760, 'Quote.pdf', 'The quote', 'Gone.pdf', 'gone')");
        UserCode = user;
        TfrmUpdInsident e;
        QVERIFY(open(e, 760, "First Aid", [&] {
            // Only the investigator is held up by the location and classification checks. USR9
            // leaves both blank and must get through all the same.
            if (user == "INV1")
                fillInvestigation(e);
            TEditorAttachments *att = e.Attachments;
            att->EditDesc[0]->setText("Revised quote");
            att->EditFile[1]->clear();
            att->EditDesc[1]->clear();
            att->EditFile[9]->setText("Photo.jpg");
            att->EditDesc[9]->setText("Site photo");
            e.EditPreventionWhom->setText("Jo");
            QTest::mouseClick(securePage ? e.SpeedButton3 : e.AddendumUpdateButton, Qt::LeftButton);
        }));
        // An emptied slot is stored as empty text and not as NULL, in both its file and its
        // description. Slot 10 was never written before, so it shows that the last array entry
        // reaches the OtherFiles10 and OtherDesc10 columns.
        QCOMPARE(rows("SELECT OtherFiles1, OtherDesc1, OtherFiles2, OtherDesc2, OtherFiles10, "
                      "OtherDesc10, PreventionWhom FROM M_INSIDENT3"),
                 (QList<QStringList>{
                     {"Quote.pdf", "Revised quote", "", "", "Photo.jpg", "Site photo", "Jo"}}));
        QCOMPARE(rows("SELECT COUNT(*) FROM K_SYSTEM_AUDIT"), (QList<QStringList>{{"1"}}));
        QVERIFY(messages->texts().contains("Updated Event."));
    }

    // The checks: message, page and focus; nothing written.
    void checks_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("official");
        QTest::addColumn<QString>("fill"); // what is filled before the save
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("page");

        // The rows follow the order of the checks, each filling what the earlier ones ask for so
        // that the next gap is the one reported: location, classification, analysis, and action
        // last. The page numbers are tab indexes counted from 0, 3 for the investigation and 8 for
        // the official's comments.
        QTest::newRow("location") << "INV1"
                                  << ""
                                  << ""
                                  << "Outstanding information. (Location)" << 3;
        QTest::newRow("classification") << "INV1"
                                        << ""
                                        << "loc"
                                        << "Outstanding information. (Classification)" << 3;
        QTest::newRow("analysis once escalated")
            << "INV1"
            << "OIC1"
            << "loc,cls"
            << "Outstanding information. (What acts, Failure...)" << 3;
        QTest::newRow("action last") << "INV1"
                                     << "OIC1"
                                     << "loc,cls,a1,a2,prev"
                                     << "Outstanding information. (Action taken...)" << 3;
        // No location is filled in here either, but the one message is about the comments, so the
        // official is not held to the investigator's checks. Ticking Yes to close the case is what
        // makes the comments necessary.
        QTest::newRow("official closing without comments")
            << "OIC1"
            << "OIC1"
            << "yes"
            << "Outstanding information. (OIC Underlaying message)" << 8;
    }

    // Fills only what the row names, then calls the save itself, which does not depend on a button
    // being enabled and returns false when it refuses. The marks are looked up as parts of the
    // text, so a new one must not contain, or be contained in, another.
    void checks()
    {
        QFETCH(QString, user);
        QFETCH(QString, official);
        QFETCH(QString, fill);
        QFETCH(QString, message);
        QFETCH(int, page);
        incident(730, 3, "WORK PROG", "INV1", official);
        UserCode = user;
        TfrmUpdInsident e;
        QVERIFY(open(e, 730, "Non-Disabling Injury", [&] {
            if (fill.contains("loc"))
                choose(e.ComboLoc, "Yard");
            if (fill.contains("cls"))
                choose(e.ComboInsProblem, "Spill");
            if (fill.contains("a1"))
                e.MemoAnalysis1->setPlainText("x");
            if (fill.contains("a2"))
                e.MemoAnalysis2->setPlainText("x");
            if (fill.contains("prev"))
                e.MemoPrevention->setPlainText("x");
            if (fill.contains("yes"))
                e.CheckCloseCaseYes->setChecked(true);
            // Starts from the first page, so that ending on the expected page can only come from
            // the check having moved there.
            e.PageControl->setCurrentIndex(0);
            QVERIFY(!e.InvesUpdateButtonClick());
            QCOMPARE(e.PageControl->currentIndex(), page);
        }));
        // Compares the whole list and not just the last text: the save must stop at the first gap
        // and give one message, not one for each gap.
        QCOMPARE(messages->texts(), QStringList{message});
        QCOMPARE(rows("SELECT Status FROM M_INSIDENT1"), (QList<QStringList>{{"WORK PROG"}}));
        QCOMPARE(rows("SELECT COUNT(*) FROM K_SYSTEM_AUDIT"), (QList<QStringList>{{"0"}}));
    }

    // A near miss whose investigation pages are hidden asks nothing of them;
    // captured texts, an empty time among them, are written back unchanged.
    void hiddenInvestigationNotChecked()
    {
        // With OIC1 as official, the investigator would otherwise be asked for location,
        // classification, analysis and more. Nothing is filled in and the save must still return
        // true, since the user could not reach those pages.
        GlobalParams->IgnoreNearMissInves12Flag = true;
        incident(731, 4, "CAPTURED", "INV1", "OIC1");
        TfrmUpdInsident e;
        QVERIFY(open(e, 731, "Near Miss", [&] {
            QCOMPARE(e.PageControl->currentWidget(), e.TabSheet5);
            QVERIFY(e.InvesUpdateButtonClick());
        }));
        // The new status proves that the save did write, and TimeOfIncident is still NULL after
        // it. An empty time must not be turned into empty text or midnight on the way through the
        // editor.
        QCOMPARE(rows("SELECT Status, TimeOfIncident, ComplainantName FROM M_INSIDENT1"),
                 (QList<QStringList>{{"WORK PROG", "<null>", "Ann"}}));
    }

    // The one-time type change by the investigator and the official.
    void typeChange_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("invesChoice");
        QTest::addColumn<QString>("oicChoice");
        QTest::addColumn<QString>("stored"); // ComplaintType, TypeInvesChange, TypeOICChange

        // The stored text is the new type, then the former type as kept by the investigator's
        // change, then the one kept by the official's. Going from 2 to Disabling Injury gives 5,2
        // and leaves the last one NULL. Choosing the type the event already has gives 5,5, so it
        // uses up the one change too.
        QTest::newRow("first aid to disabling") << 2 << "Disabling Injury"
                                                << ""
                                                << "5,2,<null>";
        QTest::newRow("first aid to non-disabling") << 2 << "Non Disabling Injury"
                                                    << ""
                                                    << "3,2,<null>";
        QTest::newRow("non-disabling to first aid") << 3 << "First Aid"
                                                    << ""
                                                    << "2,3,<null>";
        QTest::newRow("the same type still counts") << 5 << "Disabling Injury"
                                                    << ""
                                                    << "5,5,<null>";
        QTest::newRow("typed text ignored") << 2 << "Broken leg"
                                            << ""
                                            << "2,<null>,<null>";
        // Both changes are made in one save. The official's choice decides the new type, 3, and
        // both columns keep 2, the type that was loaded, not the 5 the investigator asked for in
        // between.
        QTest::newRow("both: the official's wins") << 2 << "Disabling Injury"
                                                   << "Non Disabling Injury"
                                                   << "3,2,2";
    }

    // One user holds both roles, so both groups can be filled before a single save. The four memos
    // are needed because an event with an official in charge demands them from its investigator.
    // The text is set with setEditText so that words outside the list, such as Broken leg, can be
    // tried as well.
    void typeChange()
    {
        QFETCH(int, type);
        QFETCH(QString, invesChoice);
        QFETCH(QString, oicChoice);
        QFETCH(QString, stored);
        incident(740, type, "WORK PROG", "INV1", "INV1"); // both roles
        TfrmUpdInsident e;
        QVERIFY(open(e, 740, "First Aid", [&] {
            fillInvestigation(e);
            for (QTextEdit *m : {e.MemoAnalysis1, e.MemoAnalysis2, e.MemoPrevention, e.MemoAction})
                m->setPlainText("x");
            e.ComboInvesChangeType->setEditText(invesChoice);
            e.MemoInvesChangeType->setPlainText("wrong at capture");
            e.ComboOICChangeType->setEditText(oicChoice);
            e.MemoOICChangeType->setPlainText("official says");
            QVERIFY(e.InvesUpdateButtonClick());
        }));
        // The join finds a row only because opening the event inserted the missing M_INSIDENT3
        // row. If there is no row at all, value(0) gives an empty list, and the comparison fails
        // with a readable difference where at(0) would stop the program.
        QCOMPARE(rows("SELECT ComplaintType, TypeInvesChange, TypeOICChange FROM M_INSIDENT1 "
                      "JOIN M_INSIDENT3 ON M_INSIDENT1.INSIDENT_ID = M_INSIDENT3.INSIDENT_ID")
                     .value(0)
                     .join(','),
                 stored);
    }

    // At the next opening a used group is locked and shows the former type;
    // after the official's change the investigator's group is open again.
    void usedTypeGroups()
    {
        incident(741, 5, "WORK PROG", "INV1", "");
        // A value of 2 means the investigator's change was used and the type was First Aid before.
        // The 0 in TypeOICChange counts as not used, so the investigator's group is still shown as
        // locked.
        sql("INSERT INTO M_INSIDENT3 (INSIDENT_ID, TypeInvesChange, TypeInvesMemo, "
            "TypeOICChange) VALUES (741, 2, 'wrong at capture', 0)");
        {
            TfrmUpdInsident e;
            QVERIFY(open(e, 741, "Disabling Injury", [&] {
                QVERIFY(!e.ComboInvesChangeType->isEnabled());
                QCOMPARE(e.ComboInvesChangeType->currentText(), QString("First Aid"));
                QVERIFY(e.MemoInvesChangeType->isReadOnly());
                QCOMPARE(e.MemoInvesChangeType->toPlainText(), QString("wrong at capture"));
                QCOMPARE(e.GroupInvesType->title(), QString("Type was changed from..."));
            }));
        }
        // Now the official has changed the type as well, from 3. That frees the investigator's
        // group, which comes back empty and enabled with its own title, while the official's group
        // is locked and shows the former type. A second editor is used because the groups are set
        // at opening; the first has been destroyed at the end of its block.
        sql("UPDATE M_INSIDENT3 SET TypeOICChange=3 WHERE INSIDENT_ID=741");
        TfrmUpdInsident e;
        QVERIFY(open(e, 741, "Disabling Injury", [&] {
            QVERIFY(e.ComboInvesChangeType->isEnabled());
            QCOMPARE(e.ComboInvesChangeType->currentText(), QString(""));
            QCOMPARE(e.GroupInvesType->title(), QString("Type Change (OIC CHANGED IT)"));
            QVERIFY(!e.ComboOICChangeType->isEnabled());
            QCOMPARE(e.ComboOICChangeType->currentText(), QString("Non Disabling Injury"));
        }));
    }

    // "Unhappy with Investigation. ": the official cleared, the investigator
    // told why, the official not notified.
    void sendBack()
    {
        incident(750, 2, "WORK PROG", "INV2", "OIC1");
        UserCode = "OIC1";
        TfrmUpdInsident e;
        QVERIFY(open(e, 750, "First Aid", [&] {
            // The tick turns an ordinary save by the official into a send-back. OfficialInCharge
            // is emptied while the comments stay, and the one mail goes to INV2 with those
            // comments as the reason. The exact count of one shows that OIC1 gets none.
            e.CheckUnhappy->setChecked(true);
            e.EditOfficialComments->setPlainText("Dig deeper");
            QTest::mouseClick(e.OICUpdateButton, Qt::LeftButton);
        }));
        QCOMPARE(rows("SELECT Status, OfficialInCharge, OfficialComments FROM M_INSIDENT1"),
                 (QList<QStringList>{{"WORK PROG", "", "Dig deeper"}}));
        const QList<QStringList> mail = rows("SELECT TOADDRESS, BODY FROM M_EMAIL");
        QCOMPARE(mail.size(), 1);
        QCOMPARE(mail.at(0).at(0), QString("inv2@example.org"));
        QVERIFY2(mail.at(0).at(1).contains("Dig deeper"), qPrintable(mail.at(0).at(1)));
    }

    // Notices go to a changed investigator or official only.
    void notices()
    {
        incident(751, 2, "WORK PROG", "INV2", "");
        UserCode = "INV2";
        TfrmUpdInsident e;
        QVERIFY(open(e, 751, "First Aid", [&] {
            fillInvestigation(e);
            // The escalation below gives the event an official in charge before it is saved, and
            // from then on the save also asks for these four memos. Without them
            // InvesUpdateButtonClick would return false.
            for (QTextEdit *m : {e.MemoAnalysis1, e.MemoAnalysis2, e.MemoPrevention, e.MemoAction})
                m->setPlainText("x");
            // The handler has to be set up before the click. The click opens a modal dialog and
            // does not return until that is closed, so a handler set up after it would never get a
            // turn.
            TestSupport::whenModal([&](QDialog *) {
                QCOMPARE(frmFindUser->EditUser->text(), QString("OIC1")); // the site manager
                frmFindUser->ProfGrid1->setCurrentCell(0, 0);
                frmFindUser->BitBtn1Click();
            });
            QTest::mouseClick(e.SpeedButton4, Qt::LeftButton);
            QCOMPARE(e.LabelOfficial->text(), QString("OIC1"));
            QCOMPARE(e.LabelOfficial2->text(), QString("OIC1"));
            QCOMPARE(e.LabelEscalationDate->text(), QString("2024/03/10"));
            QVERIFY(e.InvesUpdateButtonClick());
        }));
        QCOMPARE(rows("SELECT OfficialInCharge FROM M_INSIDENT1"), (QList<QStringList>{{"OIC1"}}));
        QCOMPARE(rows("SELECT EsculationDate FROM M_INSIDENT5"),
                 (QList<QStringList>{{"2024/03/10"}}));
        // Only the official is new, so there is one mail. INV2 is not the default investigator of
        // the site but was already stored, and so gets nothing.
        QCOMPARE(rows("SELECT TOADDRESS FROM M_EMAIL"), (QList<QStringList>{{"oic1@example.org"}}));
    }

    // "Investigator": another site's investigator saves the event at once,
    // tells the new investigator and closes the editor.
    void reassignment()
    {
        incident(790, 2, "WORK PROG", "INV1", "");
        TfrmUpdInsident e;
        // Starts as true, so that a lambda that stops early on a failed check cannot pass for a
        // closed editor. It is read inside the lambda because the editor may be closed anyway once
        // open has returned.
        bool stillOpen = true;
        QVERIFY(open(e, 790, "First Aid", [&] {
            EditorTest::whenSouthSiteChosen();
            // No location or classification has been filled in, yet the event is saved at once.
            // Region, site and investigator move together to STH, STH01 and INV2, and the message
            // about the save must come before the one about the re-assignment.
            QTest::mouseClick(e.GetInvestigatorButton, Qt::LeftButton);
            TestSupport::drainModalChecks();
            QCOMPARE(e.LabelSiteDesc->text(), QString("South Depot"));
            stillOpen = e.isVisible();
        }));
        QVERIFY(!stillOpen);
        QCOMPARE(rows("SELECT Region, Site, Investigator FROM M_INSIDENT1"),
                 (QList<QStringList>{{"STH", "STH01", "INV2"}}));
        QCOMPARE(rows("SELECT TOADDRESS FROM M_EMAIL"), (QList<QStringList>{{"inv2@example.org"}}));
        QCOMPARE(messages->texts().first(), QString("Updated Event."));
        QCOMPARE(messages->texts().last(), QString("Re-Assigned to a NEW Investigator."));
    }

    // "Find Employee": the chosen person's names on OK, nothing on cancel.
    void findEmployee()
    {
        incident(760, 2, "WORK PROG", "INV1", "");
        TfrmUpdInsident e;
        QVERIFY(open(e, 760, "First Aid", [&] {
            e.EditActionWhom->setText("kept");
            // The finder is one shared form, used again for each call, so a tick from an earlier
            // search would narrow the next one. It is set here on purpose, and the handler checks
            // that opening the form has cleared it.
            frmFindEmployee->CheckArtisans->setChecked(true);
            TestSupport::whenModal([&](QDialog *d) {
                QVERIFY(!frmFindEmployee->CheckArtisans->isChecked());
                d->reject();
            });
            QTest::mouseClick(e.Button1, Qt::LeftButton);
            QCOMPARE(e.EditActionWhom->text(), QString("kept"));

            // Runs the finder as a user would: surname, search, first row, OK. Button1 served the
            // action field and Button2 serves the prevention field, so the name must land in the
            // field of the button that was pressed.
            TestSupport::whenModal([&](QDialog *) {
                frmFindEmployee->EditSurname->setText("USR9sur");
                frmFindEmployee->Button1Click();
                frmFindEmployee->ProfGrid1->setCurrentCell(0, 0);
                frmFindEmployee->BitBtn1Click();
            });
            QTest::mouseClick(e.Button2, Qt::LeftButton);
            QCOMPARE(e.EditPreventionWhom->text(), QString("USR9first USR9sur"));
        }));
    }

    // In a closed event: a spinner still moves its disabled picker but the
    // official's date spinner is locked; a captured memo still opens in the
    // enlarged view and takes back its text.
    void fieldHelpers()
    {
        incident(770, 6, "CLOSED", "INV1", "");
        TfrmUpdInsident e;
        QVERIFY(open(e, 770, "Motor Vehicle Accident", [&] {
            QVERIFY(!e.EditInvestigatorDate->isEnabled());
            // The stored date is blank, so the picker starts at today and one click must move it
            // on by exactly a year. The spinner works even though its picker is disabled, unlike
            // SpinButton3, which is locked with the event.
            QTest::mouseClick(e.findChild<QWidget *>("SpinButton1Up"), Qt::LeftButton);
            QCOMPARE(e.EditInvestigatorDate->date(), today.addYears(1));
            QVERIFY(!e.SpinButton3->isEnabled());

            QString caption;
            TestSupport::whenModal([&](QDialog *d) {
                caption = d->windowTitle();
                frmShowMemo->MemoDisplay->setPlainText("ten years on the press");
                d->accept();
            });
            // The double click goes to the viewport, because a QTextEdit receives its mouse events
            // there and not on the outer frame.
            QTest::mouseDClick(e.MemoInsExperience->viewport(), Qt::LeftButton);
            TestSupport::drainModalChecks();
            QCOMPARE(caption, QString("Large View for -- Experience on Process."));
            QCOMPARE(e.MemoInsExperience->toPlainText(), QString("ten years on the press"));
        }));
    }

    // The DAS request body, line by line, with empty fields keeping their headings.
    void dasBody()
    {
        // Needs no editor and no database, since the body is built from the fields alone. The
        // causes hold a line break and must come out as two lines. Reason, prevention, action and
        // remarks are left empty and add no line of their own, so that only the heading and its
        // underline remain.
        TIncidentDasFields f;
        f.CaseNumber = "NTH01770";
        f.Official = "OIC1";
        f.Investigator = "INV1";
        f.Causes = "one\ntwo";
        f.OfficialComments = "fine";
        const QStringList expected{"This originated from the Rendak Module.",
                                   "",
                                   "Case Number is: NTH01770",
                                   "Official In Charge: OIC1",
                                   "",
                                   "Here is some details.",
                                   "Investigator: INV1",
                                   "",
                                   "Investigator Causes:",
                                   "====================",
                                   "one",
                                   "two",
                                   "",
                                   "Investigator Reason:",
                                   "====================",
                                   "",
                                   "Investigator Prevention:",
                                   "========================",
                                   "",
                                   "Investigator Action:",
                                   "====================",
                                   "",
                                   "Commitee Remarks:",
                                   "=================",
                                   "Official In Charge: OIC1",
                                   "====================",
                                   "",
                                   "Official In Charge Comments:",
                                   "============================",
                                   "fine",
                                   "",
                                   "",
                                   ""};
        QCOMPARE(IncidentDasBody(f), expected);
    }

    // The spawn hands over the person and the near-miss details, not the surname.
    void spawnHandOver()
    {
        incident(780, 4, "WORK PROG", "INV1", "");
        sql("UPDATE M_INSIDENT1 SET ComplainantTitle='Ms', ComplainantTel='011', "
            "ComplainentEmail='ann@example.org' WHERE INSIDENT_ID=780");
        sql("INSERT INTO M_INSIDENT4 (INSIDENT_ID, IncidentDetails) VALUES (780, 'Near the gate')");
        TfrmUpdInsident e;
        QVERIFY(open(e, 780, "Near Miss", [&] {
            // Reads the hand-over from LastSpawn on the editor. The name Ann comes from incident
            // and the title, telephone and mail from the UPDATE above, while Details is taken from
            // the M_INSIDENT4 row. The parent id is passed on as text.
            QTest::mouseClick(e.BitBtn20, Qt::LeftButton);
            const TSpawnHandOver &h = e.LastSpawn;
            QCOMPARE(h.ParentId, QString("780"));
            QCOMPARE(h.Name, QString("Ann"));
            QCOMPARE(h.Title, QString("Ms"));
            QCOMPARE(h.Tel, QString("011"));
            QCOMPARE(h.Email, QString("ann@example.org"));
            QCOMPARE(h.Details, QString("Near the gate"));
            QVERIFY(h.Company.isEmpty() && h.Address.isEmpty() && h.Station.isEmpty());
            QVERIFY(e.GroupSpawn->isHidden()); // still no child listed
        }));
    }

    // Another workstation changed a field this user changed too: the save
    // stores nothing and names the field; the other's change stays.
    void otherWorkstationsSave()
    {
        // Hides the investigation pages, so that no check on a missing location can refuse the
        // save first; the refusal seen below is then the one about the changed field.
        GlobalParams->IgnoreNearMissInves12Flag = true;
        incident(735, 4, "CAPTURED", "INV1", "OIC1");
        TfrmUpdInsident e;
        QVERIFY(open(e, 735, "Near Miss", [&] {
            e.EditInsName->setText("Cy");
            // Plays the other workstation by changing the row behind the open editor. The editor
            // loaded Ann, the table now holds Bo and the user typed Cy, so all three differ. The
            // message has to show the stored value and then the typed one.
            sql("UPDATE M_INSIDENT1 SET ComplainantName='Bo' WHERE INSIDENT_ID=735");
            QVERIFY(!e.InvesUpdateButtonClick());
            QVERIFY2(
                messages->lastText().contains(QString::fromUtf8("\"Name\": \"Bo\" \u2192 \"Cy\"")),
                qPrintable(messages->lastText()));
        }));
        // The status is still CAPTURED, though a save that goes through moves it to WORK PROG.
        // Together with the missing audit row, this shows that the refusal covers the whole event
        // and not just the one field.
        QCOMPARE(rows("SELECT Status, ComplainantName FROM M_INSIDENT1"),
                 (QList<QStringList>{{"CAPTURED", "Bo"}}));
        QCOMPARE(rows("SELECT COUNT(*) FROM K_SYSTEM_AUDIT"), (QList<QStringList>{{"0"}}));
    }

    void twoWorkstations_data() { EditorTest::twoWorkstationsData(true, true, true); }

    // Two workstations on one incident: different fields both stored, the
    // same field refused and settled by taking theirs, an untouched save no
    // stop, the official's send-back kept through taking theirs, the values
    // every save writes over NULL.
    void twoWorkstations()
    {
        // The steps are in the shared EditorTest code, which is given the form class, the mode of
        // the row and the names in this structure. The queries have no WHERE clause and so rely on
        // 736 being the only incident in the tables.
        QFETCH(QString, mode);
        GlobalParams->IgnoreNearMissInves12Flag = true;
        incident(736, 4, "CAPTURED", "INV1", "OIC1");
        EditorTest::TwoStations t;
        t.x = "EditInsName";
        t.selectX = "SELECT ComplainantName FROM M_INSIDENT1";
        t.namedX = "Name";
        t.y = "EditInsTel";
        t.selectY = "SELECT ComplainantTel FROM M_INSIDENT1";
        t.namedY = "Tel (Complainant Details)";
        t.location = "Yard";
        t.child = "Gate";
        t.childCode = "L2A";
        t.selectChild = "SELECT LocationID2 FROM M_INSIDENT2";
        t.selectEscalation = "SELECT EsculationDate FROM M_INSIDENT5";
        t.official = "OIC1";
        t.selectComments = "SELECT OfficialComments FROM M_INSIDENT1";
        t.selectOfficial = "SELECT OfficialInCharge FROM M_INSIDENT1";
        t.sentBackTo = "inv1@example.org";
        // Incident leaves these columns unset, so each value here is one that a save puts in place
        // of NULL. A box that was not ticked becomes N, the counterpart of the Y that savesRows
        // gets for cbRootCause, and FirstAid becomes empty text.
        t.definite = {{"M_INSIDENT1.FirstAid", ""},
                      {"M_INSIDENT1.RootCause", "N"},
                      {"M_INSIDENT1.Workmans", "N"},
                      {"M_INSIDENT3.Reckless", "N"}};
        EditorTest::twoWorkstations<TfrmUpdInsident>(*messages, mode, 736, "Near Miss", t);
    }

    void closeAsksOnlyAfterAChange_data() { EditorTest::closeQuestionData(); }

    // The close question only after a real change, also over NULL columns.
    void closeAsksOnlyAfterAChange()
    {
        QFETCH(bool, nulls);
        GlobalParams->IgnoreNearMissInves12Flag = true;
        // With nulls, only the id, type, status and case number are given, so the other fields are
        // loaded from NULL. What the editor shows in place of a NULL must not count as a change by
        // the user. The other row gives the same test an event with ordinary values and an injury.
        if (nulls)
            sql("INSERT INTO M_INSIDENT1 (INSIDENT_ID, ComplaintType, Status, CaseNo) VALUES "
                "(737, 4, 'CAPTURED', 'NTH01737')");
        else
            incident(737, 4, "WORK PROG", "INV1", "OIC1", "Y");
        EditorTest::closeAsksOnlyAfterAChange<TfrmUpdInsident>(
            *messages, 737, "Near Miss",
            {"RadioPreview1", "RadioPrint", "RadioEmail", "RadioAnnexure"}, "BitBtn1",
            "EditInsTel");
    }
};

// Makes the main function with an application object, which the widgets need, and runs the private
// slots in the order in which they are declared. The class with Q_OBJECT sits in a .cpp file, so
// the generated .moc has to be included below it, where the class is already known.
QTEST_MAIN(TestIncidentEditor)
#include "tst_incidenteditor.moc"
