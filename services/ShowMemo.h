#pragma once

#include "forms/base/kBase.h"

class QFrame;
class QPushButton;
class QTextEdit;
class QToolButton;

namespace Platform {
class SpellHighlighter;
}

// The enlarged view of a long text field: read at a bigger type size,
// spell-check and edit it, and the caller takes the text back. The type size
// stays from one showing to the next.
class TfrmShowMemo : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmShowMemo(QWidget *parent = nullptr);

    QFrame *Panel2;
    QPushButton *Exit;
    QToolButton *cmdHelp;
    QPushButton *BitBtn11; // spell check
    QPushButton *BitBtn1;  // zoom in
    QPushButton *BitBtn2;  // zoom out
    QTextEdit *MemoDisplay;
    Platform::SpellHighlighter *Highlighter;

    // The ladder of type sizes: 8, 10, 12, 14, 18 and 24 points, indexes 0 to 5.
    // A size off the ladder takes the nearest rung (the smaller on a tie).
    static int SizeToZoomIndex(int size);
    static int NextZoomIndex(int index);
    static int PrevZoomIndex(int index);
    static int ZoomIndexToSize(int index);

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn11Click();
    void ExitClick();

private:
    void zoomTo(int index);
};

extern TfrmShowMemo *frmShowMemo;

// The double click of a long text field (QTextEdit or QPlainTextEdit): its
// text in frmShowMemo under caption ("Large View for -- <title>."), and back
// into the field when the view closes, however it is closed. Whether the
// field may be edited is the caller's test.
void ShowFieldInLargeView(QWidget *field, const QString &caption);
