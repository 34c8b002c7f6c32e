/*
 * Takes a request's document from typing to storage. The widgets are built on first use, each
 * showing starts with a cleared editor, and OK writes the document to a work file before anything
 * else happens. DASMode then picks the path: a new request is stored from here through
 * DasRequests::StoreRequest(), while a change goes on to the reason dialog and then to the
 * confirmation dialog. The globals defined below carry the request between the dialogs, and
 * EarlierRequest carries a store of unknown outcome from one OK to the next.
 */
#include "procedures/DASedit.h"

#include "data/kGlobalVariables.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/gui/fit.h"
#include "platform/gui/richtexteditor.h"
#include "procedures/DASconf.h"
#include "procedures/DASrsn.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <utility>

QString DASMode;
TDASRequest DASRequest;
TDASCheck DASCheck;
int DASNewReqNo = 0;
QString DASReason;
QString DASNotes;
TfrmDASedit *frmDASedit = nullptr;

namespace {
const QString Caption = QStringLiteral("DAS Draft Edit Screen");
}

TfrmDASedit::TfrmDASedit(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmDASedit"));
    setWindowTitle(Caption);
    // No system menu and no close button: the editor is left through its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint);
    // Made at start-up but opened only for a request: its tool bars and menus
    // are built on first use.
    BuildWhenNeeded([this] { build(); });
}

// Sets all the child widget pointers, which hold nothing usable before this has run. Code that
// touches RichText, MemoTemp or the buttons must therefore come after EnsureBuilt(), as in exec().
void TfrmDASedit::build()
{
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    FnOK = new QPushButton(QStringLiteral("OK"), ClientArea());
    FnOK->setObjectName(QStringLiteral("FnOK"));
    FnOK->setToolTip(QStringLiteral("OK - do it!"));
    FnCancel = new QPushButton(QStringLiteral("Cancel"), ClientArea());
    FnCancel->setObjectName(QStringLiteral("FnCancel"));
    FnCancel->setToolTip(QStringLiteral("Cancel (throw away)"));
    for (QPushButton *b : {FnOK, FnCancel}) {
        // Qt makes push buttons in a dialog auto-default, so Enter could press one of them; with
        // this off they act only when chosen.
        b->setAutoDefault(false);
        top->addWidget(b);
    }
    top->addStretch(1);
    layout->addLayout(top);
    PageControl = new QTabWidget(ClientArea());
    PageControl->setObjectName(QStringLiteral("PageControl1"));
    RichText = new Platform::RichTextEditor(PageControl);
    RichText->setObjectName(QStringLiteral("RichTextPage"));
    RichText->setDocumentFilter(QStringLiteral("RichView Files (*.rvf)"), QStringLiteral("rvf"),
                                QStringLiteral("Untitled.rvf"));
    RichText->setUnreadableText(QStringLiteral("The file is not a document this screen can read."));
    PageControl->addTab(RichText, QStringLiteral("RTF"));
    layout->addWidget(PageControl, 1);
    MemoTemp = new QPlainTextEdit(ClientArea());
    MemoTemp->setObjectName(QStringLiteral("MemoTemp"));
    MemoTemp->setVisible(false);
    connect(RichText, &Platform::RichTextEditor::documentFileChanged, this,
            &TfrmDASedit::DocumentFileChange);
    // The editor's own exit command ends the dialog as Cancel does, so exec() returns rejected for
    // it too.
    connect(RichText, &Platform::RichTextEditor::exitRequested, this, &TfrmDASedit::FnCancelClick);
    connect(FnOK, &QPushButton::clicked, this, &TfrmDASedit::FnOKClick);
    connect(FnCancel, &QPushButton::clicked, this, &TfrmDASedit::FnCancelClick);
}

QString TfrmDASedit::WorkFile()
{
    return WorkFolder + QStringLiteral("DAS1.RVF");
}

int TfrmDASedit::exec()
{
    // Must come first: PrepareDocument() uses widgets that build() creates.
    EnsureBuilt();
    // Each showing raises a request of its own.
    EarlierRequest.reset();
    PrepareDocument();
    Platform::maximize(this);
    return TfrmKBase::exec();
}

// In NORMAL mode the editor stays empty and DraftOnly keeps its old value. That does no harm,
// because both buttons of the reason dialog set DraftOnly before ForwardChangeRequest() reads it.
void TfrmDASedit::PrepareDocument()
{
    RichText->clear();
    if (DASMode == QLatin1String("NORMAL"))
        return;
    DraftOnly = false;
    // The body goes in directly: the clipboard stays as the user had it.
    RichText->insertPlainText(MemoTemp->toPlainText());
}

// Shows the document's name in the print action and the window title. A new Untitled.rvf, for
// example, gives "Untitled.rvf (*) - DAS Draft Edit Screen".
void TfrmDASedit::DocumentFileChange(const QString &fileName, bool isNew)
{
    const QString name = QFileInfo(fileName).fileName();
    if (QAction *a = RichText->action(QStringLiteral("rvActionPrint")))
        a->setText(name);
    setWindowTitle(name + (isNew ? QStringLiteral(" (*)") : QString()) + QStringLiteral(" - ") +
                   Caption);
}

bool TfrmDASedit::WriteWorkFile()
{
    return RichText->saveTo(WorkFile());
}

// If the work file cannot be written, nothing is stored and the editor stays open. A false result
// from either path also skips accept(): the user can press OK again, unless the draft path has
// already closed the editor.
void TfrmDASedit::FnOKClick()
{
    if (!WriteWorkFile())
        return;
    const bool stored =
        DASMode == QLatin1String("NORMAL") ? ForwardChangeRequest() : StoreNewRequest();
    if (stored)
        accept();
}

bool TfrmDASedit::StoreNewRequest()
{
    // An empty reason is stored as one blank. The change is made in the global DASRequest, so it
    // is still there on a later OK.
    if (DASRequest.Reason.isEmpty())
        DASRequest.Reason = QStringLiteral(" ");
    bool found = false;
    std::optional<KDbError> answerLost;
    const bool ran = Platform::guarded([&] {
        QFile file(WorkFile());
        if (!file.open(QIODevice::ReadOnly))
            throw Platform::Error(QStringLiteral("Cannot read ") + WorkFile());
        // Copying the raised request keeps its own IsDel; the "O" of the default constructor does
        // not apply here.
        TDasStoredRequest r(DASRequest);
        r.Checks = {DASCheck};
        try {
            // DASNewReqNo is assigned only when the store returns, so a failed store leaves the
            // previous number in place.
            DASNewReqNo = DasRequests::StoreRequest(r, file.readAll(), &EarlierRequest, &found);
        } catch (const KDbError &error) {
            // Only a lost answer to COMMIT is kept for toldStored(); other database errors go on
            // to guarded().
            if (!error.commitAnswerLost())
                throw;
            answerLost = error;
        }
    });
    return ran && toldStored(answerLost, found, DASNewReqNo);
}

bool TfrmDASedit::toldStored(const std::optional<KDbError> &answerLost, bool found, int reqNo)
{
    if (answerLost) {
        // The editor stays open as typed; the next OK looks for this request first.
        Platform::showMessage(Platform::MessageKind::Error, windowTitle(),
                              DasRequests::RequestAnswerLostText(*answerLost, EarlierRequest),
                              answerLost->detail());
        return false;
    }
    if (found)
        Platform::showMessage(Platform::MessageKind::Information, windowTitle(),
                              DasRequests::RequestFoundStoredText(reqNo));
    return true;
}

bool TfrmDASedit::ForwardChangeRequest()
{
    if (EarlierRequest) {
        // An earlier OK whose request may be stored: found, its number is
        // confirmed without asking for a reason or storing it again.
        bool stored = false;
        // If the lookup itself fails, EarlierRequest stays set and the editor stays open, so the
        // next OK looks again.
        if (!Platform::guarded(
                [&] { stored = DasRequests::EarlierRequestStored(*EarlierRequest); }))
            return false;
        if (stored) {
            // Takes the number and empties EarlierRequest in one step, so that a later OK does not
            // find the same request pending.
            const int n = std::exchange(EarlierRequest, std::nullopt)->ReqNo;
            toldStored(std::nullopt, true, n);
            DASConfReqNo = n;
            frmDASconf->ShowLogged(n);
            return frmDASconf->exec() == QDialog::Accepted;
        }
    }
    // The result of exec() is not used, since both buttons accept; DraftOnly tells which one was
    // pressed.
    frmDASrsn->exec();
    if (DraftOnly) {
        // Kept as a draft: nothing is numbered or stored, the editor closes.
        reject();
        // False keeps FnOKClick() from calling accept() on a dialog that has just been rejected.
        return false;
    }
    DASConfirmPending = true;
    return frmDASconf->exec() == QDialog::Accepted;
}

void TfrmDASedit::FnCancelClick()
{
    reject();
}
