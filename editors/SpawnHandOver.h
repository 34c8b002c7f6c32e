#pragma once

#include <QString>
#include <QStringList>

// What an editor hands to the spawn selection: the parent event and the
// person and text a child event starts with. Empty where the family has none.
struct TSpawnHandOver
{
    QString ParentId;
    QString Name;
    QString Company;
    QString Title;
    QString Occupation;
    QString Address;
    QString StaffNumber;
    QString Station;
    QString Tel;
    QString Cell;
    QString Email;
    QString Details;

    // The eleven values after the parent, in the order the selection takes them.
    QStringList Values() const
    {
        return {Name,    Company, Title, Occupation, Address, StaffNumber,
                Station, Tel,     Cell,  Email,      Details};
    }
};

// The hand-over of a complaint, incident or theft/loss record: its id and the
// person columns the families name alike, all but the cell (given).
template <typename Record>
TSpawnHandOver PersonHandOver(int id, const Record &r, const QString &cell)
{
    TSpawnHandOver h;
    h.ParentId = QString::number(id);
    h.Name = r.ComplainantName;
    h.Title = r.ComplainantTitle;
    h.Occupation = r.ComplainantOccupation;
    h.StaffNumber = r.StaffNumber;
    h.Tel = r.ComplainantTel;
    h.Cell = cell;
    h.Email = r.ComplainentEmail;
    return h;
}

// The spawn selection an editor hands its event to. It belongs to the
// capture screens, which register it when their selection form is made, so
// the editors need not know those screens; without one, nothing happens.
using TSpawnOpener = void (*)(const QString &parentId, const TSpawnHandOver &handOver);
void SetSpawnOpener(TSpawnOpener opener);
void OpenSpawn(const QString &parentId, const TSpawnHandOver &handOver);
