/*
 * Collects the reason and notes of a change request and hands them back through DASReason and
 * DASNotes. Both buttons first go through TakeReason(), which keeps the dialog open until a reason
 * is entered, and then record the choice in frmDASedit->DraftOnly. Both end in accept(), so the
 * caller has to read DraftOnly to tell them apart. OK also deletes the user's stored draft and
 * closes only if that works.
 */
#include "procedures/DASrsn.h"

#include "data/kGlobalVariables.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "procedures/DASconf.h"
#include "procedures/DASedit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmDASrsn *frmDASrsn = nullptr;

namespace {
constexpr int NotesLimit = 255;
}

TfrmDASrsn::TfrmDASrsn(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmDASrsn"));
    setWindowTitle(QStringLiteral("Reason / Notes"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto *layout = new QVBoxLayout(ClientArea());
    layout->addWidget(new QLabel(QStringLiteral("Please enter the reason for your Change Request:"),
                                 ClientArea()));
    dfReason = new QLineEdit(ClientArea());
    dfReason->setObjectName(QStringLiteral("dfReason"));
    dfReason->setMaxLength(30);
    layout->addWidget(dfReason);
    layout->addWidget(new QLabel(QStringLiteral("(Max. 30 characters)"), ClientArea()));
    layout->addWidget(new QLabel(QStringLiteral("Covering notes:"), ClientArea()));
    Memo1 = new QPlainTextEdit(ClientArea());
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // Tab moves on to the next field; otherwise it would put a tab character into the notes.
    Memo1->setTabChangesFocus(true);
    layout->addWidget(Memo1);
    layout->addWidget(new QLabel(QStringLiteral("(Max. 255 characters)"), ClientArea()));
    for (QWidget *field : {static_cast<QWidget *>(dfReason), static_cast<QWidget *>(Memo1)})
        field->setStyleSheet(QStringLiteral("background-color: aqua; color: black;"));
    // Cuts the notes to the limit while they are typed or pasted. With 260 characters,
    // setPlainText() puts back the first 255 and raises textChanged again; that inner call finds
    // 255 within the limit and returns, which ends the recursion.
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = Memo1->toPlainText();
        if (text.size() <= NotesLimit)
            return;
        Memo1->setPlainText(text.left(NotesLimit));
        // setPlainText() leaves the cursor at the start, so without this the next typing would go
        // in front of the text.
        Memo1->moveCursor(QTextCursor::End);
    });
    layout->addWidget(new QLabel(
        QStringLiteral("Click 'OK' to process DAS or click 'Save' to save as a draft only"),
        ClientArea()));
    auto *buttons = new QHBoxLayout;
    fnOK = new QPushButton(QStringLiteral("OK"), ClientArea());
    fnOK->setObjectName(QStringLiteral("fnOK"));
    btnSave = new QPushButton(QStringLiteral("Save"), ClientArea());
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setToolTip(QStringLiteral("Save a draft"));
    buttons->addStretch(1);
    for (QPushButton *b : {fnOK, btnSave}) {
        // Keeps Enter in the reason field from pressing a button.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(fnOK, &QPushButton::clicked, this, &TfrmDASrsn::fnOKClick);
    connect(btnSave, &QPushButton::clicked, this, &TfrmDASrsn::btnSaveClick);
}

int TfrmDASrsn::exec()
{
    dfReason->clear();
    Memo1->clear();
    return TfrmKBase::exec();
}

// Writes the two globals only after the check, so a refused attempt leaves their earlier values
// alone.
bool TfrmDASrsn::TakeReason()
{
    // A reason of blanks is a reason.
    if (dfReason->text().isEmpty()) {
        Platform::showMessage(Platform::MessageKind::Warning, QApplication::applicationName(),
                              QStringLiteral("Please enter a reason for your change!"));
        return false;
    }
    DASReason = dfReason->text();
    DASNotes = Memo1->toPlainText();
    return true;
}

void TfrmDASrsn::fnOKClick()
{
    if (!TakeReason())
        return;
    frmDASedit->DraftOnly = false;
    // If the delete fails the dialog stays open, and as reject() does nothing the user has to
    // press a button again.
    if (Platform::guarded([] { DasRequests::DeleteDraft(UserCode, ZoomFullKey); }))
        accept();
}

void TfrmDASrsn::btnSaveClick()
{
    if (!TakeReason())
        return;
    // Only the choice is recorded here; ForwardChangeRequest() reads it and closes the editor
    // without opening the confirmation.
    frmDASedit->DraftOnly = true;
    accept();
}
