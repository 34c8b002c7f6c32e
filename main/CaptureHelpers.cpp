/*
 * Gives the capture pages their behaviour: finder buttons, year steppers, large views, spell
 * checks, text limits, page arrows and fields that depend on one another. InstallCaptureHelpers
 * runs the installers, which look controls up by name on the TCapturePages and attach handlers to
 * them; after that, work starts from a click or a changed value. A finder's choice comes back as
 * an optional or as a filled TEmployeeRow, and the handler writes it into the fields, leaving them
 * alone when nothing came back. The database lookups share DataWrapper->Queries[0], so they close
 * it before and after use and must not be nested. CapturePageInputs is separate and collects the
 * inputs of named pages.
 */
#include "main/CaptureHelpers.h"

#include "data/DataMod.h"
#include "data/GParm.h"
#include "forms/base/PageBuild.h"
#include "main/CapturePages.h"
#include "platform/core/clock.h"
#include "platform/core/guard.h"
#include "platform/gui/colours.h"
#include "services/CaptureProtocol.h"
#include "services/Commontrn.h"
#include "services/FindEmployee.h"
#include "services/FindRegionSite.h"
#include "services/GetMasterItem.h"
#include "services/ShowMemo.h"
#include "services/Spelling.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include <functional>

using PageBuild::leftButton;
using PageBuild::onEvent;

namespace {

// A click on an arrow picture.
void onPictureClick(QWidget *picture, std::function<void()> action)
{
    // The result tells onEvent whether the release was dealt with: false for any button but the
    // left, true once the action has run. The action is called directly, without the
    // Platform::guarded wrapper that onClick adds; the arrows that use this only switch tabs.
    onEvent(picture, QEvent::MouseButtonRelease, [action](QEvent *event) {
        if (!leftButton(event))
            return false;
        action();
        return true;
    });
}

// The required-field background, or the normal one of the field's kind.
void setRequired(QWidget *field, bool required)
{
    // Both branches work on QPalette::Base, the background behind the typed text. The role must
    // stay the same in both, or the reset would leave the required colour standing.
    if (required)
        Platform::setBackground(field, TCapturePages::RequiredColour(), QPalette::Base);
    else
        Platform::resetBackground(field, QPalette::Base);
}

// The button is also the context of the connection, so the handler goes away with it. The action
// is copied into the handler, which lets callers pass lambdas that are local to their installer.
void onClick(QAbstractButton *button, std::function<void()> action)
{
    QObject::connect(button, &QAbstractButton::clicked, button,
                     [action] { Platform::guarded(action); });
}

// --- Lookups -----------------------------------------------------------------

void installLocateButtons(TCapturePages *pages)
{
    // One row holds the names of a finder button and of the three labels it fills. The capture
    // kinds have separate labels, so a site chosen for a theft, through Button3, leaves the
    // complaint's labels untouched.
    struct Locate
    {
        const char *button, *zone, *site, *investigator;
    };
    const Locate locates[] = {
        {"Button1", "LabelComRegion", "LabelComSite", "LabelComInvestigator"},
        {"SpeedButton2", "LabelInsRegion", "LabelInsSite", "LabelInsInvestigator"},
        {"Button3", "LabelTheftRegion", "LabelTheftSite", "LabelTheftInvestigator"},
        {"SpeedButton1", "LabelAuditRegion", "LabelAuditSite", "LabelAuditInvestigator"},
        {"SpeedButton3", "LabelMaintRegion", "LabelMaintSite", "LabelMaintInvestigator"},
    };
    for (const Locate &l : locates) {
        // The labels are looked up once, at install, and the handler keeps the pointers. Labels
        // that are rebuilt later would need their button connected again.
        QLabel *zone = pages->Control<QLabel>(l.zone);
        QLabel *site = pages->Control<QLabel>(l.site);
        QLabel *investigator = pages->Control<QLabel>(l.investigator);
        onClick(pages->Control<QAbstractButton>(l.button),
                [zone, site, investigator] { LocateZoneSite(zone, site, investigator); });
    }

    // "Select Site" of an audit: the site code alone.
    QLineEdit *findingSite = pages->Control<QLineEdit>("EditFindingNumber");
    // The code goes in bare, without the >> << markers that LocateText puts around it for the
    // labels.
    onClick(pages->Control<QAbstractButton>("Button8"), [findingSite] {
        if (const auto chosen = ShowZoneSiteFinder())
            findingSite->setText(chosen->SiteCode);
    });

    // The department requesting maintenance: the site, and its manager's cell.
    QLineEdit *deptName = pages->Control<QLineEdit>("EditMaintName");
    QLineEdit *deptCell = pages->Control<QLineEdit>("EditMaintCell");
    // The site text is written before the query runs. The cell number is written only when a user
    // row with the site manager's id is fetched; otherwise that field keeps what it held.
    onClick(pages->Control<QAbstractButton>("SpeedButton4"), [deptName, deptCell] {
        const auto chosen = ShowZoneSiteFinder();
        if (!chosen)
            return;
        deptName->setText(LocateText(chosen->SiteCode, chosen->SiteDesc));
        // This is the query object FindEmployee uses too, so it is closed first, before new SQL is
        // set, and again after the fetch. Parameters and columns both count from 1: the single ?
        // is parameter 1, and Cell, the only column selected, is column 1.
        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.CloseQuery();
        q.SetSQLText(QStringLiteral("SELECT Cell FROM K_USER_V4 WHERE TheUserID = ? "));
        q.PrepareParams();
        q.BindString(1, chosen->SiteManager);
        q.Execute();
        if (q.Fetch())
            deptCell->setText(q.ColumnString(1));
        q.CloseQuery();
    });

    // The item in need of maintenance, only when one was chosen.
    QLabel *itemId = pages->Control<QLabel>("LabelItemID");
    QLabel *itemPin = pages->Control<QLabel>("LabelItemPIN");
    QLabel *itemDesc = pages->Control<QLabel>("LabelItemDesc");
    // exec() blocks until the dialog closes, and the selection is then read from the dialog's own
    // members. Any result but Accepted leaves the three labels as they were.
    onClick(pages->Control<QAbstractButton>("Button10"), [itemId, itemPin, itemDesc] {
        if (!frmGetMasterItem || frmGetMasterItem->exec() != QDialog::Accepted)
            return;
        itemId->setText(QString::number(frmGetMasterItem->SelItemID));
        itemPin->setText(frmGetMasterItem->SelPINNumber);
        itemDesc->setText(frmGetMasterItem->SelItemDesc);
    });
}

// "first second" for the person fields, "first surname" for a single name.
QString firstNames(const TEmployeeRow &e)
{
    return e.FirstName + QLatin1Char(' ') + e.SecondName;
}
QString fullName(const TEmployeeRow &e)
{
    return e.FirstName + QLatin1Char(' ') + e.Surname;
}

void installFindEmployeeButtons(TCapturePages *pages)
{
    // Joins a button to FindEmployee. Each click starts from an empty TEmployeeRow, and fill runs
    // only when a full row was read, so a cancelled search changes no field. fill is copied into
    // the handler because it is called long after this function has returned.
    auto find = [pages](const char *button, std::function<void(const TEmployeeRow &)> fill) {
        onClick(pages->Control<QAbstractButton>(button), [fill] {
            TEmployeeRow employee;
            if (FindEmployee(employee))
                fill(employee);
        });
    };
    // Unlike the label pointers of the locate buttons, these names are resolved at the moment of
    // the click. The fill lambdas capture text and date by value, since both are locals of this
    // function.
    auto text = [pages](const char *name) { return pages->Control<QLineEdit>(name); };
    auto date = [pages](const char *name) { return pages->Control<QDateTimeEdit>(name); };

    find("Button2", [text](const TEmployeeRow &e) {
        text("EditComName")->setText(firstNames(e));
        text("EditComSurname")->setText(e.Surname);
        text("EditComTitle")->setText(e.Title);
        text("EditComOccupation")->setText(e.Occupation);
        text("EditComStaffNumber")->setText(e.StaffNumber);
        text("EditComStation")->setText(e.Station);
        text("EditComTel")->setText(e.Tel);
        text("EditComCell")->setText(e.Cell);
        text("EditComEmail")->setText(e.Email);
        // The company is the installation's own, from GlobalParams, not a column of the employee
        // row. Without GlobalParams the field is emptied.
        text("EditComCompany")->setText(GlobalParams ? GlobalParams->Company : QString());
    });
    find("Button4", [text, date](const TEmployeeRow &e) {
        text("EditInsName")->setText(firstNames(e));
        text("EditInsSurname")->setText(e.Surname);
        text("EditInsTitle")->setText(e.Title);
        text("EditInsOccupation")->setText(e.Occupation);
        text("EditInsStaffNumber")->setText(e.StaffNumber);
        // No appointment date on record gives today; one that cannot be read
        // leaves the picker alone.
        if (e.DateAppointed.isEmpty() || e.DateAppointed.startsWith(QLatin1Char(' ')))
            date("EditInsDateAppointed")->setDate(Platform::Clock::today());
        else if (const QDate appointed = AppointmentDateOf(e); appointed.isValid())
            date("EditInsDateAppointed")->setDate(appointed);
        text("EditInsTel")->setText(e.Tel);
        text("EditInsCell")->setText(e.Cell);
        text("EditInsEmail")->setText(e.Email);
    });
    find("Button5", [text, date](const TEmployeeRow &e) {
        text("EditTheftName")->setText(firstNames(e));
        text("EditTheftSurname")->setText(e.Surname);
        text("EditTheftTitle")->setText(e.Title);
        text("EditTheftOccupation")->setText(e.Occupation);
        text("EditTheftStaffNumber")->setText(e.StaffNumber);
        // A missing appointment date leaves this picker alone, just as an unreadable one does,
        // because AppointmentDateOf gives an invalid date for both. The Button4 handler differs:
        // there a missing date becomes today.
        if (const QDate appointed = AppointmentDateOf(e); appointed.isValid())
            date("EditTheftDateAppointed")->setDate(appointed);
        text("EditTheftTel")->setText(e.Tel);
        text("EditTheftCell")->setText(e.Cell);
        text("EditTheftEmail")->setText(e.Email);
    });
    find("Button6", [text](const TEmployeeRow &e) {
        text("EditInsEyeWitness")->setText(e.Surname + QStringLiteral(", ") + e.FirstName);
        text("EditInsEyewitnessStaffNumber")->setText(e.StaffNumber);
        text("EditInsEyeWitnessTel")->setText(e.Tel);
    });
    find("Button7", [text](const TEmployeeRow &e) {
        // left(1) takes the initial, so the first name "Anna" is stored as "A" before the surname.
        // An empty first name gives an empty initial rather than an error.
        text("EditAuditor")->setText(e.FirstName.left(1) + QLatin1Char(' ') + e.Surname);
    });
    const std::pair<const char *, const char *> singleNames[] = {
        {"Button11", "EditInsSupervisor"},
        {"Button12", "EditInsReportedBy"},
        {"Button13", "EditInspersonInControl"},
        {"Button14", "EditIncidentRepBy"},
    };
    for (const auto &[button, field] : singleNames) {
        // The field is resolved into an ordinary variable first, because the handler needs
        // something it can capture by value and keep after the loop has moved on.
        QLineEdit *edit = text(field);
        find(button, [edit](const TEmployeeRow &e) { edit->setText(fullName(e)); });
    }
}

// --- Year steppers, enlarged views, spell checks -------------------------------

void installYearSteppers(TCapturePages *pages)
{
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
        {"SpinButton15", "EditMaintDate"},
    };
    // Pickers are fetched as QDateTimeEdit, the base class of QDateEdit, so both kinds can stand
    // in the table.
    for (const auto &[stepper, picker] : steppers)
        InstallYearStepper(pages->Control<TYearStepper>(stepper),
                           pages->Control<QDateTimeEdit>(picker));
}

void installLargeViews(TCapturePages *pages)
{
    // The fields are named without regard to their class, as they may be rich or plain text edits;
    // InstallLargeView tells them apart. The captions pass through QLatin1String, so they must
    // stay within Latin-1.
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
        {"MemoStolenLost", "Large View for -- Describe what was stolen or lost."},
    };
    for (const auto &[field, caption] : views)
        InstallLargeView(pages->Control<QWidget>(field), QLatin1String(caption));
}

void installSpellButtons(TCapturePages *pages)
{
    // Two fields of the large-view table, MemoComProblem and MemoMaintProblem, have no row here. A
    // new long-text field therefore has to be entered in each table separately.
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
        {"BitBtn16", "MemoInsExperience"},
    };
    for (const auto &[button, field] : buttons)
        InstallSpellButton(pages->Control<QAbstractButton>(button), pages->Control<QWidget>(field));
}

void installTextLimits(TCapturePages *pages)
{
    // QTextEdit and QPlainTextEdit are unrelated below QAbstractScrollArea, so two searches are
    // needed. findChildren goes through the whole tree, but only fields that exist at this moment
    // get a limit.
    QList<QWidget *> fields;
    for (QTextEdit *edit : pages->findChildren<QTextEdit *>())
        fields << edit;
    for (QPlainTextEdit *memo : pages->findChildren<QPlainTextEdit *>())
        fields << memo;
    for (QWidget *field : std::as_const(fields)) {
        // The limit is read from a property set on the field itself. A field without it yields an
        // invalid variant, which toInt turns into 0, and 0 means no limit.
        const int limit = field->property("maxLength").toInt();
        if (limit > 0)
            InstallTextLimit(field, limit);
    }
}

// --- Page arrows ----------------------------------------------------------------

void installPageArrows(TCapturePages *pages)
{
    QTabWidget *capture = pages->pgCapture;
    QTabWidget *investigation = pages->pgInvestigation;
    // The incident kind is read from its radio button at each click, so the arrows follow a choice
    // changed after installation.
    auto family = [pages](const char *radio) {
        return pages->Control<QRadioButton>(radio)->isChecked();
    };
    auto page = [pages](const char *name) { return pages->Control<QWidget>(name); };

    onPictureClick(pages->Control<QWidget>("Image28"),
                   [capture, page] { capture->setCurrentWidget(page("TabComplaint2")); });
    onPictureClick(pages->Control<QWidget>("Image22"), [=] {
        // The damage route depends on whether TabInsident2 is shown. With the tab visible, a
        // damage capture goes to TabInsident2 and its first sheet, and PanelHide later leads on to
        // TabInsident3; with it hidden, this arrow jumps straight to TabInsident3. Injuries take
        // the first route without the test, and with none of the three radios checked the click
        // does nothing.
        const bool investigationShown =
            capture->isTabVisible(capture->indexOf(page("TabInsident2")));
        if (family("RadioInjuries") || (family("RadioDamage") && investigationShown)) {
            capture->setCurrentWidget(page("TabInsident2"));
            investigation->setCurrentWidget(page("TabSheet1"));
        } else if (family("RadioDamage")) {
            capture->setCurrentWidget(page("TabInsident3"));
        } else if (family("RadioNearMiss")) {
            capture->setCurrentWidget(page("TabNearMiss"));
        }
    });
    onPictureClick(pages->Control<QWidget>("Image23"), [=] {
        if (family("RadioInjuries") || family("RadioDamage"))
            investigation->setCurrentWidget(page("TabSheet2"));
    });
    // Only a damage capture goes on from here to TabInsident3; for an injury the click has no
    // effect.
    onPictureClick(pages->Control<QWidget>("PanelHide"), [=] {
        if (family("RadioDamage"))
            capture->setCurrentWidget(page("TabInsident3"));
    });
}

// --- Dependent fields -------------------------------------------------------------

void installDependentFields(TCapturePages *pages)
{
    // The complaint address: at most five lines.
    auto *address = pages->Control<QPlainTextEdit>("MemoComAddress");
    // The flag is on the heap because the handler outlives this function and its captures are
    // read-only; through the shared pointer it can still be changed. Pasting seven lines sets it,
    // the cut fires textChanged again, and that inner call returns at once instead of cutting
    // within the cut.
    auto cutting = std::make_shared<bool>(false);
    QObject::connect(address, &QPlainTextEdit::textChanged, address, [address, cutting] {
        if (*cutting)
            return; // the cut itself changes the text
        *cutting = true;
        LimitMemoToFiveLines(address);
        *cutting = false;
    });

    // The complaint type: a supplier must be mailed, so its address is required.
    auto *type = pages->Control<QComboBox>("ComboInEx");
    auto *person = pages->Control<QGroupBox>("GroupBox2");
    auto *email = pages->Control<QLineEdit>("EditComEmail");
    auto typeChange = [type, person, email] {
        const bool supplier = type->currentText() == QLatin1String("Supplier");
        person->setTitle(supplier ? QStringLiteral("Supplier Details")
                                  : QStringLiteral("Complainant Details"));
        setRequired(email, supplier);
    };
    QObject::connect(type, &QComboBox::currentTextChanged, type, typeChange);
    auto *maintType = pages->Control<QComboBox>("ComboMaintInEx");
    QObject::connect(maintType, &QComboBox::currentTextChanged, maintType, typeChange);
    // Called once by hand, since no signal is sent for the text the combo already shows. Title and
    // required colour then agree with it from the start.
    typeChange();

    // Internal / External: an outsider is no employee, and needs a company.
    auto *internal = pages->Control<QRadioButton>("RadioInternal");
    auto *findEmployee = pages->Control<QWidget>("Button2");
    auto *company = pages->Control<QLineEdit>("EditComCompany");
    // Both effects follow the one radio: internal enables the employee search and clears the
    // company's required colour, external does the opposite. toggled is sent on unchecking as well
    // as checking, so RadioExternal needs no connection here.
    auto inExChange = [internal, findEmployee, company] {
        findEmployee->setEnabled(internal->isChecked());
        setRequired(company, !internal->isChecked());
    };
    // Toggled, so a radio set by the program acts as a click would.
    QObject::connect(internal, &QRadioButton::toggled, internal, inExChange);
    inExChange();

    // "Employee Ceased work": the ceased date and time only when it did.
    auto *ceasedYes = pages->Control<QRadioButton>("RadioCeasedYes");
    const QList<QWidget *> ceased{pages->Control<QWidget>("EditInsDateCeased"),
                                  pages->Control<QWidget>("SpinButton5"),
                                  pages->Control<QWidget>("EditInsTimeCeased")};
    // The list is captured by value, so date, stepper and time are always switched together.
    // Disabling leaves their values in place.
    auto ceasedChange = [ceasedYes, ceased] {
        for (QWidget *w : ceased)
            w->setEnabled(ceasedYes->isChecked());
    };
    QObject::connect(ceasedYes, &QRadioButton::toggled, ceasedYes, ceasedChange);
    ceasedChange();

    // "Non Of Above" asks for an explanation; it stays until the next reset.
    const std::pair<const char *, std::pair<const char *, const char *>> explained[] = {
        {"ComboInsBodyPart", {"MemoBodyPart", "BitBtn10"}},
        {"ComboInsEffect", {"MemoEffect", "BitBtn9"}},
    };
    for (const auto &[comboName, shown] : explained) {
        auto *combo = pages->Control<QComboBox>(comboName);
        QWidget *memo = pages->Control<QWidget>(shown.first);
        QWidget *note = pages->CaptionOf(memo);
        QWidget *spell = pages->Control<QWidget>(shown.second);
        // The handler only ever shows widgets. Choosing another entry afterwards returns early and
        // leaves the explanation visible, so text already typed is not hidden from the user.
        QObject::connect(combo, &QComboBox::currentTextChanged, combo,
                         [memo, note, spell](const QString &text) {
                             if (text != QLatin1String("Non Of Above"))
                                 return;
                             for (QWidget *w : {memo, note, spell}) {
                                 // CaptionOf may find no caption for the memo; the test lets the
                                 // memo and its spell button appear all the same.
                                 if (w)
                                     w->show();
                             }
                         });
    }
}

} // namespace

QString LocateText(const QString &code, const QString &description)
{
    // Nothing chosen leaves the label empty rather than showing bare markers.
    if (code.isEmpty() && description.isEmpty())
        return QString(QLatin1String(""));
    // Code "12" with description "Depot" gives ">>12<< Depot". If just one of the two is empty,
    // the markers are still written.
    return QStringLiteral(">>") + code + QStringLiteral("<< ") + description;
}

std::optional<TRegionSiteChoice> ShowZoneSiteFinder()
{
    // A finder form that does not exist is reported as no choice, so callers have one case to test
    // rather than two.
    if (!frmFindRegionSite)
        return std::nullopt;
    return frmFindRegionSite->Choose();
}

void LocateZoneSite(QLabel *zone, QLabel *site, QLabel *investigator)
{
    // The finder's values are taken whatever way it was closed, unless its
    // lists could not be read at all.
    const auto chosen = ShowZoneSiteFinder();
    if (!chosen)
        return;
    // A choice with an empty code and description empties the label through LocateText, while a
    // missing choice has already returned above and leaves all three labels standing.
    zone->setText(LocateText(chosen->RegionCode, chosen->RegionDesc));
    site->setText(LocateText(chosen->SiteCode, chosen->SiteDesc));
    investigator->setText(chosen->Investigator);
}

// Runs in two steps: the finder yields only a user id, then the full record is read by that id.
// The row is written only after a successful fetch, so on false the caller's row is unchanged.
bool FindEmployee(TEmployeeRow &row)
{
    if (!frmFindEmployee)
        return false;
    // The form's controls must exist before CheckArtisans is touched. Unticking it on each call
    // keeps a filter left from an earlier search out of this one.
    frmFindEmployee->EnsureBuilt();
    frmFindEmployee->CheckArtisans->setChecked(false);
    const std::optional<TEmployeeChoice> chosen = frmFindEmployee->Choose();
    if (!chosen)
        return false;
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    q.SetSQLText(QStringLiteral("SELECT * FROM K_USER_V4 WHERE THEUSERID=?"));
    q.PrepareParams();
    q.BindString(1, chosen->UserId);
    q.Execute();
    // The chosen user may no longer be found in K_USER_V4; the query is closed on this path too,
    // so it is left free for its next user.
    if (!q.Fetch()) {
        q.CloseQuery();
        return false;
    }
    // With SELECT * the numbers are positions in K_USER_V4 itself, counted from 1. Inserting or
    // reordering columns there would shift values into the wrong fields without any error, so
    // these numbers must be changed along with it.
    row.Surname = q.ColumnString(4);
    row.FirstName = q.ColumnString(5);
    row.SecondName = q.ColumnString(6);
    row.Email = q.ColumnString(10);
    row.Station = q.ColumnString(15);
    row.Title = q.ColumnString(16);
    row.Occupation = q.ColumnString(17);
    row.StaffNumber = q.ColumnString(18);
    row.Tel = q.ColumnString(19);
    row.Cell = q.ColumnString(20);
    row.DateAppointed = q.ColumnString(22);
    q.CloseQuery();
    return true;
}

QDate AppointmentDateOf(const TEmployeeRow &row)
{
    // A leading space marks a date that was left blank but still carries its separators, such as "
    // /  /  ". It counts as missing and is not passed to TextToDate.
    if (row.DateAppointed.isEmpty() || row.DateAppointed.startsWith(QLatin1Char(' ')))
        return {};
    try {
        return TextToDate(row.DateAppointed);
    } catch (const std::exception &) {
        // An unreadable date becomes an invalid QDate, so callers check isValid() and need no
        // handler of their own.
        return {};
    }
}

QDate YearStepped(const QDate &date, int years)
{
    // addYears already falls back to the month's last day.
    return date.addYears(years);
}

void InstallYearStepper(TYearStepper *stepper, QDateTimeEdit *picker)
{
    auto step = [picker](int years) { picker->setDate(YearStepped(picker->date(), years)); };
    // The picker is the context of both connections, so they end with it and a click cannot reach
    // a destroyed picker.
    QObject::connect(stepper->UpButton, &QToolButton::clicked, picker, [step] { step(1); });
    QObject::connect(stepper->DownButton, &QToolButton::clicked, picker, [step] { step(-1); });
}

void InstallLargeView(QWidget *field, const QString &caption)
{
    // QAbstractScrollArea is the common base of both text edits and the class that owns the
    // viewport. A widget of another kind is left without a large view.
    auto *area = qobject_cast<QAbstractScrollArea *>(field);
    if (!area)
        return;
    // Mouse events of a text field arrive at its viewport.
    onEvent(area->viewport(), QEvent::MouseButtonDblClick, [field, caption](QEvent *event) {
        if (!leftButton(event))
            return false;
        auto *rich = qobject_cast<QTextEdit *>(field);
        auto *plain = qobject_cast<QPlainTextEdit *>(field);
        // Read-only is tested at each double click, not at install, so a field locked later stops
        // opening the large view. False is returned so that the double click does not count as
        // handled.
        if ((rich && rich->isReadOnly()) || (plain && plain->isReadOnly()))
            return false;
        ShowFieldInLargeView(field, caption);
        return true;
    });
}

void InstallSpellButton(QAbstractButton *button, QWidget *field)
{
    // QPointer turns null when the field is destroyed, which the handler checks, as the button may
    // live longer than the field.
    QPointer<QWidget> target(field);
    onClick(button, [target] {
        if (target)
            SpellCheckField(target);
    });
}

void InstallTextLimit(QWidget *field, int maxLength)
{
    // Cuts from the end, so text inserted in the middle of a full field pushes out its last
    // characters. The removal fires textChanged again, but the nested call finds the length at the
    // limit and returns, so no flag is needed as for the address.
    auto cut = [maxLength](QTextDocument *document) {
        const int length = document->characterCount() - 1; // without the closing paragraph mark
        if (length <= maxLength)
            return;
        QTextCursor cursor(document);
        // With a limit of 5 and "abcdefg", characterCount is 8 and length 7; the cursor is
        // anchored at 5, extended to the end, and "fg" is removed.
        cursor.setPosition(maxLength);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    };
    // The check runs on changes only, so text already present when the limit is installed stays
    // until the next edit.
    if (auto *rich = qobject_cast<QTextEdit *>(field))
        QObject::connect(rich, &QTextEdit::textChanged, rich,
                         [rich, cut] { cut(rich->document()); });
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
        QObject::connect(plain, &QPlainTextEdit::textChanged, plain,
                         [plain, cut] { cut(plain->document()); });
}

void InstallCaptureHelpers(TCapturePages *pages)
{
    // Meant to run once for a TCapturePages. A second call would connect every handler again, and
    // one click on a year arrow would then move the date by two years.
    installLocateButtons(pages);
    installFindEmployeeButtons(pages);
    installYearSteppers(pages);
    installLargeViews(pages);
    installSpellButtons(pages);
    // Before the address's five-line rule, so characters are cut first.
    installTextLimits(pages);
    installPageArrows(pages);
    installDependentFields(pages);
}

QStringList CapturePageInputs(const TCapturePages *pages, const QStringList &pageNames,
                              const QString &filesTick)
{
    // GroupBox1 is searched whichever pages are named, and comes first in the list.
    QList<const QWidget *> roots{pages->GroupBox1};
    // The byte array from toLatin1 lives until the end of this statement, so the pointer stays
    // valid for the whole Control call; it must not be kept beyond it.
    for (const QString &name : pageNames)
        roots << pages->Control<QWidget>(name.toLatin1().constData());
    return CaptureInputs(roots, {filesTick});
}
