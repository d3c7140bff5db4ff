#include "KeyFilter.h"

#include "ControlTags.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
constexpr char16_t kBackspace = 8;

QLineEdit* editOf(QWidget* control)
{
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit;
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->lineEdit();
    return nullptr;
}

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Kinds #, & and $: digits and one point, a limited number of decimals for & and $ wherever
// the caret stands, so neither a digit typed among the decimals nor a point typed into the
// figures leaves more of them than the kind takes.
char16_t filterNumber(QChar kind, const QString& text, int caret, char16_t c)
{
    const qsizetype decimals = kind == u'$' ? 2 : kind == u'&' ? 1 : -1; // -1: any number
    const qsizetype point = text.indexOf(u'.');
    if (c == u'.') {
        if (point >= 0)
            return 0;
        return decimals >= 0 && text.size() - caret > decimals ? 0 : c;
    }
    if (!isDigit(c))
        return 0;
    if (point >= 0 && decimals >= 0 && caret > point && text.size() - point - 1 >= decimals)
        return 0;
    return c;
}

// Kind %: a digit only while the text with it appended reads at most 100.
char16_t filterPercent(const QString& text, char16_t c)
{
    if (c == u'.')
        return text.contains(u'.') ? 0 : c;
    if (!isDigit(c))
        return 0;
    return LeadingNumber(text + QChar(c)) <= 100.0 ? c : 0;
}

class KeyFilterObject : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        const QString text = keyEvent->text();
        if (text.size() != 1)
            return false;
        const char16_t typed = text.at(0).unicode();
        if (typed < 32 && typed != kBackspace)
            return false;
        auto* control = qobject_cast<QWidget*>(watched);
        // An editable combo's line edit is filtered by the combo's Tag.
        if (auto* combo = qobject_cast<QComboBox*>(control ? control->parentWidget() : nullptr);
            combo && combo->lineEdit() == control)
            control = combo;
        char16_t code = typed;
        FilterKeyPress(control, code);
        if (code == typed)
            return false;
        if (code != 0) {
            if (QLineEdit* edit = editOf(control))
                edit->insert(QString(QChar(code)));
        }
        return true;
    }
};

KeyFilterObject* sharedFilter()
{
    static KeyFilterObject* filter = new KeyFilterObject;
    return filter;
}
} // namespace


void FilterKeyPress(QWidget* control, char16_t& keyAscii)
{
    if (keyAscii == kBackspace)
        return;
    QLineEdit* edit = editOf(control);
    if (!edit)
        return;
    const QString text = edit->text();
    if (!edit->hasSelectedText() && edit->maxLength() != 0 && text.size() >= edit->maxLength()) {
        keyAscii = 0;
        return;
    }
    const QString tag = Tag(control);
    if (tag.isEmpty())
        return;
    // A typed character replaces the selection, so it is tested against what remains.
    QString remaining = text;
    int caret = edit->cursorPosition();
    if (edit->hasSelectedText()) {
        caret = edit->selectionStart();
        remaining.remove(caret, edit->selectedText().size());
    }
    const QChar kind = tag.at(0);
    const char16_t c = keyAscii;
    switch (kind.unicode()) {
    case u'#':
    case u'&':
    case u'$':
        keyAscii = filterNumber(kind, remaining, caret, c);
        break;
    case u'%':
        keyAscii = filterPercent(remaining, c);
        break;
    case u'^':
        keyAscii = 0;
        break;
    case u'@':
        keyAscii = (isDigit(c) || c == u'/') ? c : 0;
        break;
    case u'-':
        if (c >= u'a' && c <= u'z')
            keyAscii = static_cast<char16_t>(c - u'a' + u'A');
        else if (!(c >= u'A' && c <= u'Z'))
            keyAscii = 0;
        break;
    default:
        break;
    }
}

void InstallKeyFilter(QWidget* control)
{
    if (!control)
        return;
    control->removeEventFilter(sharedFilter());
    control->installEventFilter(sharedFilter());
    // Keys of an editable combo may reach its line edit directly; filtering twice is harmless.
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->lineEdit()) {
        combo->lineEdit()->removeEventFilter(sharedFilter());
        combo->lineEdit()->installEventFilter(sharedFilter());
    }
}

void InstallKeyFilters(QWidget* screen)
{
    if (!screen)
        return;
    static const QString restricting = QStringLiteral("#&$%@^-");
    const auto widgets = screen->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        const QString tag = Tag(w);
        if (tag.isEmpty() || !restricting.contains(tag.at(0)))
            continue;
        if (qobject_cast<QLineEdit*>(w) || (qobject_cast<QComboBox*>(w) && editOf(w)))
            InstallKeyFilter(w);
    }
}
