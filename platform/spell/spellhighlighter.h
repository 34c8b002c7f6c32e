#pragma once

#include <QPointer>
#include <QSyntaxHighlighter>

namespace Platform {

class SpellChecker;

// Underlines misspelt words in red while the user types. Only the display is
// marked: the document's own text and formats (and so what is saved) stay as
// they are. Without a dictionary nothing is marked; the field's spell-check
// button tells the user why.
class SpellHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    SpellHighlighter(SpellChecker *checker, QTextDocument *document);

    // Off while a screen changes the field wholesale (zooming, say).
    void setChecking(bool on);
    bool isChecking() const { return m_on; }

protected:
    void highlightBlock(const QString &text) override;

private:
    QPointer<SpellChecker> m_checker;
    bool m_on = true;
};

} // namespace Platform
