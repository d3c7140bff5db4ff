#pragma once
// The analysis engines show and read their values through the Tags of a screen's controls. The
// screen hands them this list of its tagged controls (text boxes and check boxes) and copies the
// texts back afterwards, so the engines stay headless and tests fill the list by hand.
#include <QList>
#include <QString>

class QObject;

struct TaggedControl {
    QString tag;             // kind character and value name: "$PurchPrice", "*SaleByCAP"
    QString text;            // a text box's text
    bool isCheckBox = false; // a check box: value is 1 when ticked, else 0
    int value = 0;
    QObject* control = nullptr; // the screen's control, for the screen's own use

    // The name part of the Tag in upper case ("PURCHPRICE").
    QString name() const { return tag.mid(1).toUpper(); }
    QChar kind() const { return tag.isEmpty() ? QChar() : tag.at(0); }
};
using TaggedControls = QList<TaggedControl>;

// The display pattern of a value kind: "$" money, "%" percent, "#" whole number, "&" one decimal;
// other kinds give an empty text (the caller keeps the pattern it had).
QString TagKindPattern(QChar kind);
