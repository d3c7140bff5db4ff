#pragma once
// What the related-record panels list: for a building its managers, owners, mortgages and
// service contracts, for a unit its leases, appliances, rooms and contents (one kind per tab),
// and the one-kind lists of incidents, work-order history items and an appliance's service
// contracts. The first column of every statement is the child's id; the host id is bound.
#include <QList>
#include <QString>

struct RelatedTab {
    QString caption; // "Managers"
    int childKind;   // record type listed (18)
};

// The tabs of a host type (28 building, 29 unit); empty for any other type.
QList<RelatedTab> RelatedTabsOf(int hostType);
// The child kind a tab caption lists; 0 for a caption outside the list.
int RelatedKindOfCaption(const QString& caption);

struct RelatedStatement {
    QString sql;         // empty when the kind has none
    QString gridTag;     // "frmBuilding.ManagerLink"
    QList<double> share; // one-grid panel: width shares of the columns after the id
    bool isValid() const { return !sql.isEmpty(); }
};

// The tabbed panel's statement for a child kind (18, 15, 3, 22, 2, 8, 9, 20), one "?" for the
// host id.
RelatedStatement RelatedTabStatement(int childKind);
// The one-grid panel's statement for the kind it lists (7, 25, 22), one "?" for the host id.
// Dated lists come newest first by the date itself, not by its "mm/dd/yyyy" text.
RelatedStatement ChildListStatement(int childKind);
