#pragma once
// The faces the windows name are Windows faces; this platform has metric stand-ins for them.
// One table of substitutes is set once at start-up (after the application object exists), and
// every QFont of the program goes through it.
#include <QString>

// Registers the substitutes: ＭＳ ゴシック -> IPAGothic, ＭＳ Ｐゴシック -> IPAPGothic,
// ＭＳ 明朝 -> IPAMincho, Arial -> Liberation Sans, Symbol -> a face with Greek letters.
// Calling it again does no harm.
void InstallFontSubstitutes();

// The face that a named face is drawn with (the name itself when it has no substitute).
QString SubstituteFace(const QString& name);

// The face a window's text is drawn in: the face the window names while the interface speaks
// Japanese (its Japanese faces were chosen for the Japanese texts), the interface face Arial in
// English.
QString InterfaceFace(const QString& designFace);
