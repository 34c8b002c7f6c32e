#pragma once

#include "forms/base/kBase.h"

class QPlainTextEdit;
class QPushButton;

// Shows the plain-text help file named by HelpFileName from the folder of
// attached files. Screens set HelpFileName, then show frmHelp modally.
class TfrmHelp : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmHelp(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1;
    QPushButton *Exit;

protected:
    void FormShow() override;

private:
    // The controls, built when first needed.
    void Build();
    void ExitClick();
};

extern TfrmHelp *frmHelp;
