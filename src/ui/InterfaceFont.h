#pragma once
// The font of a form's texts in the interface language. The forms were laid out in a Japanese
// face, which stays for Japanese; English reads in the desktop's own interface font, at the
// same size so the layout's sizes hold.
#include <QFont>
#include <QString>

QFont InterfaceFont(const QString& japaneseFace, double points);
