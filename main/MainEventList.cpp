/*
 * Builds the event list page and turns the state of its widgets into the filter that fills the
 * grid. BuildEventListTab lets the helper builders create the widgets and then connects those they
 * leave unconnected. A click on an event type is stored in EventTypeFilter and the SubTypeFilter
 * members, while the status, date, case, location and classification widgets are read only when
 * RefreshEvents asks CurrentEventFilter for a snapshot. Changing one of those widgets therefore
 * leaves the grid as it is until a refresh runs. SelectedRow is shared by the grid's signals and
 * RefreshEvents and counts from 1, with 0 for no row.
 */
#include "main/Main.h"

#include "data/DataMod.h"
#include "data/kGlobalVariables.h"
#include "forms/base/PageBuild.h"
#include "main/CaptureHelpers.h"
#include "main/CapturePages.h"
#include "main/EventListFilters.h"
#include "platform/core/guard.h"
#include "platform/gui/colours.h"
#include "platform/gui/dialogkeys.h"
#include "services/DetermineType.h"
#include "services/LookupSupport.h"
#include "services/ZoneSiteSelect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using PageBuild::named;

// The event list tab: its filters, the event-type choice and the list.

void TfrmMain::BuildEventListTab()
{
    // The page fits a 1024-pixel screen across: the filters sit close to
    // the page's sides and to each other, so the legend and the buttons stay
    // in view without scrolling sideways.
    auto *listLayout = new QVBoxLayout(TabAmendInsident);
    listLayout->setContentsMargins(0, 3, 0, 3);
    pActionEvent = new QFrame(TabAmendInsident);
    pActionEvent->setObjectName(QStringLiteral("pActionEvent"));
    pActionEvent->setAutoFillBackground(true);
    // The group boxes fill columns 0 to 3 and span rows 0 and 1, and the filter bar lies under
    // them in row 2. A new group box needs a free column here and a wider span for the bar.
    auto *filters = new QGridLayout(pActionEvent);
    filters->setContentsMargins(4, 4, 4, 4);
    // These calls must come before the connects below, which use the button pointers the builders
    // set.
    BuildStatusFilters(filters);
    BuildDateFilter(filters);
    BuildEventTypeFilter(filters);
    BuildFilterBar(filters);
    // Column 4 holds no widget. Giving it the stretch makes it take the spare width, so the group
    // boxes stay packed to the left.
    filters->setColumnStretch(4, 1);
    listLayout->addWidget(pActionEvent);
    BuildEventGrid(listLayout);

    // The three buttons share one refresh that hands over the whole filter. The "Run" button
    // beside the dates also passes the case number, and the one beside the case number also passes
    // the dates.
    auto refresh = [this] { RefreshEvents(); };
    connect(Button15, &QPushButton::clicked, this, refresh);
    connect(Button9, &QPushButton::clicked, this, refresh);
    // Enter in the case box runs its filter, as its "Run" button does.
    Platform::searchOnEnter(EditCaseNumber, Button9);
    connect(BitBtn18, &QPushButton::clicked, this, refresh);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmMain::BitBtn1Click);
    connect(SelectZoneButton, &QPushButton::clicked, this, &TfrmMain::SelectZoneButtonClick);
    // The row a user picks; a sort or a new fill forgets it.
    connect(InsidentGrid, &Platform::RowGrid::currentCellChanged, this,
            [this](int row) { SelectedRow = row >= 0 ? row + 1 : 0; });
    // A press on the cell that is already current does not change the current cell, so the signal
    // above stays silent. This one sets SelectedRow again after a sort or a refresh has put it to
    // 0. Grid row 0 is stored as 1.
    connect(InsidentGrid, &Platform::RowGrid::cellPressed, this,
            [this](int row) { SelectedRow = row + 1; });
    // Sorting moves events to other rows, so a row number kept from before would point to a
    // different event.
    connect(InsidentGrid, &Platform::RowGrid::sortStarting, this, [this] { SelectedRow = 0; });
}

// The status choices and whose events are shown, the first two columns.
void TfrmMain::BuildStatusFilters(QGridLayout *filters)
{
    gbStatus = named(new QGroupBox(QStringLiteral("Status"), pActionEvent), "gbStatus");
    auto *statusLayout = new QVBoxLayout(gbStatus);
    statusLayout->setContentsMargins(4, 4, 4, 4);
    RadioButton1 = named(new QRadioButton(QStringLiteral("Show only CAPTURED Events"), gbStatus),
                         "RadioButton1");
    RadioButton2 = named(new QRadioButton(QStringLiteral("Show only WORK IN PROGRESS"), gbStatus),
                         "RadioButton2");
    RadioButton3 =
        named(new QRadioButton(QStringLiteral("Show CAPTURED and WORK IN PROG"), gbStatus),
              "RadioButton3");
    RadioButton4 = named(new QRadioButton(QStringLiteral("Show Only CLOSED Events"), gbStatus),
                         "RadioButton4");
    RadioButton5 =
        named(new QRadioButton(QStringLiteral("Show ALL Events"), gbStatus), "RadioButton5");
    // The radios exclude each other because they share gbStatus as parent. The pair in
    // gbLevel1User has its own parent and so forms a separate choice.
    for (QRadioButton *radio :
         {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5}) {
        statusLayout->addWidget(radio);
        connect(radio, &QRadioButton::clicked, this, &TfrmMain::StatusRadioClick);
    }
    // The page starts with captured and unfinished events. A tick set from code raises no clicked
    // signal, so StatusRadioClick does not run here.
    RadioButton3->setChecked(true);
    filters->addWidget(gbStatus, 0, 0, 2, 1);

    auto *whose = new QVBoxLayout;
    gbLevel1User =
        named(new QGroupBox(QStringLiteral("User Actions"), pActionEvent), "gbLevel1User");
    auto *levelLayout = new QVBoxLayout(gbLevel1User);
    levelLayout->setContentsMargins(4, 4, 4, 4);
    // Neither radio is ticked here. CurrentEventFilter looks at Level1All alone, so with no tick
    // the filter asks for the user's own actions, as it does with Level1Current.
    Level1All = named(new QRadioButton(QStringLiteral("Show ALL Users's Actions"), gbLevel1User),
                      "Level1All");
    Level1Current = named(new QRadioButton(QStringLiteral("Show ONLY your Actions"), gbLevel1User),
                          "Level1Current");
    levelLayout->addWidget(Level1All);
    levelLayout->addWidget(Level1Current);
    connect(Level1All, &QRadioButton::clicked, this, &TfrmMain::StatusRadioClick);
    connect(Level1Current, &QRadioButton::clicked, this, &TfrmMain::StatusRadioClick);
    whose->addWidget(gbLevel1User);
    // The two check boxes are not connected to anything here; a change to them counts from the
    // next refresh.
    CheckShowDeleted =
        named(new QCheckBox(QStringLiteral("Show Only Deleted Events"), pActionEvent),
              "CheckShowDeleted");
    CheckSiteManager =
        named(new QCheckBox(QStringLiteral("Site Manager View"), pActionEvent), "CheckSiteManager");
    whose->addWidget(CheckShowDeleted);
    whose->addWidget(CheckSiteManager);
    filters->addLayout(whose, 0, 1, 2, 1);
}

void TfrmMain::BuildDateFilter(QGridLayout *filters)
{
    auto *dates = new QGroupBox(QStringLiteral("Date Filter (From -- To)"), pActionEvent);
    auto *datesLayout = new QGridLayout(dates);
    datesLayout->setContentsMargins(4, 4, 4, 4);
    CheckFilterDates =
        named(new QCheckBox(QStringLiteral("Use Date Filter"), dates), "CheckFilterDates");
    datesLayout->addWidget(CheckFilterDates, 0, 0, 1, 3);
    // Builds one row of the date box: caption, picker and year stepper. The picker is the return
    // value and the stepper goes out through the reference year, so one call sets both members.
    // The click handlers copy the picker pointer because they outlive this function, whose locals
    // the outer lambda only refers to.
    auto datePicker = [&](const char *name, const char *stepper, const QString &caption, int row,
                          TYearStepper *&year) {
        auto *picker = named(new QDateTimeEdit(dates), name);
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
        year = named(new TYearStepper(dates), stepper);
        // A year back or forward; 29 February becomes 28 February.
        connect(year->UpButton, &QToolButton::clicked, picker,
                [picker] { picker->setDate(picker->date().addYears(1)); });
        // Stepping down and up again does not always return to the same day: 2024/02/29 goes down
        // to 2023/02/28, and from there up to 2024/02/28.
        connect(year->DownButton, &QToolButton::clicked, picker,
                [picker] { picker->setDate(picker->date().addYears(-1)); });
        datesLayout->addWidget(new QLabel(caption, dates), row, 0);
        datesLayout->addWidget(picker, row, 1);
        datesLayout->addWidget(year, row, 2);
        return picker;
    };
    FilterDateFrom =
        datePicker("FilterDateFrom", "SpinButton13", QStringLiteral("From Date"), 1, SpinButton13);
    FilterDateTo =
        datePicker("FilterDateTo", "SpinButton14", QStringLiteral("To Date"), 2, SpinButton14);
    Button15 = named(new QPushButton(QStringLiteral("Run"), dates), "Button15");
    datesLayout->addWidget(Button15, 3, 1);
    filters->addWidget(dates, 0, 2, 2, 1);
}

// The event type labels and pictures; a click chooses the type.
void TfrmMain::BuildEventTypeFilter(QGridLayout *filters)
{
    // The group itself can be clicked as well as the labels in it: its own click clears the type
    // choice, theirs make one.
    GroupBox10 = named(new TClickGroup(QStringLiteral("Event Type"), pActionEvent), "GroupBox10");
    auto *types = new QGridLayout(GroupBox10);
    types->setContentsMargins(4, 4, 4, 4);
    auto typeLabel = [&](const char *name, const char *caption) {
        return named(new TClickLabel(QLatin1String(caption), GroupBox10), name);
    };
    auto picture = [&](const char *name, int typeCode) {
        auto *image = named(new TClickLabel(GroupBox10), name);
        image->setPixmap(EventTypePicture(typeCode));
        return image;
    };
    // The numbers in the captions are display text and not the filter codes. "1. Audit Finding"
    // chooses code 9, "2. Complaints" code 1 and "7. Maintenance" code 10; the bindType calls
    // below hold the real mapping.
    Label82 = typeLabel("Label82", "1. Audit Finding");
    Label42 = typeLabel("Label42", "2. Complaints");
    Label73 = typeLabel("Label73", "3. Damage");
    Label43 = typeLabel("Label43", "4. Injuries");
    Label45 = named(new TClickLabel(QStringLiteral("5. NearMiss"), GroupBox10), "Label45");
    Label74 = typeLabel("Label74", "6. Theft / Loss");
    Label36 = typeLabel("Label36", "7. Maintenance");
    Label44 = typeLabel("Label44", "3. Non-Disability Injury");
    Label46 = typeLabel("Label46", "5. Disability Injury");
    Label72 = typeLabel("Label72", "6. Motor Vehicle Accident");
    // These three get no cell in typeRows, but they must exist, since bindType and
    // ColourTypeLabels use their pointers.
    for (QLabel *hidden : {static_cast<QLabel *>(Label44), static_cast<QLabel *>(Label46),
                           static_cast<QLabel *>(Label72)})
        hidden->hide();
    // The number selects the picture and can differ from the filter code bound below. Image7,
    // Image8 and Image21 show pictures 7, 6 and 10 but all choose filter 7, and Image1 shows
    // picture 11 but chooses filter 10.
    Image10 = picture("Image10", 9);
    Image2 = picture("Image2", 1);
    Image7 = picture("Image7", 7);
    Image8 = picture("Image8", 6);
    Image21 = picture("Image21", 10);
    Image3 = picture("Image3", 2);
    Image4 = picture("Image4", 3);
    Image6 = picture("Image6", 5);
    Image5 = picture("Image5", 4);
    Image9 = picture("Image9", 8);
    Image1 = picture("Image1", 11);
    // One inner list for each grid row, the label first and its pictures after it. The longest has
    // four widgets, which is why the check box below spans four columns, and the seven lists fill
    // rows 0 to 6, which puts it in row 7.
    const QList<QList<QWidget *>> typeRows = {{Label82, Image10},
                                              {Label42, Image2},
                                              {Label73, Image7, Image8, Image21},
                                              {Label43, Image3, Image4, Image6},
                                              {Label45, Image5},
                                              {Label74, Image9},
                                              {Label36, Image1}};
    for (int row = 0; row < typeRows.size(); ++row) {
        for (int column = 0; column < typeRows.at(row).size(); ++column)
            types->addWidget(typeRows.at(row).at(column), row, column == 0 ? 0 : column);
    }
    cbRefreshOnEventTypeChange = named(
        new QCheckBox(QStringLiteral("Refresh grid when selecting an event type"), GroupBox10),
        "cbRefreshOnEventTypeChange");
    types->addWidget(cbRefreshOnEventTypeChange, int(typeRows.size()), 0, 1, 4);
    // The handler keeps its own copy of the code, as it runs long after this function has
    // returned.
    auto bindType = [this](TClickLabel *label, int code) {
        connect(label, &TClickLabel::Clicked, this,
                [this, code] { Platform::guarded([this, code] { SelectEventTypeFilter(code); }); });
    };
    bindType(Label42, 1);
    bindType(Image2, 1);
    for (TClickLabel *l : {Label43, Image3, Image4, Image6})
        bindType(l, 2);
    bindType(Label44, 3);
    // The downcast holds only because Label45 is created as a TClickLabel above. With a plain
    // QLabel there, the connection would be undefined behaviour.
    bindType(static_cast<TClickLabel *>(Label45), 4);
    bindType(Image5, 4);
    bindType(Label46, 5);
    bindType(Label72, 6);
    for (TClickLabel *l : {Label73, Image7, Image8, Image21})
        bindType(l, 7);
    bindType(Label74, 8);
    bindType(Image9, 8);
    bindType(Label82, 9);
    bindType(Image10, 9);
    bindType(Label36, 10);
    bindType(Image1, 10);
    connect(GroupBox10, &TClickGroup::Clicked, this,
            [this] { Platform::guarded([this] { GroupBox10Click(); }); });
    filters->addWidget(GroupBox10, 0, 3, 2, 1);
}

// Zone/site, case number, location and classification, under the filters.
void TfrmMain::BuildFilterBar(QGridLayout *filters)
{
    auto *bottom = new QHBoxLayout;
    SelectZoneButton = named(new QPushButton(QStringLiteral("Select Zone/Site"), pActionEvent),
                             "SelectZoneButton");
    bottom->addWidget(SelectZoneButton);
    auto *caseBox = new QGroupBox(QStringLiteral("Filter on CASE number"), pActionEvent);
    auto *caseLayout = new QHBoxLayout(caseBox);
    caseLayout->addWidget(new QLabel(QStringLiteral("Enter Case"), caseBox));
    EditCaseNumber = named(new QLineEdit(caseBox), "EditCaseNumber");
    // Every family's case number column has this width.
    Lookup::limitToColumn(EditCaseNumber, "M_COMPLAINT.CaseNo");
    caseLayout->addWidget(EditCaseNumber);
    Button9 = named(new QPushButton(QStringLiteral("Run"), caseBox), "Button9");
    caseLayout->addWidget(Button9);
    bottom->addWidget(caseBox);
    bottom->addWidget(new QLabel(QStringLiteral("Location:"), pActionEvent));
    cbFilterLocation = named(new QComboBox(pActionEvent), "cbFilterLocation");
    bottom->addWidget(cbFilterLocation);
    bottom->addWidget(new QLabel(QStringLiteral("Classification:"), pActionEvent));
    cbFilterClassification = named(new QComboBox(pActionEvent), "cbFilterClassification");
    bottom->addWidget(cbFilterClassification);
    BitBtn18 = named(new QPushButton(QStringLiteral("&Refresh events"), pActionEvent), "BitBtn18");
    bottom->addWidget(BitBtn18);
    BitBtn1 = named(new QPushButton(QStringLiteral("Apply"), pActionEvent), "BitBtn1");
    BitBtn1->setToolTip(QStringLiteral("Apply Filter"));
    BitBtn1->hide();
    bottom->addWidget(BitBtn1);
    bottom->addStretch(1);
    // Row 2 lies below the two rows the group boxes span, and the bar runs across their four
    // columns.
    filters->addLayout(bottom, 2, 0, 1, 4);
}

// The list and the buttons under it.
void TfrmMain::BuildEventGrid(QVBoxLayout *listLayout)
{
    InsidentGrid = named(new Platform::RowGrid(TabAmendInsident), "InsidentGrid");
    listLayout->addWidget(InsidentGrid, 1);
    auto *bar = new QHBoxLayout;
    DeleteButton = named(new QPushButton(QStringLiteral("Flag Event as Deleted"), TabAmendInsident),
                         "DeleteButton");
    fnUpd = named(new QPushButton(QStringLiteral("Update"), TabAmendInsident), "fnUpd");
    fnUpd->setToolTip(QStringLiteral("Update Selected Record"));
    Button16 = named(new QPushButton(QStringLiteral("Calculate rating status"), TabAmendInsident),
                     "Button16");
    EventsTakenButton =
        named(new QPushButton(QStringLiteral("Events Taken by User"), TabAmendInsident),
              "EventsTakenButton");
    ReportButton =
        named(new QPushButton(QStringLiteral("Reports"), TabAmendInsident), "ReportButton");
    PrintCaptureFormButton =
        named(new QPushButton(QStringLiteral("Print Capture Form"), TabAmendInsident),
              "PrintCaptureFormButton");
    // A hidden button takes no room in the bar but keeps its position and its click connection, so
    // showing it is enough to bring it into use.
    for (QPushButton *hidden : {EventsTakenButton, ReportButton, PrintCaptureFormButton})
        hidden->hide();
    bar->addWidget(fnUpd);
    bar->addWidget(Button16);
    bar->addStretch(1);
    bar->addWidget(DeleteButton);
    bar->addWidget(EventsTakenButton);
    bar->addWidget(ReportButton);
    bar->addWidget(PrintCaptureFormButton);
    connect(fnUpd, &QPushButton::clicked, this, &TfrmMain::fnUpdClick);
    connect(Button16, &QPushButton::clicked, this, &TfrmMain::Button16Click);
    connect(DeleteButton, &QPushButton::clicked, this, &TfrmMain::DeleteButtonClick);
    connect(EventsTakenButton, &QPushButton::clicked, this, &TfrmMain::EventsTakenButtonClick);
    connect(ReportButton, &QPushButton::clicked, this, &TfrmMain::ReportButtonClick);
    connect(PrintCaptureFormButton, &QPushButton::clicked, this,
            &TfrmMain::PrintCaptureFormButtonClick);
    // Double click and Enter lead to the same handler, so a change there covers mouse and keyboard
    // alike.
    connect(InsidentGrid, &QAbstractItemView::doubleClicked, this, &TfrmMain::InsidentGridDblClick);
    Platform::openOnEnter(InsidentGrid, [this] { InsidentGridDblClick(); });
    listLayout->addLayout(bar);
}

// Takes a snapshot of the filter without changing anything. The result holds its own values, so
// later clicks do not alter a filter already handed to RefreshEventGrid.
EventListFilter TfrmMain::CurrentEventFilter() const
{
    EventListFilter f;
    // Type and sub-types come from members, because the dialog that sets them is shared and is
    // filled anew for the next type.
    f.EventTypeFilter = EventTypeFilter;
    f.SubTypeFilter1 = SubTypeFilter1;
    f.SubTypeFilter2 = SubTypeFilter2;
    f.SubTypeFilter3 = SubTypeFilter3;
    f.SubTypeFilter4 = SubTypeFilter4;
    f.SubTypeFilterAll = SubTypeFilterAll;
    f.UserCode = UserCode;
    f.SecurityLevel = SecurityLevel;
    f.ShowAllUsers = Level1All->isChecked();
    f.SiteManagerView = CheckSiteManager->isChecked();
    f.ShowDeleted = CheckShowDeleted->isChecked();
    // The last branch stands for RadioButton5, and would also apply if no status radio were
    // ticked.
    if (RadioButton1->isChecked())
        f.Status = EventStatusChoice::Captured;
    else if (RadioButton2->isChecked())
        f.Status = EventStatusChoice::WorkInProgress;
    else if (RadioButton3->isChecked())
        f.Status = EventStatusChoice::CapturedAndWorkInProgress;
    else if (RadioButton4->isChecked())
        f.Status = EventStatusChoice::Closed;
    else
        f.Status = EventStatusChoice::All;
    // Both dates are passed even when the date filter is off, so a reader of the filter has to
    // look at UseDates first. With the year first and zeros filled in, the texts sort in date
    // order: "2023/09/30" comes before "2023/10/01".
    f.UseDates = CheckFilterDates->isChecked();
    f.DateFrom = FilterDateFrom->date().toString(QStringLiteral("yyyy/MM/dd"));
    f.DateTo = FilterDateTo->date().toString(QStringLiteral("yyyy/MM/dd"));
    f.FilterModeZone = FilterModeZone;
    f.FilterModeZoneSite = FilterModeZoneSite;
    f.FilterZone = FilterZone;
    f.FilterSite = FilterSite;
    // The case text goes over as typed, with spaces and letter case unchanged.
    f.CaseNumberText = EditCaseNumber->text();
    // The first item is "Select All".
    if (cbFilterLocation->currentIndex() > 0)
        f.LocationDescription = cbFilterLocation->currentText();
    // An empty box has index -1 and the first item index 0. Either one leaves the description as a
    // new EventListFilter has it.
    if (cbFilterClassification->currentIndex() > 0)
        f.ClassificationDescription = cbFilterClassification->currentText();
    return f;
}

// Forgets the picked row before the fill, so the selection is gone even when the fill fails.
void TfrmMain::RefreshEvents()
{
    SelectedRow = 0;
    Platform::guarded([this] {
        // Cleared first, so that a failed refresh does not leave the result of an earlier one
        // behind.
        LastRefresh = {};
        try {
            LastRefresh = RefreshEventGrid(InsidentGrid, CurrentEventFilter());
        } catch (const KDbError &error) {
            // A database error is thrown on with the name of the task it stopped; other exceptions
            // reach Platform::guarded unchanged.
            throw error.during(QStringLiteral("The event list could not be refreshed"));
        }
    });
}

// Takes a filter code, not a picture number. Code 0 matches no label and so takes the mark off all
// of them.
void TfrmMain::ColourTypeLabels(int code)
{
    const std::pair<int, QLabel *> labels[] = {
        {1, Label42}, {2, Label43}, {3, Label44}, {4, Label45}, {5, Label46},
        {6, Label72}, {7, Label73}, {8, Label74}, {9, Label82}, {10, Label36}};
    // Red marks the chosen type; the others take the text colour of their panel.
    for (const auto &[labelCode, label] : labels) {
        // A new palette sets no colours of its own. A label that is given it as it is goes back to
        // its parent's colours, which is what removes an earlier red mark.
        QPalette p;
        if (labelCode == code)
            p.setColor(QPalette::WindowText,
                       Platform::readableOn(Qt::red, label->palette().color(QPalette::Window)));
        label->setPalette(p);
    }
}

// Asks for sub-types where the type has them, then stores the type, marks its label and, if the
// check box is ticked, refreshes. The refresh comes last because CurrentEventFilter reads the
// members set before it.
void TfrmMain::SelectEventTypeFilter(int code)
{
    // One sub-type dialog: the filter code it belongs to, its title text and up to four captions.
    // A null caption means that the radio is not used.
    struct SubTypes
    {
        int code;
        const char *type;
        const char *radios[4];
    };
    // The position of a caption decides which flag it sets: for code 8, "Theft" is SubTypeFilter1
    // and "Loss" is SubTypeFilter2. A code without an entry, such as 9, opens no dialog.
    static const SubTypes dialogs[] = {
        {1, "Complaint", {"Customer Complaint", "Other", "Supplier", "Product"}},
        {2, "Injuries", {"First Aid", "Non Disabling Injury", "Disabling Injury", nullptr}},
        {7, "Damage", {"Environment", "Motor Vehicles", "Property", nullptr}},
        {8, "Theft / Loss", {"Theft", "Loss", nullptr, nullptr}},
    };
    for (const SubTypes &d : dialogs) {
        if (d.code != code)
            continue;
        // The dialog is created on first use and then kept, so texts, ticks and visibility from
        // the last type must be set again on each opening.
        if (!frmDetermineType)
            frmDetermineType = new TfrmDetermineType;
        TfrmDetermineType &dialog = *frmDetermineType;
        dialog.LabelType->setText(QLatin1String(d.type));
        // With "all" ticked beforehand, closing the dialog without a choice means no limit on
        // sub-types.
        dialog.RadioAll->setChecked(true);
        QRadioButton *radios[] = {dialog.Radio1, dialog.Radio2, dialog.Radio3, dialog.Radio4};
        for (int i = 0; i < 4; ++i) {
            radios[i]->setText(d.radios[i] ? QLatin1String(d.radios[i]) : QString());
            radios[i]->setVisible(d.radios[i] != nullptr);
        }
        dialog.exec();
        // However the dialog was closed, its ticks count.
        SubTypeFilter1 = dialog.Radio1->isChecked();
        SubTypeFilter2 = dialog.Radio2->isChecked();
        SubTypeFilter3 = dialog.Radio3->isChecked();
        SubTypeFilter4 = dialog.Radio4->isChecked();
        SubTypeFilterAll = dialog.RadioAll->isChecked();
    }
    EventTypeFilter = code;
    ColourTypeLabels(code);
    // Without the tick the label already shows the new type while the grid still lists the old
    // one, until a refresh button is pressed.
    if (cbRefreshOnEventTypeChange->isChecked())
        RefreshEvents();
}

// Goes back to no type choice. Code 0 stands for all types, and the list in ShowTaken.cpp reads it
// the same way.
void TfrmMain::GroupBox10Click()
{
    EventTypeFilter = 0;
    ColourTypeLabels(0);
    SubTypeFilterAll = true;
    if (cbRefreshOnEventTypeChange->isChecked())
        RefreshEvents();
}

// Drops the sub-type limit but keeps the chosen type. The grid follows at the next refresh.
void TfrmMain::StatusRadioClick()
{
    SubTypeFilterAll = true;
}

// Differs from the other refresh buttons in dropping the sub-type limit first; they keep it.
void TfrmMain::BitBtn1Click()
{
    SubTypeFilterAll = true;
    RefreshEvents();
}

void TfrmMain::SelectZoneButtonClick()
{
    Platform::guarded([] {
        // Created at the first click and kept for later ones. The value exec returns is not used.
        if (!frmZoneSiteSelect)
            frmZoneSiteSelect = new TfrmZoneSiteSelect;
        frmZoneSiteSelect->exec();
    });
    // Also after a cancelled dialog.
    RefreshEvents();
}
