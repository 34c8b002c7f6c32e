#pragma once

#include "forms/base/kBase.h"

#include <QList>
#include <QStringList>

class QCheckBox;
class QPushButton;
class QRadioButton;
class QToolButton;
namespace Platform {
class RowGrid;
}

// The events that concern a user across all families: what the list asks for.
struct TakenListOptions
{
    QString UserCode;
    bool AllEvents = false;    // "Show ALL Events"; else the user's own
    bool ExcludeClosed = true; // "Exclude Closed Events"
    int EventTypeFilter = 0;   // the main list's type filter
};

// The rows of the list, 14 texts each (column 11 the record id, 12 the type
// code), in list order. Every user value is bound. Database errors throw.
QList<QStringList> TakenListRows(const TakenListOptions &options);

// The headings, 0 to 13 (11 and 12 have none).
QStringList TakenListHeadings();

// Empties the grid to its headings and fills it with the rows, each with its
// type picture. A failing statement throws; the grid then stays empty.
int FillTakenList(Platform::RowGrid *grid, const TakenListOptions &options);

// "Show All Event Taken by User": the list, and any of its events opened
// read-only in its editor.
class TfrmShowTaken : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmShowTaken(QWidget *parent = nullptr);

    QToolButton *Exit;
    QRadioButton *RadioAll;
    QRadioButton *RadioAllOwn;
    QCheckBox *CheckClosed;
    Platform::RowGrid *InsidentGrid;
    QPushButton *Button1; // "View Selected Event"

    // The row highlighted now, counted from 1; 0 for none. A refill or a sort
    // clears it together with the highlight.
    int SelectedRow = 0;

    void FillTakenList();
    void Button1Click();

protected:
    void FormShow() override;

private:
    // The controls, built when first needed.
    void Build();
};

extern TfrmShowTaken *frmShowTaken;
