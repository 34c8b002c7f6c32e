/*
 * Walks a modal dialog through the misspelt words of one text widget, with the widget's own text
 * as the only copy. findNext() reads that text afresh on each call and takes the first unknown
 * word that starts at or after m_position; showWord() then fills the dialog and selects the word
 * in the field. Replace, Ignore and Add move m_position past the word in hand and call advance(),
 * which shows the next word or reports completion and closes. checkField() makes the first search
 * before exec(), so a text with nothing to correct gets a message instead of the dialog.
 */
#include "platform/spell/spellcheckdialog.h"

#include "platform/core/messages.h"
#include "platform/gui/colours.h"
#include "platform/spell/spellchecker.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace Platform {

namespace {

QString title()
{
    return SpellCheckDialog::tr("Spell Check");
}

QString completeText()
{
    return SpellCheckDialog::tr("The spelling check is complete.");
}

// Null for a QLineEdit, which has no QTextDocument, so callers test for that type themselves. A
// null field gives null too, because qobject_cast passes null through.
QTextDocument *documentOf(const QWidget *field)
{
    if (auto *edit = qobject_cast<const QTextEdit *>(field))
        return edit->document();
    if (auto *edit = qobject_cast<const QPlainTextEdit *>(field))
        return edit->document();
    return nullptr;
}

} // namespace

SpellCheckDialog::SpellCheckDialog(SpellChecker *checker, QWidget *field, QWidget *parent)
    : QDialog(parent), m_checker(checker), m_field(field)
{
    setObjectName(QStringLiteral("SpellCheckDialog"));
    setWindowTitle(title());

    m_wordLabel = new QLabel(this);
    m_wordLabel->setObjectName(QStringLiteral("LabelWord"));
    QFont bold = m_wordLabel->font();
    bold.setBold(true);
    m_wordLabel->setFont(bold);
    QPalette red = m_wordLabel->palette();
    red.setColor(QPalette::WindowText, readableOn(Qt::red, red.color(QPalette::Window)));
    m_wordLabel->setPalette(red);
    m_wordLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_replacement = new QLineEdit(this);
    m_replacement->setObjectName(QStringLiteral("EditReplacement"));
    m_suggestions = new QListWidget(this);
    m_suggestions->setObjectName(QStringLiteral("ListSuggestions"));

    m_replaceButton = new QPushButton(tr("&Replace"), this);
    m_replaceButton->setObjectName(QStringLiteral("ButtonReplace"));
    // Enter in the replacement line then acts as Replace.
    m_replaceButton->setDefault(true);
    m_ignoreButton = new QPushButton(tr("&Ignore"), this);
    m_ignoreButton->setObjectName(QStringLiteral("ButtonIgnore"));
    m_addButton = new QPushButton(tr("&Add"), this);
    m_addButton->setObjectName(QStringLiteral("ButtonAdd"));
    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("ButtonCancel"));

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Not in dictionary:"), this), 0, 0);
    grid->addWidget(m_wordLabel, 0, 1);
    grid->addWidget(new QLabel(tr("Change to:"), this), 1, 0);
    grid->addWidget(m_replacement, 1, 1);
    grid->addWidget(new QLabel(tr("Suggestions:"), this), 2, 0, Qt::AlignTop);
    grid->addWidget(m_suggestions, 2, 1);
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {m_replaceButton, m_ignoreButton, m_addButton, m_cancelButton})
        buttons->addWidget(b);
    buttons->addStretch();
    grid->addLayout(buttons, 0, 2, 3, 1);
    setLayout(grid);

    connect(m_replaceButton, &QPushButton::clicked, this, &SpellCheckDialog::replaceWord);
    connect(m_ignoreButton, &QPushButton::clicked, this, &SpellCheckDialog::ignoreWord);
    connect(m_addButton, &QPushButton::clicked, this, &SpellCheckDialog::addWord);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Clearing the list also empties the edit line, because the current text becomes empty;
    // showWord() therefore fills the list before it relies on the line.
    connect(m_suggestions, &QListWidget::currentTextChanged, m_replacement, &QLineEdit::setText);
    connect(m_suggestions, &QListWidget::itemActivated, this, &SpellCheckDialog::replaceWord);

    // A field the user may not change can be checked, not corrected.
    m_replaceButton->setEnabled(!fieldReadOnly());
}

bool SpellCheckDialog::canCheck(const QWidget *field)
{
    return documentOf(field) || qobject_cast<const QLineEdit *>(field);
}

bool SpellCheckDialog::checkField(SpellChecker *checker, QWidget *field, QWidget *parent)
{
    // The field is tested before the checker, since isReady() may load a dictionary, which is
    // wasted on a field that cannot be checked.
    if (!field || !canCheck(field)) {
        showMessage(MessageKind::Error, title(), tr("This field cannot be spell-checked."));
        return false;
    }
    if (!checker || !checker->isReady()) {
        showMessage(MessageKind::Error, title(),
                    checker ? checker->errorText() : tr("No spell checker is set up."));
        return false;
    }
    SpellCheckDialog dialog(checker, field, parent ? parent : field->window());
    // This search has already put the first word into the dialog, so exec() opens with it in
    // place.
    if (!dialog.findNext()) {
        showMessage(MessageKind::Information, title(), completeText());
        return true;
    }
    dialog.exec();
    // True also after Cancel: the result says that the check could run, not that every word was
    // dealt with.
    return true;
}

QString SpellCheckDialog::fieldText() const
{
    // toPlainText() swaps each paragraph separator for one newline, character for character, so an
    // index into this text is also a cursor position in the document.
    if (const QTextDocument *document = documentOf(m_field))
        return document->toPlainText();
    if (auto *edit = qobject_cast<const QLineEdit *>(m_field.data()))
        return edit->text();
    return QString();
}

bool SpellCheckDialog::fieldReadOnly() const
{
    if (auto *edit = qobject_cast<const QTextEdit *>(m_field.data()))
        return edit->isReadOnly();
    if (auto *edit = qobject_cast<const QPlainTextEdit *>(m_field.data()))
        return edit->isReadOnly();
    if (auto *edit = qobject_cast<const QLineEdit *>(m_field.data()))
        return edit->isReadOnly();
    // A field that has been destroyed, or is of another type, counts as read-only, so nothing
    // tries to write to it.
    return true;
}

bool SpellCheckDialog::findNext()
{
    // The word in hand is dropped first. After a search that finds nothing, m_start stays -1 and
    // the button slots return at once.
    m_start = -1;
    m_word.clear();
    if (!m_field || !m_checker)
        return false;
    const QString text = fieldText();
    // The text is split again each time because a replacement may have shifted all later words.
    // Ranges come in text order, so the first match is the nearest one.
    for (const SpellChecker::WordRange &r : SpellChecker::words(text)) {
        if (r.start < m_position)
            continue;
        const QString word = text.mid(r.start, r.length);
        // Ignored words match exactly, with case: ignoring "teh" still stops at "Teh".
        if (m_ignored.contains(word) || m_checker->check(word))
            continue;
        m_start = r.start;
        m_word = word;
        showWord();
        return true;
    }
    return false;
}

void SpellCheckDialog::showWord()
{
    m_wordLabel->setText(m_word);
    const QStringList suggestions = m_checker->suggest(m_word);
    m_suggestions->clear();
    m_suggestions->addItems(suggestions);
    // Selecting row 0 copies the first suggestion to the edit line through the signal. Without
    // suggestions the word itself goes there, and Replace then just passes over it.
    if (!suggestions.isEmpty())
        m_suggestions->setCurrentRow(0);
    else
        m_replacement->setText(m_word);
    selectInField(m_start, int(m_word.size()));
}

void SpellCheckDialog::selectInField(int start, int length)
{
    if (auto *edit = qobject_cast<QTextEdit *>(m_field.data())) {
        QTextCursor c(edit->document());
        // The first call sets the anchor and the second moves only the position, which leaves the
        // word selected.
        c.setPosition(start);
        c.setPosition(start + length, QTextCursor::KeepAnchor);
        edit->setTextCursor(c);
        edit->ensureCursorVisible();
    } else if (auto *edit = qobject_cast<QPlainTextEdit *>(m_field.data())) {
        QTextCursor c(edit->document());
        c.setPosition(start);
        c.setPosition(start + length, QTextCursor::KeepAnchor);
        edit->setTextCursor(c);
        edit->ensureCursorVisible();
    } else if (auto *edit = qobject_cast<QLineEdit *>(m_field.data())) {
        edit->setSelection(start, length);
    }
}

void SpellCheckDialog::replaceInField(int start, int length, const QString &replacement)
{
    if (QTextDocument *document = documentOf(m_field)) {
        // Through a cursor, so the word keeps its formatting and the change can
        // be undone in the field.
        QTextCursor c(document);
        c.setPosition(start);
        c.setPosition(start + length, QTextCursor::KeepAnchor);
        c.insertText(replacement);
    } else if (auto *edit = qobject_cast<QLineEdit *>(m_field.data())) {
        edit->setSelection(start, length);
        // insert() overwrites the selection made just before, so the two calls must stay together.
        edit->insert(replacement);
    }
}

void SpellCheckDialog::replaceWord()
{
    // Activating a suggestion calls this slot as well, so the disabled Replace button alone does
    // not protect a read-only field.
    if (m_start < 0 || fieldReadOnly())
        return;
    const QString replacement = m_replacement->text();
    // An unchanged word is not written back, which leaves the field unmodified.
    if (replacement != m_word)
        replaceInField(m_start, int(m_word.size()), replacement);
    // The user chose the new text: it is not questioned again.
    m_position = m_start + int(replacement.size());
    advance();
}

void SpellCheckDialog::ignoreWord()
{
    if (m_start < 0)
        return;
    m_ignored.insert(m_word);
    m_position = m_start + int(m_word.size());
    advance();
}

void SpellCheckDialog::addWord()
{
    if (m_start < 0)
        return;
    QString error;
    // A failure is only reported: the word is passed over either way and the walk goes on.
    if (!m_checker->addWord(m_word, &error))
        showMessage(MessageKind::Warning, title(), error);
    m_position = m_start + int(m_word.size());
    advance();
}

void SpellCheckDialog::advance()
{
    if (findNext())
        return;
    showMessage(MessageKind::Information, title(), completeText());
    accept();
}

} // namespace Platform
