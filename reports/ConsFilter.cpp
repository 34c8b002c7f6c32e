/*
 * Collects the choices for several event reports on a tabbed form and starts those reports.
 * build() makes the widgets once and FormShow refills the lists at each showing, while Input() and
 * Choices() copy the state of the widgets into plain structs. FillConsCriteria turns such a struct
 * into the criteria of the consolidated report; the audit, classification and deleted-user buttons
 * fill their own global criteria. Criteria must be complete before a report gathers its rows,
 * since the gathering reads those globals. The lists are read through the shared Queries[0], so
 * each read has to be finished and closed before the next one starts.
 */
#include "reports/ConsFilter.h"

#include "data/DataMod.h"
#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "editors/audit_complaint_maint/MaintShelf.h"
#include "forms/base/Help.h"
#include "forms/base/StandInForms.h"
#include "platform/core/clock.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/gui/colours.h"
#include "platform/gui/fit.h"
#include "reports/AuditRep.h"
#include "reports/PrnClassification.h"
#include "reports/PrnUserDel.h"
#include "services/Commontrn.h"
#include "services/MaintenanceDue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TfrmCons *frmCons = nullptr;

namespace {

const QString NoSites = QStringLiteral("No Regions / Sites Selected");
const QString TooManySites = QStringLiteral("At most 100 sites can be selected.");
const QColor Red(255, 0, 0);

// Returns the pointer it was given, with its own type, so a widget can be created, named and
// stored in one expression. The names are not only labels: eventFilter tests them for the prefix
// "Label".
template <class T> T *named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QPushButton *button(const char *name, const QString &text)
{
    auto *b = named(new QPushButton(text), name);
    // In a dialog, Enter presses an auto-default button. Turning that off keeps Enter in one of
    // the editable combos from starting a report.
    b->setAutoDefault(false);
    return b;
}

// Editable unless told otherwise, so currentText() may be text that is in no list. An empty text
// stands for "no choice" throughout this form.
QComboBox *combo(const char *name, const QStringList &items = {}, bool editable = true)
{
    auto *c = named(new QComboBox, name);
    c->setEditable(editable);
    c->addItems(items);
    return c;
}

// One picture of the blinking cycle: a spanner whose colour runs round.
QPixmap glyph(int step)
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Each step turns the hue by 45 degrees, so eight steps close the circle and step 8 has the
    // colour of step 0. Odd steps also draw the circle one pixel smaller on each side, which makes
    // it pulse.
    g.setBrush(QColor::fromHsv((step * 45) % 360, 255, 230));
    g.setPen(Qt::black);
    g.drawEllipse(QRectF(4, 4, 24, 24).adjusted(step % 2, step % 2, -(step % 2), -(step % 2)));
    return p;
}

QPixmap typePicture(const QColor &colour)
{
    QPixmap p(20, 20);
    p.fill(colour);
    return p;
}

// The ticked rows' texts of columns a and b.
QList<QPair<QString, QString>> tickedPairs(const Platform::Grid *grid, int a, int b)
{
    QList<QPair<QString, QString>> pairs;
    for (int row = 0; row < grid->rowCount(); ++row)
        if (grid->isChecked(row, 0))
            pairs.append({grid->text(row, a), grid->text(row, b)});
    return pairs;
}

// Runs the query once and gives the same items to all the combos. Columns 1, 5 and 4 of K_USER_V4
// make up an item, so the SQL must select that table's columns in table order. FillConsCriteria
// later gets the id back through CodePart, which relies on this way of writing items.
void fillUsers(const QList<QComboBox *> &combos, const QString &sql)
{
    QStringList items;
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    q.SetSQLText(sql);
    q.PrepareParams();
    q.Execute();
    while (q.Fetch())
        items << q.ColumnString(1) + QLatin1String(" -- ") + q.ColumnString(5) + QLatin1Char(' ') +
                     q.ColumnString(4);
    q.CloseQuery();
    for (QComboBox *c : combos) {
        c->clear();
        c->addItems(items);
        // Adding items to an empty combo makes Qt select the first one. Taking the selection back
        // and clearing the text leaves the combo at "no choice"; otherwise the first user would
        // act as a filter.
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
}

// code and text are column positions counted from 1. With 1 and 2, a row "L1", "Stores" becomes
// the item "L1 -- Stores".
void fillCoded(QComboBox *c, const QString &sql, int code, int text)
{
    // Refilling is no choice of the user: the child list is emptied by the caller.
    const QSignalBlocker quiet(c);
    c->clear();
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    q.SetSQLText(sql);
    q.PrepareParams();
    q.Execute();
    QStringList items;
    while (q.Fetch())
        items << q.ColumnString(code) + QLatin1String(" -- ") + q.ColumnString(text);
    q.CloseQuery();
    c->addItems(items);
    c->setCurrentIndex(-1);
    c->setEditText(QString());
}

} // namespace

// ---------------------------------------------------------------------------

void FillConsCriteria(const ConsFilterInput &in, bool linked, TConsCriteria &k)
{
    // Each filter below is written when it is off as well, with an empty code. The caller passes a
    // global that still holds the last run, and a skipped field would bring its old value into
    // this one.
    k.LinkedOnly = linked;
    k.LocationOn = !in.Location.isEmpty();
    k.LocationCode = k.LocationOn ? CodePart(in.Location) : QString();
    // The child counts only together with its parent; a child text without a parent text is
    // ignored.
    k.LocationChildCode = k.LocationOn ? CodePart(in.LocationChild) : QString();
    k.ClassOn = !in.Class.isEmpty();
    k.ClassCode = k.ClassOn ? CodePart(in.Class) : QString();
    k.ClassChildCode = k.ClassOn ? CodePart(in.ClassChild) : QString();
    // Sets the flag and the id together, so an id is never left standing beside a flag that is
    // off.
    auto person = [](const QString &text, bool &on, QString &id) {
        on = !text.isEmpty();
        id = on ? CodePart(text) : QString();
    };
    person(in.OIC, k.OICOn, k.OICID);
    person(in.Investigator, k.InvestigatorOn, k.InvestigatorID);
    person(in.OICHoldUp, k.OICHoldUpOn, k.OICHoldUpID);
    person(in.InvestigatorHoldUp, k.InvestigatorHoldUpOn, k.InvestigatorHoldUpID);
    // Both part filters are off for the linked report, even when the form has text in them.
    k.PartNumberOn = !linked && !in.PartNumber.isEmpty();
    k.PartNumber = k.PartNumberOn ? in.PartNumber : QString();
    k.PartDescOn = !linked && !in.PartDesc.isEmpty();
    k.PartDesc = k.PartDescOn ? in.PartDesc : QString();
    k.ComplainantOn = !in.Customer.isEmpty();
    // Cleared before the look-up, so an id that is not in the table leaves both names empty while
    // ComplainantOn stays true.
    k.ComplainantSurname.clear();
    k.ComplainantName.clear();
    if (k.ComplainantOn) {
        TKAVIQuery &q = *DataWrapper->Queries[2];
        q.CloseQuery();
        q.SetSQLText(QStringLiteral("SELECT SURNAME, NAME1 FROM K_USER_V4 WHERE THEUSERID=?"));
        q.PrepareParams();
        // The criteria hold the complainant's surname and first name, and the form gives only an
        // item text, so the id in it is looked up here.
        q.BindString(1, CodePart(in.Customer));
        q.Execute();
        if (q.Fetch()) {
            k.ComplainantSurname = q.ColumnString(1);
            k.ComplainantName = q.ColumnString(2);
        }
        q.CloseQuery();
    }
    // The totals are a global outside k. Starting them over here keeps the sums of an earlier run
    // out of this one.
    FullTotals = TypeTotals{};
    k.TypeFlags = in.TypeFlags;
    // Cuts the list at MaxRegSites without a message. runConsolidated refuses a longer selection
    // before it gets here.
    k.RegSites = in.Sites.mid(0, MaxRegSites);
    k.UseDates = in.UseDates;
    // Without the date option both texts are empty, whatever the date fields on the form still
    // show.
    k.DateFrom = in.UseDates ? DateToText(in.From) : QString();
    k.DateTo = in.UseDates ? DateToText(in.To) : QString();
    k.TotalsMode = in.TotalsMode;
}

// ---------------------------------------------------------------------------

TfrmCons::TfrmCons(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmCons"));
    setWindowTitle(QStringLiteral("Consolidated Query"));
    MaintTimer = new QTimer(this);
    MaintTimer->setObjectName(QStringLiteral("MaintTimer"));
    // Eight pictures at 200 ms each give a full round in 1.6 seconds. The timer only exists from
    // here on; FormShow starts it when a maintenance item is due.
    MaintTimer->setInterval(200);
    connect(MaintTimer, &QTimer::timeout, this, &TfrmCons::MaintTimerTimer);
    // Built before the showing places the form, so it is placed at its size.
    BuildWhenNeeded([this] { EnsureBuilt(); });
}

// Called from the base class's build hook and from FormShow, whichever comes first. The flag is
// set before build(), so a call that arrives while the widgets are being made does not make them
// twice.
void TfrmCons::EnsureBuilt()
{
    if (!m_built) {
        m_built = true;
        build();
    }
}

// Makes the widgets and connects them, but reads nothing from the database. Widgets created
// without a parent get one when they are put into a layout or a tab, and are then deleted with it.
void TfrmCons::build()
{
    auto *top = new QVBoxLayout(ClientArea());
    auto *bar = new QHBoxLayout;
    Exit = button("Exit", QStringLiteral("Exit"));
    Exit->setToolTip(QStringLiteral("Close Me"));
    cmdHelp = button("cmdHelp", QStringLiteral("Help"));
    bar->addWidget(Exit);
    bar->addWidget(cmdHelp);
    bar->addStretch();
    top->addLayout(bar);
    PageControl1 = named(new QTabWidget, "PageControl1");
    top->addWidget(PageControl1);
    connect(Exit, &QPushButton::clicked, this, &QDialog::reject);
    // The help form gets its text through the global HelpFileName, so that is set before exec().
    // Without a help form the click does nothing more.
    connect(cmdHelp, &QPushButton::clicked, this, [] {
        HelpFileName = QStringLiteral("3.TXT");
        if (frmHelp)
            frmHelp->exec();
    });

    // 1. Zones and sites.
    TabSheet1 = named(new QWidget, "TabSheet1");
    auto *l1 = new QVBoxLayout(TabSheet1);
    for (const char *line : {"1. Select the Zone/Department required.",
                             "2. Load the Site/Section using the button below.",
                             "3. Select the Site/Section for reporting.",
                             "4. Go to \"Select Events\" and \"Status, Dates\" tab."})
        l1->addWidget(new QLabel(QLatin1String(line)));
    StringGridZones = named(new Platform::Grid, "StringGridZones");
    StringGridSites = named(new Platform::Grid, "StringGridSites");
    Button5 = button("Button5", QStringLiteral("Select ALL Zones"));
    Button3 = button("Button3", QStringLiteral("Load ALL sites of Selected Zones"));
    Button2 = button("Button2", QStringLiteral("Select ALL Sites"));
    l1->addWidget(StringGridZones);
    l1->addWidget(Button5);
    l1->addWidget(Button3);
    l1->addWidget(StringGridSites);
    l1->addWidget(Button2);
    PageControl1->addTab(TabSheet1, QStringLiteral("1. Select Zones and Sites"));
    connect(Button5, &QPushButton::clicked, this,
            [this] { StringGridZones->setAllChecked(0, true); });
    connect(Button2, &QPushButton::clicked, this,
            [this] { StringGridSites->setAllChecked(0, true); });
    // Button3Click reads the database, so its errors are met by guarded here, at the edge of the
    // signal.
    connect(Button3, &QPushButton::clicked, this,
            [this] { Platform::guarded([this] { Button3Click(); }); });

    // 2. Event types.
    TabSheet2 = named(new QWidget, "TabSheet2");
    auto *l2 = new QVBoxLayout(TabSheet2);
    auto *types =
        named(new QGroupBox(QStringLiteral("Type Descriptions  (RED is selected)")), "GroupTypes");
    auto *tl = new QGridLayout(types);
    // Holds the addresses of the member pointers and not their values, because the labels do not
    // exist yet: the loop below creates each one and stores it through these addresses.
    struct TypeRow
    {
        QLabel **label;
        const char *name;
        const char *caption;
        QLabel **picture;
        const char *pictureName;
    };
    const TypeRow rows[] = {
        {&LabelAudit, "LabelAudit", "1. Audit Finding", &Image10, "Image10"},
        {&LabelCust, "LabelCust", "2. Customer Complaint / Non Conformance", &Image2, "Image2"},
        {&LabelDamage, "LabelDamage", "3. Damage", &Image8, "Image8"},
        {&LabelInjury, "LabelInjury", "4. Injuries", &Image3, "Image3"},
        {&LabelNearMiss, "LabelNearMiss", "5. NearMiss", &Image5, "Image5"},
        {&LabelTheft, "LabelTheft", "6. Theft / Loss", &Image9, "Image9"},
        {&LabelAllTypes, "LabelAllTypes", "Select ALL Type Descriptions", &Image1, "Image1"}};
    int r = 0;
    // A QLabel has no clicked signal, so pictures and captions both send their events to this
    // form's eventFilter. The picture colours step by 50 degrees of hue, from 0 in the first row
    // to 300 in the seventh.
    for (const TypeRow &t : rows) {
        *t.picture = named(new QLabel, t.pictureName);
        (*t.picture)->setPixmap(typePicture(QColor::fromHsv(r * 50, 160, 220)));
        *t.label = named(new QLabel(QLatin1String(t.caption)), t.name);
        (*t.picture)->installEventFilter(this);
        (*t.label)->installEventFilter(this);
        tl->addWidget(*t.picture, r, 0);
        tl->addWidget(*t.label, r, 1);
        ++r;
    }
    l2->addWidget(types);
    PageControl2 = named(new QTabWidget, "PageControl2");
    l2->addWidget(PageControl2);
    TabAll = named(new QWidget, "TabAll");
    auto *la = new QHBoxLayout(TabAll);
    GroupLocation = named(new QGroupBox(QStringLiteral("Select Location")), "GroupLocation");
    GroupClass = named(new QGroupBox(QStringLiteral("Select Classification")), "GroupClass");
    ComboLocation = combo("ComboLocation");
    ComboLocationChild = combo("ComboLocationChild");
    ComboClass = combo("ComboClass");
    ComboClassChild = combo("ComboClassChild");
    auto *gl = new QFormLayout(GroupLocation);
    gl->addRow(QStringLiteral("Parent:"), ComboLocation);
    gl->addRow(QStringLiteral("Child:"), ComboLocationChild);
    auto *gc = new QFormLayout(GroupClass);
    gc->addRow(QStringLiteral("Parent:"), ComboClass);
    gc->addRow(QStringLiteral("Child:"), ComboClassChild);
    la->addWidget(GroupLocation);
    la->addWidget(GroupClass);
    PageControl2->addTab(TabAll, QStringLiteral("All Event Types"));
    // Fires for each change of the text, typed letters included, so the child list is read again
    // at each keystroke. The refill in fillCoded blocks this signal.
    connect(ComboLocation, &QComboBox::currentTextChanged, this, [this] {
        fillChild(ComboLocation, ComboLocationChild,
                  QStringLiteral("SELECT * FROM M_LOCATION2 WHERE LocationID=? "));
    });
    connect(ComboClass, &QComboBox::currentTextChanged, this, [this] {
        fillChild(ComboClass, ComboClassChild,
                  QStringLiteral("SELECT * FROM M_PROBLEMDESC2 WHERE ProblemCode=? "));
    });

    TabAudit = named(new QWidget, "TabAudit");
    auto *lau = new QHBoxLayout(TabAudit);
    GroupControl = named(new QGroupBox(QStringLiteral(
                             "Control System / Element   (This will only work on AUDIT Event "
                             "Results)")),
                         "GroupControl");
    auto *lc = new QVBoxLayout(GroupControl);
    CheckUseControl = named(new QCheckBox(QStringLiteral("Use This Option")), "CheckUseControl");
    ProfGridCS = named(new Platform::Grid, "ProfGridCS");
    ProfGridControl = named(new Platform::Grid, "ProfGridControl");
    Button7 = button("Button7", QStringLiteral("Select ALL Control Systems"));
    Button6 = button("Button6", QStringLiteral("Load all Elements of selected Control System"));
    Button8 = button("Button8", QStringLiteral("Select ALL Elements"));
    for (QWidget *w : std::initializer_list<QWidget *>{CheckUseControl, ProfGridCS, Button7,
                                                       Button6, ProfGridControl, Button8})
        lc->addWidget(w);
    BitBtn2 = button("BitBtn2", QStringLiteral("Run Audit Finding Report"));
    lau->addWidget(GroupControl);
    lau->addWidget(BitBtn2);
    PageControl2->addTab(TabAudit, QStringLiteral("Audit Finding"));
    // Only sets ticks; pressing the button again does not take them away.
    connect(Button7, &QPushButton::clicked, this, [this] { ProfGridCS->setAllChecked(0, true); });
    connect(Button8, &QPushButton::clicked, this,
            [this] { ProfGridControl->setAllChecked(0, true); });
    connect(Button6, &QPushButton::clicked, this,
            [this] { Platform::guarded([this] { Button6Click(); }); });

    TabComplaint = named(new QWidget, "TabComplaint");
    auto *lcm = new QFormLayout(TabComplaint);
    ComboComplaintType =
        combo("ComboComplaintType",
              {QStringLiteral("Customer"), QStringLiteral("Engineering change"),
               QStringLiteral("Supplier"), QStringLiteral("Product"), QStringLiteral("Other")});
    cbPartNumber = combo("cbPartNumber");
    cbPartDescription = combo("cbPartDescription");
    lcm->addRow(QStringLiteral("Select Type:"), ComboComplaintType);
    auto *parts = new QGroupBox(QStringLiteral("Parts"));
    auto *lp = new QFormLayout(parts);
    lp->addRow(QStringLiteral("Part Number:"), cbPartNumber);
    lp->addRow(QStringLiteral("Part Desc:"), cbPartDescription);
    lcm->addRow(parts);
    PageControl2->addTab(TabComplaint, QStringLiteral("Customer Complaint"));

    // Tab and combo come in as references to member pointers, so one call creates them and fills
    // the members. Tabs appear in the order of the calls, which is why the plain Near Miss page is
    // made between two of them.
    auto subType = [this](QWidget *&tab, const char *name, const QString &caption, QComboBox *&c,
                          const char *comboName, const QStringList &items) {
        tab = named(new QWidget, name);
        auto *l = new QFormLayout(tab);
        c = combo(comboName, items);
        l->addRow(QStringLiteral("Select Type:"), c);
        PageControl2->addTab(tab, caption);
    };
    subType(TabDamage, "TabDamage", QStringLiteral("Damage"), ComboDamageType, "ComboDamageType",
            {QStringLiteral("Environment"), QStringLiteral("Motor Vehicles"),
             QStringLiteral("Property")});
    subType(TabInjuries, "TabInjuries", QStringLiteral("Injuries"), ComboInjuriesType,
            "ComboInjuriesType",
            {QStringLiteral("First Aid"), QStringLiteral("Non Disabling Injury"),
             QStringLiteral("Disabling Injury")});
    TabNearMiss = named(new QWidget, "TabNearMiss");
    (new QVBoxLayout(TabNearMiss))
        ->addWidget(new QLabel(QStringLiteral("All Near Miss will be used")));
    PageControl2->addTab(TabNearMiss, QStringLiteral("Near Miss"));
    subType(TabTheftLoss, "TabTheftLoss", QStringLiteral("Theft / Loss"), ComboTheftLossType,
            "ComboTheftLossType", {QStringLiteral("Theft"), QStringLiteral("Loss")});
    PageControl1->addTab(TabSheet2, QStringLiteral("2. Select Event Types"));

    // 3. Status and dates.
    TabSheet3 = named(new QWidget, "TabSheet3");
    auto *l3 = new QHBoxLayout(TabSheet3);
    auto *status = new QGroupBox(QStringLiteral("Status"));
    auto *ls = new QVBoxLayout(status);
    RadioButton1 =
        named(new QRadioButton(QStringLiteral("Show only CAPTURED Events")), "RadioButton1");
    RadioButton2 =
        named(new QRadioButton(QStringLiteral("Show only WORK IN PROGRESS")), "RadioButton2");
    RadioButton3 =
        named(new QRadioButton(QStringLiteral("Show CAPTURED and WORK IN PROG")), "RadioButton3");
    RadioButton4 =
        named(new QRadioButton(QStringLiteral("Show Only CLOSED Events")), "RadioButton4");
    RadioButton5 = named(new QRadioButton(QStringLiteral("Show ALL Events")), "RadioButton5");
    // Qt makes radio buttons exclusive among those with the same parent. This group and the totals
    // group on page 4 have boxes of their own, so a choice in one leaves the other alone.
    for (QRadioButton *b : {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5})
        ls->addWidget(b);
    auto *dates = new QGroupBox(QStringLiteral("Dates"));
    auto *ld = new QFormLayout(dates);
    CheckDates = named(new QCheckBox(QStringLiteral("Use Dates")), "CheckDates");
    dtpFrom = named(new QDateEdit, "dtpFrom");
    dtpTo = named(new QDateEdit, "dtpTo");
    for (QDateEdit *d : {dtpFrom, dtpTo}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    }
    ld->addRow(CheckDates);
    ld->addRow(QStringLiteral("From:"), dtpFrom);
    ld->addRow(QStringLiteral("To:"), dtpTo);
    l3->addWidget(status);
    l3->addWidget(dates);
    PageControl1->addTab(TabSheet3, QStringLiteral("3. Status, Dates"));
    // clicked comes only from the user. Setting the box from code would not call CheckDatesClick,
    // and the date fields would keep their state.
    connect(CheckDates, &QCheckBox::clicked, this, &TfrmCons::CheckDatesClick);

    // 4. Persons and the run buttons.
    TabSheet4 = named(new QWidget, "TabSheet4");
    // Taller than a laptop screen leaves room for: the page scrolls rather
    // than squeeze its groups and buttons into each other, and puts two boxes
    // a row.
    auto *persons = new QWidget;
    auto *holder = new QVBoxLayout(TabSheet4);
    holder->setContentsMargins(0, 0, 0, 0);
    holder->addWidget(Platform::pageScrollArea(persons));
    auto *l4 = new QVBoxLayout(persons);
    auto *boxes = new QGridLayout;
    l4->addLayout(boxes);
    int boxCount = 0;
    // Fills two columns row by row: box 0 goes to row 0, column 0 and box 3 to row 1, column 1.
    // The totals box comes sixth, as number 5, and lands in row 2, column 1. The counter is a
    // local held by reference, so the lambda must not be kept beyond this function.
    auto place = [boxes, &boxCount](QGroupBox *g) {
        boxes->addWidget(g, boxCount / 2, boxCount % 2);
        ++boxCount;
    };
    auto personBox = [place](const QString &caption, QComboBox *c) {
        auto *g = new QGroupBox(caption);
        (new QVBoxLayout(g))->addWidget(c);
        place(g);
    };
    ComboCustomer = combo("ComboCustomer");
    ComboInvestigator = combo("ComboInvestigator");
    ComboOIC = combo("ComboOIC");
    ComboInvestigatorHoldUp = combo("ComboInvestigatorHoldUp");
    ComboOICHoldUp = combo("ComboOICHoldUp");
    personBox(QStringLiteral("Complainant"), ComboCustomer);
    personBox(QStringLiteral("Investigator"), ComboInvestigator);
    personBox(QStringLiteral("Official In Charge"), ComboOIC);
    personBox(QStringLiteral("Investigator (Hold Up)"), ComboInvestigatorHoldUp);
    personBox(QStringLiteral("Official In Charge (Hold Up)"), ComboOICHoldUp);
    auto *totals = new QGroupBox(QStringLiteral("Total Display"));
    auto *lt = new QVBoxLayout(totals);
    RadioFull = named(new QRadioButton(QStringLiteral("Full Total Page per page")), "RadioFull");
    RadioPage = named(new QRadioButton(QStringLiteral("Page Total per page")), "RadioPage");
    RadioRun = named(new QRadioButton(QStringLiteral("Running Total per page")), "RadioRun");
    for (QRadioButton *b : {RadioFull, RadioPage, RadioRun})
        lt->addWidget(b);
    place(totals);
    CheckCosts = named(new QCheckBox(QStringLiteral(
                           "Include Costs / Parent Details(if any) on Consodated Report")),
                       "CheckCosts");
    CheckDesc = named(new QCheckBox(QStringLiteral("Include Event Description, Costs / Parent "
                                                   "Details(if any) on Consodated Report")),
                      "CheckDesc");
    CheckCSV =
        named(new QCheckBox(QStringLiteral("Save Consolidated Report as CSV File")), "CheckCSV");
    Button4 = button("Button4", QStringLiteral("Run Consolidated Report"));
    Button9 = button("Button9", QStringLiteral("Linked Event Report"));
    Button1 = button("Button1", QStringLiteral("Run User Deleted Report"));
    for (QWidget *w : std::initializer_list<QWidget *>{CheckCosts, CheckDesc, CheckCSV, Button4,
                                                       Button9, Button1})
        l4->addWidget(w);
    auto *classBox = new QGroupBox(QStringLiteral("Classification Report"));
    auto *lcl = new QVBoxLayout(classBox);
    lcl->addWidget(new QLabel(QStringLiteral("Select Zones, Dates and Event Type")));
    Button10 = button("Button10", QStringLiteral("Run Classification Report"));
    lcl->addWidget(Button10);
    l4->addWidget(classBox);
    PageControl1->addTab(TabSheet4, QStringLiteral("4. Persons / Run Report"));
    // Connected without guarded, because these five slots call it themselves.
    connect(Button4, &QPushButton::clicked, this, &TfrmCons::Button4Click);
    connect(Button9, &QPushButton::clicked, this, &TfrmCons::Button9Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmCons::BitBtn2Click);
    connect(Button10, &QPushButton::clicked, this, &TfrmCons::Button10Click);
    connect(Button1, &QPushButton::clicked, this, &TfrmCons::Button1Click);

    // Maintenance: the due sign and the pictures of its blinking.
    tsMaintenance = named(new QWidget, "tsMaintenance");
    auto *lm = new QHBoxLayout(tsMaintenance);
    MaintShelfButton = named(new QToolButton, "MaintShelfButton");
    MaintShelfButton->setToolTip(QStringLiteral("Maintenance Shelflife"));
    MaintShelfButton->setIconSize(QSize(32, 32));
    MaintShelfButton->setIcon(glyph(0));
    lm->addWidget(MaintShelfButton);
    // These buttons stay hidden and only store pictures. SpeedButton[n] holds step n + 1, and
    // MaintTimerTimer copies one icon after another from them to the visible button.
    for (int n = 0; n < 8; ++n) {
        SpeedButton[n] = new QToolButton;
        SpeedButton[n]->setObjectName(QStringLiteral("SpeedButton%1").arg(n + 1));
        SpeedButton[n]->setIcon(glyph(n + 1));
        SpeedButton[n]->hide();
        lm->addWidget(SpeedButton[n]);
    }
    lm->addStretch();
    PageControl1->addTab(tsMaintenance, QStringLiteral("Maintenance"));
    connect(MaintShelfButton, &QToolButton::clicked, this, &TfrmCons::MaintShelfButtonClick);

    StringGridZones->setHeadings({QStringLiteral("Sel"), QStringLiteral("Zone Code"),
                                  QStringLiteral("Zone Description"),
                                  QStringLiteral("Zone Manager")});
    // The other methods address these columns by number: column 1 is the zone code and column 4
    // the site code, which Input() reads as a pair. A new column in front of them means changing
    // those calls too.
    StringGridSites->setHeadings(
        {QStringLiteral("Sel"), QStringLiteral("Zone Code"), QStringLiteral("Zone Description"),
         QStringLiteral("Zone Manager"), QStringLiteral("Site Code"),
         QStringLiteral("Site Description"), QStringLiteral("Site Manager"),
         QStringLiteral("Site Investigator")});
    ProfGridCS->setHeadings(
        {QStringLiteral("Sel"), QStringLiteral("Cntrl"), QStringLiteral("Control Description")});
    // Columns 1 and 3, the control system and the element, are the pair that Choices() passes on.
    ProfGridControl->setHeadings({QStringLiteral("Sel"), QStringLiteral("Cntrl"),
                                  QStringLiteral("Control Description"), QStringLiteral("Elem"),
                                  QStringLiteral("Element Description")});
    // Column 0 holds the tick in all four grids, which is why each appendRow in this form begins
    // with an empty text.
    for (Platform::Grid *g : {StringGridZones, StringGridSites, ProfGridCS, ProfGridControl})
        g->setCheckColumn(0);
    // Every page's tab in view.
    Platform::resizeToDesign(this, 720, 640);
    // Descriptions get room to be read; no heading is cut.
    Platform::setDesignColumnWidths(StringGridZones, {40, 70, 180, 90});
    Platform::setDesignColumnWidths(StringGridSites, {40, 70, 150, 90, 70, 150, 90, 100});
    Platform::setDesignColumnWidths(ProfGridCS, {40, 50, 220});
    Platform::setDesignColumnWidths(ProfGridControl, {40, 50, 180, 50, 220});
}

// ---------------------------------------------------------------------------

void TfrmCons::FormShow()
{
    // The lines below use the widgets at once, so they have to exist by now. A second call costs
    // nothing.
    EnsureBuilt();
    TfrmKBase::FormShow();
    // The whole reset runs in one guarded block, so an error in one of the reads also skips the
    // steps after it.
    Platform::guarded([this] {
        RadioFull->setChecked(true);
        PageControl1->setCurrentWidget(TabSheet1);
        PageControl2->setCurrentWidget(TabAll);
        dtpFrom->setDate(Platform::Clock::today());
        dtpTo->setDate(Platform::Clock::today());
        for (QComboBox *c :
             {ComboComplaintType, ComboDamageType, ComboInjuriesType, ComboTheftLossType}) {
            c->setCurrentIndex(-1);
            c->setEditText(QString());
        }
        Platform::maximize(this);

        // The sites and elements stay empty after this. They are filled by Button3Click and
        // Button6Click, from the rows the user ticks in the other two grids.
        StringGridSites->clearRows();
        ProfGridControl->clearRows();
        ProfGridCS->clearRows();
        StringGridZones->clearRows();

        cbPartNumber->clear();
        cbPartDescription->clear();
        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.CloseQuery();
        q.SetSQLText(QStringLiteral("SELECT * FROM M_COMPLAINT_PARTS"));
        q.PrepareParams();
        q.Execute();
        // Numbers and descriptions are added side by side but the two combos are not linked:
        // choosing a number does not choose its description, and each acts as a filter of its own.
        while (q.Fetch()) {
            cbPartNumber->addItem(q.ColumnString(1));
            cbPartDescription->addItem(q.ColumnString(2));
        }
        q.CloseQuery();
        // Done after the loop, since the first addItem has already made its item the current one.
        for (QComboBox *c : {cbPartNumber, cbPartDescription}) {
            c->setCurrentIndex(-1);
            c->setEditText(QString());
        }

        fillCoded(ComboLocation, QStringLiteral("SELECT * from M_LOCATION ORDER BY DESCRIPTION"), 1,
                  2);
        // The parent was refilled with its signals blocked, so fillChild has not run. The child
        // list must be emptied here, or it would still show the children of an earlier choice.
        ComboLocationChild->clear();
        fillCoded(ComboClass, QStringLiteral("SELECT * from M_PROBLEMDESC ORDER BY PROBLEMDESC"), 1,
                  2);
        ComboClassChild->clear();

        fillUsers({ComboCustomer},
                  QStringLiteral("SELECT * from K_USER_V4 ORDER BY SURNAME, NAME1, NAME2 "));
        // Two combos share the result of one query: the same people can be chosen for the normal
        // and for the hold-up role. The complainant list above has no such condition and offers
        // all users.
        fillUsers({ComboInvestigator, ComboInvestigatorHoldUp},
                  QStringLiteral("SELECT * from K_USER_V4 WHERE Investigator = 'Y' ORDER BY "
                                 "SURNAME, NAME1, NAME2 "));
        fillUsers({ComboOIC, ComboOICHoldUp},
                  QStringLiteral("SELECT * from K_USER_V4 WHERE OIC = 'Y' ORDER BY SURNAME, "
                                 "NAME1, NAME2 "));

        // q is the same Queries[0] that fillCoded and fillUsers have just used, so it has to be
        // given new SQL before it can serve the grids.
        q.CloseQuery();
        q.SetSQLText(QStringLiteral("Select * FROM M_REGION"));
        q.PrepareParams();
        q.Execute();
        while (q.Fetch())
            StringGridZones->appendRow(
                {QString(), q.ColumnString(1), q.ColumnString(2), q.ColumnString(3)});
        q.CloseQuery();
        q.SetSQLText(QStringLiteral("Select CS, Description FROM M_CS "));
        q.PrepareParams();
        q.Execute();
        while (q.Fetch())
            ProfGridCS->appendRow({QString(), q.ColumnString(1), q.ColumnString(2)});
        q.CloseQuery();

        dtpFrom->setEnabled(false);
        dtpTo->setEnabled(false);
        // The "Select ALL" label is not in this list: it is a command and not an event type, so it
        // never carries a selection.
        for (QLabel *l :
             {LabelAudit, LabelCust, LabelDamage, LabelInjury, LabelNearMiss, LabelTheft})
            setTypeColour(l, true);
        RadioButton5->setChecked(true);
        // Must follow the loop and the colours set in it, because the visible tabs are worked out
        // from the selected types.
        UpdateEventTypeTabs();

        MaintShelfButton->hide();
        if (AnyMaintenanceItemDue()) {
            MaintShelfButton->show();
            MaintTimer->start();
        }
        // isHidden() tells whether the button itself was hidden. isVisible() would also be false
        // while its page is not the current one, and the tab would then never appear.
        PageControl1->setTabVisible(PageControl1->indexOf(tsMaintenance),
                                    !MaintShelfButton->isHidden());
    });
}

void TfrmCons::changeEvent(QEvent *event)
{
    TfrmKBase::changeEvent(event);
    // ActivationChange comes both when the window gains and when it loses the focus;
    // isActiveWindow() lets only the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && GlobalParams) {
        Platform::setBackground(this, PaletteColor(QStringLiteral("BLUE"), GlobalParams->ColBlue));
        // The red is fitted to the window colour, so it is worked out again after the background
        // is set. Each label gets its present state back, and the selection does not change.
        for (QLabel *l :
             {LabelAudit, LabelCust, LabelDamage, LabelInjury, LabelNearMiss, LabelTheft})
            setTypeColour(l, TypeSelected(l));
    }
}

// Turns mouse releases on the type labels and pictures into selections. Returning true ends the
// event here; whatever does not belong to a type goes on to the base class.
bool TfrmCons::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *label = qobject_cast<QLabel *>(watched);
        // Has to be tested before the prefix below. LabelAllTypes also starts with "Label" and
        // would otherwise be toggled like a single event type.
        if (label == LabelAllTypes || label == Image1) {
            for (QLabel *l :
                 {LabelAudit, LabelCust, LabelDamage, LabelInjury, LabelNearMiss, LabelTheft})
                setTypeColour(l, true);
            if (label == LabelAllTypes) {
                UpdateEventTypeTabs();
            } else {
                GroupControl->show();
                GroupLocation->show();
                GroupClass->show();
            }
            return true;
        }
        if (label && label->objectName().startsWith(QLatin1String("Label"))) {
            TypeLabelClick(label);
            return true;
        }
        // For a widget that is not a label, the cast above gave null; labelOfPicture then returns
        // null too and the event passes on.
        if (QLabel *owner = labelOfPicture(label)) {
            TypePictureClick(owner);
            return true;
        }
    }
    return TfrmKBase::eventFilter(watched, event);
}

// Repeats the pairs of picture and label from the table in build(), so a new event type has to be
// entered in both. Image1 is left out because it belongs to no single type and is dealt with
// earlier.
QLabel *TfrmCons::labelOfPicture(const QLabel *picture) const
{
    const QPair<const QLabel *, QLabel *> pairs[] = {{Image10, LabelAudit},   {Image2, LabelCust},
                                                     {Image8, LabelDamage},   {Image3, LabelInjury},
                                                     {Image5, LabelNearMiss}, {Image9, LabelTheft}};
    for (const auto &p : pairs)
        if (picture && p.first == picture)
            return p.second;
    return nullptr;
}

void TfrmCons::setTypeColour(QLabel *label, bool selected)
{
    // Red marks a chosen type, as dark as it must be to read on the form;
    // the others take the form's text colour.
    label->setProperty("selectedType", selected);
    // A fresh palette sets no colours of its own, so a label that is not selected inherits its
    // text colour from the form.
    QPalette p;
    if (selected)
        p.setColor(QPalette::WindowText,
                   Platform::readableOn(Red, palette().color(QPalette::Window)));
    label->setPalette(p);
}

bool TfrmCons::TypeSelected(const QLabel *label) const
{
    // A label that has never been given the property yields an invalid value, which toBool() turns
    // into false: not selected.
    return label->property("selectedType").toBool();
}

void TfrmCons::TypeLabelClick(QLabel *label)
{
    setTypeColour(label, !TypeSelected(label));
    UpdateEventTypeTabs();
}

// Changes the selection as TypeLabelClick does but leaves the tabs as they are. Input() reads the
// selection and not the tabs, so the reports follow it either way.
void TfrmCons::TypePictureClick(QLabel *label)
{
    setTypeColour(label, !TypeSelected(label));
}

// Hiding a tab keeps its page and the contents of its fields. Choices() still reads the text in
// them, so a subtype chosen earlier is passed on even when its tab is no longer shown.
void TfrmCons::UpdateEventTypeTabs()
{
    GroupLocation->show();
    GroupClass->show();
    GroupControl->setVisible(TypeSelected(LabelAudit));
    auto tab = [this](QWidget *page, bool on) {
        PageControl2->setTabVisible(PageControl2->indexOf(page), on);
    };
    tab(TabAudit, TypeSelected(LabelAudit));
    tab(TabComplaint, TypeSelected(LabelCust));
    tab(TabDamage, TypeSelected(LabelDamage));
    tab(TabInjuries, TypeSelected(LabelInjury));
    tab(TabNearMiss, TypeSelected(LabelNearMiss));
    tab(TabTheftLoss, TypeSelected(LabelTheft));
    tab(TabAll, true);
}

// Works for both pairs of combos. The SQL must contain one question mark, for the parent's code,
// and give the child's code in column 2 and its text in column 3. It runs from a signal, so it
// brings its own guarded. The child's signals need no blocking, as nothing in this form is
// connected to them.
void TfrmCons::fillChild(QComboBox *parent, QComboBox *child, const QString &sql)
{
    Platform::guarded([&] {
        child->clear();
        child->setEditText(QString());
        TKAVIQuery &q = *DataWrapper->Queries[0];
        q.CloseQuery();
        q.SetSQLText(sql);
        q.PrepareParams();
        q.BindString(1, CodePart(parent->currentText()));
        q.Execute();
        QStringList items;
        while (q.Fetch())
            items << q.ColumnString(2) + QLatin1String(" -- ") + q.ColumnString(3);
        q.CloseQuery();
        child->addItems(items);
        child->setCurrentIndex(-1);
        child->setEditText(QString());
    });
}

// Ticking the box always starts with today in both fields, a range of one day. Unticking only
// disables them; their values stay, but are not used as long as the box is off.
void TfrmCons::CheckDatesClick()
{
    const bool on = CheckDates->isChecked();
    if (on) {
        dtpFrom->setDate(Platform::Clock::today());
        dtpTo->setDate(Platform::Clock::today());
    }
    dtpFrom->setEnabled(on);
    dtpTo->setEnabled(on);
}

void TfrmCons::Button3Click()
{
    // The grid is built anew, so ticks set on sites before are lost. Zones that are not ticked add
    // nothing, and with no zone ticked the grid stays empty.
    StringGridSites->clearRows();
    TKAVIQuery &q = *DataWrapper->Queries[0];
    for (int row = 0; row < StringGridZones->rowCount(); ++row) {
        if (!StringGridZones->isChecked(row, 0))
            continue;
        q.CloseQuery();
        // The result has the columns of M_REGION first and those of M_SITE behind them, and both
        // are read by position. Columns 1 to 3 describe the zone; 5, 7, 8 and 9 fill the site
        // columns 4 to 7 of the grid. A column added to M_REGION would shift all the site values.
        q.SetSQLText(QStringLiteral("Select r.*, s.* FROM M_REGION r, M_SITE s WHERE "
                                    "s.RegionCode = r.REGIONCODE AND r.REGIONCODE = ? "));
        q.PrepareParams();
        q.BindString(1, StringGridZones->text(row, 1));
        q.Execute();
        while (q.Fetch())
            StringGridSites->appendRow({QString(), q.ColumnString(1), q.ColumnString(2),
                                        q.ColumnString(3), q.ColumnString(5), q.ColumnString(7),
                                        q.ColumnString(8), q.ColumnString(9)});
        q.CloseQuery();
    }
}

void TfrmCons::Button6Click()
{
    // As with the sites, loading again drops the ticks set on elements before. Choices() reads the
    // ticked rows, so they have to be set once more.
    ProfGridControl->clearRows();
    TKAVIQuery &q = *DataWrapper->Queries[0];
    for (int row = 0; row < ProfGridCS->rowCount(); ++row) {
        if (!ProfGridCS->isChecked(row, 0))
            continue;
        q.CloseQuery();
        // The join leaves out a control system that has no elements, so ticking one adds no rows.
        // The columns are named here, which makes their positions independent of the tables.
        q.SetSQLText(QStringLiteral("Select C.CS, C.Description, I.ElementNo, I.Description FROM "
                                    "M_CS C, M_NOSA I WHERE C.CS=I.ISO  AND I.ISO=? "));
        q.PrepareParams();
        q.BindString(1, ProfGridCS->text(row, 1));
        q.Execute();
        while (q.Fetch())
            ProfGridControl->appendRow({QString(), q.ColumnString(1), q.ColumnString(2),
                                        q.ColumnString(3), q.ColumnString(4)});
        q.CloseQuery();
    }
}

// ---------------------------------------------------------------------------

ConsFilterInput TfrmCons::Input() const
{
    // Takes the texts as they stand, code and description together, as in "L1 -- Stores".
    // FillConsCriteria separates them.
    ConsFilterInput in;
    in.Location = ComboLocation->currentText();
    in.LocationChild = ComboLocationChild->currentText();
    in.Class = ComboClass->currentText();
    in.ClassChild = ComboClassChild->currentText();
    in.OIC = ComboOIC->currentText();
    in.Investigator = ComboInvestigator->currentText();
    in.OICHoldUp = ComboOICHoldUp->currentText();
    in.InvestigatorHoldUp = ComboInvestigatorHoldUp->currentText();
    in.Customer = ComboCustomer->currentText();
    in.PartNumber = cbPartNumber->currentText();
    in.PartDesc = cbPartDescription->currentText();
    const bool audit = TypeSelected(LabelAudit), cust = TypeSelected(LabelCust),
               damage = TypeSelected(LabelDamage), injury = TypeSelected(LabelInjury);
    // Six labels become ten flags, because some types cover several: injury sets positions 1, 2
    // and 4, and damage sets 5, 6 and 9. Position 8 is the audit flag that GatherAuditRows tests,
    // so the order must not change.
    in.TypeFlags = {cust,   injury, injury, TypeSelected(LabelNearMiss),
                    injury, damage, damage, TypeSelected(LabelTheft),
                    audit,  damage};
    for (const auto &p : tickedPairs(StringGridSites, 1, 4))
        in.Sites.append({p.first, p.second});
    in.UseDates = CheckDates->isChecked();
    in.From = dtpFrom->date();
    in.To = dtpTo->date();
    // Falls back to the full total when neither of the other two buttons is set.
    in.TotalsMode = RadioPage->isChecked()  ? QStringLiteral("PAGETOTAL")
                    : RadioRun->isChecked() ? QStringLiteral("RUNTOTAL")
                                            : QStringLiteral("FULLTOTAL");
    return in;
}

ConsFormChoices TfrmCons::Choices() const
{
    ConsFormChoices c;
    // The last case needs no test: with RadioButton5 set, or none at all, the status does not
    // restrict anything.
    c.Status = RadioButton1->isChecked()   ? ConsStatusChoice::Captured
               : RadioButton2->isChecked() ? ConsStatusChoice::WorkInProgress
               : RadioButton3->isChecked() ? ConsStatusChoice::CapturedAndWorkInProgress
               : RadioButton4->isChecked() ? ConsStatusChoice::Closed
                                           : ConsStatusChoice::All;
    c.ComplaintType = ComboComplaintType->currentText();
    c.TheftLossType = ComboTheftLossType->currentText();
    c.DamageType = ComboDamageType->currentText();
    c.InjuriesType = ComboInjuriesType->currentText();
    c.UseControl = CheckUseControl->isChecked();
    // Each ticked element gives a pair of control code and element number. AuditFindingStatement
    // compares it with SHREQ and QNUMBER, and only when UseControl is set.
    c.Controls = tickedPairs(ProfGridControl, 1, 3);
    c.CheckCosts = CheckCosts->isChecked();
    c.CheckDesc = CheckDesc->isChecked();
    return c;
}

// Shows the message itself, so the caller only has to stop. Exactly MaxRegSites ticked rows still
// pass. Without this test the criteria would cut the list silently and the report would lack sites
// the user had ticked.
bool TfrmCons::tooManyTicked(const Platform::Grid *grid)
{
    if (grid->checkedRows(0).size() <= MaxRegSites)
        return false;
    Platform::showMessage(Platform::MessageKind::Warning, windowTitle(), TooManySites);
    return true;
}

// Serves both the consolidated and the linked report. The tick limit comes first, so a selection
// that is too long leaves the criteria of the last run untouched; the test for no sites comes
// after they have been replaced.
void TfrmCons::runConsolidated(bool linked)
{
    Platform::guarded([&] {
        if (tooManyTicked(StringGridSites))
            return;
        FillConsCriteria(Input(), linked, ConsCriteria);
        if (ConsCriteria.RegSiteCount() < 1) {
            Platform::showMessage(Platform::MessageKind::Warning, windowTitle(), NoSites);
            return;
        }
        // A global page count from an earlier run has to be gone before the new report is
        // prepared.
        ConsPageCount = 0;
        if (!frmPrintCons)
            return;
        // Read once, so the gathering and the output work from the same choices.
        const ConsFormChoices choices = Choices();
        frmPrintCons->GatherConsolidatedEvents(choices);
        frmPrintCons->ShowOrExport(choices, CheckCSV->isChecked(), this);
    });
}

void TfrmCons::Button4Click()
{
    runConsolidated(false);
}

// The linked report always includes the costs. The box is ticked before the run because Choices()
// reads it, and it stays ticked afterwards for the user to see.
void TfrmCons::Button9Click()
{
    CheckCosts->setChecked(true);
    runConsolidated(true);
}

void TfrmCons::BitBtn2Click()
{
    Platform::guarded([&] {
        if (tooManyTicked(StringGridSites))
            return;
        const ConsFilterInput in = Input();
        // Set whatever types are chosen on the form: GatherAuditRows returns no rows without this
        // flag, and the button asks for audit findings only.
        AuditCriteria.TypeFlags[8] = true;
        AuditCriteria.RegSites = in.Sites.mid(0, MaxRegSites);
        AuditCriteria.UseDates = in.UseDates;
        AuditCriteria.DateFrom = in.UseDates ? DateToText(in.From) : QString();
        AuditCriteria.DateTo = in.UseDates ? DateToText(in.To) : QString();
        if (AuditCriteria.RegSiteCount() < 1) {
            Platform::showMessage(Platform::MessageKind::Warning, windowTitle(), NoSites);
            return;
        }
        if (!frmAuditRep)
            return;
        // Preview draws the rows that this call has stored, so the order of the two cannot be
        // changed.
        frmAuditRep->GatherAuditFindings(Choices());
        frmAuditRep->Preview(this);
    });
}

void TfrmCons::Button10Click()
{
    Platform::guarded([&] {
        const ConsFilterInput in = Input();
        // Starts from an empty struct because the zones are appended below; otherwise those of an
        // earlier run would still be in the list.
        ClassCriteria = TClassCriteria{};
        // This report goes by the ticked zones and not by sites, so the site grid need not be
        // loaded. Ticked zones beyond MaxRegSites are left out.
        for (int row = 0; row < StringGridZones->rowCount(); ++row)
            if (StringGridZones->isChecked(row, 0) && ClassCriteria.ZoneCount() < MaxRegSites)
                ClassCriteria.Zones << StringGridZones->text(row, 1);
        ClassCriteria.TypeFlags = in.TypeFlags;
        ClassCriteria.UseDates = in.UseDates;
        ClassCriteria.DateFrom = in.UseDates ? DateToText(in.From) : QString();
        ClassCriteria.DateTo = in.UseDates ? DateToText(in.To) : QString();
        if (ClassCriteria.ZoneCount() < 1) {
            Platform::showMessage(Platform::MessageKind::Warning, windowTitle(), NoSites);
            return;
        }
        if (frmPrintClassification)
            frmPrintClassification->Run(this);
    });
}

// The only report here that insists on dates, and the only one that asks for neither zones nor
// sites. The box is known to be ticked after the first test, so UseDates is simply set to true.
void TfrmCons::Button1Click()
{
    Platform::guarded([&] {
        if (!CheckDates->isChecked()) {
            Platform::showMessage(Platform::MessageKind::Warning, windowTitle(),
                                  QStringLiteral("No dates Selected."));
            return;
        }
        DelUserCriteria.UseDates = true;
        DelUserCriteria.DateFrom = DateToText(dtpFrom->date());
        DelUserCriteria.DateTo = DateToText(dtpTo->date());
        if (!frmPrintUserDel)
            return;
        frmPrintUserDel->GatherDeletedUsers();
        frmPrintUserDel->Preview(this);
    });
}

void TfrmCons::MaintShelfButtonClick()
{
    if (frmMaintShelf)
        frmMaintShelf->exec();
}

void TfrmCons::MaintTimerTimer()
{
    // Runs from 1 to 8 and round again: 3 gives 4, and 8 gives 8 % 8 + 1 = 1. Subtracting 1 below
    // turns that into an index from 0 to 7.
    m_glyphStep = m_glyphStep % 8 + 1;
    if (MaintShelfButton && SpeedButton[m_glyphStep - 1])
        MaintShelfButton->setIcon(SpeedButton[m_glyphStep - 1]->icon());
}
