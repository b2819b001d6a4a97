#pragma once
// A text of the interface kept as a constant: its Japanese source and its context in the
// translation catalogue. It becomes a QString in the interface language each time it is used,
// so constants made before the language is chosen, or before it is switched, still speak it.
// Mark the source with QT_TRANSLATE_NOOP so that scripts/update-translations.sh finds it:
//   inline constexpr UiText kTitle{"Context", QT_TRANSLATE_NOOP("Context", "保存中")};
#include <QCoreApplication>
#include <QString>

struct UiText {
    const char* context;
    const char* source;

    QString text() const { return QCoreApplication::translate(context, source); }
    operator QString() const { return text(); }
};
