/*
 * Turns a pending change request into a stored one, then offers to save its document locally. The
 * input comes from globals such as ZoomFullKey, DASReason and DASNotes and from the editor's work
 * file, so these must be set before exec(). exec() calls LogRequest() when DASConfirmPending is
 * set and shows the dialog only if that succeeds; ShowLogged() prepares it for a request that is
 * stored already. Yes and No both need a written audit entry before the dialog closes.
 */
#include "procedures/DASconf.h"

#include "data/kGlobalVariables.h"
#include "forms/base/PrintCoverPage.h"
#include "platform/core/clock.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/gui/filedialogs.h"
#include "platform/gui/richtexteditor.h"
#include "procedures/DASedit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

bool DASConfirmPending = false;
int DASConfReqNo = 0;
int DASConfChgType = 0;
QString ZoomFullKey;
TfrmDASconf *frmDASconf = nullptr;

TfrmDASconf::TfrmDASconf(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmDASconf"));
    setWindowTitle(QStringLiteral("DAS Confirmation"));
    // Only the title bar is asked for, without a close button. As reject() does nothing, Yes and
    // No are the ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->addWidget(new QLabel(
        QStringLiteral("Your request has been logged in the system and sent to"), ClientArea()));
    layout->addWidget(new QLabel(QStringLiteral("the applicable Committee."), ClientArea()));
    auto *caseRow = new QHBoxLayout;
    caseRow->addWidget(new QLabel(QStringLiteral("Your case number is:"), ClientArea()));
    dfCaseNo = new QLineEdit(ClientArea());
    dfCaseNo->setObjectName(QStringLiteral("dfCaseNo"));
    dfCaseNo->setReadOnly(true);
    caseRow->addWidget(dfCaseNo);
    layout->addLayout(caseRow);
    layout->addWidget(new QLabel(
        QStringLiteral("Would you like to save your document in a local file?"), ClientArea()));
    auto *buttons = new QHBoxLayout;
    FnYes = new QPushButton(QStringLiteral("Yes"), ClientArea());
    FnYes->setObjectName(QStringLiteral("FnYes"));
    FnNo = new QPushButton(QStringLiteral("No"), ClientArea());
    FnNo->setObjectName(QStringLiteral("FnNo"));
    buttons->addStretch(1);
    for (QPushButton *b : {FnYes, FnNo}) {
        // Without this, Enter pressed elsewhere in the dialog could pick an answer.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(FnYes, &QPushButton::clicked, this, &TfrmDASconf::FnYesClick);
    connect(FnNo, &QPushButton::clicked, this, &TfrmDASconf::FnNoClick);
}

int TfrmDASconf::exec()
{
    if (DASConfirmPending) {
        // Cleared before the attempt, so a failed request is not logged by a later exec() unless
        // the flag is set again.
        DASConfirmPending = false;
        FnYes->setEnabled(true);
        if (!LogRequest())
            return QDialog::Rejected;
    }
    return TfrmKBase::exec();
}

bool TfrmDASconf::LogRequest()
{
    // Leaving the lambda early still looks like success to guarded(), so a refusal by toldStored()
    // needs its own flag.
    bool stored = true;
    const bool ran = Platform::guarded([this, &stored] {
        QString committee = DasRequests::FindCommittee(ZoomFullKey);
        // This only warns: the request is still stored, with an empty committee and no checklist
        // rows.
        if (committee.isEmpty())
            Platform::showMessage(
                Platform::MessageKind::Warning, QApplication::applicationName(),
                QStringLiteral("Inconceivable error! Cannot find ANY commitees!"));
        if (DASReason.isEmpty())
            DASReason = QStringLiteral(" ");
        // The global itself is changed, not a copy: an empty reason becomes one blank, and one of
        // 34 characters keeps its first 30.
        DASReason = DASReason.left(30);
        DASConfChgType = 1;
        QFile file(TfrmDASedit::WorkFile());
        // Throwing leaves the lambda before anything is stored, and LogRequest() returns false.
        if (!file.open(QIODevice::ReadOnly))
            throw Platform::Error(QStringLiteral("Cannot read ") + TfrmDASedit::WorkFile());
        const QDate today = Platform::Clock::today();
        TDasStoredRequest r;
        r.TheUserID = UserCode;
        r.Datum = {quint16(today.year()), quint16(today.month()), quint16(today.day())};
        r.ChgType = DASConfChgType;
        r.FullKey = ZoomFullKey;
        r.Title = DASRequest.Title;
        r.Comm = committee;
        r.Reason = DASReason;
        r.TheComment = DASNotes;
        r.OrigComm = committee;
        r.FillAllColumns = true;
        if (!committee.isEmpty()) {
            // Each committee member gets one checklist row, marked as a new request.
            for (const QString &member : DasRequests::CommitteeMembers(committee))
                r.Checks.append({member, 0, QStringLiteral("[new request]")});
        }
        bool found = false;
        std::optional<KDbError> answerLost;
        int n = 0;
        try {
            n = DasRequests::StoreRequest(
                r, file.readAll(), frmDASedit ? &frmDASedit->EarlierRequest : nullptr, &found);
        } catch (const KDbError &error) {
            // When the answer to the commit is lost, the request may or may not be stored. The
            // error is then kept for toldStored() instead of being thrown on; without the editor
            // form nobody can settle it, so it is rethrown like the others.
            if (!error.commitAnswerLost() || !frmDASedit)
                throw;
            answerLost = error;
        }
        // On a refusal the last request number, the case number shown and the notes all stay as
        // they were.
        if (frmDASedit && !frmDASedit->toldStored(answerLost, found, n)) {
            stored = false;
            return;
        }
        DASConfReqNo = n;
        dfCaseNo->setText(DasRequests::CaseNumberText(n));
        // Replaced only after storing, since r.TheComment had to take the notes as they were
        // before.
        DASNotes = QStringLiteral("[new request]");
    });
    return ran && stored;
}

void TfrmDASconf::ShowLogged(int reqNo)
{
    // Clearing the flag makes the next exec() skip LogRequest(), so the request is not stored a
    // second time.
    DASConfirmPending = false;
    FnYes->setEnabled(true);
    dfCaseNo->setText(DasRequests::CaseNumberText(reqNo));
}

bool TfrmDASconf::WriteAudit()
{
    return Platform::guarded([this] {
        // The entry takes its number from the text field, so LogRequest() or ShowLogged() must
        // have filled that first.
        WriteSystemAudit(QStringLiteral("RendakV2"), QStringLiteral("DASConf"),
                         QStringLiteral("DAS Confirmed"),
                         QStringLiteral("DAS: ") + dfCaseNo->text());
    });
}

void TfrmDASconf::FnYesClick()
{
    // If the audit entry fails, the dialog stays open and the button can be pressed again.
    if (!WriteAudit())
        return;
    // The extension is added in the dialog, which then asks about the file
    // that is written.
    const QString name = Platform::FileDialogs::getSaveFileName(
        this, QStringLiteral("Save As"), QDir::homePath() + QLatin1Char('/'),
        QStringLiteral("RTF files (*.RTF)"), nullptr, QStringLiteral("rtf"));
    // An empty name means the user cancelled the file dialog. The confirmation closes all the
    // same, as the request is stored and audited by then.
    if (!name.isEmpty()) {
        if (frmDASedit->RichText->saveTo(name))
            Platform::showMessage(Platform::MessageKind::Information,
                                  QApplication::applicationName(), QStringLiteral("File saved"));
    }
    accept();
}

void TfrmDASconf::FnNoClick()
{
    if (WriteAudit())
        accept();
}
