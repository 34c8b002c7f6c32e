#pragma once

#include <QDialog>
#include <QPointer>
#include <QSet>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace Platform {

class SpellChecker;

// Walks the misspelt words of one field (QTextEdit, QPlainTextEdit or QLineEdit)
// from its beginning. Replace changes the word in the field (nothing else
// does), Ignore passes over the word for the rest of this check, Add keeps it
// in the personal word list, Cancel stops. A read-only field can be checked
// but not changed.
class SpellCheckDialog : public QDialog
{
    Q_OBJECT

public:
    SpellCheckDialog(SpellChecker *checker, QWidget *field, QWidget *parent = nullptr);

    // The spell-check button of a field: tells through the message seam when
    // there is no dictionary or the field cannot be checked (and returns
    // false), else runs the dialog when there is a misspelt word and says when
    // the check is complete.
    static bool checkField(SpellChecker *checker, QWidget *field, QWidget *parent = nullptr);

    static bool canCheck(const QWidget *field);

    // Moves to the next misspelt word; false when there is none left.
    bool findNext();
    QString currentWord() const { return m_word; }

public Q_SLOTS:
    void replaceWord();
    void ignoreWord();
    void addWord();

private:
    QString fieldText() const;
    bool fieldReadOnly() const;
    void selectInField(int start, int length);
    void replaceInField(int start, int length, const QString &replacement);
    void showWord();
    void advance();

    SpellChecker *m_checker;
    QPointer<QWidget> m_field;
    int m_position = 0; // where the search goes on
    int m_start = -1;   // the word in hand
    QString m_word;
    QSet<QString> m_ignored;

    QLabel *m_wordLabel;
    QLineEdit *m_replacement;
    QListWidget *m_suggestions;
    QPushButton *m_replaceButton;
    QPushButton *m_ignoreButton;
    QPushButton *m_addButton;
    QPushButton *m_cancelButton;
};

} // namespace Platform
