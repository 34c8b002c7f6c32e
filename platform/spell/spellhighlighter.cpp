/*
 * Underlines the ranges the checker reports as misspelt, one text block at a time.
 * QSyntaxHighlighter by itself revisits only changed blocks, so switching the checking or a grown
 * word set triggers a rehighlight of the whole document.
 */
#include "platform/spell/spellhighlighter.h"

#include "platform/spell/spellchecker.h"

namespace Platform {

SpellHighlighter::SpellHighlighter(SpellChecker *checker, QTextDocument *document)
    : QSyntaxHighlighter(document), m_checker(checker)
{
    if (checker)
        connect(checker, &SpellChecker::wordsChanged, this, &QSyntaxHighlighter::rehighlight);
}

void SpellHighlighter::setChecking(bool on)
{
    if (m_on == on)
        return;
    m_on = on;
    rehighlight();
}

void SpellHighlighter::highlightBlock(const QString &text)
{
    // Returning without setFormat() leaves the block unmarked, which is how switching off removes
    // earlier underlines.
    if (!m_on || !m_checker || !m_checker->isReady())
        return;
    QTextCharFormat misspelt;
    misspelt.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    misspelt.setUnderlineColor(Qt::red);
    for (const SpellChecker::WordRange &r : m_checker->misspelt(text))
        setFormat(r.start, r.length, misspelt);
}

} // namespace Platform
