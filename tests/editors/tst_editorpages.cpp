/*
 * Opens five event editors on a test database and checks that what their fields show, read back
 * and save agrees with the columns mapped to them. A map built in code names each editor's tables,
 * roles, Update button and fields; helpers turn a widget into its kind, its text and the value
 * expected in the column. The data-driven tests seed event 1 and work on the live screen in a
 * callback of EditorTest::open, comparing it with the tables or with the captions of the saved
 * columns. The last five tests compare a loaded record with the one read off the untouched screen.
 */
#include "data/ColumnWidths.h"
#include "data/DataMod.h"
#include "data/RowStatement.h"
#include "editors/audit_complaint_maint/ArtisanSchedule.h"
#include "editors/audit_complaint_maint/FndArtisanEmployees.h"
#include "editors/audit_complaint_maint/UpdAudit.h"
#include "editors/audit_complaint_maint/UpdComplaint.h"
#include "editors/audit_complaint_maint/UpdMaint.h"
#include "editors/incident/UpdAssets.h"
#include "editors/incident/UpdInsident.h"
#include "editors/incident/UpdInsurance.h"
#include "services/EventFamilies.h"
#include "services/FindEmployee.h"
#include "services/ShowMemo.h"
#include "tests/support/EditorFixture.h"
#include "tests/support/TestDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <deque>
#include <functional>

using TestSupport::FreshDatabase;

namespace {

// An editor whose record, read off the screen, the test may ask for.
template <class Editor> class Probe : public Editor
{
public:
    using Editor::Editor;
    using Editor::Record;
};

// The names come from the result set of a query that matches no row, so they follow the live table
// and its own column order. storedColumns pairs them by position with the values of a SELECT * on
// the same table, which works only while both keep that order.
QStringList columnsOf(const QString &table)
{
    TKAVIQuery &q = *DataWrapper->Queries[0];
    // The query object is a shared one, so whatever it still had open is closed before its text is
    // replaced, and it is closed again before the names are returned.
    q.CloseQuery();
    q.SetSQLText(QString("SELECT * FROM %1 WHERE 1=0").arg(table));
    q.PrepareParams();
    q.Execute();
    QStringList names;
    // Columns are numbered from 1 here, unlike the lists, so the loop runs up to and including
    // ColumnCount.
    for (int n = 1; n <= q.ColumnCount(); ++n)
        names << q.ColumnName(n);
    q.CloseQuery();
    return names;
}

// The columns whose values differ between two lists of the same statements.
QStringList differingColumns(const QList<KRowStatement> &loaded, const QList<KRowStatement> &read)
{
    QStringList differ;
    // The lists are paired by position below, so lists of different length cannot be compared at
    // all. The marker matches no column name and so fails against the expected list.
    if (loaded.size() != read.size())
        return {QStringLiteral("<statements differ>")};
    for (int n = 0; n < loaded.size(); ++n) {
        // By column, as each shows it: a value the database works out (a
        // total) binds values of its own.
        for (const QString &column : loaded.at(n).columns())
            if (loaded.at(n).value(column).toString() != read.at(n).value(column).toString())
                differ << loaded.at(n).table() + QLatin1Char('.') + column;
    }
    // Sorted so that the result does not depend on the order of the statements; the lists of
    // expected differences must be written in the same sorted order.
    differ.sort();
    return differ;
}

// The context a save works out, as the event holds it.
template <class R> TSaveContext contextOf(const R &r, int id)
{
    // Only the id, the status and the close time are the same for all kinds of record. The codes,
    // the rating and the request number have other names from record to record, so the codes
    // callback given to compare adds them.
    TSaveContext c;
    c.Id = id;
    c.Status.Status = r.Status;
    c.Status.CloseTime = r.CloseTime;
    return c;
}

// One field of an editor's pages and the column it shows and saves.
struct FieldColumn
{
    // The widget's object name, by which findChild and entryOf look it up. Both names are bare
    // pointers that the struct does not own: they must point to literals or to the texts addSlots
    // keeps.
    const char *field;
    const char *column; // "TABLE.Column"
    // A radio: what the column holds when it is chosen. A tick box: what it
    // holds when ticked (else "N"; "Y" when not given). A list of codes: the
    // code of its last item, which the column holds when that is chosen.
    // A field showing a code by its text: the code.
    const char *value = nullptr;
    // A field showing a code by its text: the text.
    const char *shows = nullptr;
};

// An editor and its pages' fields, for an event of one case number.
struct EditorPages
{
    // Names the row of test data and is handed to EditorTest::open as the type of the event to
    // open.
    QString typeText;
    // The order counts: seedRows numbers the columns straight through the tables in this order,
    // and the yes/no answers are dealt out in it too.
    QStringList tables;
    // The one key column that all the tables of the event share; every query on the event's rows
    // is built with it.
    QString key;
    // Gives a new editor at each call, owned by the caller, so no test sees the state another left
    // in its widgets.
    std::function<std::unique_ptr<TEventEditor>()> make;
    // The columns naming who works on the event: the typing user holds every role.
    QStringList people;
    QString status;           // "TABLE.Column"
    const char *updateButton; // the Update the typing user presses
    // A column may stand in several entries, as for a Yes and a No radio that share one column and
    // differ only in the value given.
    QList<FieldColumn> fields;
    // On the pages, usable, but no column of their own: the print and close
    // choices and the like, left as they are.
    QStringList leftAlone;
    // Columns ("TABLE.Column=value") the event needs to open as this editor's.
    QStringList fixed = {};
    // Usable, shown, but never saved: left as they are when typing.
    QStringList notSaved = {};
};

// The kinds of widget the tests tell apart; Other stands for whatever is not a field, and fieldsOf
// drops it.
enum class Kind { Other, Line, Plain, Rich, Combo, Check, Radio, Date, Spin, Label };

Kind kindOf(const QWidget *w)
{
    // This test must come before the spin box one: QDateTimeEdit derives from QAbstractSpinBox, so
    // in the other order every date picker would be taken for a number field.
    if (qobject_cast<const QDateTimeEdit *>(w))
        return Kind::Date;
    if (qobject_cast<const QAbstractSpinBox *>(w))
        return Kind::Spin;
    if (qobject_cast<const QLineEdit *>(w)) {
        // The text box inside a list or a picker is the list's or the picker's.
        const QWidget *p = w->parentWidget();
        // Without this an editable list or a picker would count twice, once as itself and once as
        // its inner text box, and the inner box would turn up as a field missing from the map.
        return qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p)
                   ? Kind::Other
                   : Kind::Line;
    }
    if (qobject_cast<const QPlainTextEdit *>(w))
        return Kind::Plain;
    if (qobject_cast<const QTextEdit *>(w))
        return Kind::Rich;
    if (qobject_cast<const QComboBox *>(w))
        return Kind::Combo;
    if (qobject_cast<const QCheckBox *>(w))
        return Kind::Check;
    if (qobject_cast<const QRadioButton *>(w))
        return Kind::Radio;
    if (qobject_cast<const QLabel *>(w))
        return Kind::Label;
    return Kind::Other;
}

// What a field shows, as text.
QString shownText(const QWidget *w)
{
    // The casts below need no check of their own, because kindOf has already proved the type with
    // qobject_cast. A new kind there needs its case here and in storedFor and typeInto.
    switch (kindOf(w)) {
    case Kind::Line:
        return static_cast<const QLineEdit *>(w)->text();
    case Kind::Plain:
        return static_cast<const QPlainTextEdit *>(w)->toPlainText();
    case Kind::Rich:
        return static_cast<const QTextEdit *>(w)->toPlainText();
    case Kind::Combo:
        return static_cast<const QComboBox *>(w)->currentText();
    case Kind::Check:
    case Kind::Radio:
        return static_cast<const QAbstractButton *>(w)->isChecked() ? "(chosen)" : "(not chosen)";
    // The same pattern as in dateOf, so that a shown date can be compared as text with the stored
    // one, whatever format the picker itself displays.
    case Kind::Date:
        return static_cast<const QDateTimeEdit *>(w)->date().toString("yyyy/MM/dd");
    case Kind::Spin:
        return static_cast<const QAbstractSpinBox *>(w)->text();
    case Kind::Label:
        return static_cast<const QLabel *>(w)->text();
    case Kind::Other:
        break;
    }
    return {};
}

// Whether the user can change what a field shows.
bool usable(const QWidget *w, const QWidget *page)
{
    // Visibility is asked relative to the page, since a field on a tab that is not in front is not
    // visible on screen and would otherwise be passed over. isEnabled also takes in a disabled
    // parent, such as a whole group box.
    if (!w->isVisibleTo(page) || !w->isEnabled())
        return false;
    // From here on the read-only state is asked for kind by kind, because a read-only field is
    // still enabled and would look changeable.
    if (auto *line = qobject_cast<const QLineEdit *>(w))
        return !line->isReadOnly();
    if (auto *memo = qobject_cast<const QPlainTextEdit *>(w))
        return !memo->isReadOnly();
    if (auto *text = qobject_cast<const QTextEdit *>(w))
        return !text->isReadOnly();
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(w))
        return !spin->isReadOnly();
    // A list that is not editable has no line edit, so lineEdit would be null there; the order of
    // the two tests keeps it from being used.
    if (auto *combo = qobject_cast<const QComboBox *>(w))
        return !combo->isEditable() || !combo->lineEdit()->isReadOnly();
    // Tick boxes, radios and labels have no read-only state, so being visible and enabled is
    // enough for them; the caller leaves labels out by itself.
    return true;
}

// The fields of the editor's pages (the named labels among them only when
// mapped), each with its page.
QList<QPair<QWidget *, QWidget *>> fieldsOf(const TEventEditor &e, const EditorPages &pages)
{
    // Labels are on the pages in great number as plain captions. Only one that the map names shows
    // a column's value, so the names are collected first.
    QSet<QString> mapped;
    for (const FieldColumn &f : pages.fields)
        mapped.insert(QLatin1String(f.field));
    QList<QPair<QWidget *, QWidget *>> fields;
    for (int i = 0; i < e.PageControl->count(); ++i) {
        QWidget *page = e.PageControl->widget(i);
        // findChildren goes down through all levels, so fields inside group boxes and nested
        // panels are found without being listed.
        for (QWidget *w : page->findChildren<QWidget *>()) {
            const Kind kind = kindOf(w);
            if (kind == Kind::Other || (kind == Kind::Label && !mapped.contains(w->objectName())))
                continue;
            fields.append(qMakePair(w, page));
        }
    }
    return fields;
}

// What the column of a field holds when the field shows what it shows now;
// "!v" for "anything but v".
QString storedFor(const QWidget *w, const FieldColumn &f)
{
    // f.value may be null; QLatin1String makes an empty string of that, and the cases below that
    // need a value test f.value itself.
    const QString value = QLatin1String(f.value);
    switch (kindOf(w)) {
    case Kind::Check:
        return static_cast<const QAbstractButton *>(w)->isChecked()
                   ? (f.value ? value : QStringLiteral("Y"))
                   : QStringLiteral("N");
    // A radio that is not chosen says only what the column does not hold. For CheckSatisfiedYes
    // with value "Y" the result is "Y" when chosen and "!Y" when not, and the No radio of the pair
    // tells the rest.
    case Kind::Radio:
        return static_cast<const QAbstractButton *>(w)->isChecked() ? value : "!" + value;
    // For a list of codes this is the code of its last item, whatever item is shown. That fits
    // typeInto, which moves a list to its last item from any other one.
    case Kind::Combo:
        return f.value ? value : shownText(w);
    default:
        return shownText(w);
    }
}

bool holds(const QString &stored, const QString &expected)
{
    // With expected "!Y" a stored "N" passes and a stored "Y" does not. The mark cannot be
    // confused with typed text, since what typeInto enters by key begins with a digit or with m, r
    // or c.
    return expected.startsWith(QLatin1Char('!')) ? stored != expected.mid(1) : stored == expected;
}

// Every column of the event's rows as "TABLE.Column" and its
// value, NULL as "<null>".
QMap<QString, QString> storedColumns(const EditorPages &pages, int id)
{
    // The keys are spelled as the database spells its columns, while the maps mix upper and lower
    // case, so look a column up through valueOf and not directly.
    QMap<QString, QString> stored;
    for (const QString &table : pages.tables) {
        const QStringList names = columnsOf(table);
        const QList<QStringList> rows = TestSupport::readCommittedRows(
            QString("SELECT * FROM %1 WHERE %2=%3").arg(table, pages.key).arg(id), "<null>");
        // Columns are entered even when the event has no row in a table, so a failure says "<no
        // row>" instead of leaving the column out.
        for (int n = 0; n < names.size(); ++n)
            stored.insert(table + QLatin1Char('.') + names.at(n),
                          rows.isEmpty() ? QStringLiteral("<no row>") : rows.first().value(n));
    }
    return stored;
}

// The columns that hold text, for a message.
QStringList columnsHolding(const QMap<QString, QString> &stored, const QString &text)
{
    // Used only to write messages: when a field and its column disagree, it tells which other
    // columns hold the text, which usually points to the mixed-up pair. An empty text finds
    // nothing, as it would match every empty column.
    QStringList columns;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        if (!text.isEmpty() && it.value() == text)
            columns << it.key();
    return columns;
}

// What column ("TABLE.Column", in any case) holds.
QString valueOf(const QMap<QString, QString> &stored, const QString &column)
{
    // Goes through all the keys because the map's own lookup tells upper from lower case:
    // "M_COMPLAINT2.ACtionTaken" in a field map must find the column however the table spells it.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it)
        if (it.key().compare(column, Qt::CaseInsensitive) == 0)
            return it.value();
    // Told apart from an empty value, so that a column name misspelt in a field map shows as such
    // in the failure text.
    return QStringLiteral("<no column>");
}

// The ten attached-file slots, their descriptions and files stored in
// table's OtherDescN and OtherFilesN.
void addSlots(EditorPages &pages, const char *table)
{
    // FieldColumn holds bare pointers, so the texts built here must outlive every list made from
    // them. The deque is static and push_back leaves its earlier elements in place. It only grows,
    // by 40 texts a call: two names and two columns for each of ten slots.
    static std::deque<QByteArray> texts; // what the entries point to
    auto kept = [](const QString &text) {
        texts.push_back(text.toLatin1());
        return texts.back().constData();
    };
    // For n = 3 and table M_AUDIT this adds EditDesc3 with M_AUDIT.OtherDesc3 and EditFile3 with
    // M_AUDIT.OtherFiles3.
    for (int n = 1; n <= 10; ++n) {
        pages.fields.append(
            FieldColumn{kept(QString("EditDesc%1").arg(n)),
                        kept(QString("%1.OtherDesc%2").arg(QLatin1String(table)).arg(n))});
        pages.fields.append(
            FieldColumn{kept(QString("EditFile%1").arg(n)),
                        kept(QString("%1.OtherFiles%2").arg(QLatin1String(table)).arg(n))});
    }
}

// An editor's save statements, which only editors may build.
struct SaveTable : TEventEditor
{
    // No SaveTable is ever made. Deriving from TEventEditor only gives this function the right to
    // name the protected member; the statements come from the editor passed in, with the context
    // it reads off its own screen.
    static QList<KRowStatement> of(TEventEditor &e)
    {
        // The member is named through SaveTable because C++ allows access to a protected member
        // only through the derived class. The pointer still has the type of the base class, so it
        // can be applied to any TEventEditor.
        return (e.*(&SaveTable::saveStatements))(e.ScreenContext());
    }
};

// Whether text is a caption the editor shows: a label's, a group box's, a
// button's or a page's.
bool shownCaption(const TEventEditor &e, const QString &text)
{
    // Brings a screen text to the form a message uses: "Co&mments:" followed by a second line
    // becomes "Comments". Only the first line counts, the shortcut mark goes, and so do colons at
    // the end with the blanks before them.
    auto clean = [](QString t) {
        t = t.section('\n', 0, 0).remove('&').trimmed();
        while (t.endsWith(':'))
            t = t.chopped(1).trimmed();
        return t;
    };
    // A caption the rules hide for some types of event is the screen's all
    // the same; one hidden for good (a field kept off the screen) is not.
    auto notHidden = [&e](const QWidget *w) {
        for (; w && w != &e; w = w->parentWidget())
            if (!w->parentWidget())
                return false;
        return w == &e;
    };
    for (const QWidget *w : e.findChildren<QWidget *>()) {
        if (!notHidden(w))
            continue;
        QStringList texts;
        if (auto *label = qobject_cast<const QLabel *>(w))
            texts << label->text();
        else if (auto *group = qobject_cast<const QGroupBox *>(w))
            texts << group->title();
        else if (auto *button = qobject_cast<const QAbstractButton *>(w))
            texts << button->text();
        else if (auto *tabs = qobject_cast<const QTabWidget *>(w))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        // Only the screen's text is cleaned, not the one asked for, so the caller must pass a
        // caption without colon, shortcut mark or row number. The comparison tells upper from
        // lower case.
        for (const QString &t : texts)
            if (clean(t) == text)
                return true;
    }
    return false;
}

// Gives the first entry with the name, or null when the field is not mapped. The pointer leads
// into pages.fields, so it is good only while that list lives unchanged.
const FieldColumn *entryOf(const EditorPages &pages, const QString &name)
{
    for (const FieldColumn &f : pages.fields)
        if (name == QLatin1String(f.field))
            return &f;
    return nullptr;
}

} // namespace

// Each editor's pages between its record and the screen: an event whose
// columns each hold a value of their own is opened, and the record read off
// the untouched screen must save what the event holds. The columns listed are
// the ones the editor changes on purpose (a value it cannot show, a column it
// never keeps); any other difference is a field shown on one control and read
// from another, or read from a control that never showed it. Each text field
// stored in a column takes no more than the column holds.
// The untouched screen cannot tell a field that is never read back (the
// record starts as loaded): each editor's fields are also mapped to their
// columns, typed into and saved through the page's Update, and shown from
// rows whose columns each hold a value of their own. Every field on the
// pages is in the map or named as left alone, so a new field cannot slip by.
class TestEditorPages : public QObject, protected EditorTest::Fixture
{
    Q_OBJECT

    // Every column of the event's rows but the key a value of its own: the
    // dates shown in pickers a date, times a time, and the yes/no answers
    // "Y", which no radio shows at its start.
    void seed(const QStringList &tables, const QString &key, int id,
              const QStringList &pickerColumns, const QStringList &answers)
    {
        // The columns are named without their table, so a name in either list applies to every
        // table given that has such a column. The table is therefore not looked at.
        seedRows(tables, key, id, [&](const QString &table, const QString &column, int n) {
            Q_UNUSED(table);
            if (pickerColumns.contains(column, Qt::CaseInsensitive))
                return dateOf(n);
            if (answers.contains(column, Qt::CaseInsensitive))
                return QStringLiteral("Y");
            return numberOf(column, n);
        });
    }

    // The rows keyed id of tables, every column but the key set to what
    // valueOf gives for it and its number n, from 1001 on.
    void seedRows(const QStringList &tables, const QString &key, int id,
                  const std::function<QString(const QString &, const QString &, int)> &valueOf)
    {
        // The number runs on through all the tables, so LabourCost in one table and Location in
        // another never share a value. It also counts up for columns that end up with a fixed
        // text, a date or an answer.
        int value = 1001;
        for (const QString &table : tables) {
            // Empties the whole table, not just the row of this id, so rows of an earlier test or
            // editor are gone as well. The row then starts with its key alone and is filled column
            // by column.
            sql(QString("DELETE FROM %1").arg(table));
            sql(QString("INSERT INTO %1 (%2) VALUES (%3)").arg(table, key).arg(id));
            for (const QString &column : columnsOf(table)) {
                // The key was set by the INSERT; writing a number over it would detach the row
                // from its event, and the updates that follow would find nothing.
                if (column.compare(key, Qt::CaseInsensitive) == 0)
                    continue;
                const QString text = valueOf(table, column, value++);
                // The text goes between the quotes as it is, so valueOf must not give one with an
                // apostrophe. Numbers are quoted too and left to the database to convert.
                sql(QString("UPDATE %1 SET %2='%3' WHERE %4=%5")
                        .arg(table, column, text, key)
                        .arg(id));
            }
        }
    }

    // A date of its own for number n; a number, or a time for a time column.
    static QString dateOf(int n)
    {
        // Number 1001 gives 2021/01/02 and 1032 gives 2021/02/02, so each number has its own day.
        return QDate(2021, 1, 1).addDays(n - 1000).toString("yyyy/MM/dd");
    }
    static QString numberOf(const QString &column, int n)
    {
        // Number 1001 gives "09:41", as 1001 % 60 is 41. The minutes repeat after 60 numbers, so
        // two time columns may share a value. The name alone decides, so SecurityMeasuresAtTime
        // gets a time as well, although a memo shows it.
        if (column.contains("Time", Qt::CaseInsensitive))
            return QString("09:%1").arg(n % 60, 2, 10, QLatin1Char('0'));
        return QString::number(n);
    }

    // Opens editor on event id and compares the record it reads off the
    // screen with the record as loaded, column by column of their saves.
    template <class Editor, class R>
    void compare(Editor &editor, int id, const QString &typeText, const std::function<R()> &load,
                 const std::function<QList<KRowStatement>(const R &)> &save,
                 const std::function<void(const R &, TSaveContext &)> &codes,
                 const QStringList &expected)
    {
        // Loaded before the editor is opened, so the record is what the seeding wrote, untouched
        // by anything the opening may do to the event.
        const R loaded = load();
        // Stays as it is when the callback never runs, so the comparison at the end cannot pass by
        // accident.
        QStringList differ{QStringLiteral("<not opened>")};
        QStringList tooLong;
        int limited = 0;
        QVERIFY(EditorTest::open(editor, id, typeText, [&] {
            // The callback adds to the context what the screen cannot give for seeded numbers. It
            // gets the loaded record, so such values are equal on both sides and only fields
            // really read off the screen can differ.
            TSaveContext c = contextOf(loaded, id);
            codes(loaded, c);
            // Both records go through the same save function, so the comparison covers exactly the
            // columns a save would write and a record field that is not saved does not count.
            differ = differingColumns(save(loaded), save(editor.Record(c)));
            // The fields stored in a column of known width take no more.
            for (const QLineEdit *field : editor.template findChildren<QLineEdit *>()) {
                // The field carries the name of its column as a property. A field without one
                // gives an empty name; a width of 0 leaves the field out of the check.
                const QString column = field->property("column").toString();
                const int width = ColumnWidths::width(column);
                const QVariant typed = field->property("maxLength");
                if (width > 0 && (typed.isValid() ? typed.toInt() : field->maxLength()) > width)
                    tooLong << field->objectName();
                limited += width > 0;
            }
        }));
        // Without at least one field of known width the check of lengths would pass without having
        // looked at anything.
        QVERIFY(limited > 0);
        QVERIFY2(tooLong.isEmpty(), qPrintable(tooLong.join(' ')));
        // The lists must be equal, not just contain each other: a column that no longer differs
        // fails the test as well as a new one that does. Write the expected names sorted and
        // spelled as the save statements spell them.
        QCOMPARE(differ.join(QLatin1Char(' ')), expected.join(QLatin1Char(' ')));
    }

    // The event's rows, every column but the key a value of its own, as
    // seed does; the fields' kinds say which hold dates and answers. The
    // answers of a run are chosen by one bit of each column's place among
    // them, so that over the runs no two answer columns hold the same
    // values. With codes, a field showing a code by its text holds its code
    // (a list of codes its last item's); else a number like any other.
    void seedPages(const EditorPages &pages, TEventEditor &e, int id, int run, bool withCodes)
    {
        // Column names are put in upper case in all three collections, and looked up the same way
        // below, since the field map and the database may spell them differently.
        QSet<QString> dates;
        QMap<QString, QStringList> answers;
        QMap<QString, QString> codes;
        for (const FieldColumn &f : pages.fields) {
            // The kind of the widget decides how its column is filled, so the editor must have
            // been built before; otherwise no field is found and the seeding stops here.
            const QWidget *w = e.findChild<QWidget *>(QLatin1String(f.field));
            QVERIFY2(w, f.field);
            const QString column = QString(f.column).toUpper();
            const Kind kind = kindOf(w);
            if (kind == Kind::Date)
                dates.insert(column);
            else if (kind == Kind::Check)
                answers[column] << (f.value ? f.value : "Y") << "N";
            else if (kind == Kind::Radio)
                answers[column] << f.value;
            else if (f.value && withCodes)
                codes.insert(column, f.value);
        }
        // A pair of radios gives "Y" and "N", a tick box the same. Dropping repeats and sorting
        // makes the list, and with it the choice below, independent of the order of the field map:
        // for the audit's InEx it is always "E", "I".
        for (QStringList &values : answers) {
            values.removeDuplicates();
            values.sort();
        }
        // From 1: no answer column holds the same answer in every run.
        int answer = 1;
        // The tests in the function below go from the strongest to the weakest: a fixed value wins
        // over a date, a date over an answer, and an answer over a code or number.
        seedRows(pages.tables, pages.key, id,
                 [&](const QString &table, const QString &column, int n) {
                     const QString full = (table + QLatin1Char('.') + column).toUpper();
                     for (const QString &fixed : pages.fixed)
                         if (fixed.section(QLatin1Char('='), 0, 0).toUpper() == full)
                             return fixed.section(QLatin1Char('='), 1);
                     if (dates.contains(full))
                         return dateOf(n);
                     // With "N" and "Y", the places 1, 2, 3 give Y, N, Y in run 0 and N, Y, Y in
                     // run 1, so two runs tell three columns apart. Five runs do so for 31 places.
                     // The last remainder only matters for a column with a single value.
                     if (answers.contains(full)) {
                         const QStringList &values = answers[full];
                         return values.at(((answer++ >> run) & 1) % values.size());
                     }
                     // Without codes the map is empty and each remaining column gets its number or
                     // time.
                     return codes.value(full, numberOf(column, n));
                 });
    }

    // Sets column ("TABLE.Column") of the event's row to text.
    // An editor of pages, built, on event 1 stored as captured.
    std::unique_ptr<TEventEditor> capturedEditor(const EditorPages &pages, bool withCodes)
    {
        std::unique_ptr<TEventEditor> e = pages.make();
        // The widgets must exist before seedPages asks them for their kinds.
        e->EnsureBuilt();
        seedPages(pages, *e, 1, 0, withCodes);
        // Has to follow the seeding, which puts a number into the status like into any other
        // column.
        setColumn(pages, pages.status, "CAPTURED", 1);
        return e;
    }

    // Changes one column of a row that is already there; called before seedPages it would be lost,
    // as that deletes and refills the rows. The text is put between quotes as it is, so it must
    // not contain an apostrophe.
    void setColumn(const EditorPages &pages, const QString &column, const QString &text, int id)
    {
        const QString table = column.section(QLatin1Char('.'), 0, 0);
        sql(QString("UPDATE %1 SET %2='%3' WHERE %4=%5")
                .arg(table, column.section(QLatin1Char('.'), 1), text, pages.key)
                .arg(id));
    }

    // Types a value of its own (from k) into a usable field, as a user does;
    // false when the field does not take it.
    static bool typeInto(QWidget *w, int k)
    {
        // k is the number that makes the typed value unique. Every case compares with what the
        // widget holds afterwards, where it can, so a length limit, a validator or a date range
        // that rejects the value is noticed.
        const QString digits = QString::number(k);
        switch (kindOf(w)) {
        case Kind::Line: {
            auto *line = static_cast<QLineEdit *>(w);
            // A field with an input mask gets a time: 501 gives "19:21", from 10 + 501 % 12 and
            // 501 % 60. The hour is at least 10, so it differs from the seeded times, which all
            // start with 09. Where fewer characters fit, the last digits are kept: "01" for two.
            QString text = digits;
            if (!line->inputMask().isEmpty())
                text = QString("%1:%2").arg(10 + k % 12).arg(k % 60, 2, 10, QLatin1Char('0'));
            else if (const int limit = line->property("maxLength").toInt();
                     limit > 0 && limit < text.size())
                text = text.right(limit);
            // Real key presses are used rather than setText, because setText would skip the checks
            // on input and the signals that only editing by a user sends.
            line->selectAll();
            QTest::keyClick(line, Qt::Key_Delete);
            // Emptying a masked field leaves its mask in place, so the cursor is put back to the
            // start for the digits to fill it from the first position. The colon is part of the
            // mask and is not typed.
            line->setCursorPosition(0);
            QTest::keyClicks(line, QString(text).remove(QLatin1Char(':')));
            return line->text() == text;
        }
        // The letter in front makes it plain in a message which kind of field a stored value came
        // from.
        case Kind::Plain:
            static_cast<QPlainTextEdit *>(w)->selectAll();
            QTest::keyClick(w, Qt::Key_Delete);
            QTest::keyClicks(w, "m" + digits);
            return shownText(w) == "m" + digits;
        case Kind::Rich:
            static_cast<QTextEdit *>(w)->selectAll();
            QTest::keyClick(w, Qt::Key_Delete);
            QTest::keyClicks(w, "r" + digits);
            return shownText(w) == "r" + digits;
        case Kind::Combo: {
            auto *combo = static_cast<QComboBox *>(w);
            // An editable list takes free text, which is typed into its inner line edit; its items
            // play no part.
            if (combo->isEditable()) {
                combo->clearEditText();
                QTest::keyClicks(combo->lineEdit(), "c" + digits);
                return combo->currentText() == "c" + digits;
            }
            // Always moves to another item: to the last one, or to the first when the last is
            // already shown. A list of one item or none cannot be changed, so it counts as not
            // having taken the value.
            const int last = combo->count() - 1;
            combo->setCurrentIndex(combo->currentIndex() == last ? 0 : last);
            return combo->count() > 1;
        }
        case Kind::Check:
            // A click turns the tick over, so the new state always differs from the one loaded;
            // storedFor works out later which value that means.
            static_cast<QAbstractButton *>(w)->click();
            return true;
        case Kind::Date: {
            auto *picker = static_cast<QDateTimeEdit *>(w);
            // 501 gives 2023/05/17. A picker whose range ends earlier would keep another date,
            // which the comparison after it finds.
            const QDate date = QDate(2022, 1, 1).addDays(k);
            picker->setDate(date);
            return picker->date() == date;
        }
        case Kind::Spin:
            if (auto *spin = qobject_cast<QSpinBox *>(w)) {
                // Wraps the number into the range of the box: for 0 to 99, 501 becomes 1. Other
                // number boxes than QSpinBox are reported as not taking the value.
                spin->setValue(spin->minimum() + k % (spin->maximum() - spin->minimum() + 1));
                return true;
            }
            return false;
        // Radios belong to a group and are clicked by typedFieldsAreStored once all of them are
        // known; labels take no input.
        case Kind::Radio:
        case Kind::Label:
        case Kind::Other:
            break;
        }
        return false;
    }

    // The page of the editor a widget is on.
    static QWidget *pageOf(const TEventEditor &e, QWidget *w)
    {
        // Climbs from the widget itself to the first one that is a page of PageControl; null when
        // the widget is on none of them.
        for (; w; w = w->parentWidget())
            if (e.PageControl->indexOf(w) >= 0)
                return w;
        return nullptr;
    }

    // Makes the whole map anew at each call. The position of an editor in the list is what the
    // test data passes around, so every call must give the same order.
    static QList<EditorPages> allEditorPages();

private Q_SLOTS:
    void initTestCase()
    {
        // The database comes first: the users, ratings and lists that follow are written into it,
        // and so are the rows of every test.
        db = std::make_unique<FreshDatabase>();
        REQUIRE_FRESH_DATABASE(*db);
        addUsers({"INV1"});
        addRatings();
        // Two items at each level of the code lists.
        sql("INSERT INTO M_LOCATION VALUES ('L1', 'Store')");
        // Only the last item has a second level, because the tests choose last items: L2 and then
        // L2B, P2 and then P2B, as the field maps say. An item added after these would have to be
        // put into the maps too.
        sql("INSERT INTO M_LOCATION VALUES ('L2', 'Yard')");
        sql("INSERT INTO M_LOCATION2 VALUES ('L2', 'L2A', 'Gate')");
        // The texts run against the codes, Gate before Fence, so a list sorted by its text would
        // end on L2A and the maps' L2B would not match.
        sql("INSERT INTO M_LOCATION2 VALUES ('L2', 'L2B', 'Fence')");
        sql("INSERT INTO M_PROBLEMDESC VALUES ('P1', 'Packing')");
        sql("INSERT INTO M_PROBLEMDESC VALUES ('P2', 'Spill')");
        sql("INSERT INTO M_PROBLEMDESC2 VALUES ('P2', 'P2A', 'Leak')");
        sql("INSERT INTO M_PROBLEMDESC2 VALUES ('P2', 'P2B', 'Flood')");
        // setUp gives back what went wrong as text, or an empty text when all is ready.
        const QString ready = setUp();
        QVERIFY2(ready.isEmpty(), qPrintable(ready));
        // Every field on its page, the parts' ones included.
        GlobalParams->ShowRDPartsOnReportFlag = true;
        // The pointers are shared ones declared outside this class. The forms are made after setUp
        // and must be deleted before tearDown, as cleanupTestCase does.
        frmShowMemo = new TfrmShowMemo;
        frmFindEmployee = new TfrmFindEmployee;
        frmAssets = new TfrmAssets;
        frmFindEmployeeArtisan = new TfrmFindEmployeeArtisan;
        frmArtisanSchedule = new TfrmArtisanSchedule;
    }

    void cleanupTestCase()
    {
        // Named in the reverse order of their making, and deleted while the surroundings made by
        // setUp still stand.
        TestSupport::DeleteForms(frmArtisanSchedule, frmFindEmployeeArtisan, frmAssets,
                                 frmFindEmployee, frmShowMemo);
        tearDown();
    }

    // Qt Test calls these two around every row of data, so each editor gets a fresh start within
    // one test function.
    void init() { startCase({}); }
    void cleanup() { endCase(); }

    void typedFieldsAreStored_data()
    {
        // Only the position in the list is passed, as the maps hold functions and pointers that
        // are no test data type; the test fetches its map again by this number. Three other tests
        // use the same rows.
        QTest::addColumn<int>("editor");
        const QList<EditorPages> all = allEditorPages();
        for (int i = 0; i < all.size(); ++i)
            QTest::newRow(qPrintable(all.at(i).typeText)) << i;
    }

    // Every field the user in every role may change on an open event, typed
    // with a value of its own, is stored in its column by the page's Update.
    void typedFieldsAreStored()
    {
        QFETCH(int, editor);
        const EditorPages pages = allEditorPages().at(editor);
        // Seeded without codes, so the columns behind the lists of codes hold numbers that are not
        // in those lists.
        std::unique_ptr<TEventEditor> e = capturedEditor(pages, false);
        // The seeding filled these with numbers as well, so the roles can be given to the user
        // only now, and before the editor opens.
        for (const QString &column : pages.people)
            setColumn(pages, column, "INV1", 1);

        QStringList unmapped, locked, refused;
        // Keeps the widgets themselves, which stay alive after the editor closes because e owns
        // them until the test ends.
        QList<QPair<QWidget *, FieldColumn>> typed;
        QStringList after;
        // The checks inside the callback leave only the callback when they fail. What has to be
        // judged for the whole test is collected in lists and checked after the editor has closed.
        QVERIFY(EditorTest::open(*e, 1, pages.typeText, [&] {
            int k = 501;
            // Radios are gathered by the widget they sit in, which is what makes them exclude each
            // other, and are clicked after the loop.
            QMap<QWidget *, QList<QRadioButton *>> radios;
            for (const auto &[w, page] : fieldsOf(*e, pages)) {
                const QString name = w->objectName();
                const FieldColumn *f = entryOf(pages, name);
                if (pages.leftAlone.contains(name) || pages.notSaved.contains(name) ||
                    kindOf(w) == Kind::Label)
                    continue;
                // Fields locked for every role are not a failure; they are only listed in the
                // message, so a field that became locked by mistake can be seen there.
                if (!usable(w, page)) {
                    locked << name;
                    continue;
                }
                // The page has to be in front before anything is typed, as fields on a hidden page
                // cannot take the focus.
                e->PageControl->setCurrentWidget(page);
                if (auto *radio = qobject_cast<QRadioButton *>(w))
                    radios[radio->parentWidget()] << radio;
                else if (!typeInto(w, k++))
                    refused << name;
                // A field missing from the map is typed into all the same, so that the message can
                // name the column its value ended up in.
                if (f)
                    typed.append({w, *f});
                else
                    unmapped << name + " (typed " + shownText(w) + ")";
            }
            // Of two answers, the one not chosen.
            for (const QList<QRadioButton *> &group : radios)
                for (QRadioButton *radio : group)
                    if (!radio->isChecked()) {
                        // One click a group is enough. Going on would meet the radio that this
                        // click has just released and choose it again, which would undo the
                        // change.
                        radio->click();
                        break;
                    }
            auto *update = e->findChild<QPushButton *>(QLatin1String(pages.updateButton));
            QVERIFY(update);
            // The button is on one page only, and a mouse click reaches it only when that page is
            // in front.
            e->PageControl->setCurrentWidget(pageOf(*e, update));
            // A click on a disabled button does nothing; without this check it would show only as
            // a long list of wrong columns.
            QVERIFY(update->isEnabled());
            QTest::mouseClick(update, Qt::LeftButton);
            // Put into a list so that a callback that ended early leaves it empty, which fails the
            // last comparison just as unsaved changes do.
            after << QString::number(int(e->HasUnsavedChanges()));
        }));
        // Read from the tables after the editor has closed, so the values are what the save left
        // and not what the screen holds.
        const QMap<QString, QString> stored = storedColumns(pages, 1);
        QStringList wrong;
        for (const QString &u : unmapped)
            qInfo("not in the map: %s, found in %s", qPrintable(u),
                  qPrintable(columnsHolding(stored, u.section("(typed ", 1).chopped(1)).join(' ')));
        // The expected value is worked out from the widgets only now, so this relies on the fields
        // keeping their contents after the editor closes.
        for (const auto &[w, f] : typed) {
            const QString expected = storedFor(w, f);
            const QString now = valueOf(stored, f.column);
            if (!holds(now, expected))
                wrong << QString("%1 shows %2: %3 holds %4 (found in %5)")
                             .arg(f.field, shownText(w), f.column, now,
                                  columnsHolding(stored, shownText(w)).join(' '));
        }
        qInfo("%s: %lld fields typed; not changeable: %s", qPrintable(pages.typeText),
              qlonglong(typed.size()), qPrintable(locked.join(' ')));
        QVERIFY2(unmapped.isEmpty(), qPrintable("not in the map: " + unmapped.join(", ")));
        QVERIFY2(refused.isEmpty(), qPrintable("did not take typing: " + refused.join(' ')));
        // Guards against a run in which nearly every field was locked and so nothing was tested;
        // the number is a lower bound, not the count of any editor.
        QVERIFY(typed.size() >= 10);
        for (const QString &w : wrong)
            qInfo("%s", qPrintable(w));
        QVERIFY2(wrong.isEmpty(),
                 qPrintable(wrong.join("\n") + "\nmessages: " + messages->texts().join(" | ")));
        QCOMPARE(after, QStringList{"0"});
    }

    void savedColumnsNamedByCaptions_data() { typedFieldsAreStored_data(); }

    // Every column an editor's save writes, the time line's stamps and the
    // status included, is named in its messages (another user's change, a
    // refusal) by a caption the editor shows; "Comments (Official In
    // Charge)" tells two fields of one caption apart by what holds each.
    void savedColumnsNamedByCaptions()
    {
        QFETCH(int, editor);
        const EditorPages pages = allEditorPages().at(editor);
        // No roles are given here: the captions and the save statements are needed, not fields
        // that can be changed.
        std::unique_ptr<TEventEditor> e = capturedEditor(pages, false);
        QStringList keys;
        QStringList missing, unseen;
        QVERIFY(EditorTest::open(*e, 1, pages.typeText, [&] {
            const QList<KRowStatement> statements = SaveTable::of(*e);
            // The columns are taken from the statements themselves, so a column added to a save is
            // checked without being listed here.
            for (const KRowStatement &statement : statements)
                for (const QString &column : statement.columns())
                    keys << KRowSnapshot::Key(statement.table(), column);
            // The stamps a change of status writes with the rows.
            for (const TEventFamilyInfo &f : EventFamilies())
                if (f.MainTable.compare(statements.first().table(), Qt::CaseInsensitive) == 0)
                    for (const char *column : {"WorkInProgressDate", "CaptureDays", "ClosePendDate",
                                               "WorkInProgressDays", "CloseDate", "ClosePendDays"})
                        keys << KRowSnapshot::Key(f.TimeLineTable, QLatin1String(column));
            const QHash<QString, QString> captions = e->FieldCaptions();
            // Written by the save but shown on no field: no message names them.
            const QStringList unshown{"M_COMPLAINT.DATEAPPOINTED", "M_RD_MAINT_1.PARENT_ID",
                                      "M_AUDIT.APPROVALCOMMENTS"};
            for (const QString &key : keys) {
                const QString caption = captions.value(key);
                if (unshown.contains(key))
                    continue;
                if (caption.isEmpty()) {
                    missing << key;
                    continue;
                }
                // "Comments (Official In Charge)": both parts shown.
                // "Files Real name 4": the fourth row under its heading.
                const auto heading = [](QString t) {
                    return t.remove(QRegularExpression(" \\d+$"));
                };
                // The caption is first tried whole, since one on the screen may itself end in a
                // bracket. Only when that is not found is it split at the last " (", giving
                // "Comments" and "Official In Charge", which must both be shown.
                QStringList parts{heading(caption)};
                // "Comments (Official In Charge)": both parts shown.
                if (!shownCaption(*e, parts.first()) && caption.endsWith(')'))
                    parts = QStringList{heading(caption.section(" (", 0, -2)),
                                        caption.section(" (", -1).chopped(1)};
                for (const QString &part : parts)
                    if (!shownCaption(*e, part))
                        unseen << key + " as " + caption;
            }
        }));
        for (const QString &key : missing)
            qInfo("no caption: %s", qPrintable(key));
        // A save with hardly any columns would make the checks below pass without meaning
        // anything.
        QVERIFY(keys.size() >= 20);
        QVERIFY2(missing.isEmpty(), qPrintable("no caption: " + missing.join(' ')));
        QVERIFY2(unseen.isEmpty(), qPrintable("not on the screen: " + unseen.join(", ")));
    }

    void untouchedTextsStayAsStored_data() { typedFieldsAreStored_data(); }

    // Texts another client stored that the fields cannot show as stored (at
    // the column's full width with an emoji and trailing blanks, longer than
    // the field takes, CR+LF, more than five lines, an empty time) stay as
    // stored, byte for byte, when the user changes one other field and
    // presses Update; the fields show them whole.
    void untouchedTextsStayAsStored()
    {
        QFETCH(int, editor);
        const EditorPages pages = allEditorPages().at(editor);
        // Seeded with codes this time, so the lists open on items they have and no list column is
        // written anew for lack of one.
        std::unique_ptr<TEventEditor> e = capturedEditor(pages, true);
        for (const QString &column : pages.people)
            setColumn(pages, column, "INV1", 1);
        // Filled together with showing and under the same keys, so that each planted text can be
        // looked up from the field that shows it.
        QMap<QString, QString> planted;   // "TABLE.Column" -> text
        QMap<QString, QWidget *> showing; // "TABLE.Column" -> field
        for (const FieldColumn &f : pages.fields) {
            QWidget *w = e->findChild<QWidget *>(QLatin1String(f.field));
            const Kind kind = w ? kindOf(w) : Kind::Other;
            if (f.value || (kind != Kind::Line && kind != Kind::Plain && kind != Kind::Rich))
                continue;
            // Columns that decide who may change the event, or that make it open in this editor,
            // keep their values. For maintenance this leaves out EditOfficialCharge, which shows
            // OfficialInCharge, one of the columns naming people.
            bool needed = pages.people.contains(QLatin1String(f.column), Qt::CaseInsensitive);
            for (const QString &fixed : pages.fixed)
                needed |= fixed.section('=', 0, 0).compare(QLatin1String(f.column),
                                                           Qt::CaseInsensitive) == 0;
            if (needed)
                continue;
            // A width of 0 means different things by the kind of field: for a line field the
            // column is skipped, for a memo it is a text without a limit, which gets the long text
            // below.
            const int width = ColumnWidths::width(QLatin1String(f.column));
            if (kind == Kind::Line && width == 0)
                continue; // a number
            // For a width of 20 the text is the emoji, CR, LF, 15 letters and two blanks: 1 + 2 +
            // 15 + 2 = 20 characters. QString counts the emoji as two units, so it sees 21. Below
            // 6 there is no room for all of that and plain letters fill the column.
            QString text;
            if (kind == Kind::Line && !static_cast<QLineEdit *>(w)->inputMask().isEmpty())
                text = "";
            else if (width == 0)
                text = "One  \r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix  \r\n" +
                       QString(3000, QLatin1Char('x')) + "  ";
            else if (width >= 6)
                text = QString::fromUtf8("\U0001F600\r\n") + QString(width - 5, 'a') + "  ";
            else
                text = QString(width, 'a');
            planted.insert(QLatin1String(f.column), text);
            showing.insert(QLatin1String(f.column), w);
            const QString column = QLatin1String(f.column);
            TKAVIQuery &q = *DataWrapper->Queries[2];
            // The text is passed as a parameter rather than put between quotes as in setColumn, so
            // the line breaks, the emoji and the blanks reach the column unchanged.
            q.ExecuteSql(QString("UPDATE %1 SET %2=? WHERE %3=1")
                             .arg(column.section('.', 0, 0), column.section('.', 1), pages.key),
                         {text});
            q.CloseQuery();
        }
        QVERIFY(planted.size() >= 10);
        QString changed;
        // Only the messages of this opening and saving are to be looked at below, not any left
        // from before.
        messages->clear();
        QStringList cut;
        // The result is kept first and checked afterwards, so that the failure text holds the
        // messages the opening itself gave.
        const bool opened = EditorTest::open(*e, 1, pages.typeText, [&] {
            for (auto it = showing.cbegin(); it != showing.cend(); ++it) {
                const QString shown = shownText(it.value());
                // The text widgets hold a line break as a single LF, so the stored CR+LF is
                // brought to that form before the two are compared.
                const QString stored = QString(planted.value(it.key())).replace("\r\n", "\n");
                // Shown as read: trailing blanks are not read, the stored ones
                // stay. A line field shows a line break as nothing but keeps
                // every character; an empty time shows its input mask.
                const auto *line = qobject_cast<QLineEdit *>(it.value());
                const bool masked = line && !line->inputMask().isEmpty();
                // For a memo the text must match with its inner blanks, such as those after "One",
                // and only the ones at the very end may be gone. For a line field the line breaks
                // are taken out on both sides.
                const bool whole = kindOf(it.value()) != Kind::Line
                                       ? shown == stored.trimmed()
                                       : QString(shown).remove('\n').remove('\r') ==
                                             QString(stored).remove('\n').trimmed();
                if (!masked && !whole)
                    cut << it.key() + ": " + shown;
                // One usable text field is changed: every other stays untouched.
                QWidget *page = pageOf(*e, it.value());
                // Takes the first memo, in the order of the column names, that the user may
                // change. Line fields are left alone so that all of them stay among the untouched
                // ones.
                if (changed.isEmpty() && kindOf(it.value()) != Kind::Line &&
                    usable(it.value(), page)) {
                    changed = it.key();
                    e->PageControl->setCurrentWidget(page);
                    typeInto(it.value(), 7);
                }
            }
            // Without a change the Update below would have nothing to save, and the test would
            // prove nothing.
            QVERIFY(!changed.isEmpty());
            auto *update = e->findChild<QPushButton *>(QLatin1String(pages.updateButton));
            QVERIFY(update);
            e->PageControl->setCurrentWidget(pageOf(*e, update));
            QTest::mouseClick(update, Qt::LeftButton);
            QVERIFY2(!e->HasUnsavedChanges(), qPrintable(messages->texts().join(" | ")));
        });
        QVERIFY2(opened, qPrintable(messages->texts().join(" | ")));
        QVERIFY2(!messages->texts().contains("Nothing to select."),
                 qPrintable(messages->texts().join(" | ")));
        QVERIFY2(cut.isEmpty(), qPrintable("shown cut: " + cut.join(' ')));
        // Byte for byte: a read would drop the trailing blanks.
        auto storedHex = [&](const QString &column) {
            const QList<QStringList> rows = TestSupport::readCommittedRows(
                QString("SELECT HEX(%1) FROM %2 WHERE %3=1")
                    .arg(column.section('.', 1), column.section('.', 0, 0), pages.key));
            return rows.isEmpty() ? QString() : rows.first().value(0).toUpper();
        };
        // Holds every planted column but the changed one whose bytes are no longer those planted,
        // meaning the save wrote back what the field showed.
        QStringList rewritten;
        for (auto it = planted.cbegin(); it != planted.cend(); ++it)
            if (it.key() != changed &&
                storedHex(it.key()) != QString::fromLatin1(it.value().toUtf8().toHex()).toUpper())
                rewritten << it.key();
        // Proves that the save reached the row. If Update had written nothing, every untouched
        // text would be as planted and the test would pass for the wrong reason.
        QVERIFY2(storedHex(changed) !=
                     QString::fromLatin1(planted.value(changed).toUtf8().toHex()).toUpper(),
                 qPrintable(changed));
        QVERIFY2(rewritten.isEmpty(), qPrintable("rewritten: " + rewritten.join(' ')));
    }

    void shownFieldsShowTheirColumns_data() { typedFieldsAreStored_data(); }

    // An event whose columns each hold a value of their own, opened by a
    // user with no role in it (every data page read-only), every other time
    // view-only: each field shows the value of its own column.
    void shownFieldsShowTheirColumns()
    {
        QFETCH(int, editor);
        const EditorPages pages = allEditorPages().at(editor);
        std::unique_ptr<TEventEditor> e = pages.make();
        e->EnsureBuilt();
        // Five runs on the same editor: the numbers and dates are the same each time, but the
        // yes/no answers change, so a box that keeps its state from an earlier event or shows its
        // neighbour's column is found in one of them.
        for (int run = 0; run < 5; ++run) {
            // The columns naming people are left with their seeded numbers, which is what makes
            // the user one without a role here.
            seedPages(pages, *e, 1, run, true);
            QStringList wrong, unmapped;
            int checked = 0;
            QVERIFY(EditorTest::open(
                *e, 1, pages.typeText,
                [&] {
                    const QMap<QString, QString> stored = storedColumns(pages, 1);
                    // Fields that are shown but not saved are checked too, as are the labels named
                    // in the map; only those left alone are passed over.
                    for (const auto &[w, page] : fieldsOf(*e, pages)) {
                        const QString name = w->objectName();
                        if (pages.leftAlone.contains(name))
                            continue;
                        const FieldColumn *f = entryOf(pages, name);
                        const QString shown = shownText(w);
                        if (!f) {
                            qInfo("not in the map: %s", qPrintable(name));
                            unmapped
                                << QString("%1 (shows %2, found in %3)")
                                       .arg(name, shown, columnsHolding(stored, shown).join(' '));
                            continue;
                        }
                        const QString now = valueOf(stored, f->column);
                        const Kind kind = kindOf(w);
                        // The order of the cases matters. ComboMaintInEx is a list with a code,
                        // but it also gives the text to show, so its text is compared; a list with
                        // a code alone must stand on its last item and show something.
                        bool right = false;
                        // Both directions are checked: the box must be ticked when the column
                        // holds its value and clear when it holds anything else.
                        if (kind == Kind::Check)
                            right = static_cast<QAbstractButton *>(w)->isChecked() ==
                                    (now == (f->value ? f->value : "Y"));
                        else if (kind == Kind::Radio)
                            right =
                                static_cast<QAbstractButton *>(w)->isChecked() == (now == f->value);
                        else if (f->shows)
                            right = shown == f->shows;
                        else if (kind == Kind::Combo && f->value)
                            right = static_cast<QComboBox *>(w)->currentIndex() ==
                                        static_cast<QComboBox *>(w)->count() - 1 &&
                                    !shown.isEmpty();
                        else
                            right = shown == now;
                        ++checked;
                        if (!right)
                            wrong << QString("%1 shows %2: %3 holds %4 (shown is in %5)")
                                         .arg(name, shown, f->column, now,
                                              columnsHolding(stored, shown).join(' '));
                    }
                },
                run % 2 == 1));
            QVERIFY2(unmapped.isEmpty(), qPrintable("not in the map: " + unmapped.join(", ")));
            // Fails when almost no field was compared, for example because the pages were empty.
            QVERIFY(checked >= 10);
            for (const QString &w : wrong)
                qInfo("%s", qPrintable(w));
            // Names the run, as a mix-up of two answers may show in one run and not in another.
            QVERIFY2(wrong.isEmpty(), qPrintable(QString("run %1:\n").arg(run) + wrong.join("\n")));
        }
    }

    void complaint()
    {
        // The lists name the columns shown in pickers and the yes/no columns. All others get
        // numbers, the dates kept in plain text fields included, since those take any text.
        seed({"M_COMPLAINT", "M_COMPLAINT2", "M_COMPLAINT3"}, "COMPLAINT_ID", 1,
             {"ComplaintDate", "OFFICIALDATE"},
             {"ComplainantNotification", "Satisfactory", "RootCause"});
        Probe<TfrmUpdComplaint> editor;
        // The types are spelled out because a lambda is not a std::function, so the compiler could
        // not work out the record type from it.
        compare<Probe<TfrmUpdComplaint>, TComplaintRecord>(
            editor, 1, "Complaint",
            [] {
                // The record is filled in two steps, the main table's part and then the rest; with
                // one left out, its fields would stay empty and count as differences.
                TComplaintRecord r;
                ComplaintRecord::LoadMain(1, r);
                ComplaintRecord::LoadParts(1, r);
                return r;
            },
            ComplaintRecord::SaveStatements,
            [](const TComplaintRecord &r, TSaveContext &c) {
                // The order is location, second location, problem, second problem. The seeded
                // numbers are no codes of the lists, so the screen could not supply them and they
                // are handed over as loaded.
                c.Codes = {r.LOCATIONID, r.LocationID2, r.ProblemDescription,
                           r.ProblemDescription2};
                c.RatingId = r.Rating2;
                c.DasRequestNo = r.DASReqNo;
            },
            // Never kept by the editor.
            {"M_COMPLAINT.DateAppointed"});
    }

    void auditFinding()
    {
        // Finding dates kept as plain text are not named here; only the two columns behind date
        // pickers are.
        seed({"M_AUDIT", "M_AUDIT2"}, "AUDIT_ID", 1, {"ActionDate", "ApprovalDate"},
             {"Approved", "RootCause"});
        Probe<TfrmUpdAudit> editor;
        compare<Probe<TfrmUpdAudit>, TAuditRecord>(
            editor, 1, "Audit Finding",
            [] {
                TAuditRecord r;
                AuditRecord::LoadMain(1, r);
                AuditRecord::LoadParts(1, r);
                return r;
            },
            AuditRecord::SaveStatements,
            [](const TAuditRecord &r, TSaveContext &c) {
                c.Codes = {r.LOCATIONID, r.LocationID2, r.PROBLEMDESCRIPTION,
                           r.ProblemDescription2};
                c.RatingId = r.Rating2;
                c.DasRequestNo = r.DASReqNo;
            },
            // The second comments column is never kept.
            {"M_AUDIT.ApprovalComments"});
    }

    void maintenanceJob()
    {
        // The job has all its columns in one table, so a single load fills the record and there
        // are no parts to add.
        seed({"M_RD_MAINT_1"}, "MAINT_ID", 1,
             {"MaintStartDate", "MaintEndDate", "OfficialDate", "PlannedEndDate"},
             {"WasWorkAccepted"});
        Probe<TfrmUpdMaint> editor;
        compare<Probe<TfrmUpdMaint>, TMaintRecord>(
            editor, 1, "Maintenance",
            [] {
                TMaintRecord r;
                MaintRecord::Load(1, r);
                return r;
            },
            MaintRecord::SaveStatements,
            [](const TMaintRecord &r, TSaveContext &c) {
                // Only the four codes are handed over: for this record the context takes neither a
                // rating nor a request number.
                c.Codes = {r.LocationID1, r.LocationID2, r.ProblemDescription1,
                           r.ProblemDescription2};
            },
            // The case number the list opened it under; a job has no parent.
            {"M_RD_MAINT_1.CaseNumber", "M_RD_MAINT_1.Parent_ID"});
    }

    void incident()
    {
        // The numbering runs on through the five tables, so a field that reads from the wrong one
        // of them shows another number.
        seed({"M_INSIDENT1", "M_INSIDENT2", "M_INSIDENT3", "M_INSIDENT4", "M_INSIDENT5"},
             "INSIDENT_ID", 1,
             {"InvestigationDate", "SafetyDate", "OfficialDate", "PreventionWhen", "ActionWhen"},
             {"FirstAid", "ManPower", "PoliceReported", "RootCause", "WorkRelevant", "Workmans",
              "Directions", "Drunkenness", "PhysicalDefect", "ProtectiveEquipment",
              "ProtectiveFail", "Reckless"});
        // Has to come after the seeding, which put a number there. The type decides that the event
        // is opened as "Disabling Injury".
        sql("UPDATE M_INSIDENT1 SET ComplaintType=5 WHERE INSIDENT_ID=1");
        Probe<TfrmUpdInsident> editor;
        compare<Probe<TfrmUpdInsident>, TIncidentRecord>(
            editor, 1, "Disabling Injury",
            [] {
                TIncidentRecord r;
                IncidentRecord::LoadMain(1, r);
                IncidentRecord::LoadParts(1, r);
                return r;
            },
            IncidentRecord::SaveStatements,
            [](const TIncidentRecord &r, TSaveContext &c) {
                c.Codes = {r.LOCATIONID, r.LocationID2, r.ProblemDescription,
                           r.ProblemDescription2};
                c.RatingId = r.Rating2;
                c.DasRequestNo = r.DASReqNo;
            },
            // The case number the list opened it under.
            {"M_INSIDENT1.CaseNo"});
    }

    void theftLoss()
    {
        seed({"M_INSURANCE1", "M_INSURANCE2", "M_INSURANCE3", "M_INSURANCE4"}, "INSURANCE_ID", 1,
             {"FoundDate", "OfficialDate", "NegOfficialDate", "NoNegOfficialDate"},
             {"DiligentSearch", "OtherStaff", "RootCause", "SecurityResponsible"});
        Probe<TfrmUpdInsurance> editor;
        compare<Probe<TfrmUpdInsurance>, TTheftRecord>(
            editor, 1, "Theft / Loss",
            [] {
                // Three steps fill this record, as the investigation is loaded apart from the main
                // part and the rest.
                TTheftRecord r;
                TheftRecord::LoadMain(1, r);
                TheftRecord::LoadInvestigation(1, r);
                TheftRecord::LoadParts(1, r);
                return r;
            },
            TheftRecord::SaveStatements,
            [](const TTheftRecord &r, TSaveContext &c) {
                c.Codes = {r.LOCATIONID, r.LocationID2, r.ProblemDescription,
                           r.ProblemDescription2};
                c.RatingId = r.Rating2;
                c.DasRequestNo = r.DASReqNo;
            },
            // The assets' total; a loss type not among the items shows
            // nothing; the security measures are stored in both columns.
            {"M_INSURANCE1.RandValue", "M_INSURANCE1.TheftLoss",
             "M_INSURANCE2.SecurityMeasuresAtTime"});
    }
};

// Each entry lists its values in the order of the members of EditorPages, with the last three
// optional. The order of the entries must agree with slotTables at the end.
QList<EditorPages> TestEditorPages::allEditorPages()
{
    QList<EditorPages> all;
    all.append(
        {"Complaint",
         {"M_COMPLAINT", "M_COMPLAINT2", "M_COMPLAINT3"},
         "COMPLAINT_ID",
         [] { return std::make_unique<TfrmUpdComplaint>(); },
         {"M_COMPLAINT.InsidentInvestigator", "M_COMPLAINT.OfficialInCharge"},
         "M_COMPLAINT.Status",
         "InvesUpdateButton",
         {{"MemoComAddress", "M_COMPLAINT.ComplainantAddress"},
          {"MemoAnalysis", "M_COMPLAINT.Analysis"},
          {"MemoPrevention", "M_COMPLAINT2.Prevention"},
          {"MemoAction", "M_COMPLAINT.Action"},
          {"MemoActionTaken", "M_COMPLAINT2.ACtionTaken"},
          {"ComboInsProblem", "M_COMPLAINT.ProblemDescription", "P2"},
          {"ComboInsProblemChild", "M_COMPLAINT2.ProblemDescription2", "P2B"},
          {"ComboLoc", "M_COMPLAINT2.LOCATIONID", "L2"},
          {"ComboLocChild", "M_COMPLAINT2.LocationID2", "L2B"},
          {"CheckNotifiedYes", "M_COMPLAINT.ComplainantNotification", "Y"},
          {"CheckNotifiedNo", "M_COMPLAINT.ComplainantNotification", "N"},
          {"MemoComments", "M_COMPLAINT.Comments"},
          {"cbRootCause", "M_COMPLAINT.RootCause"},
          {"EditInvesDate", "M_COMPLAINT.ComplaintDate"},
          {"ComboRating", "M_COMPLAINT.Rating2", "2"},
          {"EditLabourCost", "M_COMPLAINT3.LabourCost"},
          {"MemoLabourCost", "M_COMPLAINT3.LabourMemo"},
          {"EditInjuryCost", "M_COMPLAINT3.InjuryCost"},
          {"MemoInjuryCost", "M_COMPLAINT3.InjuryMemo"},
          {"EditMaterialCost", "M_COMPLAINT3.MaterialCost"},
          {"MemoMaterialCost", "M_COMPLAINT3.MaterialMemo"},
          {"EditDamageCost", "M_COMPLAINT3.DamageCost"},
          {"MemoDamageCost", "M_COMPLAINT3.DamageMemo"},
          {"EditUnits", "M_COMPLAINT3.CostUnits"},
          {"CheckSatisfiedYes", "M_COMPLAINT.Satisfactory", "Y"},
          {"CheckSatisfiedNo", "M_COMPLAINT.Satisfactory", "N"},
          {"EditOfficialComments", "M_COMPLAINT2.OFFICIALCOMMENTS"},
          {"EditOfficialDate", "M_COMPLAINT2.OFFICIALDATE"},
          {"ComboInEx", "M_COMPLAINT.CompOther"},
          {"EditRating", "M_COMPLAINT.Rating1", "2", "High"},
          {"EditComCompany", "M_COMPLAINT.CompanyName"},
          {"EditComName", "M_COMPLAINT.ComplainantName"},
          {"EditComSurname", "M_COMPLAINT.ComplainantSurname"},
          {"EditComTitle", "M_COMPLAINT.ComplainantTitle"},
          {"EditComOccupation", "M_COMPLAINT.ComplainantOccupation"},
          {"EditComStaffNumber", "M_COMPLAINT.StaffNumber"},
          {"EditComStation", "M_COMPLAINT.Station"},
          {"EditLocation", "M_COMPLAINT3.Location"},
          {"EditComTel", "M_COMPLAINT.ComplainantTel"},
          {"EditComCell", "M_COMPLAINT.ComplainenCell"},
          {"EditComEmail", "M_COMPLAINT.ComplainentEmail"},
          {"EditComTakenBy", "M_COMPLAINT.TakenBy"},
          {"EditComInsidentDate", "M_COMPLAINT.DateOfIncident"},
          {"EditComInsidentTime", "M_COMPLAINT.TimeOfIncident"},
          {"EditClaimDocNo", "M_COMPLAINT3.ClaimDocNo"},
          {"EditProductType", "M_COMPLAINT3.ProductType"},
          {"EditProductCode", "M_COMPLAINT3.ProductCode"},
          {"EditComplaintClass", "M_COMPLAINT3.ComplaintClass"},
          {"MemoComProblem", "M_COMPLAINT.ProblemFreeText"},
          {"EditBoxSerialNumber", "M_COMPLAINT3.BoxSerialNumber"},
          {"EditBatchNumber", "M_COMPLAINT3.BatchNumber"},
          {"EditInvoiceNo", "M_COMPLAINT3.InvoiceNo"},
          {"EditProdDate", "M_COMPLAINT3.ProductionDate"},
          {"EditExpDate", "M_COMPLAINT3.ExpiryDate"},
          {"EditProductQuantityKG", "M_COMPLAINT3.ProductQuantityKG"},
          {"editDOD", "M_COMPLAINT3.DateOfDelivery"},
          {"cbComplaintJustified", "M_COMPLAINT3.ComplaintJustified"},
          {"cbCreditGranted", "M_COMPLAINT3.CreditGranted"},
          {"EditCreditNote", "M_COMPLAINT3.CreditNote"},
          {"cbRecall", "M_COMPLAINT3.Recall"},
          {"EditOfficialCharge", "M_COMPLAINT2.OFFICIALSIGNATURE"}},
         {"CheckCloseCaseYes", "CheckCloseCaseNo", "CheckCloseCaseYesCosts", "CheckUnhappy",
          "RadioPreview", "RadioPrint", "RadioButton1", "RadioCorrective", "RadioPreventive"}});
    // The empty list stands for the fixed columns, so that the one after it is taken as the fields
    // not saved. AprovalComments is spelled as the column is; ApprovalComments is another column,
    // which the editor does not keep.
    all.append(
        {"Audit Finding",
         {"M_AUDIT", "M_AUDIT2"},
         "AUDIT_ID",
         [] { return std::make_unique<TfrmUpdAudit>(); },
         {"M_AUDIT.Auditee", "M_AUDIT.ActionPerson", "M_AUDIT.ApprovalManager"},
         "M_AUDIT.Status",
         "SpeedButton2",
         {{"RadioAuditInternal", "M_AUDIT.InEx", "I"},
          {"RadioAuditExternal", "M_AUDIT.InEx", "E"},
          {"EditFindingDate", "M_AUDIT.FindingDate"},
          {"EditOfficialDate", "M_AUDIT.ActionDate"},
          {"MemoInves", "M_AUDIT2.INVESINVES"},
          {"ComboLoc", "M_AUDIT.LOCATIONID", "L2"},
          {"ComboLocChild", "M_AUDIT.LocationID2", "L2B"},
          {"ComboInsProblem", "M_AUDIT.PROBLEMDESCRIPTION", "P2"},
          {"ComboInsProblemChild", "M_AUDIT.ProblemDescription2", "P2B"},
          {"MemoComments", "M_AUDIT2.INVESCOMMENTS"},
          {"MemoPreventive", "M_AUDIT2.INVESPREVENTIVE"},
          {"cbRootCause", "M_AUDIT.RootCause"},
          {"ComboRating", "M_AUDIT.Rating2", "2"},
          {"EditLabourCost", "M_AUDIT2.LabourCost"},
          {"MemoLabourCost", "M_AUDIT2.LabourMemo"},
          {"EditMaterialCost", "M_AUDIT2.MaterialCost"},
          {"MemoMaterialCost", "M_AUDIT2.MaterialMemo"},
          {"EditDamageCost", "M_AUDIT2.DamageCost"},
          {"MemoDamageCost", "M_AUDIT2.DamageMemo"},
          {"EditInjuryCost", "M_AUDIT2.InjuryCost"},
          {"MemoInjuryCost", "M_AUDIT2.InjuryMemo"},
          {"EditUnits", "M_AUDIT2.CostUnits"},
          {"EditApprovalDate", "M_AUDIT.ApprovalDate"},
          {"EditOfficialComments", "M_AUDIT.AprovalComments"},
          {"EditRating", "M_AUDIT.Rating1", "2", "High"},
          {"EditFindingNumber", "M_AUDIT.Finding"},
          {"EditAudFindingDate", "M_AUDIT.AudFindingDate"},
          {"EditAuditor", "M_AUDIT.Auditor"},
          {"ComboSHREQ", "M_AUDIT.SHREQ"},
          {"EditClauseNumber", "M_AUDIT.Qnumber"},
          {"ComboAuditType", "M_AUDIT.AudType"},
          {"MemoFindingDescription", "M_AUDIT.FindingDescription"},
          {"RadioApproveYes", "M_AUDIT.Approved", "Y"},
          {"RadioApproveNo", "M_AUDIT.Approved", "N"}},
         {"RadioCloseYes", "RadioCloseNo", "CheckCloseCaseYesCosts", "CheckUnhappy", "RadioPreview",
          "RadioPrint", "RadioButton1", "RadioCorrective", "RadioPreventive"},
         {},
         // The internal or external finding is kept as captured.
         {"RadioAuditInternal", "RadioAuditExternal"}});
    // OfficialInCharge is both a role and the column a field shows, so whoever is given the role
    // also appears in EditOfficialCharge. For MaintType the stored code and the shown text are the
    // same word.
    all.append({"Maintenance",
                {"M_RD_MAINT_1"},
                "MAINT_ID",
                [] { return std::make_unique<TfrmUpdMaint>(); },
                {"M_RD_MAINT_1.InsidentInvestigator", "M_RD_MAINT_1.OfficialInCharge"},
                "M_RD_MAINT_1.Status",
                "InvesUpdateButton",
                {{"ComboInsProblem", "M_RD_MAINT_1.ProblemDescription1", "P2"},
                 {"ComboInsProblemChild", "M_RD_MAINT_1.ProblemDescription2", "P2B"},
                 {"ComboLoc", "M_RD_MAINT_1.LocationID1", "L2"},
                 {"ComboLocChild", "M_RD_MAINT_1.LocationID2", "L2B"},
                 {"MemoActionTaken", "M_RD_MAINT_1.PreventiveAction"},
                 {"MemoComments", "M_RD_MAINT_1.InvestigatorComments"},
                 {"EditStartDate", "M_RD_MAINT_1.MaintStartDate"},
                 {"EditEndDate", "M_RD_MAINT_1.MaintEndDate"},
                 {"EditPlannedEndDate", "M_RD_MAINT_1.PlannedEndDate"},
                 {"EditLabourCost", "M_RD_MAINT_1.LabourCost"},
                 {"MemoLabourCost", "M_RD_MAINT_1.LabourMemo"},
                 {"EditMaterialCost", "M_RD_MAINT_1.MaterialCost"},
                 {"MemoMaterialCost", "M_RD_MAINT_1.MaterialMemo"},
                 {"EditDamageCost", "M_RD_MAINT_1.DamageCost"},
                 {"MemoDamageCost", "M_RD_MAINT_1.DamageMemo"},
                 {"EditUnits", "M_RD_MAINT_1.CostUnits"},
                 {"CheckSatisfiedYes", "M_RD_MAINT_1.WasWorkAccepted", "Y"},
                 {"CheckSatisfiedNo", "M_RD_MAINT_1.WasWorkAccepted", "N"},
                 {"EditOfficialDate", "M_RD_MAINT_1.OfficialDate"},
                 {"EditOfficialComments", "M_RD_MAINT_1.OICComments"},
                 {"ComboMaintInEx", "M_RD_MAINT_1.MaintType", "Breakdown", "Breakdown"},
                 {"EditMaintName", "M_RD_MAINT_1.DeptName"},
                 {"EditMaintCell", "M_RD_MAINT_1.DeptCell"},
                 {"EditMaintTakenBy", "M_RD_MAINT_1.TakenBy"},
                 {"EditMaintDate", "M_RD_MAINT_1.MaintDate"},
                 {"EditComMaintTime", "M_RD_MAINT_1.MaintTime"},
                 {"MemoMaintProblem", "M_RD_MAINT_1.MaintDesc"},
                 {"EditOfficialCharge", "M_RD_MAINT_1.OfficialInCharge"}},
                {"CheckCloseCaseYes", "CheckCloseCaseNo", "CheckCloseCaseYesCosts", "CheckUnhappy",
                 "RadioPreview", "RadioPrint", "RadioButton1", "RadioPreview2", "RadioPrint2",
                 "RadioButton2"}});
    // The fixed type 5 is repeated in the entry for EditCapturedType, which shows it as "Disabling
    // Injury"; the two and the name of the event have to be changed together.
    all.append({"Disabling Injury",
                {"M_INSIDENT1", "M_INSIDENT2", "M_INSIDENT3", "M_INSIDENT4", "M_INSIDENT5"},
                "INSIDENT_ID",
                [] { return std::make_unique<TfrmUpdInsident>(); },
                {"M_INSIDENT1.Investigator", "M_INSIDENT1.OfficialInCharge"},
                "M_INSIDENT1.Status",
                "InvesUpdateButton",
                {{"RadioInsPoliceYes", "M_INSIDENT1.PoliceReported", "Y"},
                 {"RadioInsPoliceNo", "M_INSIDENT1.PoliceReported", "N"},
                 {"EditInsPoliceStation", "M_INSIDENT1.PoliceStation"},
                 {"EditInsPoliceRefNo", "M_INSIDENT1.PoliceRefNo"},
                 {"ComboInsProblem", "M_INSIDENT2.ProblemDescription", "P2"},
                 {"ComboInsProblemChild", "M_INSIDENT2.ProblemDescription2", "P2B"},
                 {"ComboLoc", "M_INSIDENT2.LOCATIONID", "L2"},
                 {"ComboLocChild", "M_INSIDENT2.LocationID2", "L2B"},
                 {"MemoAnalysis1", "M_INSIDENT2.Analysis1"},
                 {"MemoAnalysis2", "M_INSIDENT2.Analysis2"},
                 {"MemoPrevention", "M_INSIDENT3.Prevention"},
                 {"EditPreventionWhen", "M_INSIDENT3.PreventionWhen"},
                 {"EditPreventionWhom", "M_INSIDENT3.PreventionWhom"},
                 {"MemoAction", "M_INSIDENT3.ActionTaken"},
                 {"EditActionWhen", "M_INSIDENT3.ActionWhen"},
                 {"EditActionWhom", "M_INSIDENT3.ActionWhom"},
                 {"CheckPhysicalDefectYes", "M_INSIDENT3.PhysicalDefect", "Y"},
                 {"CheckPhysicalDefectNo", "M_INSIDENT3.PhysicalDefect", "N"},
                 {"MemoProtectiveFailExplanation", "M_INSIDENT3.ProtectiveFailExplanation"},
                 {"ComboBoxDis", "M_INSIDENT3.DisablementPeriod"},
                 {"CheckDirectionsYes", "M_INSIDENT3.Directions", "Y"},
                 {"CheckDirectionsNo", "M_INSIDENT3.Directions", "N"},
                 {"MemoDeliberate", "M_INSIDENT2.MemoDeliberate"},
                 {"CheckRecklessYes", "M_INSIDENT3.Reckless", "Y"},
                 {"CheckRecklessNo", "M_INSIDENT3.Reckless", "N"},
                 {"MemoReckless", "M_INSIDENT2.MemoReckless"},
                 {"CheckDrunkennessYes", "M_INSIDENT3.Drunkenness", "Y"},
                 {"CheckDrunkennessNo", "M_INSIDENT3.Drunkenness", "N"},
                 {"MemoDrunk", "M_INSIDENT2.MemoDrunk"},
                 {"CheckProtectiveEquipmentYes", "M_INSIDENT3.ProtectiveEquipment", "Y"},
                 {"CheckProtectiveEquipmentNo", "M_INSIDENT3.ProtectiveEquipment", "N"},
                 {"MemoSuitable", "M_INSIDENT2.MemoSuitable"},
                 {"CheckProtectiveFailYes", "M_INSIDENT3.ProtectiveFail", "Y"},
                 {"CheckProtectiveFailNo", "M_INSIDENT3.ProtectiveFail", "N"},
                 {"MemoWorkman", "M_INSIDENT2.MemoWorkman"},
                 {"EditInvestigatorDate", "M_INSIDENT1.InvestigationDate"},
                 {"MemoSafety", "M_INSIDENT1.SafetyRemarks"},
                 {"EditSafetySignature", "M_INSIDENT1.SafetySignature"},
                 {"EditSafetyDate", "M_INSIDENT1.SafetyDate"},
                 {"ComboRating", "M_INSIDENT1.Rating2", "2"},
                 {"cbRootCause", "M_INSIDENT1.RootCause"},
                 {"EditLabourCost", "M_INSIDENT5.LabourCost"},
                 {"MemoLabourCost", "M_INSIDENT5.LabourMemo"},
                 {"EditInjuryCost", "M_INSIDENT5.InjuryCost"},
                 {"MemoInjuryCost", "M_INSIDENT5.InjuryMemo"},
                 {"EditMaterialCost", "M_INSIDENT5.MaterialCost"},
                 {"MemoMaterialCost", "M_INSIDENT5.MaterialMemo"},
                 {"EditUnits", "M_INSIDENT5.CostUnits"},
                 {"EditDamageCost", "M_INSIDENT5.DamageCost"},
                 {"MemoDamageCost", "M_INSIDENT5.DamageMemo"},
                 {"EditOfficialDate", "M_INSIDENT1.OfficialDate"},
                 {"EditOfficialComments", "M_INSIDENT1.OfficialComments"},
                 {"EditCapturedType", "M_INSIDENT1.ComplaintType", "5", "Disabling Injury"},
                 {"EditRating", "M_INSIDENT1.Rating1", "2", "High"},
                 {"EditInsName", "M_INSIDENT1.ComplainantName"},
                 {"EditInsSurname", "M_INSIDENT1.ComplainantSurname"},
                 {"EditInsTitle", "M_INSIDENT1.ComplainantTitle"},
                 {"EditInsOccupation", "M_INSIDENT1.ComplainantOccupation"},
                 {"EditInsStaffNumber", "M_INSIDENT1.StaffNumber"},
                 {"EditInsDateAppointed", "M_INSIDENT1.DateAppointed"},
                 {"EditInsTel", "M_INSIDENT1.ComplainantTel"},
                 {"EditInsCell", "M_INSIDENT1.ComplainentCell"},
                 {"EditInsEmail", "M_INSIDENT1.ComplainentEmail"},
                 {"EditInsTakenBy", "M_INSIDENT1.TakenBy"},
                 {"EditDate", "M_INSIDENT4.RepDate"},
                 {"EditReportedBy", "M_INSIDENT4.REPORTEDBY"},
                 {"MemoIncidentDetails", "M_INSIDENT4.IncidentDetails"},
                 {"MemoUnderLayingMessage", "M_INSIDENT4.UnderlayingMessage"},
                 {"MemoPrevent", "M_INSIDENT4.PreventativeAction"},
                 {"RadioInjuryYes", "M_INSIDENT1.InjurySustained", "Y"},
                 {"RadioInjuryNo", "M_INSIDENT1.InjurySustained", "N"},
                 {"EditInsDate", "M_INSIDENT1.DateOfIncident"},
                 {"EditInsTime", "M_INSIDENT1.TimeOfIncident"},
                 {"ComboInsBodyPart", "M_INSIDENT1.PartOfBodyAffected"},
                 {"MemoBodypart", "M_INSIDENT4.BODYPARTDESC"},
                 {"ComboInsEffect", "M_INSIDENT1.EffectOnPerson"},
                 {"MemoEffect", "M_INSIDENT4.EFFECTDESC"},
                 {"EditInsHospital", "M_INSIDENT1.HospitalTreatment"},
                 {"EditInsDoctor", "M_INSIDENT1.Doctor"},
                 {"CheckFirstAidYes", "M_INSIDENT1.FirstAid", "Y"},
                 {"CheckFirstAidNo", "M_INSIDENT1.FirstAid", "N"},
                 {"EditInsDateCeased", "M_INSIDENT1.DateCeasedWork"},
                 {"EditInsTimeCeased", "M_INSIDENT1.TimeCeasedWork"},
                 {"CheckInsReportedDMPYes", "M_INSIDENT1.ManPower", "Y"},
                 {"CheckInsReportedDMPNo", "M_INSIDENT1.ManPower", "N"},
                 {"CheckInsReportedWCCYes", "M_INSIDENT1.Workmans", "Y"},
                 {"CheckInsReportedWCCNo", "M_INSIDENT1.Workmans", "N"},
                 {"EditInsSupervisor", "M_INSIDENT1.SupervisorReported"},
                 {"EditInsSupervisorTel", "M_INSIDENT1.SupervisorTel"},
                 {"EditInsSupervisorDate", "M_INSIDENT1.SupervisorDate"},
                 {"EditInsSupervisorTime", "M_INSIDENT1.SupervisorTime"},
                 {"CheckAccidentWorkYes", "M_INSIDENT1.WorkRelevant", "Y"},
                 {"CheckAccidentWorkNo", "M_INSIDENT1.WorkRelevant", "N"},
                 {"MemoInsExperience", "M_INSIDENT1.Experience"},
                 {"EditInsPersons", "M_INSIDENT1.PersonsInvolved"},
                 {"EditInsEyeWitness", "M_INSIDENT1.Eyewitness"},
                 {"EditInsEyeWitnessTel", "M_INSIDENT1.EyeWitnessTel"},
                 {"EditInsEyewitnessStaffNumber", "M_INSIDENT1.EyeWitnessStaff"},
                 {"MemoInsProblem", "M_INSIDENT2.Description"},
                 {"MemoInsPropertyDamaged", "M_INSIDENT2.PropertyText"},
                 {"EditInsEstimatedLoss", "M_INSIDENT2.EstimatedLoss"},
                 {"EditInsReportedBy", "M_INSIDENT2.IncidentReportedBy"},
                 {"EditInsReportedDate", "M_INSIDENT2.IncidentReportedDate"},
                 {"EditInspersonInControl", "M_INSIDENT2.PersonInControlItem"},
                 {"MemoInsWhereInspected", "M_INSIDENT2.WhereToInspect"},
                 {"EditInvestigatorSignature", "M_INSIDENT1.InvestigatorSignature"},
                 {"EditOfficialCharge", "M_INSIDENT1.OfficialSignature"}},
                {"CheckCloseCaseYes", "CheckCloseCaseNo", "CheckCloseCaseYesCosts", "CheckUnhappy",
                 "RadioPreview1", "RadioPrint", "RadioEmail", "RadioAnnexure", "RadioCeasedYes",
                 "RadioCeasedNo", "ComboInvesChangeType", "MemoInvesChangeType",
                 "ComboOICChangeType", "MemoOICChangeType"},
                {"M_INSIDENT1.ComplaintType=5"}});
    // Four columns name people here, as the two kinds of negotiation each have their own. The
    // codes are spread over two tables: the location in M_INSURANCE2, its second level and both
    // problems in M_INSURANCE4.
    all.append({"Theft / Loss",
                {"M_INSURANCE1", "M_INSURANCE2", "M_INSURANCE3", "M_INSURANCE4"},
                "INSURANCE_ID",
                [] { return std::make_unique<TfrmUpdInsurance>(); },
                {"M_INSURANCE2.Investigator", "M_INSURANCE2.OfficialInCharge",
                 "M_INSURANCE3.NegNameID", "M_INSURANCE3.NoNegNameID"},
                "M_INSURANCE1.Status",
                "InvesUpdateButton",
                {{"EditSecurityName", "M_INSURANCE1.SecurityFirm"},
                 {"MemoSecurityAddress", "M_INSURANCE1.SecurityAddress"},
                 {"MemoReasons", "M_INSURANCE1.Reasons"},
                 {"EditResponsibleEmployee", "M_INSURANCE2.RESPONSIBLEEMPLOYEE"},
                 {"EditResponsibleStaff", "M_INSURANCE2.RESPONSIBLESTAFF"},
                 {"EditResponsibleDesignation", "M_INSURANCE2.RESPONSIBLEDESIGNATION"},
                 {"CheckOtherStaffYes", "M_INSURANCE1.OtherStaff", "Y"},
                 {"CheckOtherStaffNo", "M_INSURANCE1.OtherStaff", "N"},
                 {"CheckSecurityResponsibleYes", "M_INSURANCE1.SecurityResponsible", "Y"},
                 {"CheckSecurityResponsibleNo", "M_INSURANCE1.SecurityResponsible", "N"},
                 {"CheckDiligentSearchYes", "M_INSURANCE1.DiligentSearch", "Y"},
                 {"CheckDiligentSearchNo", "M_INSURANCE1.DiligentSearch", "N"},
                 {"MemoDetails", "M_INSURANCE1.Details"},
                 // Saved into SecurityMeasuresAtTime as well.
                 {"MemoSecurityMeasuresAtTime", "M_INSURANCE2.SecurityMeasures"},
                 {"MemoMethodOfMarkings", "M_INSURANCE2.MethodOfMarkings"},
                 {"ComboLoc", "M_INSURANCE2.LOCATIONID", "L2"},
                 {"ComboLocChild", "M_INSURANCE4.LocationID2", "L2B"},
                 {"ComboInsProblem", "M_INSURANCE4.ProblemDescription", "P2"},
                 {"ComboInsProblemChild", "M_INSURANCE4.ProblemDescription2", "P2B"},
                 {"ComboRating", "M_INSURANCE1.Rating2", "2"},
                 {"MemoInvestigationResults", "M_INSURANCE2.InvestigationResults"},
                 {"MemoInvestigationMeasures", "M_INSURANCE2.InvestigationMeasures"},
                 {"EditFoundDate", "M_INSURANCE1.FoundDate"},
                 {"cbRootCause", "M_INSURANCE1.RootCause"},
                 {"EditLabourCost", "M_INSURANCE4.LabourCost"},
                 {"MemoLabourCost", "M_INSURANCE4.LabourMemo"},
                 {"EditUnits", "M_INSURANCE4.CostUnits"},
                 {"EditMaterialCost", "M_INSURANCE4.MaterialCost"},
                 {"MemoMaterialCost", "M_INSURANCE4.MaterialMemo"},
                 {"EditDamageCost", "M_INSURANCE4.DamageCost"},
                 {"MemoDamageCost", "M_INSURANCE4.DamageMemo"},
                 {"EditInjuryCost", "M_INSURANCE4.InjuryCost"},
                 {"MemoInjuryCost", "M_INSURANCE4.InjuryMemo"},
                 {"EditOfficialDate", "M_INSURANCE2.OfficialDate"},
                 {"EditOfficialComments", "M_INSURANCE2.OfficialComments"},
                 {"EditNegTradeUnion", "M_INSURANCE3.NegTradeUnion"},
                 {"EditNegName", "M_INSURANCE3.NegName"},
                 {"EditNegStaffNo", "M_INSURANCE3.NegStaffNo"},
                 {"EditNegOfficialDate", "M_INSURANCE3.NegOfficialDate"},
                 {"EditNegDetails", "M_INSURANCE3.NegDetails"},
                 {"EditNoNegOfficialDate", "M_INSURANCE3.NoNegOfficialDate"},
                 {"MemoNoNegOfficialComments", "M_INSURANCE3.NoNegOfficialComments"},
                 {"EditTheftName", "M_INSURANCE1.ComplainantName"},
                 {"EditTheftSurname", "M_INSURANCE1.ComplainantSurname"},
                 {"EditTheftTitle", "M_INSURANCE1.ComplainantTitle"},
                 {"EditTheftOccupation", "M_INSURANCE1.ComplainantOccupation"},
                 {"EditTheftStaffNumber", "M_INSURANCE1.StaffNumber"},
                 {"EditTheftDateAppointed", "M_INSURANCE1.DateAppointed"},
                 {"EditTheftDepartment", "M_INSURANCE1.Department"},
                 {"EditTheftTel", "M_INSURANCE1.ComplainantTel"},
                 {"EditTheftCell", "M_INSURANCE1.ComplainenCell"},
                 {"EditTheftEmail", "M_INSURANCE1.ComplainentEmail"},
                 {"EditTheftTakenBy", "M_INSURANCE1.TakenBy"},
                 {"EditTheftDate", "M_INSURANCE1.DateOfIncident"},
                 {"EditTheftTime", "M_INSURANCE1.TimeOfIncident"},
                 {"EditTheftPoliceStation", "M_INSURANCE1.PoliceStation"},
                 {"EditTheftPoliceBy", "M_INSURANCE1.PoliceBy"},
                 {"EditTheftPoliceCMC", "M_INSURANCE1.CMCStaffNo"},
                 {"EditTheftPoliceDate", "M_INSURANCE1.CMCDate"},
                 {"EditTheftPoliceTime", "M_INSURANCE1.CMCTime"},
                 {"EditTheftPoliceMAS", "M_INSURANCE1.PoliceMAS"},
                 {"MemoStolenLost", "M_INSURANCE4.DescribeStolenLost"},
                 {"ComboTheftLoss", "M_INSURANCE1.TheftLoss", "Loss", "Loss"},
                 {"EditRating", "M_INSURANCE1.Rating1", "2", "High"},
                 {"EditOfficialCharge", "M_INSURANCE2.OfficialSignature"},
                 {"EditNegOfficialSignature", "M_INSURANCE3.NegOfficialSignature"},
                 {"EditNoNegOfficialSignature", "M_INSURANCE3.NoNegOfficialSignature"}},
                {"CheckCloseCaseYes", "CheckCloseCaseNo", "CheckCloseCaseYesCosts", "RadioPreview1",
                 "RadioPrint", "RadioEmail"}});
    // The ten attached-file slots of the "Addendum" page, in the same order.
    const char *slotTables[] = {"M_COMPLAINT2", "M_AUDIT", "M_RD_MAINT_1", "M_INSIDENT3",
                                "M_INSURANCE3"};
    // Editors and tables are paired by position, so a new editor needs its table at the same place
    // in slotTables; without one the loop would read past the end of the array.
    for (int i = 0; i < all.size(); ++i)
        addSlots(all[i], slotTables[i]);
    return all;
}

// Supplies main with an application object, which widgets need, and runs the test slots. The moc
// file is included because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestEditorPages)
#include "tst_editorpages.moc"
