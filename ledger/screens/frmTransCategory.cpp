#include "frmTransCategory.h"

#include "ControlTags.h"
#include "ModalWindows.h"
#include "Prompt.h"
#include "Shell.h"
#include "TransCategories.h"
#include "WindowPositions.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmTransCategory::frmTransCategory(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTransCategory"));
    setWindowTitle(QStringLiteral(" Transaction Categories"));
    auto* grid = new QGridLayout(this);
    const QString classes[] = {QStringLiteral("Income"), QStringLiteral("Expenses"), QStringLiteral("Unclassified")};
    const QString addCaptions[] = {QStringLiteral("Add New &Income"), QStringLiteral("Add New &Expense"),
                                   QStringLiteral("Add New &Unclassified")};
    m_txtNew = new QLineEdit(this);
    m_txtNew->setObjectName(QStringLiteral("txtNew"));
    m_txtNew->setMaxLength(50);
    for (int i = 0; i < 3; ++i) {
        auto* frame = new QGroupBox(classes[i], this);
        m_lst[i] = new QListWidget(frame);
        m_lst[i]->setObjectName(ArrayElementName(QStringLiteral("lstTransCategory"), i));
        (new QVBoxLayout(frame))->addWidget(m_lst[i]);
        grid->addWidget(frame, 0, i);
        auto* add = new QPushButton(addCaptions[i], this);
        add->setObjectName(ArrayElementName(QStringLiteral("cmdAddNew"), i));
        grid->addWidget(add, 2, i);
        connect(add, &QPushButton::clicked, this, [this, i] { cmdAddNew_Click(i); });
        // The mouse and the keyboard both move the highlight, and Remove acts on what is highlighted.
        connect(m_lst[i], &QListWidget::itemSelectionChanged, this, [this, i] { lstTransCategory_Click(i); });
    }
    auto* newRow = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("&New category:"), this);
    label->setBuddy(m_txtNew);
    newRow->addWidget(label);
    newRow->addWidget(m_txtNew, 1);
    grid->addLayout(newRow, 1, 0, 1, 3);

    auto* commands = new QHBoxLayout;
    const QList<QPair<int, QPair<QString, QString>>> buttons{
        {0, {QStringLiteral("REMOVE"), QStringLiteral("&Remove Selected Item")}},
        {1, {QStringLiteral("HELP"), QStringLiteral("&Help")}},
        {3, {QStringLiteral("CLOSE"), QStringLiteral("&Close")}}};
    for (const auto& [index, tagCaption] : buttons) {
        auto* b = new QPushButton(tagCaption.second, this);
        b->setObjectName(ArrayElementName(QStringLiteral("cmdAction"), index));
        b->setAutoDefault(false);
        SetTag(b, tagCaption.first);
        const QString tag = tagCaption.first;
        connect(b, &QPushButton::clicked, this, [this, tag] { cmdAction_Click(tag); });
        commands->addWidget(b);
        if (index == 0)
            commands->addStretch();
    }
    grid->addLayout(commands, 3, 0, 1, 3);
    resize(560, 360);

    RestoreFormPosition(this);
    for (const TransCategoryRow& row : LoadTransCategories())
        if (row.IEN >= 0 && row.IEN <= 2)
            m_lst[row.IEN]->addItem(row.Category);
}

int frmTransCategory::Show()
{
    return RunModal(*this);
}

void frmTransCategory::lstTransCategory_Click(int index)
{
    if (m_lst[index]->selectedItems().isEmpty())
        return;
    // One item of the three lists is highlighted at a time.
    for (int i = 0; i < 3; ++i)
        if (i != index)
            m_lst[i]->clearSelection();
    m_selectedList = index;
}

QListWidgetItem* frmTransCategory::selectedItem() const
{
    if (m_selectedList < 0)
        return nullptr;
    const QList<QListWidgetItem*> items = m_lst[m_selectedList]->selectedItems();
    return items.isEmpty() ? nullptr : items.first();
}

void frmTransCategory::cmdAddNew_Click(int index)
{
    const QString name = m_txtNew->text().trimmed();
    QString why;
    if (!AddTransCategory(name, index, &why)) {
        ShowMessage(why, name.isEmpty() ? QStringLiteral("Whoa") : QStringLiteral("Error"),
                    PromptKind::Information, this);
        return;
    }
    m_lst[index]->addItem(name);
    m_txtNew->clear();
    m_txtNew->setFocus();
}

void frmTransCategory::cmdAction_Click(const QString& tag)
{
    if (tag == QLatin1String("REMOVE")) {
        QListWidgetItem* item = selectedItem();
        if (!item) {
            ShowMessage(QStringLiteral("No item selected for removal"), QStringLiteral("Error"),
                        PromptKind::Information, this);
            return;
        }
        const QString name = item->text();
        if (!AskYesNo(QStringLiteral("Are you sure you want to remove item '") + name + QLatin1Char('\''),
                      QStringLiteral("Whoa"), true, this))
            return;
        if (!RemoveTransCategory(name)) {
            ShowMessage(QStringLiteral("The category could not be removed."), QStringLiteral("Error"),
                        PromptKind::Critical, this);
            return;
        }
        delete item;
        m_lst[m_selectedList]->clearSelection();
        m_selectedList = -1;
    } else if (tag == QLatin1String("HELP")) {
        HelpTopic(this, HelpContextId);
    } else if (tag == QLatin1String("CLOSE")) {
        accept();
    }
}

void frmTransCategory::done(int result)
{
    SaveFormPosition(this);
    QDialog::done(result);
}
