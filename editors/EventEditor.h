#pragma once

#include "data/RowSnapshot.h"
#include "editors/EditorFields.h"
#include "editors/EventTimeLine.h"
#include "editors/SpawnHandOver.h"
#include "forms/base/kBase.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <functional>
#include <initializer_list>
#include <utility>

class QAbstractButton;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TKAVIQuery;
class TEditorAttachments;
struct TShownTexts;
namespace Platform {
class Grid;
}

// What tells one family of events from another to the shared editor.
struct TEditorFamily
{
    QString MainTable;      // "M_COMPLAINT"
    QString KeyColumn;      // "COMPLAINT_ID"
    QStringList PartTables; // rows every event has besides the main one
    QString TimeLineTable;  // where CaptureDate .. CloseTime live
    QString Caption;
    QString ViewOnlyCaption;
    QString AuditScreen = QStringLiteral("mn");
    QString AuditAction; // "Complaint Updated"
    QString SuccessText; // "Updated Successfully."
    QString TableTag;    // the family of the rating countdown: "M_COMPLAINT"
    QString HelpFile;    // the help text of the help icon: "8.TXT"
};

// A save that found the event's rows gone under its lock: deleted outside
// the program (the program itself only flags events as deleted). Nothing of
// the save is stored.
class KEventGone : public KDbError
{
public:
    KEventGone();
};

// What the shared part of a save hands to the editor's own statements.
struct TSaveContext
{
    int Id = 0;
    TStatusChoice Status;
    EditorFields::TEventCodes Codes;
    int RatingId = 0;
    int DasRequestNo = 0;
};

// The shared base of the record editors: it opens an event by its record id
// (view-only when the opener says so), keeps the roles the user has in it,
// saves it with one protocol (checks, the rows in one transaction with the
// time line, audit row, message, notices, close on "Yes"), and hands it on:
// escalation and re-assignment through the finders. Each editor adds its own
// pages, rows and checks.
class TEventEditor : public TfrmKBase
{
    Q_OBJECT
public:
    TEventEditor(const TEditorFamily &family, QWidget *parent = nullptr);
    ~TEventEditor() override;

    // Set by the opener.
    QLabel *LabelCaseNumber;
    QLabel *LabelID; // hidden
    QLabel *LabelInsDesc;
    bool ViewOnly = false;

    QTabWidget *PageControl;
    QPushButton *ExitButton; // "Close Me"
    QToolButton *cmdHelp;
    QGroupBox *GroupClose; // "Close this Case Number"
    QRadioButton *CheckCloseCaseYes;
    QRadioButton *CheckCloseCaseNo;
    QRadioButton *CheckCloseCaseYesCosts;
    QLineEdit *EditRating;  // the captured rating, read-only
    QGroupBox *GroupRating; // "Change Rating"
    QComboBox *ComboRating; // the current rating
    QGroupBox *GroupSpawn;  // parent and linked events
    QLabel *LabelParentEvent;
    Platform::Grid *ProfGridEvents;
    QLabel *LabelDASReq;
    QWidget *PanelTimeLines; // the loaded time line, not refreshed by a save
    QLabel *LabelCaptureDate;
    QLabel *LabelCaptureDays;
    QLabel *LabelWIPDate;
    QLabel *LabelWIPDays;
    QLabel *LabelClosedPendDate;
    QLabel *LabelClosedPendDays;
    QLabel *LabelClosedDate;
    QGroupBox *GroupRatingCountDown; // "Rating CountDown"
    QLabel *LabelRatingCountDown;

    // Role flags and what was loaded, for the editor's rules.
    bool IsInvestigator = false;
    bool IsOfficial = false;
    QString LoadedStatus;
    TTimeLine LoadedTimeLine;

    int RecordId() const;
    QString CaseNumber() const;
    const TEditorFamily &Family() const { return m_family; }
    // What the screen chooses now (status, codes, rating, request number):
    // the save's context, and the print's, so that unsaved changes print.
    TSaveContext ScreenContext() const;
    // The same with the close time of a "Yes" taken at the time given.
    TSaveContext ScreenContext(const QTime &now) const;
    // What the editor's documents print beside its record: the type, the
    // zone's and site's descriptions as zone and site show them, the
    // classification lists and, when given, the attachment slots.
    TShownTexts ShownTexts(const QLabel *zone, const QLabel *site,
                           const TEditorAttachments *attachments) const;

    // Loads the event of LabelID. False when its main row is gone; nothing
    // is written then. Database errors reach the caller.
    bool LoadEvent();

    // The save of every "Update" button. True when the rows were stored.
    bool InvesUpdateButtonClick();
    // Whether the save would now write anything other than it would have
    // right after the load or the last save: a field, a finder's choice, the
    // request number or an attached file. Print choices, pages and empty
    // fields over NULLs never count; a view-only editor has none.
    bool HasUnsavedChanges();
    // Escape, "Close Me" and the window's close: unsaved changes are asked
    // about first (Save runs the visible page's "Update", Cancel stays).
    void reject() override;
    // Names the next person of a level through the officer finder, with
    // defaultPerson offered; the escalation date label (when given) shows
    // today. A finder closed without a choice changes nothing.
    bool Escalate(QLabel *personLabel, const QString &defaultPerson, QLabel *dateLabel = nullptr);
    // The official in charge offered by escalation: the site's manager.
    QString SiteManager() const;
    // "Investigator": another zone and site through the zone/site finder;
    // with another investigator the event is saved at once and closes.
    void LocateInvestigatorClick();
    // Every activation: the panels' colours and the short date format.
    virtual void FormActivate();
    // The help icon: the family's help text.
    void cmdHelpClick();
    // "Do DAS Request": a request on a new procedure with the editor's body.
    void DASButtonClick();
    // "Spawn into Another Event": the spawn selection with the editor's
    // hand-over, then the linked events shown again.
    void Spawn(const TSpawnHandOver &handOver);

    // The site's investigator, or stored when the site has no row, so an
    // event never loses its person because a site row went away.
    static QString SiteInvestigator(const QString &zoneCode, const QString &siteCode,
                                    const QString &stored);
    static QString ZoneDescription(const QString &zoneCode);
    static QString SiteDescription(const QString &zoneCode, const QString &siteCode);

    // The rows of one save, all or nothing, on one connection; afterFirst
    // runs on the same query right after the first statement (the audit row).
    // Only the columns this user changed since the load or the last save are
    // written, with those the save sets itself (setBySave). The event's
    // columns are first read again under lock: a column another workstation
    // changed meanwhile keeps their value where this user left it as loaded,
    // and stops the save (KChangedMeanwhile, nothing written) where this user
    // changed it too, to something else. A statement on the event's tables
    // that does not name the event by its key is an error. An event whose
    // rows are gone stores nothing (KEventGone). What a write whose outcome
    // was not known wrote counts as this user's own where it is stored.
    void WriteSaveRows(const QList<KRowStatement> &statements,
                       const std::function<void(TKAVIQuery &)> &afterFirst = {});
    // The attachments page whose slots a save checks against the case
    // folder; the first one set stays.
    void SetAttachments(TEditorAttachments *attachments);
    // A column of the event this editor stored by itself outside a save.
    void StoredOutsideSave(const QString &table, const QString &column, const QString &value);
    // How messages name the columns a save writes ("TABLE.COLUMN" in
    // capitals): by the caption the screen shows for each column's field,
    // a field marked with its column or one named with addField.
    QHash<QString, QString> FieldCaptions() const;

protected:
    // Reads the main row; false when there is none.
    virtual bool loadMainRow(int id) = 0;
    // Reads the part rows (each exists by now).
    virtual void loadPartRows(int id) = 0;
    // Status, role and field rules after the load, before the view-only rules.
    virtual void applyRights() {}
    // The checks of a save, first failure refused (see RefuseSave).
    virtual bool checkSave() { return true; }
    // The editor's UPDATEs in table order, the main table first. Built from
    // the screen alone: the base also builds them to learn what the user
    // changed, without writing them.
    virtual QList<KRowStatement> saveStatements(const TSaveContext &context) = 0;
    // Columns the save sets from what the load worked out rather than from
    // what is stored (the date a picker offers for an empty one, the site's
    // current investigator, a total): written by every save, as the status
    // is, unless only another workstation changed them.
    virtual QStringList columnsSetBySave() const { return {}; }
    // The request body of "Do DAS Request".
    virtual QStringList dasRequestBody() const { return {}; }
    // The action of the save's audit row; the family's by default.
    virtual QString auditAction() const { return m_family.AuditAction; }
    // Whether person (shown as a non-empty code) is notified after a save,
    // and the reason the notice carries. By default: when the code differs
    // from the one loaded, without a reason.
    virtual bool noticeFor(QLabel *person, bool changed, QString *reason) const
    {
        Q_UNUSED(person);
        Q_UNUSED(reason);
        return changed;
    }

    // A person whose shown code is stored by the save and notified when it
    // differs from the code loaded (set with setLoadedPerson at load).
    void addPerson(QLabel *label);
    // The same with a role: roleFlag tells whether the user is the person
    // stored in table.column, as stored, whatever a reload shows of it.
    void addPerson(QLabel *label, bool *roleFlag, const QString &table, const QString &column);
    void setLoadedPerson(QLabel *label, const QString &code);
    // A column of the event as the load read it from the database, before
    // anything a reload keeps from the screen: what rights and roles follow.
    QString StoredText(const QString &table, const QString &column) const;
    // A choice on the screen that is no column but decides columns of table
    // while it is ticked (sending the event back empties its official and
    // dates its return): a reload keeps it, as it keeps the close choice,
    // and those columns are then read as stored, not as the choice writes them.
    void addKeptChoice(QAbstractButton *choice, const QString &table, const QStringList &columns);
    // The field that shows table.column, for the captions of FieldCaptions,
    // where the field is not marked with its column.
    void addField(const QString &table, const QString &column, QWidget *field);
    // The same for columns of table, each with the object name of its field.
    void addFields(const QString &table,
                   std::initializer_list<std::pair<const char *, const char *>> columnFields);
    // The cost page's columns in table, whose fields every editor names alike.
    void addCostFields(const QString &table);
    // The labels of the re-assignment.
    void setZoneSiteLabels(QLabel *zoneDesc, QLabel *zoneCode, QLabel *siteDesc, QLabel *siteCode,
                           QLabel *investigator);
    // The pages the editor opens on for the investigator and the official.
    void setRolePages(QWidget *investigatorPage, QWidget *officialPage);
    // Pages disabled in view-only mode, and the "Update" buttons.
    void addDataPage(QWidget *page);
    void addUpdateButton(QPushButton *button);
    // The location and classification lists, when the editor has them.
    EditorFields::TCodeLists *codeLists = nullptr;

    // The checks' warning "Outstanding information. (<what>)", the page of
    // the field in front and the field focused. Returns false.
    bool RefuseSave(const QString &what, QWidget *field);
    // A save refused for another workstation's change: names the fields both
    // changed and offers three ways on: take their values for those fields
    // (the rest of the typing stays), keep this user's for the next "Update"
    // (now that theirs have been seen), or leave everything as it is.
    void OfferTheirs(const KChangedMeanwhile &refusal);

    // A panel coloured at every activation: "RED", "ORANGE" or "GREEN" in
    // the parameters' shade of that colour plus shadeOffset.
    void addColouredPanel(QWidget *panel, const QString &colour, int shadeOffset = 0);
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

    // Captured and current rating, and the linked events.
    void showRatings(int rating1, int rating2);
    void showLinkedEvents(int parentId);

private:
    void applyViewOnly();
    // The "Update" button of the page in front, else the first one enabled.
    QPushButton *visibleUpdateButton() const;
    // What a save from the screen writes: the editor's statements and the
    // time-line stamp that status brings today (line advanced by it).
    QList<KRowStatement> statementsFor(const TSaveContext &context, const QString &today,
                                       TTimeLine &line);
    KRowSnapshot::Written baselineNow();
    // The columns (in capitals) a save sets whatever the user changed.
    QStringList setBySave() const;
    void markSaved();
    void takeTheirs(const QList<KRowSnapshot::Change> &conflicts);
    void keepMine(const QList<KRowSnapshot::Change> &conflicts);
    // Loads the event again with overlay ("TABLE.COLUMN" -> value) read in
    // place of the stored columns, the page in front, the close choice and
    // the kept choices kept; those columns still count as this user's changes.
    bool reload(const KRowSnapshot::Written &overlay);
    // The steps of WriteSaveRows, inside its transaction.
    // The event's rows of the tables statements name (and the main one),
    // read under lock; KEventGone when one is gone. tables gets those read.
    KRowSnapshot readUnderLock(TKAVIQuery &q, const QList<KRowStatement> &statements,
                               QStringList &tables);
    // Takes what writes of unknown outcome stored as this user's own; true
    // when all of them are stored.
    bool adoptOwnUnknownWrites(const KRowSnapshot &now, const QStringList &tables);
    // The statements cut to what this user changed, merged with what is
    // stored now; KChangedMeanwhile where both changed a column.
    QList<KRowStatement> mergeWithStored(const QList<KRowStatement> &statements,
                                         const KRowSnapshot &now, bool unknownStored);
    // Runs writes (afterFirst after the first) and reads back what they stored.
    KRowSnapshot writeRows(TKAVIQuery &q, const QList<KRowStatement> &writes,
                           const std::function<void(TKAVIQuery &)> &afterFirst);
    // After the commit: what the next save compares with.
    void markWritten(const QList<KRowStatement> &writes, const KRowSnapshot &saved);
    void notifyChangedPersons();
    bool save();
    void showTimeLine();

    struct ColouredPanel
    {
        QWidget *panel;
        QString colour;
        int shadeOffset;
    };
    QList<ColouredPanel> m_coloured;

    TEditorFamily m_family;
    KRowSnapshot m_asLoaded;
    // What a save would have written right after the load or the last save,
    // and the clock then, so that a close time or a stamp is compared alike.
    KRowSnapshot::Written m_atLoad;
    QTime m_atLoadTime;
    QString m_atLoadDay;
    QList<QLabel *> m_persons;
    struct Role
    {
        bool *Flag;
        QString Table;
        QString Column;
    };
    QMap<QLabel *, Role> m_roles;
    struct KeptChoice
    {
        QAbstractButton *Choice;
        QStringList Columns; // "TABLE.COLUMN"
    };
    QList<KeptChoice> m_keptChoices;
    QMap<QLabel *, QString> m_loaded;
    QHash<QString, QWidget *> m_fields;   // "TABLE.COLUMN" -> its field
    QHash<QString, QString> m_fieldNames; // "TABLE.COLUMN" -> its field's object name
    QList<QWidget *> m_dataPages;
    QList<QPushButton *> m_updateButtons;
    // The columns the last save left with another workstation's value.
    QList<KRowSnapshot::Change> m_kept;
    // What writes whose outcome was not known wrote ("TABLE.COLUMN"), for
    // the event m_unknownId; whether a save's audit row was among them; and
    // whether the save running now only repeats such a save that was stored.
    KRowSnapshot::Written m_unknownWrites;
    int m_unknownId = 0;
    bool m_unknownAudited = false;
    bool m_repeatsStoredSave = false;
    QPointer<TEditorAttachments> m_attachments;
    // The slots the last save left as stored because their file is not in
    // the case folder: the warning naming them, and their values on the
    // screen, which stay there to be saved.
    QString m_missingFiles;
    KRowSnapshot::Written m_notWritten;
    QLabel *m_zoneDesc = nullptr;
    QLabel *m_zoneCode = nullptr;
    QLabel *m_siteDesc = nullptr;
    QLabel *m_siteCode = nullptr;
    QLabel *m_investigator = nullptr;
    QWidget *m_investigatorPage = nullptr;
    QWidget *m_officialPage = nullptr;
};

// The opening contract of the event lists: labels set, the event loaded and
// the editor shown modally. An opening that fails says "Nothing to select."
// and returns false before anything is shown.
bool OpenEventEditor(TEventEditor &editor, const QString &caseNumber, int id,
                     const QString &typeText, bool viewOnly);
