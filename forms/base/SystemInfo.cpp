#include "forms/base/SystemInfo.h"

#include "services/PrintCoverPage.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QVBoxLayout>

TfrmSystemInfo *frmSystemInfo = nullptr;

TfrmSystemInfo::TfrmSystemInfo(QWidget *parent) : TfrmKSuperBase(parent)
{
    setObjectName(QStringLiteral("frmSystemInfo"));
    setWindowTitle(QStringLiteral("System Information"));
    auto *layout = new QVBoxLayout(this);
    m_text = new QPlainTextEdit(this);
    m_text->setReadOnly(true);
    layout->addWidget(m_text);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 480);
}

void TfrmSystemInfo::showEvent(QShowEvent *event)
{
    TfrmKSuperBase::showEvent(event);
    if (event->spontaneous())
        return;
    QStringList lines = {QStringLiteral("Screen: %1 (%2)").arg(SendingScreenCaption, SendingScreenName)};
    lines += SystemInformationLines();
    m_text->setPlainText(lines.join(QLatin1Char('\n')));
}
