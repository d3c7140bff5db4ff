#include "AltKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QWidget>

QString AltKeyOf(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption.mid(i + 1, 1).toUpper();
    }
    return {};
}

namespace {
QString plainCaption(QString caption)
{
    caption.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    return caption;
}

bool ownShown(QWidget* window, QWidget* w)
{
    return w->window() == window && w->isVisibleTo(window);
}

void addButtons(QWidget* window, QStringList& captions, const QList<QAbstractButton*>& except = {})
{
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (ownShown(window, b) && !except.contains(b))
            captions << b->text();
    }
}

QStringList buddyLabelCaptions(QWidget* window)
{
    QStringList captions;
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (ownShown(window, l) && l->buddy() && l->textFormat() != Qt::RichText)
            captions << l->text();
    }
    return captions;
}

QStringList otherCaptions(QWidget* window, const QList<QAbstractButton*>& except)
{
    QStringList captions;
    addButtons(window, captions, except);
    for (QTabBar* t : window->findChildren<QTabBar*>()) {
        if (!ownShown(window, t))
            continue;
        for (int i = 0; i < t->count(); ++i)
            if (t->isTabVisible(i))
                captions << t->tabText(i);
    }
    for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
        if (bar->window() != window)
            continue;
        for (QAction* a : bar->actions())
            if (a->isVisible())
                captions << a->text();
    }
    return captions;
}
} // namespace

QStringList WindowLevelCaptions(QWidget* window)
{
    return otherCaptions(window, {});
}

QStringList BuddyLabelCaptions(QWidget* window)
{
    return buddyLabelCaptions(window);
}

namespace {
// The letters a caption could take, its own key first, then its letters in order.
QStringList candidateKeys(const QString& caption)
{
    QStringList keys;
    if (const QString own = AltKeyOf(caption); !own.isEmpty())
        keys << own;
    for (const QChar c : plainCaption(caption)) {
        const QString letter = QString(c).toUpper();
        if (c.isLetterOrNumber() && !keys.contains(letter))
            keys << letter;
    }
    return keys;
}

// Gives each button from `at` on a key of its own, trying first what changes least; False when no
// such choice exists.
bool assign(const QList<QStringList>& candidates, qsizetype at, QSet<QString>& used, QStringList& chosen)
{
    if (at == candidates.size())
        return true;
    for (const QString& key : candidates.at(at)) {
        if (used.contains(key))
            continue;
        used.insert(key);
        chosen << key;
        if (assign(candidates, at + 1, used, chosen))
            return true;
        chosen.removeLast();
        used.remove(key);
    }
    return false;
}

void underline(QAbstractButton* b, const QString& key)
{
    if (AltKeyOf(b->text()) == key)
        return;
    const QString plain = plainCaption(b->text());
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (plain.mid(i, 1).toUpper() == key) {
            b->setText(plain.left(i) + QLatin1Char('&') + plain.mid(i));
            return;
        }
    }
}
} // namespace

void MoveClashingAltKeys(QWidget* window, const QList<QAbstractButton*>& movable)
{
    const auto keysOf = [](const QStringList& captions) {
        QSet<QString> keys;
        for (const QString& caption : captions)
            if (const QString key = AltKeyOf(caption); !key.isEmpty())
                keys.insert(key);
        return keys;
    };
    const QSet<QString> commands = keysOf(otherCaptions(window, movable));
    QList<QAbstractButton*> buttons;
    QList<QStringList> candidates;
    for (QAbstractButton* b : movable) {
        if (b && ownShown(window, b) && !AltKeyOf(b->text()).isEmpty()) {
            buttons << b;
            candidates << candidateKeys(b->text());
        }
    }
    // Clear of the labels' keys too where that can be done, else of the other commands' alone.
    QStringList chosen;
    QSet<QString> used = commands | keysOf(buddyLabelCaptions(window));
    if (!assign(candidates, 0, used, chosen)) {
        used = commands;
        if (!assign(candidates, 0, used, chosen))
            return; // no choice without a clash: the captions stay as they are
    }
    for (qsizetype i = 0; i < buttons.size(); ++i)
        underline(buttons.at(i), chosen.at(i));
}
