/*
 * Turns clicks on the event list's buttons into work on the selected event. Opening and flagging
 * both take the row from HighlightedRow, fetch the record id and event type code stored with it,
 * and hand these to the opener or the flagging call. Failures end in one of two messages: a
 * database state told as such, or "Nothing to select." The row has to be read before
 * RefreshEvents, since refilling the list sets SelectedRow back to 0. The remaining buttons need
 * no row: they update the grid or run a dialog.
 */
#include "main/Main.h"

#include "data/DataMod.h"
#include "data/kGlobalVariables.h"
#include "forms/base/StandInForms.h"
#include "main/EventListActions.h"
#include "main/EventOpeners.h"
#include "main/ShowTaken.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "procedures/templ.h"
#include "reports/ConsFilter.h"
#include "services/Addendum.h"
#include "services/Commontrn.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>

// The event list's actions: open, flag deleted, rating status, and the
// events-taken list, reports and templates.

namespace {

void warnNothing()
{
    Platform::showMessage(Platform::MessageKind::Warning, QCoreApplication::applicationName(),
                          QStringLiteral("Nothing to select."));
}

// A database out of reach, or held by another workstation, is told as such:
// the event may well be there. False where error is of another kind.
bool toldAsDatabaseState(const KDbError &error)
{
    if (!error.unreachable() && !error.busy())
        return false;
    Platform::showMessage(Platform::MessageKind::Error, QCoreApplication::applicationName(),
                          error.text(), error.detail());
    return true;
}

} // namespace

int TfrmMain::HighlightedRow() const
{
    // SelectedRow counts from 1 and the grid from 0, so a SelectedRow of 3 holds only while
    // currentRow() is 2; a value beyond the last row gives 0.
    if (SelectedRow < 1 || SelectedRow > InsidentGrid->rowCount())
        return 0;
    return InsidentGrid->currentRow() == SelectedRow - 1 ? SelectedRow : 0;
}

void TfrmMain::fnUpdClick()
{
    if (frmCommonTrn)
        frmCommonTrn->MemoSecureDocs->clear();
    const int row = HighlightedRow();
    const TGridObject object = row > 0 ? GridObjectOf(InsidentGrid, row - 1) : TGridObject();
    // Without a highlighted row the object is a default one, so a missing row and a row without a
    // record take the same path.
    bool nothing = object.RecordId == 0;
    if (!nothing && !EventFamilyOfType(object.EventTypeCode)) {
        Platform::showMessage(Platform::MessageKind::Warning, QCoreApplication::applicationName(),
                              MissingEventTypeText());
    } else if (!nothing) {
        try {
            // An editor that cannot load its event says so itself.
            OpenEventOfType(object.EventTypeCode, InsidentGrid->text(row - 1, 0), object.RecordId,
                            false);
            // Reached only when the opener returns without throwing; after an error the sub-type
            // setting stays as it was.
            SubTypeFilterAll = true;
        } catch (const KDbError &error) {
            // Once the database state has been told, nothing stays false, so the user doesn't get
            // a second message.
            nothing = !toldAsDatabaseState(error);
        } catch (const std::exception &) {
            nothing = true;
        }
    }
    if (nothing)
        warnNothing();
    DeleteSecureDocCopies();
    if (frmCommonTrn)
        frmCommonTrn->MemoSecureDocs->clear();
    // Runs after failures and warnings too, so each click on this button rebuilds the list.
    RefreshEvents();
}

void TfrmMain::InsidentGridDblClick()
{
    // With no highlighted row a double click does nothing, whereas fnUpdClick would warn and
    // refresh.
    if (HighlightedRow() > 0)
        fnUpdClick();
}

void TfrmMain::DeleteButtonClick()
{
    if (Platform::showMessage(
            Platform::MessageKind::Confirmation, QCoreApplication::applicationName(),
            QStringLiteral("Are you sure you want to flag this Event for Deletion?"),
            Platform::Yes | Platform::No) != Platform::Yes)
        return;
    const int row = HighlightedRow();
    const TGridObject object = row > 0 ? GridObjectOf(InsidentGrid, row - 1) : TGridObject();
    bool flagged = false;
    if (object.RecordId != 0) {
        try {
            flagged = FlagEventDeleted(object.EventTypeCode, object.RecordId);
        } catch (const KDbError &error) {
            // The server may have stored a flag whose answer was lost: it is
            // told as not flagged or not known, never as nothing selected.
            if (error.commitAnswerLost()) {
                Platform::showMessage(Platform::MessageKind::Error,
                                      QCoreApplication::applicationName(),
                                      FlagAnswerLostText(error), error.detail());
                return;
            }
            if (toldAsDatabaseState(error))
                return;
        } catch (const std::exception &) {
            flagged = false;
        }
    }
    // Covers no row, a record id of 0, a false result from FlagEventDeleted and errors not already
    // told above.
    if (!flagged) {
        warnNothing();
        return;
    }
    RefreshEvents();
    Platform::showMessage(Platform::MessageKind::Warning, QCoreApplication::applicationName(),
                          QStringLiteral("Flagged as Deleted."));
}

void TfrmMain::Button16Click()
{
    FillRatingStatus(InsidentGrid);
    Platform::showMessage(Platform::MessageKind::Information, QCoreApplication::applicationName(),
                          QStringLiteral("Status was updated on grid."));
}

void TfrmMain::EventsTakenButtonClick()
{
    Platform::guarded([] {
        // Worked out again on each click for the current UserCode, before the dialog runs.
        ViewAllEventsAllowed = UserMayViewAllEvents(UserCode);
        if (frmShowTaken)
            frmShowTaken->exec();
    });
}

void TfrmMain::ReportButtonClick()
{
    if (frmCons)
        frmCons->exec();
}

void TfrmMain::PrintCaptureFormButtonClick()
{
    if (frmTemplates)
        frmTemplates->exec();
}
