/*
 * Opens a field's text in a modal window with a larger, adjustable type and puts the edited text
 * back into the field. ShowFieldInLargeView drives the round trip: it copies the plain text into
 * MemoDisplay, runs the form through the global frmShowMemo and writes back if the text differs.
 * Zooming keeps no index of its own: the current font size is turned into a place on the ladder,
 * moved one step and turned back into a size.
 */
#include "services/ShowMemo.h"

#include "platform/gui/fit.h"
#include "platform/gui/standardicon.h"
#include "platform/spell/spellhighlighter.h"
#include "services/Spelling.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <cstdlib>

TfrmShowMemo *frmShowMemo = nullptr;

namespace {

// Must stay in ascending order, as the tie rule in SizeToZoomIndex relies on it. NextZoomIndex and
// PrevZoomIndex have the bounds for six rungs written in as numbers, so a rung added or removed
// here means changing them too.
constexpr std::array<int, 6> ladder = {8, 10, 12, 14, 18, 24};

} // namespace

TfrmShowMemo::TfrmShowMemo(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmShowMemo"));
    setWindowTitle(QStringLiteral("Large"));

    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel2 = new QFrame(ClientArea());
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameShape(QFrame::StyledPanel);
    auto *top = new QHBoxLayout(Panel2);
    Exit = new QPushButton(QStringLiteral("Exit"), Panel2);
    Exit->setObjectName(QStringLiteral("Exit"));
    Exit->setToolTip(QStringLiteral("Close Me"));
    cmdHelp = new QToolButton(Panel2);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdHelp->setIcon(Platform::standardIcon(style(), QStyle::SP_MessageBoxQuestion));
    BitBtn11 = new QPushButton(QStringLiteral("Spell Check"), Panel2);
    BitBtn11->setObjectName(QStringLiteral("BitBtn11"));
    BitBtn1 = new QPushButton(QStringLiteral("+"), Panel2);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Zoom in"));
    BitBtn2 = new QPushButton(QStringLiteral("-"), Panel2);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setToolTip(QStringLiteral("Zoom out"));
    // In a dialog Enter can press an auto-default button, which here would close or zoom the view
    // by surprise.
    for (QPushButton *b : {Exit, BitBtn11, BitBtn1, BitBtn2})
        b->setAutoDefault(false);
    top->addWidget(Exit);
    top->addWidget(cmdHelp);
    top->addWidget(BitBtn11);
    top->addWidget(BitBtn1);
    top->addWidget(BitBtn2);
    top->addStretch(1);
    layout->addWidget(Panel2);

    MemoDisplay = new QTextEdit(ClientArea());
    MemoDisplay->setObjectName(QStringLiteral("MemoDisplay"));
    // The fields it shows hold plain text; pasted formatting would not survive.
    MemoDisplay->setAcceptRichText(false);
    MemoDisplay->setTabChangesFocus(true);
    MemoDisplay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoDisplay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(12);
    MemoDisplay->setFont(font);
    layout->addWidget(MemoDisplay, 1);

    // The shared checker takes its folders from the settings when asked.
    Highlighter = UnderlineMisspellings(MemoDisplay);

    connect(Exit, &QPushButton::clicked, this, &TfrmShowMemo::ExitClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmShowMemo::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TfrmShowMemo::BitBtn2Click);
    connect(BitBtn11, &QPushButton::clicked, this, &TfrmShowMemo::BitBtn11Click);

    Platform::resizeToDesign(this, 760, 520);
}

// Starts from rung 0 and moves on only for a strictly smaller distance, which is what leaves a tie
// with the lower rung. Size 16 is 2 away from both 14 and 18, so the result is index 3, that is 14
// points.
int TfrmShowMemo::SizeToZoomIndex(int size)
{
    int best = 0;
    for (int i = 1; i < int(ladder.size()); ++i) {
        if (std::abs(ladder[i] - size) < std::abs(ladder[best] - size))
            best = i;
    }
    return best;
}

// Holds at the top and pulls in a stray index: 2 gives 3, 4 and 9 give 5, -7 gives 0.
int TfrmShowMemo::NextZoomIndex(int index)
{
    return index >= 4 ? 5 : qMax(index, -1) + 1;
}

// The mirror of NextZoomIndex: 3 gives 2, 1 and -7 give 0, and 9 is first cut to 6 and so gives 5,
// the top rung.
int TfrmShowMemo::PrevZoomIndex(int index)
{
    return index <= 1 ? 0 : qMin(index, 6) - 1;
}

int TfrmShowMemo::ZoomIndexToSize(int index)
{
    return ladder[qBound(0, index, int(ladder.size()) - 1)];
}

void TfrmShowMemo::zoomTo(int index)
{
    // No underlining pass while the whole text is laid out anew.
    Highlighter->setChecking(false);
    QFont font = MemoDisplay->font();
    font.setPointSize(ZoomIndexToSize(index));
    MemoDisplay->setFont(font);
    Highlighter->setChecking(true);
}

void TfrmShowMemo::BitBtn1Click()
{
    zoomTo(NextZoomIndex(SizeToZoomIndex(MemoDisplay->font().pointSize())));
}

void TfrmShowMemo::BitBtn2Click()
{
    zoomTo(PrevZoomIndex(SizeToZoomIndex(MemoDisplay->font().pointSize())));
}

void TfrmShowMemo::BitBtn11Click()
{
    SpellCheckField(MemoDisplay);
}

void TfrmShowMemo::ExitClick()
{
    close();
}

void ShowFieldInLargeView(QWidget *field, const QString &caption)
{
    if (!frmShowMemo || !field)
        return;
    // The two editor classes share no base class that offers the text, so both casts are tried;
    // another kind of widget is left alone.
    auto *rich = qobject_cast<QTextEdit *>(field);
    auto *plain = qobject_cast<QPlainTextEdit *>(field);
    if (!rich && !plain)
        return;
    const QString before = rich ? rich->toPlainText() : plain->toPlainText();
    frmShowMemo->MemoDisplay->setPlainText(before);
    frmShowMemo->setWindowTitle(caption);
    frmShowMemo->exec();
    const QString after = frmShowMemo->MemoDisplay->toPlainText();
    if (after == before)
        return; // the field keeps its cursor and undo history
    // Put back as an edit of the user's, so that the field's limits apply.
    QTextCursor cursor(rich ? rich->document() : plain->document());
    // Replacing the whole selection through the cursor makes one step in the field's undo history,
    // whereas setPlainText would clear that history.
    cursor.select(QTextCursor::Document);
    cursor.insertText(after);
}
