/*
 * Lets the user pick one officer from a grid that is read again from the database whenever the
 * search box changes. Showing the dialog drops the last choice and runs the first listing. The
 * button, a key on a row or a double click copies the selected row's user code into m_choice,
 * which Choose() returns once the dialog has closed. The listing runs on the shared Queries[0], so
 * a caller must not be part way through reading rows from that query when it opens the finder.
 */
#include "services/FindUser.h"

#include "data/DataMod.h"
#include "data/TypedFilter.h"
#include "data/kGlobalVariables.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/gui/dialogkeys.h"
#include "platform/gui/fit.h"
#include "services/LookupSupport.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmFindUser *frmFindUser = nullptr;

TfrmFindUser::TfrmFindUser(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmFindUser"));
    setWindowTitle(QStringLiteral("Find User"));
    // The control pointers have no initial value, so nothing may use them before Build has run.
    BuildWhenNeeded([this] { Build(); });
}

void TfrmFindUser::Build()
{
    auto *layout = new QVBoxLayout(ClientArea());

    auto *top = new QHBoxLayout;
    auto *label = new QLabel(QStringLiteral("Search surname:"), ClientArea());
    EditUser = new QLineEdit(ClientArea());
    EditUser->setObjectName(QStringLiteral("EditUser"));
    Lookup::limitToColumn(EditUser, "K_USER_V4.THEUSERID");
    label->setBuddy(EditUser);
    top->addWidget(label);
    top->addWidget(EditUser, 1);
    layout->addLayout(top);

    ProfGrid1 = Lookup::makeGrid(ClientArea(), QStringLiteral("ProfGrid1"),
                                 {QStringLiteral("User Name"), QStringLiteral("Full Name"),
                                  QStringLiteral("Job Description"), QStringLiteral("Email")});
    Platform::setDesignColumnWidth(ProfGrid1, 1, 180);
    Platform::setDesignColumnWidth(ProfGrid1, 2, 150);
    layout->addWidget(ProfGrid1, 1);

    BitBtn1 = Lookup::makeButton(ClientArea(), QStringLiteral("BitBtn1"),
                                 QStringLiteral("Use Selected Record"));
    // The strip creates the help button and stores it in cmdHelp, so this must come before the
    // connect that uses cmdHelp.
    layout->addLayout(Lookup::buttonStrip(ClientArea(), &cmdHelp, {BitBtn1}));
    Platform::resizeToDesign(this, 620, 400);
    // No button is the default: Enter in the search box lists again.
    Platform::setDefaultButton(this, nullptr);
    Platform::searchOnEnter(EditUser, [this] { EditUserChange(); });
    Lookup::finderKeys(this, EditUser, ProfGrid1, [this] { BitBtn1Click(); });

    connect(EditUser, &QLineEdit::textChanged, this, &TfrmFindUser::EditUserChange);
    connect(ProfGrid1, &QTableWidget::cellDoubleClicked, this, &TfrmFindUser::ProfGrid1DblClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmFindUser::BitBtn1Click);
    connect(cmdHelp, &QPushButton::clicked, this, &TfrmFindUser::cmdHelpClick);
}

void TfrmFindUser::FormShow()
{
    TfrmKBase::FormShow();
    // Nothing is taken until the user takes a row in this showing.
    m_choice.reset();
    Platform::guarded([this] { listOfficers(); });
}

void TfrmFindUser::changeEvent(QEvent *event)
{
    TfrmKBase::changeEvent(event);
    // Qt sends ActivationChange both when the window gains and when it loses activation; the
    // second test keeps only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TfrmFindUser::FormActivate()
{
    Lookup::colourBackground(this);
    SetShortDateFormatYMD();
}

void TfrmFindUser::listOfficers()
{
    Lookup::clearGrid(ProfGrid1);
    // Leading blanks are not part of a user code.
    QString typed = EditUser->text();
    // Typing "  AB" searches for codes that start with "AB"; blanks alone leave an empty text,
    // which lists all the officers.
    while (typed.startsWith(QLatin1Char(' ')))
        typed.remove(0, 1);
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.CloseQuery();
    QString sql = QStringLiteral("SELECT u.THEUserID, u.SURNAME, u.NAME1, u.OCCUPATION, u.EMAIL "
                                 " FROM K_USER_V4 u WHERE u.OIC='Y' ");
    // The statement already has its WHERE, so the user code test is joined with AND. Its value is
    // bound below under the same condition; the two tests must stay alike, or the bind would not
    // fit the statement.
    if (!typed.isEmpty())
        sql += QStringLiteral(" AND ") + TypedFilter::likeClause(QStringLiteral("u.THEUserID"));
    q.SetSQLText(sql);
    q.PrepareParams();
    if (!typed.isEmpty())
        q.BindString(1, TypedFilter::startsWithPattern(typed));
    q.Execute();
    while (q.Fetch()) {
        Lookup::appendRow(ProfGrid1, {q.ColumnString(1),
                                      q.ColumnString(2) + QStringLiteral(", ") + q.ColumnString(3),
                                      q.ColumnString(4), q.ColumnString(5)});
    }
    Lookup::finishFill(ProfGrid1);
    // The first officer listed is taken unless the user selects another.
    if (ProfGrid1->rowCount() > 0)
        ProfGrid1->setCurrentCell(0, 0);
}

void TfrmFindUser::EditUserChange()
{
    // The caller fills EditUser before showing; the showing lists it then.
    if (!isVisible())
        return;
    Platform::guarded([this] { listOfficers(); });
}

// An empty list has current row -1 and ends in the warning. m_choice is written only on success,
// so a failed attempt keeps what an earlier double click took.
bool TfrmFindUser::takeSelectedRow()
{
    const int row = ProfGrid1->currentRow();
    if (row < 0 || row >= ProfGrid1->rowCount()) {
        Platform::showMessage(Platform::MessageKind::Warning, windowTitle(),
                              QStringLiteral("Nothing was selected."));
        return false;
    }
    m_choice = TUserChoice{Lookup::cellText(ProfGrid1, row, 0)};
    return true;
}

// The result of exec() is not looked at: a double click fills m_choice without closing the dialog,
// and that choice counts even if the finder is then closed by Esc.
std::optional<TUserChoice> TfrmFindUser::Choose()
{
    exec();
    return m_choice;
}

void TfrmFindUser::BitBtn1Click()
{
    if (takeSelectedRow())
        accept();
}

void TfrmFindUser::ProfGrid1DblClick()
{
    takeSelectedRow();
}

void TfrmFindUser::cmdHelpClick()
{
    Lookup::showHelp(QStringLiteral("6.TXT"));
}
