/*
 * Shows procedures as a tree that is read from the database one level at a time, and opens the
 * chosen one in the change request editor. A node that has children first gets a single
 * placeholder child; expanding the node swaps it for the rows of the next level, queried with the
 * codes kept on the node and its ancestors. Double-clicking a procedure checks that it exists and
 * has a committee, writes its stored document into the work folder, then opens the editor and
 * closes the dialog. The reads here share DataWrapper->Queries[0], so one result must be finished
 * before the next query starts.
 */
#include "procedures/Zoom.h"

#include "data/DataMod.h"
#include "data/kGlobalVariables.h"
#include "platform/core/busy.h"
#include "platform/core/guard.h"
#include "platform/core/messages.h"
#include "platform/gui/fit.h"
#include "procedures/ChangeRequest.h"
#include "services/LookupSupport.h"

#include <QCursor>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Platform;

TfrmZoom *frmZoom = nullptr;

namespace {

// Item data slots: the ProcTree::Level of a node, and the code its children are queried by. They
// must stay distinct, as both are set on column 0.
const int LevelRole = Qt::UserRole;
const int CodeRole = Qt::UserRole + 1;

// Codes and keys are compared without trailing blanks: some databases pad
// them, others keep what was stored.
QList<ProcTree::Node> readNodes(const QString &sql, const QVariantList &binds)
{
    // The rows are copied into a list and the query is closed before returning, which leaves the
    // shared slot free for the caller's next read.
    TKAVIQuery &q = *DataWrapper->Queries[0];
    q.ExecuteSql(sql, binds);
    QList<ProcTree::Node> nodes;
    // The SQL must select text, code and child count in this order. A count of 3 makes hasChildren
    // true, 0 makes it false; only the code is trimmed here.
    while (q.Fetch())
        nodes.append({q.ColumnString(1), q.ColumnString(2).trimmed(), q.ColumnInteger(3) > 0});
    q.CloseQuery();
    return nodes;
}

// Runs on the same slot as readNodes, so it must not be called in the middle of a fetch loop on
// Queries[0].
int count(const QString &sql, const QVariantList &binds)
{
    return DataWrapper->Queries[0]->FirstInteger(sql, binds);
}

} // namespace

namespace ProcTree {

// Limited to the divisions linked to the user in K_USRDIV_V4. The subquery's placeholder comes
// first in the text, so securityLevel is bound before userCode. Rows count when their SecLvl is at
// or above the given level: with level 5, a department at 5 or 7 counts and one at 4 does not.
QList<Node> Divisions(const QString &userCode, int securityLevel)
{
    return readNodes(
        QStringLiteral("SELECT K_DIV.Division, K_DIV.Abbr, "
                       "(SELECT COUNT(*) FROM K_DEPT WHERE RTRIM(K_DEPT.Div) = RTRIM(K_DIV.Abbr) "
                       " AND K_DEPT.SecLvl >= ?) "
                       "FROM K_DIV, K_USRDIV_V4 WHERE K_DIV.Division = K_USRDIV_V4.Division "
                       " AND RTRIM(K_USRDIV_V4.TheUserid) = RTRIM(?) ORDER BY K_DIV.Abbr"),
        {securityLevel, userCode});
}

// The level is bound twice, once for counting workflows and once for the departments themselves,
// with div between them.
QList<Node> Departments(const QString &div, int securityLevel)
{
    return readNodes(
        QStringLiteral("SELECT d.Department, d.Abbr, "
                       "(SELECT COUNT(*) FROM K_WFL w WHERE RTRIM(w.Div) = RTRIM(d.Div) "
                       " AND RTRIM(w.Dep) = RTRIM(d.Abbr) AND w.SecLvl >= ?) "
                       "FROM K_DEPT d WHERE RTRIM(d.Div) = RTRIM(?) AND d.SecLvl >= ? "
                       "ORDER BY d.SeqNo"),
        {securityLevel, div, securityLevel});
}

// The child count applies the same Deleted = "N" condition as Procedures, so a workflow holding
// only deleted procedures gets no expander. Its "N" is bound first because the subquery precedes
// the outer WHERE.
QList<Node> Workflows(const QString &div, const QString &dep, int securityLevel)
{
    return readNodes(
        QStringLiteral("SELECT w.Workflow, w.Abbr, "
                       "(SELECT COUNT(*) FROM K_PROC_V4 p WHERE RTRIM(p.Div) = RTRIM(w.Div) "
                       " AND RTRIM(p.Dep) = RTRIM(w.Dep) AND RTRIM(p.Wfl) = RTRIM(w.Abbr) "
                       " AND p.Deleted = ?) "
                       "FROM K_WFL w WHERE RTRIM(w.Div) = RTRIM(?) AND RTRIM(w.Dep) = RTRIM(?) "
                       " AND w.SecLvl >= ? ORDER BY w.SeqNo"),
        {QStringLiteral("N"), div, dep, securityLevel});
}

QList<Node> Procedures(const QString &div, const QString &dep, const QString &wfl)
{
    // The constant 0 as third column marks procedures as leaves, so addNodes gives them no
    // placeholder.
    QList<Node> nodes = readNodes(
        QStringLiteral("SELECT FullKey, Title, 0 FROM K_PROC_V4 WHERE RTRIM(Div) = RTRIM(?) "
                       " AND RTRIM(Dep) = RTRIM(?) AND RTRIM(Wfl) = RTRIM(?) AND Deleted = ? "
                       " ORDER BY PrcKey, RefNo"),
        {div, dep, wfl, QStringLiteral("N")});
    // readNodes delivered the key as text and the title as code. This turns them round: the text
    // becomes key, four spaces, title, and the code becomes the trimmed key that a double-click
    // looks up.
    for (Node &node : nodes) {
        const QString key = node.text.trimmed();
        node.text = key + QStringLiteral("    ") + node.code;
        node.code = key;
    }
    return nodes;
}

bool ProcedureExists(const QString &fullKey)
{
    return count(QStringLiteral("SELECT COUNT(*) FROM K_PROC_V4 WHERE RTRIM(FullKey) = RTRIM(?)"),
                 {fullKey}) > 0;
}

bool CommitteeAssigned(const QString &fullKey)
{
    // The key holds three parts of three characters, each followed by one separator:
    // "ABC-DEF-GHI-01" gives "ABC", "DEF" and "GHI".
    const QString div = fullKey.mid(0, 3);
    const QString dep = fullKey.mid(4, 3);
    const QString wfl = fullKey.mid(8, 3);
    const QString blank = QStringLiteral(" ");
    // From the narrowest assignment to the widest: a blank stands for a part the assignment leaves
    // open. The first match ends the search, so a division-wide committee costs four queries and
    // one for the exact procedure costs one.
    const QVariantList tries[] = {
        {div, dep, wfl, fullKey},
        {div, dep, wfl, blank},
        {div, dep, blank, blank},
        {div, blank, blank, blank},
    };
    for (const QVariantList &binds : tries) {
        if (count(QStringLiteral("SELECT COUNT(*) FROM K_DASCOM WHERE RTRIM(Div) = RTRIM(?) "
                                 " AND RTRIM(Dep) = RTRIM(?) AND RTRIM(Wfl) = RTRIM(?) "
                                 " AND RTRIM(FullKey) = RTRIM(?)"),
                  binds) > 0)
            return true;
    }
    return false;
}

} // namespace ProcTree

TfrmZoom::TfrmZoom(QWidget *parent) : TfrmKBase(parent)
{
    setObjectName(QStringLiteral("frmZoom"));
    setWindowTitle(QStringLiteral("Zoom! "));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The widget pointers have no initial value, so nothing may use them before build() has run.
    BuildWhenNeeded([this] { build(); });
}

void TfrmZoom::build()
{
    auto *layout = new QVBoxLayout(ClientArea());
    auto *top = new QHBoxLayout;
    CloseMe = new QPushButton(QStringLiteral("Exit"));
    CloseMe->setObjectName(QStringLiteral("CloseMe"));
    CloseMe->setToolTip(QStringLiteral("Exit (bye!)"));
    FnHelp = new QPushButton(QStringLiteral("Help"));
    FnHelp->setObjectName(QStringLiteral("FnHelp"));
    FnHelp->setToolTip(QStringLiteral("Help!"));
    top->addWidget(CloseMe);
    top->addWidget(FnHelp);
    top->addStretch();
    layout->addLayout(top);

    TreeView1 = new QTreeWidget;
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Double-click is reserved for choosing a procedure, so it must not also open or close
    // branches.
    TreeView1->setExpandsOnDoubleClick(false);
    auto *root = new QTreeWidgetItem(TreeView1, {QStringLiteral("Level1 (Zoom View)")});
    root->setData(0, LevelRole, ProcTree::Root);
    layout->addWidget(TreeView1);

    Panel1 = new QLabel(QStringLiteral("Double-click a Procedure to show as DAS"));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAlignment(Qt::AlignCenter);
    layout->addWidget(Panel1);
    resizeToDesign(this, 500, 450);

    connect(CloseMe, &QPushButton::clicked, this, &QDialog::close);
    connect(FnHelp, &QPushButton::clicked, this,
            [] { guarded([] { Lookup::showHelp(QStringLiteral("2.TXT")); }); });
    connect(TreeView1, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *node) {
        guarded([this, node] { TreeView1Expanding(node); }, windowTitle());
    });
    connect(TreeView1, &QTreeWidget::itemDoubleClicked, this,
            [this] { guarded([this] { TreeView1DblClick(); }, windowTitle()); });
}

// Reloads the divisions whenever the form is shown, which drops branches loaded earlier.
void TfrmZoom::FormShow()
{
    TfrmKBase::FormShow();
    FormActivate();
}

void TfrmZoom::addNodes(QTreeWidgetItem *parent, const QList<ProcTree::Node> &nodes, int level)
{
    for (const ProcTree::Node &node : nodes) {
        auto *item = new QTreeWidgetItem(parent, {node.text});
        item->setData(0, LevelRole, level);
        item->setData(0, CodeRole, node.code);
        if (node.hasChildren)
            new QTreeWidgetItem(item, {QString::fromLatin1(Placeholder)});
    }
}

void TfrmZoom::FormActivate()
{
    const Platform::BusyWait wait;
    // Expanding the root below would otherwise emit itemExpanded and call TreeView1Expanding
    // during the rebuild.
    const QSignalBlocker blocker(TreeView1);
    QTreeWidgetItem *root = TreeView1->topLevelItem(0);
    // takeChildren only detaches the items; they have to be deleted here.
    qDeleteAll(root->takeChildren());
    try {
        // The query runs before any item is added, so a failure leaves the root empty rather than
        // half filled.
        addNodes(root, ProcTree::Divisions(UserCode, SecurityLevel), ProcTree::Division);
    } catch (const std::exception &) {
        showMessage(MessageKind::Error, windowTitle(), QStringLiteral("Error obtaining divisions"));
    }
    TreeView1->collapseAll();
    root->setExpanded(true);
}

void TfrmZoom::TreeView1Expanding(QTreeWidgetItem *node)
{
    // The placeholder text marks a branch as not yet loaded. Once replaced, later expansions
    // return here and keep the loaded children until FormActivate rebuilds the tree.
    if (!node || node->childCount() == 0 || node->child(0)->text(0) != QLatin1String(Placeholder))
        return;
    const Platform::BusyWait wait;
    const QSignalBlocker blocker(TreeView1);
    qDeleteAll(node->takeChildren());
    const QString code = node->data(0, CodeRole).toString();
    // The level is that of the expanded node, and its children are one level deeper. Expanding
    // workflow "GHI" under "DEF" under "ABC" calls Procedures("ABC", "DEF", "GHI").
    switch (node->data(0, LevelRole).toInt()) {
    case ProcTree::Division:
        addNodes(node, ProcTree::Departments(code, SecurityLevel), ProcTree::Department);
        break;
    case ProcTree::Department:
        addNodes(
            node,
            ProcTree::Workflows(node->parent()->data(0, CodeRole).toString(), code, SecurityLevel),
            ProcTree::Workflow);
        break;
    case ProcTree::Workflow:
        addNodes(node,
                 ProcTree::Procedures(node->parent()->parent()->data(0, CodeRole).toString(),
                                      node->parent()->data(0, CodeRole).toString(), code),
                 ProcTree::Procedure);
        break;
    default:
        break;
    }
}

void TfrmZoom::TreeView1DblClick()
{
    QTreeWidgetItem *node = TreeView1->currentItem();
    if (!node || node->data(0, LevelRole).toInt() != ProcTree::Procedure)
        return;
    // Copied out of the item because FormActivate, called below, deletes the node.
    const QString key = node->data(0, CodeRole).toString();
    QString title;
    {
        // The enclosing block ends the busy state before the editor is opened.
        const Platform::BusyWait wait;
        // The tree may be older than the database, so the key is checked again; a procedure that
        // has gone is ignored without a message.
        if (!ProcTree::ProcedureExists(key))
            return;
        ZoomFullKey = key;
        if (!ProcTree::CommitteeAssigned(key)) {
            showMessage(MessageKind::Warning, windowTitle(),
                        QStringLiteral("No commitee has been assigned to this document. Please "
                                       "contact the Administrator"));
            FormActivate();
            return;
        }
        // Taken up only after both checks, since they run on this same query.
        TKAVIQuery &q = *DataWrapper->Queries[0];
        try {
            q.CloseQuery();
            q.SetSQLText(QStringLiteral("SELECT TheFileData, Title FROM K_PROC_V4 "
                                        " WHERE RTRIM(FullKey) = RTRIM(?) "));
            q.PrepareParams();
            q.BindString(1, key);
            q.Execute();
            if (q.Fetch()) {
                title = q.ColumnString(2);
                const QByteArray data = q.ColumnBlob(1);
                if (!data.isEmpty()) {
                    QFile file(WorkFolder + QStringLiteral("DASe.HED"));
                    // A short write counts as a failure too; the exception is caught below, which
                    // closes the query and shows the warning.
                    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                        file.write(data) != data.size())
                        throw Error(file.errorString());
                }
            }
            q.CloseQuery();
        } catch (const std::exception &) {
            q.CloseQuery();
            showMessage(MessageKind::Warning, windowTitle(),
                        QStringLiteral("Error reading Blank K_PROC_V4 record"));
        }
    }
    OpenChangeRequestEditor(key, title);
    close();
}
