/*
 * Builds a word processor around one QTextEdit, with menus, tool bars, a ruler and a hint line.
 * Menus and bars share the same QAction objects, which are created once under an object name and
 * looked up by that name for bars, connections and check marks. A triggered action edits the
 * document through a text cursor, while the edit control's signals carry the format at the caret
 * back to the buttons and font boxes. The file name and its new-or-saved state change through
 * setFileName, which announces them. The build order is fixed: menus, bars, connections, then
 * clear().
 */
#include "platform/gui/richtexteditor.h"

#include "platform/core/messages.h"
#include "platform/gui/filedialogs.h"
#include "platform/gui/richtextstore.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentWriter>
#include <QTextEdit>
#include <QTextList>
#include <QTextTable>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace Platform {

namespace {

// The font of an empty document, of text put in by insertPlainText and of whatever is typed after
// a new link.
const QString NormalFont = QStringLiteral("Arial");
constexpr double NormalSize = 10;

// The editing control: hints on hyperlinks and a URL typed before Tab, Enter
// or Space becomes a link.
class LinkingTextEdit : public QTextEdit
{
public:
    std::function<void()> beforeSeparator;
    explicit LinkingTextEdit(QWidget *parent) : QTextEdit(parent) {}

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // The callback runs before the base class handles the key, so the caret still stands
        // directly behind the typed word. Return is the main key and Enter the one on the keypad;
        // both end a word.
        const int key = event->key();
        if ((key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter ||
             key == Qt::Key_Space) &&
            beforeSeparator)
            beforeSeparator();
        QTextEdit::keyPressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The link is looked up at the release point before the base class acts on the event. Only
        // Ctrl with the left button opens it, so a plain click still just places the caret.
        const QString href = anchorAt(event->pos());
        QTextEdit::mouseReleaseEvent(event);
        if (!href.isEmpty() && event->button() == Qt::LeftButton &&
            (event->modifiers() & Qt::ControlModifier))
            QDesktopServices::openUrl(QUrl::fromUserInput(href));
    }
};

} // namespace

// ---------------------------------------------------------------------------

RichTextRuler::RichTextRuler(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RVRuler1"));
}

// Takes the margins in millimetres. They become pixels only while painting, so the stored values
// do not depend on the screen's resolution.
void RichTextRuler::setMargins(double leftMm, double rightMm)
{
    m_left = leftMm;
    m_right = rightMm;
    update();
}

QSize RichTextRuler::sizeHint() const
{
    // Room for a line of digits above the longest tick, which is 6 pixels high.
    return {200, fontMetrics().height() + 6};
}

// Paints a scale in centimetres whose zero lies at the left margin; the area before it is shaded.
void RichTextRuler::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    // Pixels per millimetre: at 96 dpi, 96 / 25.4 is about 3.78, so a left margin of 20 mm shades
    // 75 pixels.
    const double perMm = logicalDpiX() / 25.4;
    const int left = int(m_left * perMm);
    p.fillRect(0, 0, left, height(), palette().mid());
    // One tick every 5 mm, 6 pixels high on whole centimetres and 3 on the halves. Each position
    // is computed afresh from mm, so rounding does not add up: at 96 dpi the 30 mm tick lies 113
    // pixels after the margin and is labelled 3. Zero gets a tick but no label. The bound leaves
    // the margin out, so the last ticks may fall beyond the right edge, where they are clipped.
    for (int mm = 0; mm * perMm < width(); mm += 5) {
        const int x = left + int(mm * perMm);
        p.drawLine(x, height() - (mm % 10 == 0 ? 6 : 3), x, height());
        if (mm % 10 == 0 && mm > 0)
            p.drawText(x + 2, height() - 6, QString::number(mm / 10));
    }
}

// ---------------------------------------------------------------------------

RichTextEditor::RichTextEditor(QWidget *parent) : QWidget(parent)
{
    // The order of the steps counts. The edit control comes before buildMenus, which attaches the
    // context menu to it; buildToolBars looks up the actions made by buildMenus; connectActions
    // needs those actions and the font boxes.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_menuBar = new QMenuBar(this);
    layout->setMenuBar(m_menuBar);
    auto *edit = new LinkingTextEdit(this);
    m_edit = edit;
    m_edit->setObjectName(QStringLiteral("RichViewEdit1"));
    m_edit->setTabChangesFocus(true);
    m_edit->setAcceptRichText(true);
    edit->beforeSeparator = [this] { linkTypedUrl(); };
    buildMenus();
    buildToolBars();
    m_ruler = new RichTextRuler(this);
    layout->addWidget(m_ruler);
    layout->addWidget(m_edit, 1);
    m_hint = new QLabel(this);
    m_hint->setObjectName(QStringLiteral("StatusBar"));
    layout->addWidget(m_hint);
    connectActions();
    // Runs last, so that the format signals it sets off already reach the font boxes and check
    // marks.
    clear();
}

RichTextEditor::~RichTextEditor()
{
    // QPrinter is not a QObject and has no parent to delete it. If printer() was never called the
    // pointer is null, and deleting it does nothing.
    delete m_printer;
}

QComboBox *RichTextEditor::fontBox() const
{
    return m_fontBox;
}

// Searches all descendants by object name. An unknown name gives null, and the building code uses
// the result unchecked, so each name in the tables below must match one passed to addAction
// exactly, letter case included.
QAction *RichTextEditor::action(const QString &name) const
{
    return findChild<QAction *>(name);
}

// Holds a family and a size and nothing else. Set as a whole format rather than merged, it
// therefore drops bold, colour, underline and link from the text that follows.
QTextCharFormat RichTextEditor::normalFormat() const
{
    QTextCharFormat format;
    format.setFontFamilies({NormalFont});
    format.setFontPointSize(NormalSize);
    return format;
}

// Starts a new untitled document; both the constructor and the New action come here.
void RichTextEditor::clear()
{
    m_edit->clear();
    // The default font covers text that carries no font of its own; the character format set
    // further down covers what is typed next.
    QFont font(NormalFont);
    font.setPointSizeF(NormalSize);
    m_edit->document()->setDefaultFont(font);
    QTextCursor cursor(m_edit->document());
    QTextBlockFormat left;
    left.setAlignment(Qt::AlignLeft);
    cursor.setBlockFormat(left);
    cursor.setCharFormat(normalFormat());
    m_edit->setTextCursor(cursor);
    m_edit->setCurrentCharFormat(normalFormat());
    // The format changes above count as edits, so the modified flag is reset after them. The name
    // comes last, so that listeners of documentFileChanged meet a finished, unmodified document.
    m_edit->document()->setModified(false);
    setFileName(m_untitled, true);
}

// Inserts at the caret in the normal font, whatever the surrounding format is, and replaces a
// selection if there is one. Setting the cursor back leaves the caret behind the new text.
void RichTextEditor::insertPlainText(const QString &text)
{
    QTextCursor cursor = m_edit->textCursor();
    cursor.insertText(text, normalFormat());
    m_edit->setTextCursor(cursor);
}

// Sets the file types offered by Open and Save As, the extension handed to the save dialog and the
// name of a new document. A document that is still new takes the name at once and announces it;
// one that came from a file keeps its file name.
void RichTextEditor::setDocumentFilter(const QString &filter, const QString &extension,
                                       const QString &untitledName)
{
    m_filter = filter;
    m_extension = extension;
    m_untitled = untitledName;
    if (m_isNew)
        setFileName(m_untitled, true);
}

// Writes the document's stored form and reports a failure in a message box. It leaves the modified
// flag and the current name alone; saveFile updates them after a success.
bool RichTextEditor::saveTo(const QString &fileName)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves an existing file as it was. The steps are chained: the first that fails skips
    // the rest.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(richTextToStored(*m_edit->document())) < 0 ||
        !file.commit()) {
        showMessage(MessageKind::Error, QApplication::applicationName(),
                    QStringLiteral("Cannot write ") + fileName);
        return false;
    }
    return true;
}

// Replaces the document by a stored file. A failure returns before the name is touched, so
// documentFileChanged is sent only for a file that was really loaded.
bool RichTextEditor::loadFrom(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) ||
        !richTextFromStored(file.readAll(), *m_edit->document())) {
        // One message serves both failures, a file that does not open and content that cannot be
        // read: m_unreadableText if it is set, otherwise a general text with the file's name.
        showMessage(MessageKind::Error, QApplication::applicationName(),
                    m_unreadableText.isEmpty() ? QStringLiteral("Cannot read ") + fileName
                                               : m_unreadableText);
        return false;
    }
    // Filling the document can mark it as modified, so the flag is cleared after the load.
    m_edit->document()->setModified(false);
    setFileName(fileName, false);
    return true;
}

// Created on first use with margins of 20 mm on each side and then kept. Page setup, preview and
// print work on this same object, so a layout chosen in one holds for the others.
QPrinter *RichTextEditor::printer()
{
    if (!m_printer) {
        m_printer = new QPrinter(QPrinter::HighResolution);
        m_printer->setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    }
    return m_printer;
}

// Keeps the name and the new state together; Save relies on the latter to decide whether to ask
// for a name. The signal is sent even if neither value has changed.
void RichTextEditor::setFileName(const QString &fileName, bool isNew)
{
    m_fileName = fileName;
    m_isNew = isNew;
    Q_EMIT documentFileChanged(fileName, isNew);
}

// The action becomes a child of the editor, not of the menu, so action() can find it and a tool
// bar can show the same object. Without a hint the text minus its & marks serves: "Save &As..."
// gives "Save As...". With a null menu the action is created but listed in no menu.
QAction *RichTextEditor::addAction(QMenu *menu, const QString &name, const QString &text,
                                   const QString &hint)
{
    auto *a = new QAction(text, this);
    a->setObjectName(name);
    a->setStatusTip(hint.isEmpty() ? QString(text).remove(QLatin1Char('&')) : hint);
    if (menu)
        menu->addAction(a);
    return a;
}

// Creates the named actions, so it must run before anything that calls action(). The names are
// keys used again by the bars, the connections and the check marks; renaming one here means
// renaming it there as well. What an action does is settled in connectActions.
void RichTextEditor::buildMenus()
{
    QMenu *file = m_menuBar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mitFile"));
    addAction(file, QStringLiteral("rvActionNew"), QStringLiteral("&New"));
    addAction(file, QStringLiteral("rvActionOpen"), QStringLiteral("&Open..."));
    addAction(file, QStringLiteral("rvActionSave"), QStringLiteral("&Save"));
    addAction(file, QStringLiteral("rvActionSaveAs"), QStringLiteral("Save &As..."));
    addAction(file, QStringLiteral("rvActionExport"), QStringLiteral("&Export..."));
    file->addSeparator();
    addAction(file, QStringLiteral("rvActionPageSetup"), QStringLiteral("Page Set&up..."));
    addAction(file, QStringLiteral("rvActionPrintPreview"), QStringLiteral("Print Pre&view"));
    addAction(file, QStringLiteral("rvActionPrint"), QStringLiteral("&Print..."));
    file->addSeparator();
    addAction(file, QStringLiteral("mitExit"), QStringLiteral("E&xit"));

    QMenu *edit = m_menuBar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mitEdit"));
    addAction(edit, QStringLiteral("rvActionUndo"), QStringLiteral("&Undo"));
    addAction(edit, QStringLiteral("rvActionRedo"), QStringLiteral("&Redo"));
    edit->addSeparator();
    addAction(edit, QStringLiteral("rvActionCut"), QStringLiteral("Cu&t"));
    addAction(edit, QStringLiteral("rvActionCopy"), QStringLiteral("&Copy"));
    addAction(edit, QStringLiteral("rvActionPaste"), QStringLiteral("&Paste"));
    addAction(edit, QStringLiteral("rvActionPasteSpecial"),
              QStringLiteral("Paste &Special (plain text)"));
    edit->addSeparator();
    addAction(edit, QStringLiteral("rvActionFind"), QStringLiteral("&Find..."));
    addAction(edit, QStringLiteral("rvActionFindNext"), QStringLiteral("Find &Next"));
    addAction(edit, QStringLiteral("rvActionReplace"), QStringLiteral("R&eplace..."));
    QMenu *caseMenu = edit->addMenu(QStringLiteral("Character C&ase"));
    addAction(caseMenu, QStringLiteral("rvActionUpperCase"), QStringLiteral("&UPPER CASE"));
    addAction(caseMenu, QStringLiteral("rvActionLowerCase"), QStringLiteral("&lower case"));
    edit->addSeparator();
    addAction(edit, QStringLiteral("rvActionInsertPageBreak"),
              QStringLiteral("Insert Page &Break"));
    addAction(edit, QStringLiteral("rvActionRemovePageBreak"),
              QStringLiteral("Re&move Page Break"));
    edit->addSeparator();
    addAction(edit, QStringLiteral("rvActionSelectAll"), QStringLiteral("Select &All"));

    QMenu *font = m_menuBar->addMenu(QStringLiteral("F&ont"));
    font->setObjectName(QStringLiteral("mitFont"));
    addAction(font, QStringLiteral("rvActionFonts"), QStringLiteral("&Font... (Standard)"));
    QMenu *style = font->addMenu(QStringLiteral("&Style"));
    addAction(style, QStringLiteral("rvActionFontBold"), QStringLiteral("&Bold"));
    addAction(style, QStringLiteral("rvActionFontItalic"), QStringLiteral("&Italic"));
    addAction(style, QStringLiteral("rvActionFontUnderline"), QStringLiteral("&Underline"));
    addAction(style, QStringLiteral("rvActionFontStrikeout"), QStringLiteral("&Strikeout"));
    addAction(style, QStringLiteral("rvActionFontOverline"), QStringLiteral("&Overline"));
    QMenu *size = font->addMenu(QStringLiteral("Si&ze"));
    addAction(size, QStringLiteral("rvActionFontGrow"), QStringLiteral("&Grow Font"));
    addAction(size, QStringLiteral("rvActionFontShrink"), QStringLiteral("&Shrink Font"));
    addAction(font, QStringLiteral("rvActionFontColor"), QStringLiteral("Text &Color..."));
    addAction(font, QStringLiteral("rvActionFontBackColor"),
              QStringLiteral("Text &Background Color..."));

    QMenu *para = m_menuBar->addMenu(QStringLiteral("&Paragraph"));
    para->setObjectName(QStringLiteral("mitPara"));
    QMenu *align = para->addMenu(QStringLiteral("&Align"));
    addAction(align, QStringLiteral("rvActionAlignLeft"), QStringLiteral("Align &Left"));
    addAction(align, QStringLiteral("rvActionAlignCenter"), QStringLiteral("&Center"));
    addAction(align, QStringLiteral("rvActionAlignRight"), QStringLiteral("Align &Right"));
    addAction(align, QStringLiteral("rvActionAlignJustify"), QStringLiteral("&Justify"));
    addAction(para, QStringLiteral("rvActionBullets"), QStringLiteral("&Bullets"));
    addAction(para, QStringLiteral("rvActionNumbering"), QStringLiteral("&Numbering"));
    addAction(para, QStringLiteral("rvActionIndentDec"), QStringLiteral("&Decrease Indent"));
    addAction(para, QStringLiteral("rvActionIndentInc"), QStringLiteral("&Increase Indent"));
    addAction(para, QStringLiteral("rvActionParaColor"), QStringLiteral("Paragraph &Color..."));

    QMenu *format = m_menuBar->addMenu(QStringLiteral("F&ormat"));
    format->setObjectName(QStringLiteral("mitFormat"));
    addAction(format, QStringLiteral("rvActionBackground"), QStringLiteral("&Background Color..."));

    QMenu *insert = m_menuBar->addMenu(QStringLiteral("&Insert"));
    insert->setObjectName(QStringLiteral("mitInsert"));
    addAction(insert, QStringLiteral("rvActionInsertPicture"), QStringLiteral("&Picture..."));
    addAction(insert, QStringLiteral("rvActionInsertHyperlink"), QStringLiteral("&Hyperlink..."));
    addAction(insert, QStringLiteral("rvActionShowSpecialCharacters"),
              QStringLiteral("&Show Special Characters"))
        ->setCheckable(true);

    QMenu *table = m_menuBar->addMenu(QStringLiteral("&Table"));
    table->setObjectName(QStringLiteral("mitTable"));
    addAction(table, QStringLiteral("rvActionInsertTable"), QStringLiteral("&Insert Table..."));
    table->addSeparator();
    addAction(table, QStringLiteral("rvActionTableInsertColLeft"),
              QStringLiteral("Insert Column &Left"));
    addAction(table, QStringLiteral("rvActionTableInsertColRight"),
              QStringLiteral("Insert Column &Right"));
    addAction(table, QStringLiteral("rvActionTableInsertRowsAbove"),
              QStringLiteral("Insert Row &Above"));
    addAction(table, QStringLiteral("rvActionTableInsertRowsBelow"),
              QStringLiteral("Insert Row &Below"));
    table->addSeparator();
    addAction(table, QStringLiteral("rvActionTableDeleteRows"), QStringLiteral("Delete R&ows"));
    addAction(table, QStringLiteral("rvActionTableDeleteCols"), QStringLiteral("Delete &Columns"));
    addAction(table, QStringLiteral("rvActionTableDeleteTable"), QStringLiteral("Delete &Table"));
    table->addSeparator();
    addAction(table, QStringLiteral("rvActionTableMergeCells"), QStringLiteral("&Merge Cells"));
    addAction(table, QStringLiteral("rvActionTableSplitCells"), QStringLiteral("&Split Cells"));
    QMenu *borders = table->addMenu(QStringLiteral("Cell &Borders"));
    addAction(borders, QStringLiteral("rvActionTableCellLeftBorder"),
              QStringLiteral("&Left Border"));
    addAction(borders, QStringLiteral("rvActionTableCellRightBorder"),
              QStringLiteral("&Right Border"));
    addAction(borders, QStringLiteral("rvActionTableCellTopBorder"), QStringLiteral("&Top Border"));
    addAction(borders, QStringLiteral("rvActionTableCellBottomBorder"),
              QStringLiteral("&Bottom Border"));
    addAction(borders, QStringLiteral("rvActionTableCellAllBorders"),
              QStringLiteral("&All Borders"));
    addAction(borders, QStringLiteral("rvActionTableCellNoBorders"), QStringLiteral("&No Borders"));

    // These show an on or off state, which their triggered signal passes on as a bool. The lookup
    // works only now that the actions above exist.
    for (const char *name : {"rvActionFontBold", "rvActionFontItalic", "rvActionFontUnderline",
                             "rvActionFontStrikeout", "rvActionFontOverline", "rvActionAlignLeft",
                             "rvActionAlignCenter", "rvActionAlignRight", "rvActionAlignJustify",
                             "rvActionBullets", "rvActionNumbering"})
        action(QLatin1String(name))->setCheckable(true);

    // A short menu of shared actions takes the place of the control's own, so an entry disabled in
    // the menu bar is disabled here too.
    m_edit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_edit, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The popup dies at the end of this call; the actions belong to the editor and stay.
        QMenu popup(this);
        const char *const names[] = {"rvActionCut",      "rvActionCopy",
                                     "rvActionPaste",    nullptr,
                                     "rvActionFonts",    "rvActionInsertHyperlink",
                                     "rvActionSelectAll"};
        // A null entry stands for a separator.
        for (const char *name : names) {
            if (name)
                popup.addAction(action(QLatin1String(name)));
            else
                popup.addSeparator();
        }
        popup.exec(m_edit->mapToGlobal(at));
    });
}

void RichTextEditor::buildToolBars()
{
    // The cast relies on the constructor having installed a QVBoxLayout. The band goes to the end
    // of that layout, so this method has to run before the ruler and the edit control are added,
    // or the bars would appear below them.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    auto *band = new QWidget(this);
    band->setObjectName(QStringLiteral("ToolBand"));
    // The bars are in three rows (main and cell borders; table and font;
    // formatting), so that a screen 1366 pixels wide shows every button
    // without the bars' extension menus.
    auto *bandRows = new QVBoxLayout(band);
    bandRows->setContentsMargins(0, 0, 0, 0);
    bandRows->setSpacing(0);
    QHBoxLayout *rows[3];
    for (QHBoxLayout *&row : rows) {
        row = new QHBoxLayout;
        row->setSpacing(2);
        bandRows->addLayout(row);
    }
    // The bar lambda holds this variable by reference, so assigning another row to it decides
    // where the bars made after that go.
    QHBoxLayout *bandLayout = rows[0];
    // Makes a bar from action names, with null as a separator, and adds it to the current row and
    // to m_toolBars. Blanks are cut from the object name: "Cell Borders" becomes
    // ToolBarCellBorders.
    auto bar = [&](const QString &name, std::initializer_list<const char *> actions) {
        auto *b = new QToolBar(name, band);
        b->setObjectName(QStringLiteral("ToolBar") + QString(name).remove(QLatin1Char(' ')));
        for (const char *a : actions) {
            if (a)
                b->addAction(action(QLatin1String(a)));
            else
                b->addSeparator();
        }
        bandLayout->addWidget(b);
        m_toolBars << b;
        return b;
    };
    QToolBar *main =
        bar(QStringLiteral("Main"), {"rvActionFind", "rvActionReplace", nullptr, "rvActionCut",
                                     "rvActionCopy", "rvActionPaste", nullptr, "rvActionUndo",
                                     "rvActionRedo", nullptr, "rvActionInsertPicture"});
    // The table button's drop-down picks the size of the new table.
    auto *tableButton = new QToolButton(main);
    tableButton->setObjectName(QStringLiteral("btnInsertTable"));
    // A click on the button itself runs this default action, which asks for a size; only the arrow
    // beside it opens the menu.
    tableButton->setDefaultAction(action(QStringLiteral("rvActionInsertTable")));
    tableButton->setPopupMode(QToolButton::MenuButtonPopup);
    auto *sizes = new QMenu(tableButton);
    sizes->setObjectName(QStringLiteral("pmFakeDropDown"));
    // Offers 25 sizes, from 1 x 1 to 5 x 5. The numbers are captured by value, so each entry keeps
    // its own pair. Inside the loop this rows hides the array of layouts with the same name.
    for (int rows = 1; rows <= 5; ++rows) {
        for (int columns = 1; columns <= 5; ++columns) {
            QAction *pick = sizes->addAction(QStringLiteral("%1 x %2").arg(rows).arg(columns));
            connect(pick, &QAction::triggered, this,
                    [this, rows, columns] { insertTable(rows, columns); });
        }
    }
    tableButton->setMenu(sizes);
    main->addWidget(tableButton);
    main->addAction(action(QStringLiteral("rvActionInsertHyperlink")));
    main->addAction(action(QStringLiteral("rvActionShowSpecialCharacters")));
    bar(QStringLiteral("Cell Borders"),
        {"rvActionTableCellLeftBorder", "rvActionTableCellRightBorder",
         "rvActionTableCellTopBorder", "rvActionTableCellBottomBorder",
         "rvActionTableCellAllBorders", "rvActionTableCellNoBorders"});
    bandLayout = rows[1];
    bar(QStringLiteral("Table"),
        {"rvActionTableInsertColLeft", "rvActionTableInsertColRight",
         "rvActionTableInsertRowsAbove", "rvActionTableInsertRowsBelow", nullptr,
         "rvActionTableDeleteRows", "rvActionTableDeleteCols", "rvActionTableDeleteTable", nullptr,
         "rvActionTableMergeCells", "rvActionTableSplitCells"});
    bandLayout = rows[2];
    bar(QStringLiteral("Formatting"), {"rvActionFontBold",
                                       "rvActionFontItalic",
                                       "rvActionFontUnderline",
                                       "rvActionFontStrikeout",
                                       "rvActionFontOverline",
                                       nullptr,
                                       "rvActionFontGrow",
                                       "rvActionFontShrink",
                                       "rvActionFonts",
                                       "rvActionFontBackColor",
                                       nullptr,
                                       "rvActionAlignLeft",
                                       "rvActionAlignCenter",
                                       "rvActionAlignRight",
                                       "rvActionAlignJustify",
                                       nullptr,
                                       "rvActionBullets",
                                       "rvActionNumbering",
                                       "rvActionIndentDec",
                                       "rvActionIndentInc",
                                       "rvActionParaColor"});
    // The longest bar's buttons carry short texts; the menus keep the long ones.
    const std::pair<const char *, const char *> shortTexts[] = {
        {"rvActionFonts", "Font..."},        {"rvActionFontBackColor", "Back Color"},
        {"rvActionIndentDec", "Indent -"},   {"rvActionIndentInc", "Indent +"},
        {"rvActionParaColor", "Para Color"},
    };
    // Tool buttons show an action's icon text and menus its text, so changing the one leaves the
    // other as it was.
    for (const auto &[name, text] : shortTexts)
        action(QLatin1String(name))->setIconText(QLatin1String(text));
    // Back to the second row: the font bar is built last but stands to the right of the table bar.
    bandLayout = rows[1];
    QToolBar *fontBar = bar(QStringLiteral("Font"), {});
    m_fontBox = new QFontComboBox(fontBar);
    m_fontBox->setObjectName(QStringLiteral("cmbFont"));
    // connectActions uses lineEdit() of both boxes, which exists only while they are editable.
    m_fontBox->setEditable(true);
    m_fontBox->setCompleter(nullptr);
    fontBar->addWidget(m_fontBox);
    m_sizeBox = new QComboBox(fontBar);
    m_sizeBox->setObjectName(QStringLiteral("cmbFontSize"));
    m_sizeBox->setEditable(true);
    // This has to follow setEditable(true), which creates the line edit together with a default
    // completer. Without one, a typed size stays exactly as typed.
    m_sizeBox->setCompleter(nullptr);
    // A typed size outside the list, such as 13, can be used without becoming a list entry.
    m_sizeBox->setInsertPolicy(QComboBox::NoInsert);
    fontBar->addWidget(m_sizeBox);
    // The stretch takes up the spare width, so the bars stay together at the left.
    for (QHBoxLayout *row : rows)
        row->addStretch(1);
    layout->addWidget(band);
}

void RichTextEditor::connectActions()
{
    // Ties a slot to the named action. A slot may take the checked state or nothing, as Qt drops
    // an argument the slot does not accept.
    auto on = [this](const char *name, auto slot) {
        connect(action(QLatin1String(name)), &QAction::triggered, this, slot);
    };
    QTextEdit *e = m_edit;
    on("rvActionNew", [this] { clear(); });
    on("rvActionOpen", [this] { openFile(); });
    // A document without a file needs a name first, so Save acts as Save As for it; otherwise the
    // current file is written without asking.
    on("rvActionSave", [this] { saveFile(m_isNew); });
    on("rvActionSaveAs", [this] { saveFile(true); });
    on("rvActionExport", [this] { exportFile(); });
    on("rvActionPageSetup", [this] { pageSetup(); });
    on("rvActionPrintPreview", [this] { printPreview(); });
    on("rvActionPrint", [this] { print(); });
    // Only announces the wish to leave; closing a window is left to whoever listens.
    on("mitExit", [this] { Q_EMIT exitRequested(); });
    on("rvActionUndo", [e] { e->undo(); });
    on("rvActionRedo", [e] { e->redo(); });
    on("rvActionCut", [e] { e->cut(); });
    on("rvActionCopy", [e] { e->copy(); });
    on("rvActionPaste", [e] { e->paste(); });
    on("rvActionPasteSpecial", [this] {
        // While rich text is off, paste takes the clipboard's plain text. The setting is switched
        // back at once, or later normal pastes would lose their formatting too.
        m_edit->setAcceptRichText(false);
        m_edit->paste();
        m_edit->setAcceptRichText(true);
    });
    on("rvActionFind", [this] { findText(false); });
    on("rvActionFindNext", [this] { findText(true); });
    on("rvActionReplace", [this] { replaceText(); });
    on("rvActionUpperCase", [this] {
        // The cursor is a copy, yet edits made through it change the document. Inserting replaces
        // the selection by its converted text; without a selection nothing happens.
        QTextCursor c = m_edit->textCursor();
        if (c.hasSelection())
            c.insertText(c.selectedText().toUpper());
    });
    on("rvActionLowerCase", [this] {
        QTextCursor c = m_edit->textCursor();
        if (c.hasSelection())
            c.insertText(c.selectedText().toLower());
    });
    on("rvActionInsertPageBreak", [this] {
        QTextBlockFormat f = m_edit->textCursor().blockFormat();
        // The break is a property of the paragraph, which then begins a new page when printed; no
        // character is inserted. Removing it sets the same property back to automatic.
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        m_edit->textCursor().setBlockFormat(f);
    });
    on("rvActionRemovePageBreak", [this] {
        QTextBlockFormat f = m_edit->textCursor().blockFormat();
        f.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        m_edit->textCursor().setBlockFormat(f);
    });
    on("rvActionSelectAll", [e] { e->selectAll(); });
    on("rvActionFonts", [this] {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, m_edit->currentFont(), this);
        if (ok) {
            QTextCharFormat f;
            f.setFont(font);
            mergeFormat(f);
        }
    });
    on("rvActionFontBold", [this](bool on) {
        QTextCharFormat f;
        // This format and the four like it below hold a single property. Merging leaves all others
        // alone, so making a text bold does not undo its italics.
        f.setFontWeight(on ? QFont::Bold : QFont::Normal);
        mergeFormat(f);
    });
    on("rvActionFontItalic", [this](bool on) {
        QTextCharFormat f;
        f.setFontItalic(on);
        mergeFormat(f);
    });
    on("rvActionFontUnderline", [this](bool on) {
        QTextCharFormat f;
        f.setFontUnderline(on);
        mergeFormat(f);
    });
    on("rvActionFontStrikeout", [this](bool on) {
        QTextCharFormat f;
        f.setFontStrikeOut(on);
        mergeFormat(f);
    });
    on("rvActionFontOverline", [this](bool on) {
        QTextCharFormat f;
        f.setFontOverline(on);
        mergeFormat(f);
    });
    on("rvActionFontGrow", [this] { changeFontSize(1); });
    on("rvActionFontShrink", [this] { changeFontSize(-1); });
    on("rvActionFontColor", [this] { pickColour(false, false); });
    on("rvActionFontBackColor", [this] { pickColour(true, false); });
    on("rvActionParaColor", [this] { pickColour(true, true); });
    on("rvActionBackground", [this] {
        const QColor c = QColorDialog::getColor(m_edit->palette().base().color(), this);
        // A cancelled dialog gives an invalid colour. A valid one goes into the control's palette,
        // not into the document's formats.
        if (c.isValid()) {
            QPalette p = m_edit->palette();
            p.setColor(QPalette::Base, c);
            m_edit->setPalette(p);
        }
    });
    // AlignAbsolute makes left and right mean the real sides; without it Qt swaps them in
    // right-to-left paragraphs.
    auto align = [this](Qt::Alignment a) { m_edit->setAlignment(a | Qt::AlignAbsolute); };
    on("rvActionAlignLeft", [align] { align(Qt::AlignLeft); });
    on("rvActionAlignCenter", [align] { align(Qt::AlignHCenter); });
    on("rvActionAlignRight", [align] { align(Qt::AlignRight); });
    on("rvActionAlignJustify", [align] { align(Qt::AlignJustify); });
    // Works as a switch: choosing the style the paragraph's list already has takes the paragraph
    // out of the list, while another style, or no list at all, starts a new list.
    auto list = [this](QTextListFormat::Style style) {
        QTextCursor c = m_edit->textCursor();
        if (QTextList *current = c.currentList(); current && current->format().style() == style) {
            QTextBlockFormat plain;
            plain.setObjectIndex(-1);
            c.mergeBlockFormat(plain);
            current->remove(c.block());
            return;
        }
        QTextListFormat f;
        f.setStyle(style);
        c.createList(f);
    };
    on("rvActionBullets", [list] { list(QTextListFormat::ListDisc); });
    on("rvActionNumbering", [list] { list(QTextListFormat::ListDecimal); });
    on("rvActionIndentDec", [this] { changeIndent(-1); });
    on("rvActionIndentInc", [this] { changeIndent(1); });
    on("rvActionInsertPicture", [this] { insertPicture(); });
    on("rvActionInsertHyperlink", [this] { insertHyperlink(); });
    on("rvActionShowSpecialCharacters", [this](bool on) {
        // The flags are added to or taken from the current ones, so the document's other text
        // options survive. Only the display changes, not the text.
        QTextOption o = m_edit->document()->defaultTextOption();
        o.setFlags(on ? o.flags() | QTextOption::ShowTabsAndSpaces |
                            QTextOption::ShowLineAndParagraphSeparators
                      : o.flags() & ~(QTextOption::ShowTabsAndSpaces |
                                      QTextOption::ShowLineAndParagraphSeparators));
        m_edit->document()->setDefaultTextOption(o);
    });
    on("rvActionInsertTable", [this] {
        bool ok = false;
        const QString size = QInputDialog::getText(this, QStringLiteral("Insert Table"),
                                                   QStringLiteral("Rows x columns:"),
                                                   QLineEdit::Normal, QStringLiteral("2x2"), &ok);
        // "2x3" gives two rows and three columns, and blanks around the numbers are trimmed. Input
        // without exactly one x is ignored; a part that is not a number becomes 0, which
        // insertTable turns away.
        const QStringList parts = size.split(QLatin1Char('x'));
        if (ok && parts.size() == 2)
            insertTable(parts[0].trimmed().toInt(), parts[1].trimmed().toInt());
    });
    // Runs an operation on the table and cell at the caret and does nothing when the caret is
    // outside a table, so the operations below need no check of their own.
    auto inTable = [this](const std::function<void(QTextTable *, const QTextTableCell &)> &run) {
        QTextCursor c = m_edit->textCursor();
        if (QTextTable *t = c.currentTable())
            run(t, t->cellAt(c));
    };
    on("rvActionTableInsertColLeft", [inTable] {
        inTable(
            [](QTextTable *t, const QTextTableCell &cell) { t->insertColumns(cell.column(), 1); });
    });
    on("rvActionTableInsertColRight", [inTable] {
        inTable([](QTextTable *t, const QTextTableCell &cell) {
            // Qt inserts before the given index, so for a cell in column 2 the index 3 puts the
            // new column to its right. Rows below work the same way.
            t->insertColumns(cell.column() + 1, 1);
        });
    });
    on("rvActionTableInsertRowsAbove", [inTable] {
        inTable([](QTextTable *t, const QTextTableCell &cell) { t->insertRows(cell.row(), 1); });
    });
    on("rvActionTableInsertRowsBelow", [inTable] {
        inTable(
            [](QTextTable *t, const QTextTableCell &cell) { t->insertRows(cell.row() + 1, 1); });
    });
    on("rvActionTableDeleteRows", [inTable] {
        inTable([](QTextTable *t, const QTextTableCell &cell) { t->removeRows(cell.row(), 1); });
    });
    on("rvActionTableDeleteCols", [inTable] {
        inTable(
            [](QTextTable *t, const QTextTableCell &cell) { t->removeColumns(cell.column(), 1); });
    });
    on("rvActionTableDeleteTable", [inTable] {
        // Removing all the rows removes the table itself.
        inTable([](QTextTable *t, const QTextTableCell &) { t->removeRows(0, t->rows()); });
    });
    on("rvActionTableMergeCells", [this] {
        // Merging needs the selected cells and not just the one at the caret, so the cursor is
        // passed on instead of going through inTable.
        QTextCursor c = m_edit->textCursor();
        if (QTextTable *t = c.currentTable())
            t->mergeCells(c);
    });
    on("rvActionTableSplitCells", [inTable] {
        inTable([](QTextTable *t, const QTextTableCell &cell) {
            // Breaks a merged cell up again into cells of one row and one column.
            t->splitCell(cell.row(), cell.column(), 1, 1);
        });
    });
    on("rvActionTableCellLeftBorder", [this] { setCellBorders(true, false, false, false); });
    on("rvActionTableCellRightBorder", [this] { setCellBorders(false, true, false, false); });
    on("rvActionTableCellTopBorder", [this] { setCellBorders(false, false, true, false); });
    on("rvActionTableCellBottomBorder", [this] { setCellBorders(false, false, false, true); });
    on("rvActionTableCellAllBorders", [this] { setCellBorders(true, true, true, true); });
    on("rvActionTableCellNoBorders", [this] { setCellBorders(false, false, false, false); });

    connect(m_edit, &QTextEdit::undoAvailable, action(QStringLiteral("rvActionUndo")),
            &QAction::setEnabled);
    connect(m_edit, &QTextEdit::redoAvailable, action(QStringLiteral("rvActionRedo")),
            &QAction::setEnabled);
    connect(m_edit, &QTextEdit::currentCharFormatChanged, this,
            &RichTextEditor::currentFormatChanged);
    connect(m_edit, &QTextEdit::cursorPositionChanged, this, [this] {
        // Each flag is tested on its own, because the alignment can contain AlignAbsolute as well
        // and a comparison for equality would then fail.
        const Qt::Alignment a = m_edit->alignment();
        action(QStringLiteral("rvActionAlignLeft"))->setChecked(a & Qt::AlignLeft);
        action(QStringLiteral("rvActionAlignCenter"))->setChecked(a & Qt::AlignHCenter);
        action(QStringLiteral("rvActionAlignRight"))->setChecked(a & Qt::AlignRight);
        action(QStringLiteral("rvActionAlignJustify"))->setChecked(a & Qt::AlignJustify);
    });
    connect(m_fontBox, &QComboBox::activated, this, [this] { applyFontName(); });
    connect(m_sizeBox, &QComboBox::activated, this, [this] { applyFontSize(); });
    // Catches a name or size that was typed and confirmed with Enter, even when it is not in the
    // list.
    connect(m_fontBox->lineEdit(), &QLineEdit::returnPressed, this, [this] { applyFontName(); });
    connect(m_sizeBox->lineEdit(), &QLineEdit::returnPressed, this, [this] { applyFontSize(); });
    // The hint line shows the hint of the action under the mouse.
    for (QAction *a : findChildren<QAction *>())
        connect(a, &QAction::hovered, this, [this, a] { m_hint->setText(a->statusTip()); });
}

// The way back from the text to the controls: shows the format at the caret in the font boxes and
// the style buttons.
void RichTextEditor::currentFormatChanged(const QTextCharFormat &format)
{
    // While this is set, applyFontName and applyFontSize return at once, so filling the boxes
    // cannot be taken for a user's choice and written into the text.
    m_updatingBoxes = true;
    const QFont font = format.font();
    m_fontBox->setCurrentFont(font);
    m_fontBox->setEditText(font.family());
    m_sizeBox->clear();
    // The sizes on offer depend on the family; one that reports none gets Qt's standard sizes.
    QList<int> sizes = QFontDatabase::pointSizes(font.family());
    if (sizes.isEmpty())
        sizes = QFontDatabase::standardSizes();
    for (int s : sizes)
        m_sizeBox->addItem(QString::number(s));
    // Set after the list is filled, since clearing the box and adding its first item change the
    // edit text. Rounding is for display only: 10.5 shows as 11, but the text keeps 10.5 until a
    // size is applied.
    m_sizeBox->setEditText(QString::number(qRound(font.pointSizeF())));
    // setChecked does not emit triggered, so matching the buttons to the text does not apply the
    // format again.
    action(QStringLiteral("rvActionFontBold"))->setChecked(font.bold());
    action(QStringLiteral("rvActionFontItalic"))->setChecked(font.italic());
    action(QStringLiteral("rvActionFontUnderline"))->setChecked(font.underline());
    action(QStringLiteral("rvActionFontStrikeout"))->setChecked(font.strikeOut());
    action(QStringLiteral("rvActionFontOverline"))->setChecked(font.overline());
    m_updatingBoxes = false;
}

void RichTextEditor::applyFontName()
{
    if (m_updatingBoxes)
        return;
    // The family must be installed, compared without regard to letter case. An unknown or empty
    // name only beeps and leaves the text as it is.
    const QString name = m_fontBox->currentText().trimmed();
    if (!QFontDatabase::families().contains(name, Qt::CaseInsensitive)) {
        QApplication::beep();
    } else {
        QTextCharFormat f;
        f.setFontFamilies({name});
        mergeFormat(f);
    }
    // The focus returns to the text in either case, so typing can go on.
    m_edit->setFocus();
}

void RichTextEditor::applyFontSize()
{
    if (m_updatingBoxes)
        return;
    bool ok = false;
    // Whole numbers above zero count as sizes: "12" is applied, while "10.5", "abc" and "0" beep.
    const int size = m_sizeBox->currentText().trimmed().toInt(&ok);
    if (!ok || size <= 0) {
        QApplication::beep();
    } else {
        QTextCharFormat f;
        f.setFontPointSize(size);
        mergeFormat(f);
    }
    m_edit->setFocus();
}

// The common route for character formats: they go to the selection or, without one, to the word at
// the caret. The cursor is a copy, so selecting that word does not change what the user sees
// selected.
void RichTextEditor::mergeFormat(const QTextCharFormat &format)
{
    QTextCursor c = m_edit->textCursor();
    if (!c.hasSelection())
        c.select(QTextCursor::WordUnderCursor);
    c.mergeCharFormat(format);
    // Sets the format of the text typed next as well, which is what counts when there is no word
    // at the caret.
    m_edit->mergeCurrentCharFormat(format);
}

// The new size starts from the font at the caret and goes to the whole selection, so mixed sizes
// become one. From 10 points a step of 1 gives 11; from 1 point a step of -1 would give 0 and is
// held at 1.
void RichTextEditor::changeFontSize(int step)
{
    QTextCharFormat f;
    f.setFontPointSize(qMax(1.0, m_edit->currentFont().pointSizeF() + step));
    mergeFormat(f);
}

void RichTextEditor::changeIndent(int step)
{
    QTextCursor c = m_edit->textCursor();
    QTextBlockFormat f = c.blockFormat();
    // Counts in whole indent levels and stops at none: level 0 with a step of -1 stays at 0.
    f.setIndent(qMax(0, f.indent() + step));
    c.setBlockFormat(f);
}

// With both flags off the letters are coloured, with only background set the area behind the
// characters. With paragraph set the area behind the whole paragraph is coloured, and the first
// flag plays no part.
void RichTextEditor::pickColour(bool background, bool paragraph)
{
    const QColor colour = QColorDialog::getColor(Qt::white, this);
    if (!colour.isValid())
        return;
    if (paragraph) {
        QTextBlockFormat f;
        f.setBackground(colour);
        // Merged rather than set, so the paragraph keeps its alignment, indent and list.
        m_edit->textCursor().mergeBlockFormat(f);
        return;
    }
    QTextCharFormat f;
    if (background)
        f.setBackground(colour);
    else
        f.setForeground(colour);
    mergeFormat(f);
}

// Find Next passes true and reuses the last text; if there is none yet, it asks just as Find does.
// Cancelling or leaving the prompt empty ends the search and keeps the last text.
void RichTextEditor::findText(bool again)
{
    if (!again || m_lastFind.isEmpty()) {
        bool ok = false;
        const QString text =
            QInputDialog::getText(this, QStringLiteral("Find"), QStringLiteral("Find what:"),
                                  QLineEdit::Normal, m_lastFind, &ok);
        if (!ok || text.isEmpty())
            return;
        m_lastFind = text;
    }
    // The search runs from the caret to the end of the document without wrapping round, so the
    // message can appear although the text occurs further up. A hit becomes the control's
    // selection.
    if (!m_edit->find(m_lastFind))
        showMessage(MessageKind::Information, QStringLiteral("Find"),
                    QStringLiteral("Cannot find \"") + m_lastFind + QStringLiteral("\""));
}

void RichTextEditor::replaceText()
{
    bool ok = false;
    const QString what =
        QInputDialog::getText(this, QStringLiteral("Replace"), QStringLiteral("Find what:"),
                              QLineEdit::Normal, m_lastFind, &ok);
    if (!ok || what.isEmpty())
        return;
    const QString with =
        QInputDialog::getText(this, QStringLiteral("Replace"), QStringLiteral("Replace with:"),
                              QLineEdit::Normal, QString(), &ok);
    // Only cancelling stops here. An empty replacement is accepted and deletes the hits.
    if (!ok)
        return;
    m_lastFind = what;
    QTextCursor c(m_edit->document());
    // The edit block makes all replacements one step for Undo.
    c.beginEditBlock();
    // Starts at the top of the document, not at the caret. After insertText the cursor stands
    // behind the new text and the next search goes on from there, so replacing "a" by "aa" does
    // not find its own output and run forever.
    for (QTextCursor hit = m_edit->document()->find(what, c); !hit.isNull();
         hit = m_edit->document()->find(what, hit))
        hit.insertText(with);
    c.endEditBlock();
}

void RichTextEditor::insertPicture()
{
    const QString name =
        FileDialogs::getOpenFileName(this, QStringLiteral("Insert Picture"), QString(),
                                     QStringLiteral("Pictures (*.png *.gif *.jpg *.jpeg *.bmp)"));
    if (name.isEmpty())
        return;
    const QImage image(name);
    if (image.isNull()) {
        showMessage(MessageKind::Error, QApplication::applicationName(),
                    QStringLiteral("Cannot read ") + name);
        return;
    }
    const QUrl url = QUrl::fromLocalFile(name);
    // The image is registered under its URL before it is inserted, and the inserted format refers
    // to it by that same URL. The two must agree for the document to find the image it was given.
    m_edit->document()->addResource(QTextDocument::ImageResource, url, image);
    QTextImageFormat f;
    f.setName(url.toString());
    f.setWidth(image.width());
    f.setHeight(image.height());
    m_edit->textCursor().insertImage(f);
}

void RichTextEditor::insertTable(int rows, int columns)
{
    // The prompt of the Insert Table action can deliver zero or negative numbers; they are dropped
    // silently.
    if (rows < 1 || columns < 1)
        return;
    QTextTableFormat f;
    f.setBorder(1);
    f.setCellPadding(2);
    f.setCellSpacing(0);
    // Collapsed borders without spacing let neighbouring cells share one line instead of showing
    // two.
    f.setBorderCollapse(true);
    m_edit->textCursor().insertTable(rows, columns, f);
}

void RichTextEditor::insertHyperlink()
{
    bool ok = false;
    const QString target =
        QInputDialog::getText(this, QStringLiteral("Hyperlink"), QStringLiteral("Target:"),
                              QLineEdit::Normal, QString(), &ok);
    if (!ok || target.trimmed().isEmpty())
        return;
    QTextCursor c = m_edit->textCursor();
    // Selected text stays as the visible text and is inserted again over itself as a link. Without
    // a selection the target is shown as typed, while the link itself is trimmed.
    const QString text = c.hasSelection() ? c.selectedText() : target;
    // Starting from the format at the cursor keeps the font and size; only link, colour and
    // underline are added.
    QTextCharFormat f = c.charFormat();
    f.setAnchor(true);
    f.setAnchorHref(target.trimmed());
    f.setForeground(Qt::blue);
    f.setFontUnderline(true);
    c.insertText(text, f);
    c.insertText(QString(), normalFormat());
    // Without this, text typed next would continue the link.
    m_edit->setCurrentCharFormat(normalFormat());
}

void RichTextEditor::linkTypedUrl()
{
    // A selection is about to be replaced by the key that led here, and text that is already a
    // link needs no second one, so both are left alone.
    QTextCursor c = m_edit->textCursor();
    if (c.hasSelection() || c.charFormat().isAnchor())
        return;
    QTextCursor word = c;
    word.movePosition(QTextCursor::PreviousWord, QTextCursor::KeepAnchor);
    // The word before the caret, back to the last blank.
    const QString block = c.block().text().left(c.positionInBlock());
    // If the paragraph holds "see " and then a web address, the last blank is at index 3 and the
    // word starts at 4. Without a blank the search gives -1, so start is 0 and everything up to
    // the caret is taken.
    const int start = block.lastIndexOf(QLatin1Char(' ')) + 1;
    const QString text = block.mid(start);
    // The prefix must be in lower case and stand at the very start of the word, so a word that
    // opens with a bracket is not recognised.
    const bool isUrl =
        text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://")) ||
        text.startsWith(QLatin1String("www.")) || text.startsWith(QLatin1String("mailto:"));
    if (!isUrl)
        return;
    QTextCursor select = c;
    // Adding the paragraph's position turns the index into a document position: a start of 4 in a
    // paragraph at 100 selects from 104 to the caret.
    select.setPosition(c.block().position() + start);
    select.setPosition(c.position(), QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setAnchor(true);
    f.setAnchorHref(text);
    f.setForeground(Qt::blue);
    f.setFontUnderline(true);
    // Merging keeps the word's font and size. The format for typing then goes back to normal, so
    // the separator and what follows stay outside the link.
    select.mergeCharFormat(f);
    m_edit->setCurrentCharFormat(normalFormat());
}

void RichTextEditor::setCellBorders(bool left, bool right, bool top, bool bottom)
{
    // All four sides of each affected cell are written, so a side passed as false loses its
    // border: (true, false, false, false) leaves only the left one.
    QTextCursor c = m_edit->textCursor();
    QTextTable *table = c.currentTable();
    if (!table)
        return;
    // Describes a block of one cell until the caret or the selection fills it in.
    int firstRow = 0, rows = 1, firstColumn = 0, columns = 1;
    // selectedTableCells gives first indexes and counts, not last indexes: first row 1 with 2 rows
    // covers rows 1 and 2, hence the bounds of the loops below.
    if (c.hasComplexSelection()) {
        c.selectedTableCells(&firstRow, &rows, &firstColumn, &columns);
    } else {
        const QTextTableCell cell = table->cellAt(c);
        firstRow = cell.row();
        firstColumn = cell.column();
    }
    for (int r = firstRow; r < firstRow + rows; ++r) {
        for (int col = firstColumn; col < firstColumn + columns; ++col) {
            QTextTableCell cell = table->cellAt(r, col);
            // Changing a copy of the cell's own format keeps its other properties, such as a
            // background colour.
            QTextTableCellFormat f = cell.format().toTableCellFormat();
            f.setLeftBorder(left ? 1 : 0);
            f.setRightBorder(right ? 1 : 0);
            f.setTopBorder(top ? 1 : 0);
            f.setBottomBorder(bottom ? 1 : 0);
            f.setLeftBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            f.setRightBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            f.setTopBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            f.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            cell.setFormat(f);
        }
    }
}

void RichTextEditor::openFile()
{
    const QString name =
        FileDialogs::getOpenFileName(this, QStringLiteral("Open"), QString(), m_filter);
    if (!name.isEmpty())
        loadFrom(name);
}

bool RichTextEditor::saveFile(bool askName)
{
    // The result is true only when the file has been written. After a cancelled dialog or a failed
    // write, the name and the modified flag stay as they were, so a caller can tell that changes
    // are still unsaved.
    QString name = m_fileName;
    if (askName) {
        // The extension is added in the dialog, which then asks about the
        // file that is written.
        name = FileDialogs::getSaveFileName(this, QStringLiteral("Save As"), m_untitled, m_filter,
                                            nullptr, m_extension);
        if (name.isEmpty())
            return false;
    }
    if (!saveTo(name))
        return false;
    // From here on the document belongs to this file, and the next Save writes to it without
    // asking.
    m_edit->document()->setModified(false);
    setFileName(name, false);
    return true;
}

void RichTextEditor::exportFile()
{
    // An export is a copy in another format: the document keeps its own name and modified flag.
    QString filter;
    const QString name = FileDialogs::getSaveFileName(
        this, QStringLiteral("Export"), QString(),
        QStringLiteral("HTML (*.html);;OpenDocument Text (*.odt);;Plain text (*.txt);;PDF (*.pdf)"),
        &filter);
    if (name.isEmpty())
        return;
    bool written = false;
    // Either the ending or the chosen filter is enough: "report.pdf" under another filter becomes
    // a PDF, and so does "report" under the PDF filter.
    if (name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ||
        filter.startsWith(QLatin1String("PDF"))) {
        // A printer of its own keeps the PDF format and file name away from the shared one that
        // Print uses.
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(name);
        pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        m_edit->document()->print(&pdf);
        written = QFileInfo::exists(name);
    } else {
        // Without a set format the writer goes by the name's ending. The plain-text filter sets it
        // outright, so a name without .txt works too.
        QTextDocumentWriter writer(name);
        if (filter.startsWith(QLatin1String("Plain")))
            writer.setFormat("plaintext");
        written = writer.write(m_edit->document());
    }
    if (!written)
        showMessage(MessageKind::Error, QApplication::applicationName(),
                    QStringLiteral("Cannot write ") + name);
}

void RichTextEditor::pageSetup()
{
    QPageSetupDialog dialog(printer(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog has changed the shared printer itself, so preview and print follow the new
    // layout. The margins are read in millimetres, the unit the ruler expects.
    const QMarginsF m = printer()->pageLayout().margins(QPageLayout::Millimeter);
    m_ruler->setMargins(m.left(), m.right());
}

void RichTextEditor::printPreview()
{
    QPrintPreviewDialog preview(printer(), this);
    // The preview asks for its pages through this signal and may do so again when the layout
    // changes; each time the whole document is printed into the printer it hands over.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter *p) { m_edit->document()->print(p); });
    preview.exec();
}

void RichTextEditor::print()
{
    // Starts from the layout set in page setup and prints only after the dialog is accepted.
    QPrintDialog dialog(printer(), this);
    if (dialog.exec() == QDialog::Accepted)
        m_edit->document()->print(printer());
}

} // namespace Platform
