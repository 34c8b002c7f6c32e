#pragma once

#include "forms/base/kBase.h"

#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Key of the procedure last chosen in the tree.
extern QString ZoomFullKey;

namespace ProcTree {

enum Level { Root = 0, Division = 1, Department = 2, Workflow = 3, Procedure = 4 };

// One node of a level: its text, the abbreviation (or, for a procedure, the
// exact key) the next level is read by, and whether it has children.
struct Node
{
    QString text;
    QString code;
    bool hasChildren = false;
};

QList<Node> Divisions(const QString &userCode, int securityLevel);
QList<Node> Departments(const QString &div, int securityLevel);
QList<Node> Workflows(const QString &div, const QString &dep, int securityLevel);
QList<Node> Procedures(const QString &div, const QString &dep, const QString &wfl);

bool ProcedureExists(const QString &fullKey);
// A committee for the procedure, its workflow, its department or its division.
bool CommitteeAssigned(const QString &fullKey);

} // namespace ProcTree

class TfrmZoom : public TfrmKBase
{
    Q_OBJECT
public:
    explicit TfrmZoom(QWidget *parent = nullptr);

    QTreeWidget *TreeView1;
    QPushButton *CloseMe;
    QPushButton *FnHelp;
    QLabel *Panel1;

    static constexpr const char *Placeholder = "Horse";

    void FormActivate();
    void TreeView1Expanding(QTreeWidgetItem *node);
    void TreeView1DblClick();

protected:
    void FormShow() override;

private:
    void build();
    void addNodes(QTreeWidgetItem *parent, const QList<ProcTree::Node> &nodes, int level);
};

extern TfrmZoom *frmZoom;
