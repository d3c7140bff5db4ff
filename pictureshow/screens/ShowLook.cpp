#include "ShowLook.h"

#include "ShowGeometry.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

QColor ToQColor(quint32 colorValue)
{
    if (!(colorValue & ShowColor::System))
        return QColor(int(colorValue & 0xFF), int((colorValue >> 8) & 0xFF), int((colorValue >> 16) & 0xFF));
    const QPalette palette = QApplication::palette();
    switch (colorValue & 0xFF) {
    case 5:
        return palette.color(QPalette::Base);
    case 8:
        return palette.color(QPalette::WindowText);
    case 15:
        return palette.color(QPalette::Button);
    case 18:
        return palette.color(QPalette::ButtonText);
    default:
        return palette.color(QPalette::Window);
    }
}

QFont ToQFont(const ShowFont& font)
{
    QFont f(font.Name);
    f.setPointSize(font.Size > 0 ? font.Size : 10);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    return f;
}

ShowFont FromQFont(const QFont& font)
{
    ShowFont f;
    f.Name = font.family();
    f.Size = RoundToInt(font.pointSizeF());
    f.Bold = font.bold();
    f.Italic = font.italic();
    f.Underline = font.underline();
    return f;
}

void SetTextColor(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

void SetBackground(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Button, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}
