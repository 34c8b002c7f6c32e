#include "forms/base/Help.h"

#include "data/GParm.h"
#include "data/kGlobalVariables.h"
#include "platform/core/inifile.h"
#include "platform/core/messages.h"
#include "platform/core/paths.h"
#include "platform/gui/fit.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmHelp *frmHelp = nullptr;

TfrmHelp::TfrmHelp(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Help"));
    BuildWhenNeeded([this] { Build(); });
}

void TfrmHelp::Build()
{
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *top = new QFrame(ClientArea());
    top->setObjectName(QStringLiteral("Panel1"));
    top->setFrameShape(QFrame::StyledPanel);
    auto *topLayout = new QHBoxLayout(top);
    Exit = new QPushButton(QStringLiteral("Exit"), top);
    Exit->setObjectName(QStringLiteral("Exit"));
    Exit->setToolTip(QStringLiteral("Close Me"));
    Exit->setAutoDefault(false);
    connect(Exit, &QPushButton::clicked, this, &TfrmHelp::ExitClick);
    topLayout->addWidget(Exit);
    topLayout->addStretch(1);
    layout->addWidget(top);

    Memo1 = new QPlainTextEdit(ClientArea());
    Memo1->setTabChangesFocus(true);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    // The help texts are laid out in columns for a fixed-pitch font; the font
    // set maps Courier New to its metric twin.
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    Memo1->setFont(font);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(Memo1, 1);

    Platform::resizeToDesign(this, 700, 500);
}

void TfrmHelp::FormShow()
{
    TfrmKBase::FormShow();
    const QString folder = IniSettings ? IniSettings->AddendumPath : QString();
    const QString given = folder + HelpFileName;
    // The caption has always read this way; support staff recognise it.
    setWindowTitle(QStringLiteral("Help   (") + given + QLatin1Char('.'));
    Memo1->clear();

    // The help files come from Windows shares: their names differ in case.
    const QString path = Platform::findCaseInsensitive(folder, HelpFileName);
    if (!QFileInfo(path).isFile()) {
        Memo1->setPlainText(given + QStringLiteral(" not found."));
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Platform::showMessage(
            Platform::MessageKind::Error, windowTitle(),
            QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
        return;
    }
    QString text = Platform::decodeText(file.readAll());
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A final line break ends the last line; it does not start another.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    Memo1->setPlainText(text);
}

void TfrmHelp::ExitClick()
{
    close();
}
