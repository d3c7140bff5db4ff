#include "frmCalc.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

const QString WindowCaption = QStringLiteral("Moravex Ferrimot");

QPalette withBackground(QPalette palette, const QColor& colour)
{
    palette.setColor(QPalette::Window, colour);
    return palette;
}

} // namespace

std::function<void(QWidget*, const QString&)> frmCalc::ShowHelp = [](QWidget* parent, const QString& file) {
    if (QFile::exists(file))
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    else
        QMessageBox::information(parent, WindowCaption, QStringLiteral("No help is installed."));
};

QString frmCalc::HelpFile()
{
    QString folder = QCoreApplication::applicationDirPath();
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + QStringLiteral("Moravex.chm");
}

frmCalc::frmCalc(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCalc"));
    setWindowTitle(WindowCaption);
    // Fixed single border: no maximise button, and the layout below fixes the size.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    setPalette(withBackground(palette(), QColor(224, 224, 224)));

    m_display = new QLabel(CalcEngine::InitialDisplay, this);
    m_display->setObjectName(QStringLiteral("txtDisplay"));
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_display->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_display->setAutoFillBackground(true);
    QPalette displayPalette = withBackground(m_display->palette(), QColor(128, 255, 255));
    displayPalette.setColor(QPalette::WindowText, Qt::black);
    m_display->setPalette(displayPalette);
    QFont displayFont(QStringLiteral("Tahoma"), 12, QFont::Bold);
    displayFont.setStyleHint(QFont::SansSerif);
    m_display->setFont(displayFont);
    m_display->setMinimumSize(twips(3540), twips(360));

    m_memory = new QLabel(this);
    m_memory->setObjectName(QStringLiteral("lblMemory"));
    m_memory->setMinimumSize(twips(135), twips(195));

    // Keys stand 45 twips apart side by side and 75 twips apart row to row.
    const int across = twips(45);
    const int down = twips(75);

    // The financial frame: two columns of register keys, CPT at the foot of the right one.
    auto* frame = new QGroupBox(QStringLiteral("Financial"), this);
    frame->setObjectName(QStringLiteral("fra"));
    auto* financial = new QGridLayout(frame);
    financial->setHorizontalSpacing(across);
    financial->setVerticalSpacing(down);
    financial->addWidget(addKey("cmdButtonX", 27, "pv", "PV"), 0, 0);
    financial->addWidget(addKey("cmdButtonX", 28, "fv", "FV"), 0, 1);
    financial->addWidget(addKey("cmdButtonX", 29, "n", "n"), 1, 0);
    financial->addWidget(addKey("cmdButton", 32, "nx12", "n*12"), 1, 1);
    financial->addWidget(addKey("cmdButtonX", 30, "i", "i%"), 2, 0);
    financial->addWidget(addKey("cmdButton", 33, "i/12", "i%/12"), 2, 1);
    financial->addWidget(addKey("cmdButtonX", 31, "pmt", "PMT"), 3, 0);
    financial->addWidget(addKey("cmdButtonX", 34, "cpt", "CPT"), 4, 1);
    financial->setRowStretch(5, 1);

    // Editing row over the digit columns: Back, CE and C span them exactly.
    auto* editing = new QHBoxLayout;
    editing->setSpacing(across);
    editing->addWidget(addKey("cmdButton", 22, "back", "Back", 915));
    editing->addWidget(addKey("cmdButton", 13, "ce", "CE", 1035));
    editing->addWidget(addKey("cmdButton", 12, "c", "C", 915));

    // Memory keys under the memory indicator, a gap, digits, operators and the function column.
    auto* keypad = new QGridLayout;
    keypad->setHorizontalSpacing(across);
    keypad->setVerticalSpacing(down);
    keypad->setColumnMinimumWidth(1, twips(75));
    keypad->addWidget(m_memory, 0, 0, Qt::AlignCenter);
    keypad->addLayout(editing, 0, 2, 1, 5);
    const int row[] = {0, 3, 3, 3, 2, 2, 2, 1, 1, 1}; // row of digits 1 to 9 (index 0 unused)
    keypad->addWidget(addKey("cmdButton", 23, "mc", "MC"), 1, 0);
    keypad->addWidget(addKey("cmdButton", 24, "mr", "MR"), 2, 0);
    keypad->addWidget(addKey("cmdButton", 25, "m-", "M-"), 3, 0);
    keypad->addWidget(addKey("cmdButton", 26, "m+", "M+"), 4, 0);
    for (int digit = 1; digit <= 9; ++digit)
        keypad->addWidget(addKey("cmdButton", digit, QString::number(digit), QString::number(digit)),
                          row[digit], 2 + (digit - 1) % 3);
    keypad->addWidget(addKey("cmdButton", 10, "0", "0"), 4, 2);
    keypad->addWidget(addKey("cmdButton", 11, "+/-", "+/-"), 4, 3);
    keypad->addWidget(addKey("cmdButton", 0, ".", "."), 4, 4);
    keypad->addWidget(addKey("cmdButton", 18, "/", "/"), 1, 5);
    keypad->addWidget(addKey("cmdButton", 19, "*", "X"), 2, 5);
    keypad->addWidget(addKey("cmdButton", 20, "-", "-"), 3, 5);
    keypad->addWidget(addKey("cmdButton", 21, "+", "+"), 4, 5);
    keypad->addWidget(addKey("cmdButton", 14, "sqrt", "sqrt"), 1, 6);
    keypad->addWidget(addKey("cmdButton", 15, "%", "%"), 2, 6);
    keypad->addWidget(addKey("cmdButton", 16, "1/x", "1/x"), 3, 6);
    keypad->addWidget(addKey("cmdButton", 17, "=", "="), 4, 6);

    auto* right = new QVBoxLayout;
    right->addWidget(m_display);
    right->addLayout(keypad);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(right);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    refresh();
}

int frmCalc::twips(int value) const
{
    return qRound(value * logicalDpiX() / 1440.0);
}

QPushButton* frmCalc::addKey(const QString& arrayName, int index, const QString& tag, const QString& caption,
                             int widthTwips)
{
    auto* key = new QPushButton(caption, this);
    key->setObjectName(arrayName + u'_' + QString::number(index));
    key->setProperty("Tag", tag);
    key->setAutoDefault(false);
    // The size the keys were drawn at, or just enough for the caption in a larger font.
    const int captionWidth = key->fontMetrics().horizontalAdvance(caption) + twips(90);
    key->setFixedSize(qMax(twips(widthTwips), captionWidth), twips(405));
    // Keys take no focus, so Space and Enter never repeat the key last clicked.
    key->setFocusPolicy(Qt::NoFocus);
    connect(key, &QPushButton::clicked, this, [this, key] { HandleKey(key->property("Tag").toString()); });
    m_keys.append(key);
    if (arrayName == u"cmdButton")
        m_plainKeys.append(key);
    return key;
}

void frmCalc::HandleKey(const QString& tag)
{
    m_engine.HandleKey(tag);
    refresh();
}

void frmCalc::refresh()
{
    m_display->setText(m_engine.Display());
    m_memory->setText(m_engine.MemoryIndicator());
    // In CPT mode only the register keys count, and the clear keys (C, CE: Esc and C typed) to
    // leave it.
    for (QPushButton* key : m_plainKeys) {
        const QString tag = key->property("Tag").toString();
        key->setEnabled(!m_engine.CptMode() || tag == u"c" || tag == u"ce");
    }
}

bool frmCalc::PressTypedKey(int charCode)
{
    const QString tag = CalcEngine::MapKey(charCode);
    if (tag.isEmpty())
        return false;
    for (QPushButton* key : m_keys) {
        if (key->property("Tag").toString() != tag)
            continue;
        if (!key->isEnabled())
            return false;
        key->click();
        return true;
    }
    return false;
}

void frmCalc::keyPressEvent(QKeyEvent* event)
{
    // Keys typed on a focused button arrive here once the button has ignored them.
    int charCode = 0;
    if (event->key() == Qt::Key_Backspace)
        charCode = 8;
    else if (event->key() == Qt::Key_Escape)
        charCode = 27;
    else if (event->text().size() == 1)
        charCode = event->text().at(0).unicode();

    if (event->key() == Qt::Key_F1) {
        ShowHelp(this, HelpFile());
        event->accept();
    } else if (!CalcEngine::MapKey(charCode).isEmpty()) {
        PressTypedKey(charCode);
        event->accept();
    } else {
        QWidget::keyPressEvent(event);
    }
}
