#pragma once

#include <QTextCharFormat>
#include <QWidget>

class QAction;
class QComboBox;
class QFontComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPrinter;
class QTextEdit;
class QToolBar;

namespace Platform {

// The ruler over a rich-text editor: the page width with its margins.
class RichTextRuler : public QWidget
{
public:
    explicit RichTextRuler(QWidget *parent = nullptr);
    void setMargins(double leftMm, double rightMm);
    double leftMargin() const { return m_left; }
    double rightMargin() const { return m_right; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_left = 20;
    double m_right = 20;
};

// A rich-text editor with its menus, tool bars, ruler and hint line, on
// QTextEdit. Documents are kept in the stored rich-text format.
class RichTextEditor : public QWidget
{
    Q_OBJECT
public:
    explicit RichTextEditor(QWidget *parent = nullptr);
    ~RichTextEditor() override;

    QTextEdit *editor() const { return m_edit; }
    QMenuBar *menuBar() const { return m_menuBar; }
    QComboBox *fontBox() const;
    QComboBox *fontSizeBox() const { return m_sizeBox; }
    // The action with this object name; nullptr when there is none.
    QAction *action(const QString &name) const;

    // The text style "Normal" (Arial) and the paragraph style "Left".
    QTextCharFormat normalFormat() const;
    // Empties the document: a new, unsaved document in the normal styles.
    void clear();
    // Inserts text as plain text at the caret, in the "Normal" style.
    void insertPlainText(const QString &text);

    // The text shown when a file is not a document this editor can read.
    void setUnreadableText(const QString &text) { m_unreadableText = text; }
    // The file dialogs' filter of the editor's own documents, its extension
    // and the name a new document gets.
    void setDocumentFilter(const QString &filter, const QString &extension,
                           const QString &untitledName);

    // Writes the document in the stored format; false (and a message) when the file cannot be
    // written.
    bool saveTo(const QString &fileName);
    // Reads a stored document; false with the unreadable text when it is in another format.
    bool loadFrom(const QString &fileName);
    QString fileName() const { return m_fileName; }
    bool isNewDocument() const { return m_isNew; }

    QPrinter *printer();

Q_SIGNALS:
    // The document's file changed: new, opened or saved.
    void documentFileChanged(const QString &fileName, bool isNew);
    // The exit item of the File menu.
    void exitRequested();

private:
    QAction *addAction(QMenu *menu, const QString &name, const QString &text,
                       const QString &hint = QString());
    void buildMenus();
    void buildToolBars();
    void connectActions();
    void currentFormatChanged(const QTextCharFormat &format);
    void applyFontName();
    void applyFontSize();
    void mergeFormat(const QTextCharFormat &format);
    void setFileName(const QString &fileName, bool isNew);
    void findText(bool again);
    void replaceText();
    void insertPicture();
    void insertTable(int rows, int columns);
    void insertHyperlink();
    void setCellBorders(bool left, bool right, bool top, bool bottom);
    void changeIndent(int step);
    void changeFontSize(int step);
    void pickColour(bool background, bool paragraph);
    void linkTypedUrl();
    void openFile();
    bool saveFile(bool askName);
    void exportFile();
    void pageSetup();
    void printPreview();
    void print();

    QMenuBar *m_menuBar = nullptr;
    QTextEdit *m_edit = nullptr;
    RichTextRuler *m_ruler = nullptr;
    QFontComboBox *m_fontBox = nullptr;
    QComboBox *m_sizeBox = nullptr;
    QLabel *m_hint = nullptr;
    QList<QToolBar *> m_toolBars;
    QPrinter *m_printer = nullptr;
    bool m_updatingBoxes = false; // the boxes only show the style, nothing is applied
    QString m_fileName;
    bool m_isNew = true;
    QString m_unreadableText;
    QString m_filter = QStringLiteral("Documents (*.rvf)");
    QString m_extension = QStringLiteral("rvf");
    QString m_untitled = QStringLiteral("Untitled.rvf");
    QString m_lastFind;
};

} // namespace Platform
