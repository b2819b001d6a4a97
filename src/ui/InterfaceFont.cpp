/*
 * Takes the given face for Japanese, otherwise the application's font, and applies the requested
 * point size.
 */
#include "ui/InterfaceFont.h"

#include "base/Language.h"

#include <QApplication>

QFont InterfaceFont(const QString& japaneseFace, double points)
{
    QFont font = CurrentLanguage() == Language::Japanese ? QFont(japaneseFace) : QApplication::font();
    font.setPointSizeF(points);
    return font;
}
