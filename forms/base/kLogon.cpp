/*
 * Asks for a user code and password and checks them against K_USER_V4. ShowLogon runs the dialog
 * modally and fnOKClick does the checking; the outcome goes into shared variables such as
 * LoggedOn, which outlive the dialog. A refused entry leaves the dialog open for another try,
 * until the third wrong password asks the program to end. Cancel and Esc meet in fnCanClick. The
 * lookup runs on DataWrapper's first query, so DataWrapper must exist before OK is pressed.
 */
#include "forms/base/kLogon.h"

#include "data/DataMod.h"
#include "data/kGlobalVariables.h"
#include "forms/base/PrintCoverPage.h"
#include "forms/base/kCommon.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/gui/colours.h"
#include "platform/gui/dialogkeys.h"
#include "platform/gui/standardicon.h"

#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

void error(const QString &text, const QString &details = QString())
{
    Platform::showMessage(Platform::MessageKind::Error, QStringLiteral("Logon"), text, details);
}

} // namespace

// Works on a copy by character arithmetic, so the result does not depend on the locale and is as
// long as the input; an accented letter stays as typed.
QString UpperAscii(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        // For 'd' the sum is 100 - 97 + 65 = 68, which is 'D'.
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    return out;
}

TfrmKLogon::TfrmKLogon(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmKLogon"));
    ModuleName = QStringLiteral("RendakV3");
    // CustomizeWindowHint drops the default title bar buttons and only the title is asked for
    // again, which leaves OK, Cancel and Esc as the ways out.
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    auto *layout = new QVBoxLayout(ClientArea());
    pLogon = new QFrame(ClientArea());
    pLogon->setObjectName(QStringLiteral("pLogon"));
    pLogon->setAutoFillBackground(true);
    auto *grid = new QGridLayout(pLogon);
    iRDImage = new QLabel(pLogon);
    iRDImage->setObjectName(QStringLiteral("iRDImage"));
    iRDImage->setPixmap(
        Platform::standardIcon(style(), QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    grid->addWidget(iRDImage, 0, 0, 2, 1, Qt::AlignTop | Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("User Code:"), pLogon), 0, 1);
    eUser = new QLineEdit(pLogon);
    eUser->setObjectName(QStringLiteral("eUser"));
    eUser->setMaxLength(8);
    grid->addWidget(eUser, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Password:"), pLogon), 1, 1);
    ePassword = new QLineEdit(pLogon);
    ePassword->setObjectName(QStringLiteral("ePassword"));
    ePassword->setMaxLength(8);
    ePassword->setEchoMode(QLineEdit::Password);
    grid->addWidget(ePassword, 1, 2);
    layout->addWidget(pLogon);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    fnOK = new QPushButton(QStringLiteral("OK"), ClientArea());
    fnOK->setObjectName(QStringLiteral("fnOK"));
    fnOK->setDefault(true);
    fnCan = new QPushButton(QStringLiteral("Cancel"), ClientArea());
    fnCan->setObjectName(QStringLiteral("fnCan"));
    buttons->addWidget(fnOK);
    buttons->addWidget(fnCan);
    layout->addLayout(buttons);
    Platform::setDefaultButton(this, fnOK);
    connect(fnOK, &QPushButton::clicked, this, &TfrmKLogon::fnOKClick);
    connect(fnCan, &QPushButton::clicked, this, &TfrmKLogon::fnCanClick);

    // Comes after the layouts are filled, because the size hint is worked out from them; 320 by
    // 170 is the lower limit.
    setFixedSize(sizeHint().expandedTo(QSize(320, 170)));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // Centring needs the fixed size set above: on a 1920 by 1080 screen a 320 by 170 dialog
        // goes to 800, 455.
        const QRect area = screen->geometry();
        move(qRound(area.width() / 2.0 - width() / 2.0),
             qRound(area.height() / 2.0 - height() / 2.0));
    }
}

// Done on showing and not in the constructor, so BadgingOn and BadgeName are read as they stand
// when the dialog appears.
void TfrmKLogon::FormShow()
{
    TfrmKBase::FormShow();
    iRDImage->hide();
    iRDImage->move(1, 1);
    iRDImage->show();
    setWindowTitle(QStringLiteral("Logon to KAVI (Rendak)"));
    Platform::setBackground(this, QColor(255, 191, 191));
    Platform::setBackground(pLogon, QColor(255, 255, 185));
    setAutoFillBackground(true);
    ModuleName = QStringLiteral("RendakV3");
    if (BadgingOn)
        setWindowTitle(QStringLiteral("Logon to ") + BadgeName);
    eUser->setFocus();
}

// Looks up the code first and compares the password afterwards. An early return after an error
// message leaves the dialog open; only accept or done closes it.
void TfrmKLogon::fnOKClick()
{
    setResult(0);
    if (eUser->text().isEmpty()) {
        error(QStringLiteral("Please enter a User Code! (Try Guest if you are a visitor)"));
        return;
    }
    // Trailing blanks are not part of a code: MariaDB ignores them when it
    // compares, the embedded database does not.
    UserCode = UpperAscii(eUser->text());
    while (UserCode.endsWith(QLatin1Char(' ')))
        UserCode.chop(1);
    if (frmKCommon)
        frmKCommon->StatusUserCode = UserCode;
    EnteredPassword = UpperAscii(ePassword->text());

    try {
        BaseStatusBar->SetPanelText(2, QStringLiteral("Logging on to database..."));
        // Painted at once, because the query holds up the event loop and the text would otherwise
        // not appear in time.
        repaint();
        TKAVIQuery &q = *DataWrapper->Queries[0];
        // The query is shared and may still be open, for instance after an unknown code, where the
        // return below does not close it.
        q.CloseQuery();
        // RTRIM treats the stored code as the loop above treats the typed one, so padding on
        // either side does not matter. The column numbers below follow this select list, counted
        // from 1.
        q.SetSQLText(QStringLiteral("SELECT ThePassword,DisplayName,SecLvl,Email FROM K_USER_V4 "
                                    "WHERE RTRIM(TheUserid) = ?"));
        q.PrepareParams();
        q.BindString(1, UserCode);
        q.Execute();
        BaseStatusBar->SetPanelText(2, QStringLiteral("Validating data..."));
        if (!q.Fetch()) {
            error(QStringLiteral("Sorry - user code: ") + UserCode +
                  QStringLiteral(" does not exist!"));
            return;
        }
        DisplayName = q.ColumnString(2);
        SecurityLevel = q.ColumnInteger(3);
        if (frmKCommon)
            frmKCommon->StatusLevel = SecurityLevel;
        UserEmail = q.ColumnString(4);
        const QString stored = q.ColumnString(1);
        if (EnteredPassword == stored) {
            LoggedOn = true;
            WriteSystemAudit(ModuleName, QStringLiteral("Logon"), QStringLiteral("Logon"),
                             QStringLiteral("User ") + UserCode + QStringLiteral(" logged on. "));
            q.CloseQuery();
            accept();
            return;
        }
        if (stored.isEmpty() && SecurityLevel == 10) {
            LoggedOn = true;
            q.CloseQuery();
            accept();
            return;
        }
        error(QStringLiteral("Incorrect password!"));
        // The typed password never reaches the audit trail.
        WriteSystemAudit(
            ModuleName, QStringLiteral("Logon"), QStringLiteral("Logon NOT Successfull"),
            QStringLiteral("User ") + UserCode + QStringLiteral(" used wrong password. (") +
                QString(EnteredPassword.size(), QLatin1Char('*')) + QLatin1Char(')'));
        // Only wrong passwords count, not unknown codes. The third one raises this from 2 to 3 and
        // so passes the limit below.
        ++Attempts;
        // What the user types next replaces the refused password.
        ePassword->setFocus();
        ePassword->selectAll();
        if (Attempts > 2) {
            error(QStringLiteral("Sorry - more than three attempts at guessing a password!"));
            LoggedOn = false;
            Platform::requestTermination();
            done(QDialog::Rejected);
        }
    } catch (const std::exception &e) {
        // The dialog stays open after a failure. LoggedOn is cleared because the exception may
        // have come after it was set but before accept.
        error(QStringLiteral("Internal error reading K_USER_V4 table: ") +
                  QString::fromUtf8(e.what()),
              Platform::detailsOf(e));
        LoggedOn = false;
        LogonCancelled = false;
    }
}

// Ends with done and not with reject, because reject is overridden to call this method and the two
// would call each other without end.
void TfrmKLogon::fnCanClick()
{
    LogonCancelled = true;
    CancelPressed = true;
    done(QDialog::Rejected);
}

void TfrmKLogon::reject()
{
    fnCanClick();
}

// The result is true even after Cancel, so callers must look at LoggedOn. Each call makes a new
// dialog, which starts again with no attempts counted.
bool ShowLogon(QWidget *owner, int mode)
{
    TfrmKLogon dialog(owner);
    dialog.LogonMode = mode;
    dialog.exec();
    return true;
}
