#pragma once

#include "forms/base/kBase.h"
#include "services/SendEmail.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// What is wrong with a "To:" text, in words for the user; empty when every
// address of it (one, or a list separated by ";" or ",") can be sent to.
QString RecipientProblem(const QString &to);

// The event e-mail form: the editors put the event document's file name into
// AttachmentFileName and show the form modally; the user types recipient,
// subject and message, and the document goes along from WorkFolder.
class TfrmTypeEmail : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmTypeEmail(QWidget *parent = nullptr);

    QLabel *LabelName;
    QLabel *LabelEmail;
    QLineEdit *EditTo;
    QLineEdit *EditSubject;
    QPlainTextEdit *MemoMessage;
    QLabel *Image1; // the document's picture, drawn when the form first shows
    QLabel *LabelFileName;
    QPushButton *Button1;

protected:
    void FormShow() override;

private:
    void build();
    void Button1Click();
};

extern TfrmTypeEmail *frmTypeEmail;
