#pragma once

// The consolidated events report ("Summary of Events"): its criteria, the
// gathering of the rows of every event family, the printed report with its
// per-type totals and the CSV export of the same rows.

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <array>
#include <memory>

namespace Platform {
class Report;
}
class QWidget;

// A ticked zone/site pair.
struct RegSite
{
    QString Region;
    QString Site;
};

// The most zone/site pairs (or zones) one run takes.
constexpr int MaxRegSites = 100;

// Index i stands for event type code i + 1: 0 complaint, 1 first aid,
// 2 non-disabling injury, 3 near miss, 4 disabling injury, 5 motor vehicle
// accident, 6 damage (environment), 7 theft/loss, 8 audit finding, 9 damage
// (property).
using TypeFlagArray = std::array<bool, 10>;
using TypeTotals = std::array<int, 10>;

struct TConsCriteria
{
    bool LinkedOnly = false;
    QList<RegSite> RegSites; // at most MaxRegSites
    TypeFlagArray TypeFlags{};
    bool LocationOn = false;
    bool ClassOn = false;
    bool OICOn = false;
    bool PartNumberOn = false;
    QString PartNumber;
    bool PartDescOn = false;
    QString PartDesc;
    QString OICID;
    bool OICHoldUpOn = false;
    QString OICHoldUpID;
    bool ComplainantOn = false;
    QString ComplainantSurname;
    QString ComplainantName;
    bool InvestigatorOn = false;
    QString InvestigatorID;
    bool InvestigatorHoldUpOn = false;
    QString InvestigatorHoldUpID;
    QString LocationCode;
    QString ClassCode;
    QString LocationChildCode;
    QString ClassChildCode;
    bool UseDates = false;
    QString DateFrom; // "yyyy/mm/dd"
    QString DateTo;
    QString TotalsMode = QStringLiteral("FULLTOTAL");

    int RegSiteCount() const { return int(RegSites.size()); }
};

// The status choice of the filter form's radio buttons.
enum class ConsStatusChoice { Captured, WorkInProgress, CapturedAndWorkInProgress, Closed, All };

// What the report reads from the filter form's controls at run time.
struct ConsFormChoices
{
    ConsStatusChoice Status = ConsStatusChoice::All;
    QString ComplaintType; // whole combo texts; empty: no sub-type filter
    QString TheftLossType;
    QString DamageType;
    QString InjuriesType;
    bool UseControl = false;
    QList<QPair<QString, QString>> Controls; // ticked (control system, element) rows
    bool CheckCosts = false;
    bool CheckDesc = false;
};

// The product and claim texts of a complaint, in export order: 16 texts,
// empty until one is set. Most rows have none, so they are held apart and
// only by the rows that have them, which keeps a long list of rows small.
class ProductTexts
{
public:
    static constexpr int Count = 16;
    using Texts = std::array<QString, Count>;

    ProductTexts() = default;
    ProductTexts(const ProductTexts &other)
        : m_texts(other.m_texts ? std::make_unique<Texts>(*other.m_texts) : nullptr)
    {}
    ProductTexts(ProductTexts &&) noexcept = default;
    ProductTexts &operator=(const ProductTexts &other)
    {
        if (this != &other)
            m_texts = other.m_texts ? std::make_unique<Texts>(*other.m_texts) : nullptr;
        return *this;
    }
    ProductTexts &operator=(ProductTexts &&) noexcept = default;

    QString &operator[](int n)
    {
        if (!m_texts)
            m_texts = std::make_unique<Texts>();
        return (*m_texts)[size_t(n)];
    }
    const QString &operator[](int n) const { return texts()[size_t(n)]; }
    Texts::const_iterator begin() const { return texts().begin(); }
    Texts::const_iterator end() const { return texts().end(); }

private:
    const Texts &texts() const
    {
        static const Texts none;
        return m_texts ? *m_texts : none;
    }

    std::unique_ptr<Texts> m_texts;
};

// One row of the report.
struct TClassESData
{
    QString CaseNumber;
    QString CaseType;
    QString CaseStatus;
    QString InEx;
    QString Complainant;
    QString EventDate;
    QString EventTime;
    QString ProblemDesc;
    QString HoldUp;
    QString HoldUpPerson;
    QString HoldUpPersonID;
    QString Zone;
    QString Site;
    int LabourCost = 0;
    int MaterialCost = 0;
    int DamageCost = 0;
    int InjuryCost = 0;
    QString ClosedDate;
    QString ParentCaseNumber;
    QString ParentStatus;
    QString EventDescription;
    int CostUnits = 0;
    QString PoliceStation;
    QString PoliceRefNo;
    ProductTexts Product;
    QString RootCause;
    QString Loc;
    QString LocChild;
    QString LocationCombined;
    QString Problem;
    QString ProblemChild;
    QString ProblemCombined;
    // Index of the row's event type in the totals, kept with the row so that
    // every total counts it the same way whatever its type text says.
    int TypeIndex = -1;
    int ParentId = 0; // for the parent look-up
};

// Its members move by copying their bytes, so long lists of rows move cheaply.
Q_DECLARE_TYPEINFO(TClassESData, Q_RELOCATABLE_TYPE);

enum class ConsFamily { Complaint, Incident, TheftLoss, Audit };

// The people a hold-up can fall on, by family column.
struct HoldUpPeople
{
    QString Investigator;     // complaint, incident, theft/loss
    QString OfficialInCharge; // complaint, incident, theft/loss
    QString NegName;          // theft/loss area manager
    QString NoNegName;        // theft/loss branch manager
    QString Auditee;          // audit
    QString ActionPerson;     // audit
    QString ApprovalManager;  // audit
};

// Role text and user code of whoever holds a case up; both empty for a
// status that names nobody.
QPair<QString, QString> ConsHoldUp(ConsFamily family, const QString &status,
                                   const HoldUpPeople &people);

// The code of a coded list text ("code -- text"): the characters up to two
// before the first "--"; empty when the text has no "--".
QString CodePart(const QString &listText);

// The type flags after the grouped labels are expanded: first aid brings the
// two other injuries, environment damage the other two damage kinds.
TypeFlagArray ExpandTypeFlags(TypeFlagArray flags);

// Incident types (ComplaintType codes 2 to 7 and 10).
int ConsIncidentTypeIndex(int typeCode); // index in the totals, -1 for other codes
QString ConsIncidentTypeText(int typeCode);
// Whether the row's own family choice (damage kinds against the damage
// choice, injuries against the injury choice) admits it; near misses always.
bool ConsIncidentSubTypePasses(int typeCode, const QString &damageChoice,
                               const QString &injuryChoice);

// The status condition of the radio buttons on the table alias x.
QString ConsStatusCondition(const QString &x, ConsStatusChoice status);

// The texts and binds of one family query.
struct ConsStatement
{
    QString Sql;
    QStringList Binds;
};
ConsStatement ConsFamilyStatement(ConsFamily family, const TConsCriteria &criteria,
                                  const ConsFormChoices &choices);

struct ConsGatherResult
{
    QList<TClassESData> Rows; // sorted by case number
    TypeTotals FullTotals{};
    int Statements = 0;
};

// Runs the family queries (Queries[1]) and the look-ups (Queries[2]) for the
// criteria; sets the expanded type flags in criteria. Database errors reach
// the caller.
ConsGatherResult GatherConsolidatedRows(TConsCriteria &criteria, const ConsFormChoices &choices);

// The 44 fields of the export, header line and data lines, UTF-8 with a
// byte-order mark, lines ended by CR LF.
QByteArray ConsolidatedCsv(const QList<TClassESData> &rows);
// A field as written: quoted (quotes doubled) only when it holds a comma, a
// quote, CR or LF.
QString ConsCsvField(const QString &text);

// The criteria, totals and rows of the running program, kept between runs.
extern TConsCriteria ConsCriteria;
extern TypeTotals FullTotals;
extern int ConsPageCount;

// The printed report over the kept rows, and the run around it.
class TfrmPrintCons : public QObject
{
public:
    explicit TfrmPrintCons(QObject *parent = nullptr);

    // Gathers the rows for ConsCriteria and the form's choices; replaces the
    // kept rows and FullTotals. Returns the statements run.
    int GatherConsolidatedEvents(const ConsFormChoices &choices);
    const QList<TClassESData> &Rows() const { return m_rows; }
    void SetRows(const QList<TClassESData> &rows) { m_rows = rows; }

    // The report over the kept rows; choices give the band's cost and
    // description parts. Preparing it twice gives the same pages.
    std::unique_ptr<Platform::Report> BuildReport(const ConsFormChoices &choices,
                                                  bool countingPass);
    // Counts the pages into ConsPageCount (nothing shown but the no-data
    // message).
    void CountPages(const ConsFormChoices &choices);
    // After gathering: the counting pass, then the CSV file or the preview.
    void ShowOrExport(const ConsFormChoices &choices, bool csv, QWidget *parent);
    // Asks for a file and writes the rows; "Done" when written.
    void SaveConsolidatedCsv(QWidget *parent);

private:
    QList<TClassESData> m_rows;
};

extern TfrmPrintCons *frmPrintCons;
