#pragma once

// The costs band the complaint and audit finding documents share: labour
// and material side by side, damage and injury below them, each amount with
// its framed note.

#include "editors/EventDocument.h"

#include <QString>

namespace DocumentCosts {

// The editor's cost amounts and notes as they print.
struct Texts
{
    QString Labour, Material, Damage, Injury;
    QString LabourMemo, MaterialMemo, DamageMemo, InjuryMemo;
};

// Where the damage and injury row starts, from the labour and material note
// heights, and the band's height from all four.
int SecondRowTop(int labour, int material);
int Height(int labour, int material, int injury, int damage);

// The band "QRBandCosts" with its heading, amounts and notes.
Platform::ReportBand *AddBand(Platform::Report &report);

// Fills the band, moves the second row below the taller note of the first,
// and sizes the band through the page rule (a tested band).
void Fill(Platform::ReportBand &band, const Texts &texts, EventDocument::PageRule &rule);

} // namespace DocumentCosts
